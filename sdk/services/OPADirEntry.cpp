/*
 * Packs and unpacks the bytes of one archive part with zlib, and moves bytes between stores and
 * strings. Both directions prefer to work straight in a new memory store and fall back to a vector
 * when the store cannot be sized. An entry's stores are replaced only after zlib has succeeded, so
 * a failure leaves its bytes as they were.
 */
#include "services/OPADirEntry.h"

#include <zlib.h>

#include <vector>

namespace Qvist::Services {
namespace {

// A memory stream of `size` bytes to fill; null when the memory budget cannot hold it.
SmartPtr<BackingStore> storeToFill(size_t size) {
    SmartPtr<BackingStore> store(new BackingStore(0));
    store->resizeCache(size);
    // A refused resize shows only in the size, so that is what is checked.
    if (store->size() != size)
        return nullptr;
    store->seekStart(0);
    return store;
}

} // namespace

SmartPtr<BackingStore> storeOf(std::string_view bytes) {
    SmartPtr<BackingStore> store(new BackingStore(0));
    store->write(bytes.data(), bytes.size());
    store->seekStart(0);
    return store;
}

std::string contentsOf(const SmartPtr<BackingStore>& store) {
    if (!store)
        return {};
    const size_t position = store->tell();
    std::string bytes(store->size(), '\0');
    store->seekStart(0);
    // A read that gives fewer bytes than the size shortens the result.
    bytes.resize(store->read(bytes.data(), bytes.size()));
    store->seekStart(position);
    return bytes;
}

std::string_view bytesOf(const SmartPtr<BackingStore>& store, std::string& copy) {
    size_t size = 0;
    if (const char* bytes = store ? store->contiguousBytes(&size) : nullptr)
        return std::string_view(bytes, size);
    copy = contentsOf(store);
    return copy;
}

void OPADirEntry::compressEntry() {
    std::string copy;
    if (prefix) {
        // One stream has to cover both stores, so they are joined in a copy first.
        copy = contentsOf(prefix) + contentsOf(data);
        compressBytes(copy);
    } else {
        compressBytes(bytesOf(data, copy));
    }
}

bool OPADirEntry::compressBytes(std::string_view whole) {
    fullSize = static_cast<uint32_t>(whole.size());
    // Set before compressing, so that a part that stays stored ends with equal sizes.
    storedSize = fullSize;
    // Room for as many bytes as the part has: a stream that would not be shorter does not fit.
    SmartPtr<BackingStore> packed = storeToFill(whole.size());
    std::vector<Bytef> spare;
    Bytef* into = packed ? reinterpret_cast<Bytef*>(packed->getBuffer())
                         : (spare.resize(whole.size()), spare.data());
    // Room on entry and stream length on return. An empty part has no room for even the smallest
    // stream and stays stored.
    uLongf packedSize = static_cast<uLongf>(whole.size());
    if (compress(into, &packedSize, reinterpret_cast<const Bytef*>(whole.data()),
                 static_cast<uLong>(whole.size())) != Z_OK)
        return false;
    if (packed)
        packed->resizeCache(packedSize);
    else
        packed = storeOf(std::string_view(reinterpret_cast<const char*>(spare.data()), packedSize));
    packed->seekStart(0);
    // `whole` may view the memory of the old data, which therefore must not go before compress has
    // read it.
    data = packed;
    storedSize = static_cast<uint32_t>(packedSize);
    compressed = 1;
    prefix = nullptr;
    return true;
}

bool OPADirEntry::inflateTo(char* into) const {
    std::string copy;
    const std::string_view stored = bytesOf(data, copy).substr(0, storedSize);
    // The room given keeps zlib from writing past fullSize bytes; the comparison below also
    // refuses a stream that comes out shorter.
    uLongf plainSize = static_cast<uLongf>(fullSize);
    return uncompress(reinterpret_cast<Bytef*>(into), &plainSize, reinterpret_cast<const Bytef*>(stored.data()),
                      static_cast<uLong>(stored.size())) == Z_OK &&
           plainSize == fullSize;
}

bool OPADirEntry::expandEntry() {
    SmartPtr<BackingStore> plain = storeToFill(fullSize);
    std::vector<char> spare;
    char* into = plain ? plain->getBuffer() : (spare.resize(fullSize), spare.data());
    if (!inflateTo(into))
        return false;
    // The entry gets a new store and the old one is not written to, so copies that share it still
    // hold the packed bytes.
    data = plain ? plain : storeOf(std::string_view(spare.data(), spare.size()));
    data->seekStart(0);
    return true;
}

bool OPADirEntry::expandInto(std::string& into) const {
    // The string keeps this size on failure too, so its content counts only when the result is
    // true.
    into.resize(fullSize);
    return inflateTo(into.data());
}

void OPADirEntry::uncompressEntry() {
    expandEntry();
}

} // namespace Qvist::Services
