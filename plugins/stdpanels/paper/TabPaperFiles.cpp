/*
 * Builds the paths of the tab paper files from the host's configured user folder, and moves a
 * property store to and from them. An instance gives a path, which the caller hands to the static
 * load and save functions. The application pair goes through the stores this process keeps by
 * path, while the shared pair opens the file afresh on each call.
 */
#include "paper/TabPaperFiles.h"

#include "core/File.h"
#include "core/TextConv.h"
#include "host/Host.h"
#include "properties/SettingText.h"
#include "pwdutils/SystemInfo.h"
#include "services/FileBackingStoreIO.h"
#include "services/KeptFileStores.h"

namespace Qvist {

using Services::FileBackingStoreIO;

TabPaperFiles::TabPaperFiles(Host& host) : host_(host) {}

std::wstring TabPaperFiles::inUserFolder(const std::wstring& name) const {
    std::wstring folder = settingTextW(host_.getConfig()["orvelle.user.path"]);
    // An empty folder gets no separator, so the bare name stays relative instead of pointing at
    // the drive's root.
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/')
        folder += L'\\';
    return folder + name;
}

std::wstring TabPaperFiles::sharedPath() const {
    return inUserFolder(L"Vltabpaper.xml");
}

std::wstring TabPaperFiles::applicationPath() const {
    return inUserFolder(L"app.Vltabpaper." + widen(getUniqueFileID()) + L".xml");
}

bool TabPaperFiles::loadShared(const std::wstring& path, PropertyManager& store) {
    if (!File::exists(path))
        return false;
    store.loadIO(SmartPtr<Services::BackingStoreIO>(new FileBackingStoreIO(File(path), false)));
    return true;
}

bool TabPaperFiles::loadApplication(const std::wstring& path, PropertyManager& store) {
    // A kept store is used without asking whether the path exists. Without one, the path loads
    // like the shared file, and false still means there was none.
    if (SmartPtr<FileBackingStoreIO> kept = Services::findKeptFileStore(path)) {
        store.loadIO(kept);
        return true;
    }
    return loadShared(path, store);
}

void TabPaperFiles::saveShared(const std::wstring& path, const PropertyManager& store) {
    store.saveIO(SmartPtr<Services::BackingStoreIO>(new FileBackingStoreIO(File(path), false)));
}

void TabPaperFiles::saveApplication(const std::wstring& path, const PropertyManager& store) {
    store.saveIO(Services::keptFileStore(path));
}

} // namespace Qvist
