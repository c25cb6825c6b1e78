// A byte stream kept in one entry of a zip archive; every write saves the whole archive.
#pragma once
#include "core/File.h"
#include "services/Archive.h"
#include "services/BackingStoreIO.h"

namespace Qvist::Services {

class ArchiveBackingStoreIO : public BackingStoreIO {
public:
    ArchiveBackingStoreIO(SmartPtr<Archive> archive, const File& entry);

    // The entry's content; null (not an empty store) when the archive has no such entry.
    SmartPtr<BackingStore> read() override;
    // Replaces the entry, saves the archive and opens it again for reading; throws the archive's
    // ArchiveError.
    void write(SmartPtr<BackingStore> store) override;

private:
    std::wstring entryName();

    File entry_;
    SmartPtr<Archive> archive_;
};

} // namespace Qvist::Services
