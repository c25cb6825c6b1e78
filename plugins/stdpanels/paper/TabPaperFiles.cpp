#include "paper/TabPaperFiles.h"

#include "core/File.h"
#include "core/TextConv.h"
#include "host/Host.h"
#include "properties/SettingText.h"
#include "pwdutils/SystemInfo.h"
#include "qvplatform/Immortal.h"
#include "services/FileBackingStoreIO.h"

#include <map>
#include <mutex>

namespace Qvist {

namespace {

using Services::FileBackingStoreIO;

// The delete-on-close files this process wrote, one kept store per path. They are never
// released: the handle each holds keeps its file alive until the process ends.
class KeptFiles {
public:
    static KeptFiles& get() {
        static QvPlatform::Immortal<KeptFiles> files;
        return files.get();
    }
    SmartPtr<FileBackingStoreIO> find(const std::wstring& path) {
        std::lock_guard<std::mutex> hold(lock_);
        return keptFor(path);
    }
    SmartPtr<FileBackingStoreIO> findOrAdd(const std::wstring& path) {
        std::lock_guard<std::mutex> hold(lock_);
        SmartPtr<FileBackingStoreIO> io = keptFor(path);
        if (!io)
            io = files_[path] = SmartPtr<FileBackingStoreIO>(new FileBackingStoreIO(File(path), true));
        return io;
    }

private:
    std::mutex lock_;
    // The kept store of `path`, forgotten (and its handle closed) once the name no longer leads
    // to a file: the folder was emptied or moved under the process.
    SmartPtr<FileBackingStoreIO> keptFor(const std::wstring& path) {
        auto it = files_.find(path);
        if (it == files_.end())
            return SmartPtr<FileBackingStoreIO>();
        if (File::exists(path))
            return it->second;
        files_.erase(it);
        return SmartPtr<FileBackingStoreIO>();
    }

    std::map<std::wstring, SmartPtr<FileBackingStoreIO>> files_;
};

} // namespace

TabPaperFiles::TabPaperFiles(Host& host) : host_(host) {}

std::wstring TabPaperFiles::inUserFolder(const std::wstring& name) const {
    std::wstring folder = settingTextW(host_.getConfig()["orvelle.user.path"]);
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
    if (SmartPtr<FileBackingStoreIO> kept = KeptFiles::get().find(path)) {
        store.loadIO(kept);
        return true;
    }
    return loadShared(path, store);
}

void TabPaperFiles::saveShared(const std::wstring& path, const PropertyManager& store) {
    store.saveIO(SmartPtr<Services::BackingStoreIO>(new FileBackingStoreIO(File(path), false)));
}

void TabPaperFiles::saveApplication(const std::wstring& path, const PropertyManager& store) {
    store.saveIO(KeptFiles::get().findOrAdd(path));
}

} // namespace Qvist
