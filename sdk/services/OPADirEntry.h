// One part of a job archive in memory: its name, how it is stored, and its bytes (a resource's
// serialised header as `prefix` ahead of the data). Copies share the two stores.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Qvist::Services {

struct OPADirEntry {
    std::string name;
    uint32_t compressed = 0;
    uint32_t storedSize = 0;
    uint32_t fullSize = 0;
    // The writer's record position in the output; the reader's data position.
    uint32_t offset = 0;
    SmartPtr<BackingStore> data;
    SmartPtr<BackingStore> prefix;

    // Replaces prefix and data by one zlib stream over both when that is shorter than they
    // are; otherwise the part stays stored, with storedSize equal to fullSize. The positions of
    // the stores it read are left as they were.
    void compressEntry();
    // compressEntry over the part's bytes given whole, which replace prefix and data only when
    // they are compressed (true).
    bool compressBytes(std::string_view whole);
    // Inflates storedSize bytes of the data into fullSize bytes; false, the entry unchanged,
    // when that fails. `compressed` stays as it was: it says how the part is stored.
    bool expandEntry();
    // expandEntry with the result dropped.
    void uncompressEntry();
    // Inflates the data into `into`, sized to fullSize bytes; false when that fails. The entry
    // stays as it is.
    bool expandInto(std::string& into) const;

private:
    // Inflates the data into the fullSize bytes at `into`.
    bool inflateTo(char* into) const;
};

// The bytes of a store from its start, its position left as it was.
std::string contentsOf(const SmartPtr<BackingStore>& store);
// The same bytes, read in place when the store holds them in memory and otherwise copied into
// `copy`; valid while the store and `copy` are unchanged.
std::string_view bytesOf(const SmartPtr<BackingStore>& store, std::string& copy);
// A memory stream holding the bytes, at its start.
SmartPtr<BackingStore> storeOf(std::string_view bytes);

} // namespace Qvist::Services
