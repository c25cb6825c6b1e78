// Whether a field of a public DEVMODE lies within the record: DEVMODEs come from applications in
// older, shorter layouts too, and a field beyond the record's dmSize is neither read nor written.
#pragma once
#include <windows.h>

#include <cstddef>

namespace Qvist {

inline bool inRecord(const DEVMODEW* devmode, size_t offset, size_t size) {
    return offset + size <= devmode->dmSize;
}

} // namespace Qvist

#define QV_IN_RECORD(devmode, field)                                                                         \
    ::Qvist::inRecord(devmode, offsetof(DEVMODEW, field), sizeof(DEVMODEW::field))
