// Finds plug-in packages in folders, reads their manifests and keeps those the running driver
// supports; installs them and creates their plug-ins; gives the plug-ins that the manifests or a
// printer's data switch on.
//
// Installing copies every library of a package into a folder of the factory's own: a new
// folder under the user's temporary folder that only the user may use, with one sub-folder per
// installed package, removed with the factory. Plug-in libraries are loaded from there only. A
// library unpacked once is kept in the user's library cache (host/LibraryCache.h), which later
// installs copy it from.
// No signature is checked; a package's manifest is read and checked before any of its files
// is used.
#pragma once
#include "core/Exceptions.h"
#include "core/File.h"
#include "core/NonCopyable.h"
#include "core/RefCount.h"
#include "core/SharedLibrary.h"
#include "core/SmartPtr.h"
#include "host/LibraryCache.h"
#include "host/PluginPackage.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace Qvist {

// A package that cannot be installed as its manifest asks.
QV_DECLARE_EXCEPTION(PluginInstallError, "PluginInstallError");

class Host;
class IPlugin;

namespace Services {
class URLResolver;
}

class PluginFactory : public RefCount, public virtual NonCopyable {
public:
    enum PluginActivity { Same = 0, SecondMissing = 1, Different = 2 };

    // What one package may hold, read from its central directory before anything is extracted:
    // per-entry limits alone let a few MB of package write gigabytes into the install folder. Its
    // libraries, each counted as often as the manifest names it, take no more to install. The
    // largest package the demo builds inflates to 1.7 MB in 3 entries.
    static constexpr size_t kMaxPackageEntries = 1024;
    static constexpr uint64_t kMaxPackageInflatedBytes = 128ull << 20;

    explicit PluginFactory(Host& host);
    ~PluginFactory() override;

    // Adds the supported packages named prefix*.zip in `folder`; a package that cannot be read,
    // or holds more than the limits above, is logged and passed over. Returns the number of packages found so
    // far.
    int findPackages(File folder, std::wstring prefix);
    const std::vector<SmartPtr<PluginPackage>>& plugins() const { return installed_; }

    // Installs the found packages: a package that cannot be installed is logged and skipped.
    // False in every case.
    bool installPackages();
    // Appends one plug-in per installed entry (a placeholder for an entry without library or
    // whose library fails), none for an entry whose library lacks the entry point or serves
    // nothing.
    void createPlugins(std::list<SmartPtr<IPlugin>>& plugins);
    // Empty until the first package is installed.
    const File& installationFolder() const { return installFolder_; }

    virtual Services::URLResolver& getURLResolver();

    // The plug-in cache is inactive.
    bool checkIfCacheNeedsLoading() { return false; }
    void resetCacheTimestamp() {}
    const std::vector<SmartPtr<PluginPackage>>& foundPackages() const { return found_; }

    std::list<std::string> getPluginsEnabledByRegistry(const std::wstring& printerName);
    std::list<std::string> getPluginsEnabledByManifest(const std::wstring& folder,
                                                       const std::wstring& prefix);

    // The file version of the library as "a.b.c.d"; empty without a version block.
    static std::wstring getDLLFileVersion(const std::wstring& path);
    static PluginActivity packageComparison(SmartPtr<PluginPackage> a, SmartPtr<PluginPackage> b);

private:
    virtual std::wstring getUserCache() { return L""; }
    int64_t readCacheTime() { return 0; }
    void writeCachTime(int64_t) {}
    void setCacheDateTime() {}
    File getCacheTimeStampFilePath() { return File(); }

    // The libraries of one package into `folder`; true when an entry was loaded or is always on.
    bool installPackage(SmartPtr<PluginPackage> package, const File& folder);
    // Refuses a package that asks for its shared libraries anywhere but the installation folder.
    void checkSharedLibraryLocations(const PluginPackage& package);
    // The next package's folder in the installation folder, both made here.
    File newPackageFolder();
    void extractSharedLibraries(SmartPtr<PluginInfo> entry, SmartPtr<PluginPackage> package,
                                const File& folder);
    void extractSharedLibrary(SmartPtr<PluginPackage> package, const std::wstring& folder,
                              const std::wstring& internalName, const std::wstring& externalName);
    SmartPtr<IPlugin> createPlugin(const PluginPackage& package, PluginInfo& entry);
    bool isInstalledLibrary(const File& library) const;
    void logSkipped(const File& package, const std::string& reason);
    std::string getPluginInfoFileName(const std::wstring& prefix);
    SmartPtr<PluginPackage> loadPluginPackage(const std::wstring& prefix, const File& package,
                                              SmartPtr<Services::Library> archive,
                                              const std::string& manifestName);
    bool isPluginPkgSupported(SmartPtr<PluginPackage> package);
    bool isEntrySupported(const PluginInfo& entry);
    bool hasPackage(const std::wstring& name) const;

    std::vector<SmartPtr<PluginPackage>> installed_;
    std::vector<SmartPtr<PluginPackage>> found_;
    Host& host_;
    File installFolder_;
    int packageFolders_ = 0;
    LibraryCache libraries_;
    // Libraries whose entry point threw something other than a framework exception: kept loaded
    // while the factory lives, since that exception reaches our caller.
    std::vector<SmartPtr<Util::SharedLibrary>> keptAfterThrow_;
};

} // namespace Qvist
