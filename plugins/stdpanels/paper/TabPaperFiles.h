// Where the user's tab paper settings live: the shared file "Vltabpaper.xml" in the user folder,
// written from the Control Panel's sheet, and a per-application file that lasts only as long as
// the process that wrote it (a kept delete-on-close file store, services/KeptFileStores.h).
#pragma once
#include "properties/PropertyManager.h"

#include <string>

namespace Qvist {

class Host;

class TabPaperFiles {
public:
    explicit TabPaperFiles(Host& host);

    // The shared file and the per-application file of this process and printing application.
    std::wstring sharedPath() const;
    std::wstring applicationPath() const;

    // Merges the file into `store`; a missing file changes nothing. True when the file was there.
    static bool loadShared(const std::wstring& path, PropertyManager& store);
    // The per-application file through the handle this process keeps for it, when there is one.
    static bool loadApplication(const std::wstring& path, PropertyManager& store);
    // Replaces the file's content with the whole store.
    static void saveShared(const std::wstring& path, const PropertyManager& store);
    static void saveApplication(const std::wstring& path, const PropertyManager& store);

private:
    std::wstring inUserFolder(const std::wstring& name) const;

    Host& host_;
};

} // namespace Qvist
