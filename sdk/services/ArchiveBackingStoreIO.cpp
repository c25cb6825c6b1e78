#include "services/ArchiveBackingStoreIO.h"

#include <algorithm>

namespace Qvist::Services {

ArchiveBackingStoreIO::ArchiveBackingStoreIO(SmartPtr<Archive> archive, const File& entry)
    : entry_(entry), archive_(archive) {}

// A File spells its folders with "\", zip entries with "/": the entry is the one the archive
// holds under either spelling, and a new one takes the zip spelling.
std::wstring ArchiveBackingStoreIO::entryName() {
    std::wstring asFile = entry_;
    std::wstring asZip = asFile;
    std::replace(asZip.begin(), asZip.end(), L'\\', L'/');
    return (!archive_->exists(asZip) && archive_->exists(asFile)) ? asFile : asZip;
}

SmartPtr<BackingStore> ArchiveBackingStoreIO::read() {
    std::wstring name = entryName();
    if (!archive_->exists(name))
        return nullptr;
    return archive_->read(name);
}

void ArchiveBackingStoreIO::write(SmartPtr<BackingStore> store) {
    archive_->write(entryName(), store);
    archive_->save();
    // Saving leaves the archive closed for reading; it is opened again on the saved file so that
    // what was written can be read back.
    archive_->reload();
}

} // namespace Qvist::Services
