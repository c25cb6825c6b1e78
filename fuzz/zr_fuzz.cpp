// The streaming zip record parser over arbitrary bytes. The first byte chooses the piece size,
// the second which callbacks refuse or stop, so chunking and callback results are explored too.
#include "zr/ZipRecordParser.h"

#include <cstdlib>
#include <cstring>

namespace {

void* allocate(size_t size, int, const char*, int) {
    return std::malloc(size);
}
int release(void* block, int, const char*, int) {
    std::free(block);
    return 0;
}

unsigned char mode = 0;
size_t seen = 0;

int onHeader(ZR_parser*, ZR_entry* e) {
    if (e->header.name)
        seen += std::strlen(e->header.name);
    return (mode & 1) && (e->header.name_length & 1) ? 1 : 0;
}
int onData(ZR_entry*, const unsigned char* bytes, size_t count) {
    // Touch every byte so that a read past the piece is caught.
    for (size_t i = 0; i < count; ++i)
        seen += bytes[i];
    return (mode & 2) && (count & 7) == 3 ? 1 : 0;
}
int onEnd(ZR_entry*) {
    return (mode & 4) ? 1 : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    static const size_t pieces[] = {0, 1, 2, 3, 5, 30, 64, 1071, 1072, 1073, 4096, 7, 13, 100, 512, 2048};
    size_t piece = pieces[data[0] & 15];
    mode = data[1];
    data += 2;
    size -= 2;
    ZR_allocator allocator{&allocate, nullptr, &release};
    ZR_parser* parser = ZR_new(&allocator);
    if (!parser)
        return 0;
    ZR_register_callbacks(parser, &onHeader, &onData, &onEnd);
    for (size_t at = 0; at < size;) {
        size_t n = piece == 0 ? size - at : (piece < size - at ? piece : size - at);
        // An exact copy of each piece, so that reading past it is caught.
        unsigned char* copy = static_cast<unsigned char*>(std::malloc(n));
        std::memcpy(copy, data + at, n);
        ZR_process_data(parser, copy, n);
        std::free(copy);
        at += n;
    }
    ZR_destroy(parser);
    return 0;
}
