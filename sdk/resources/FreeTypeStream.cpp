#include "resources/FreeTypeStream.h"

#include "core/Memory.h"
#include "services/logger/Trace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYSTEM_H

#include <cstring>
#include <new>

namespace Qvist {

namespace {

BackingStore* storeOf(FT_Stream stream) {
    return static_cast<BackingStore*>(stream->descriptor.pointer);
}

// A read of 0 bytes only positions the store; the library takes its 0 as a successful seek
// and any other result as a failed one. A read reports failure by a short count. Nothing may
// be thrown through the library's frames.
unsigned long readStore(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    const unsigned long failed = count == 0 ? 1 : 0;
    BackingStore* store = storeOf(stream);
    if (!store || offset > store->size())
        return failed;
    try {
        store->seekStart(offset);
        return store->read(reinterpret_cast<char*>(buffer), count);
    }
    QV_CATCH_AND_LOG(failed)
}

void closeStore(FT_Stream stream) {
    if (BackingStore* store = storeOf(stream)) {
        stream->descriptor.pointer = nullptr;
        store->relRef();
    }
    QvistFree(stream);
}

} // namespace

FT_StreamRec* createFTStream(SmartPtr<BackingStore> store) {
    auto* stream = static_cast<FT_StreamRec*>(QvistMalloc(sizeof(FT_StreamRec)));
    if (!stream)
        throw std::bad_alloc();
    std::memset(stream, 0, sizeof(FT_StreamRec));
    stream->size = static_cast<uint32_t>(store->size());
    stream->pos = store->tell();
    store->addRef();
    stream->descriptor.pointer = store.get();
    stream->pathname.pointer = const_cast<char*>("Qv_BackingStore");
    stream->read = readStore;
    stream->close = closeStore;
    return stream;
}

void destroyFTStream(FT_StreamRec* stream) {
    if (stream)
        closeStore(stream);
}

} // namespace Qvist
