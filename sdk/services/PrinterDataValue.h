// The binary value format of whole byte streams kept in printer data and in the registry: the
// bytes as they are, or an 8-byte header (09 07 70, a zero byte, the little-endian 32-bit
// capacity) followed by a zlib stream.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"

#include <cstdint>
#include <vector>

namespace Qvist::Services::PrinterDataValue {

// The capacity written into the header: a bound of the uncompressed length n.
uint32_t bound(uint32_t n);

// True when the bytes carry the header mark 09 07 70.
bool hasHeader(const std::vector<uint8_t>& value);

// Encodes `data` in place. With `compress`, data whose bound exceeds 1000 is compressed. Data
// that begins with the header mark is always compressed, so that it is never read back as a
// compressed value it is not. Throws IOException "Can't compress PrinterData".
void encode(std::vector<uint8_t>& data, bool compress);

// Decodes a stored value in place: raw values stay, compressed ones are expanded as a stream
// and may not grow beyond their declared capacity (nor beyond a fixed maximum). Throws
// IOException "Invalid Compressed Data".
void decode(std::vector<uint8_t>& value);

// The limit on the expanded size of one value, whatever its header declares.
constexpr uint32_t kMaxExpandedSize = 64u << 20;

// The whole content of a store as bytes (the store is left at its end).
std::vector<uint8_t> bytesOf(SmartPtr<BackingStore> store);
// A new memory store holding `bytes`, positioned at its start.
SmartPtr<BackingStore> storeOf(const std::vector<uint8_t>& bytes, SmartPtr<Store> backing);

} // namespace Qvist::Services::PrinterDataValue
