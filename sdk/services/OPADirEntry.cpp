#include "services/OPADirEntry.h"

#include <zlib.h>

#include <vector>

namespace Qvist::Services {
namespace {

SmartPtr<BackingStore> storeOf(const char* bytes, size_t size) {
    SmartPtr<BackingStore> store(new BackingStore(0));
    store->write(bytes, size);
    store->seekStart(0);
    return store;
}

} // namespace

std::string contentsOf(const SmartPtr<BackingStore>& store) {
    if (!store)
        return {};
    const size_t position = store->tell();
    std::string bytes(store->size(), '\0');
    store->seekStart(0);
    bytes.resize(store->read(bytes.data(), bytes.size()));
    store->seekStart(position);
    return bytes;
}

void OPADirEntry::compressEntry() {
    std::string whole = contentsOf(prefix) + contentsOf(data);
    fullSize = static_cast<uint32_t>(whole.size());
    storedSize = fullSize;
    std::vector<Bytef> packed(whole.size());
    uLongf packedSize = static_cast<uLongf>(packed.size());
    if (compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(whole.data()),
                 static_cast<uLong>(whole.size())) == Z_OK) {
        data = storeOf(reinterpret_cast<const char*>(packed.data()), packedSize);
        storedSize = static_cast<uint32_t>(packedSize);
        compressed = 1;
        prefix = nullptr;
    }
}

bool OPADirEntry::expandEntry() {
    std::string packed = contentsOf(data).substr(0, storedSize);
    std::vector<Bytef> plain(fullSize);
    uLongf plainSize = static_cast<uLongf>(plain.size());
    if (uncompress(plain.data(), &plainSize, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        plainSize != fullSize)
        return false;
    data = storeOf(reinterpret_cast<const char*>(plain.data()), plainSize);
    return true;
}

void OPADirEntry::uncompressEntry() {
    expandEntry();
}

} // namespace Qvist::Services
