// Plug-in libraries unpacked from their packages, kept across processes in a folder of the user's
// own (the user's local application data, made private) under the CRC-32 and size that the
// package declares for them, so that a new process copies a library unpacked before instead of
// inflating it again. A kept copy is used only while its bytes still have that size and CRC; it
// is never written over (a new copy replaces it by a rename), so a process may load one while
// another keeps it. A library is kept as a second name of the installed file where the file
// system allows (no bytes written), else as a copy.
#pragma once
#include "core/File.h"

#include <cstdint>

namespace Qvist {

class LibraryCache {
public:
    // The user's cache; inactive when the user has no local application data folder.
    LibraryCache();
    // A cache in `folder` (tests).
    explicit LibraryCache(File folder);

    // Writes the kept library of this CRC and size to `target` (its file times too); false, with
    // no file left at `target`, when there is none or its bytes no longer match.
    bool copyTo(uint32_t crc, uint64_t size, const File& target) const;
    // Keeps a copy of `library`, whose bytes have this CRC and size; a failure leaves the cache
    // as it was.
    void keep(const File& library, uint32_t crc, uint64_t size) const;
    // Where the library of this CRC and size is kept; empty when the cache is inactive.
    File keptFile(uint32_t crc, uint64_t size) const;

private:
    File folder_;
};

} // namespace Qvist
