// Finds plug-in packages in folders, reads their manifests and keeps those the running driver
// supports; gives the plug-ins that the manifests or a printer's data switch on.
#pragma once
#include "core/File.h"
#include "core/NonCopyable.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "host/PluginPackage.h"

#include <list>
#include <string>
#include <vector>

namespace Qvist {

class Host;

class PluginFactory : public RefCount, public virtual NonCopyable {
public:
    enum PluginActivity { Same = 0, SecondMissing = 1, Different = 2 };

    explicit PluginFactory(Host& host);
    ~PluginFactory() override;

    // Adds the supported packages named prefix*.zip in `folder`; a package that cannot be read
    // is logged and passed over. Returns the number of packages found so far.
    int findPackages(File folder, std::wstring prefix);
    const std::vector<SmartPtr<PluginPackage>>& plugins() const { return installed_; }
    const std::vector<SmartPtr<PluginPackage>>& foundPackages() const { return found_; }

    std::list<std::string> getPluginsEnabledByRegistry(const std::wstring& printerName);
    std::list<std::string> getPluginsEnabledByManifest(const std::wstring& folder,
                                                       const std::wstring& prefix);

    // The file version of the library as "a.b.c.d"; empty without a version block.
    static std::wstring getDLLFileVersion(const std::wstring& path);
    static PluginActivity packageComparison(SmartPtr<PluginPackage> a, SmartPtr<PluginPackage> b);

private:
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
};

} // namespace Qvist
