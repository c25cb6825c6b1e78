// A plug-in package's archive in the process archive cache for as long as this lives, so that
// its rule file can be opened by its "qv:" path while the rules load.
#pragma once
#include "core/File.h"
#include "host/PluginPackage.h"
#include "services/Archive.h"

namespace Qvist {

class CachedArchive {
public:
    explicit CachedArchive(const PluginPackage& package) : file_(package.package()) {
        Services::Archive::cacheArchive(file_, package.archive());
    }
    ~CachedArchive() { Services::Archive::uncacheArchive(file_); }
    CachedArchive(const CachedArchive&) = delete;
    CachedArchive& operator=(const CachedArchive&) = delete;

private:
    File file_;
};

} // namespace Qvist
