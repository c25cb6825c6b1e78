/*
 * Keeps one delete-on-close file store per path in a process-wide map. Both public functions take
 * the map's lock and look the path up through keptFor, which drops an entry whose file is gone;
 * keptFileStore then makes a new store in its place.
 */
#include "services/KeptFileStores.h"

#include "core/File.h"
#include "qvplatform/Immortal.h"

#include <map>
#include <mutex>

namespace Qvist::Services {

namespace {

// Never destroyed: the stores must outlive every library that asked for one.
struct Stores {
    // Held over the lookup and the insertion together, so that two threads asking for one path get
    // the same store.
    std::mutex lock;
    std::map<std::wstring, SmartPtr<FileBackingStoreIO>> byPath;
};

Stores& stores() {
    static QvPlatform::Immortal<Stores> kept;
    return kept.get();
}

// Expects the lock held.
SmartPtr<FileBackingStoreIO> keptFor(Stores& kept, const std::wstring& path) {
    // Paths are compared as spelled, case included.
    auto it = kept.byPath.find(path);
    if (it == kept.byPath.end())
        return SmartPtr<FileBackingStoreIO>();
    if (File::exists(path))
        return it->second;
    kept.byPath.erase(it);
    return SmartPtr<FileBackingStoreIO>();
}

} // namespace

SmartPtr<FileBackingStoreIO> findKeptFileStore(const std::wstring& path) {
    Stores& kept = stores();
    std::lock_guard<std::mutex> hold(kept.lock);
    return keptFor(kept, path);
}

SmartPtr<FileBackingStoreIO> keptFileStore(const std::wstring& path) {
    Stores& kept = stores();
    std::lock_guard<std::mutex> hold(kept.lock);
    SmartPtr<FileBackingStoreIO> store = keptFor(kept, path);
    if (!store)
        store = kept.byPath[path] = SmartPtr<FileBackingStoreIO>(new FileBackingStoreIO(File(path), true));
    return store;
}

} // namespace Qvist::Services
