/*
 * Turns a resource into its self-describing byte form and back. On the way out, the data comes
 * from the concrete class, the header and both texts go through one shared header writer, and the
 * data is copied in behind them. On the way back, the header is checked, the texts are read, and
 * the kind table picks the class from the type text, giving it a window on the source rather than
 * a copy.
 */
#include "resources/Resource.h"

#include "core/LittleEndian.h"
#include "core/SharedBackingStoreStore.h"
#include "resources/ResourceKinds.h"

#include <cstdint>
#include <limits>

namespace Qvist {

namespace {

// A text read from the source; it ends at its first zero byte.
std::string readText(BackingStore& source, size_t length) {
    std::string text(length, '\0');
    // Cut to the count read. The source still moves on by all the bytes read, even when the text
    // ends earlier at a zero byte.
    text.resize(source.read(text.data(), length));
    return text.substr(0, text.find('\0'));
}

// A size that an int cannot hold becomes 0 instead of wrapping.
int cacheHint(size_t n) {
    return n > static_cast<size_t>(std::numeric_limits<int>::max()) ? 0 : static_cast<int>(n);
}

} // namespace

Resource::Resource(const std::string& type, const std::string& extension, const std::string& id)
    : type_(type), extension_(extension), id_(id) {}

Resource::~Resource() = default;

SmartPtr<BackingStore> Resource::serialiseHeader(SmartPtr<BackingStore> target) const {
    const SmartPtr<BackingStore> bytes = data();
    const size_t dataSize = bytes ? bytes->size() : 0;
    if (!target)
        target = new BackingStore(cacheHint(kHeaderSize + type_.size() + id_.size()), nullptr);
    uint8_t header[kHeaderSize];
    LittleEndian::storeU32(header, kMagic);
    LittleEndian::storeU32(header + 4, static_cast<uint32_t>(type_.size()));
    LittleEndian::storeU32(header + 8, static_cast<uint32_t>(dataSize));
    LittleEndian::storeU32(header + 12, static_cast<uint32_t>(id_.size()));
    target->write(reinterpret_cast<const char*>(header), kHeaderSize);
    target->write(type_.data(), type_.size());
    target->write(id_.data(), id_.size());
    return target;
}

SmartPtr<BackingStore> Resource::serialise() const {
    const SmartPtr<BackingStore> bytes = data();
    const size_t dataSize = bytes ? bytes->size() : 0;
    SmartPtr<BackingStore> out(
        new BackingStore(cacheHint(kHeaderSize + type_.size() + id_.size() + dataSize), nullptr));
    serialiseHeader(out);
    if (bytes) {
        // Earlier readers may have moved the store's position, and the copy starts from it.
        bytes->seekStart(0);
        out->readFrom(bytes, -1);
    }
    return out;
}

// Every length is checked against what the source holds before anything is sized from it.
SmartPtr<Resource> Resource::reconstruct(SmartPtr<BackingStore> source) {
    if (!source)
        return nullptr;
    const size_t total = source->size();
    if (total < kHeaderSize)
        return nullptr;
    source->seekStart(0);
    uint8_t header[kHeaderSize];
    if (source->read(reinterpret_cast<char*>(header), kHeaderSize) != kHeaderSize ||
        LittleEndian::loadU32(header) != kMagic)
        return nullptr;
    const uint64_t typeLength = LittleEndian::loadU32(header + 4);
    const uint64_t dataLength = LittleEndian::loadU32(header + 8);
    const uint64_t idLength = LittleEndian::loadU32(header + 12);
    // Summed in 64 bits, so three 32-bit lengths cannot wrap. Lengths 4, 2 and 100 need 122 bytes;
    // surplus bytes are accepted.
    if (kHeaderSize + typeLength + idLength + dataLength > total)
        return nullptr;
    // After both texts, in this order, the source stands at the data's first byte, which `tell`
    // gives below.
    const std::string type = readText(*source, typeLength);
    const std::string id = readText(*source, idLength);
    SmartPtr<BackingStore> data(new BackingStore(0, nullptr));
    data->deflate(true, SmartPtr<Store>(new SharedBackingStoreStore(source, source->tell(), dataLength)));
    return ResourceKinds::build(type, id, data);
}

} // namespace Qvist
