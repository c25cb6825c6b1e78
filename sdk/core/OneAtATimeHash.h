// The one-at-a-time hash of the framework's checksums (the private DEVMODE block, the list of
// enabled plug-ins). Each byte counts as a signed value, as the stored checksums were made on a
// platform whose plain char is signed; plain char is unsigned on some targets, so the bytes are
// read as int8_t explicitly.
#pragma once
#include <cstddef>
#include <cstdint>

namespace Qvist {

uint32_t oneAtATimeHash(const void* data, size_t length);

} // namespace Qvist
