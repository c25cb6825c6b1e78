#include "host/PluginFactory.h"

#include "core/PrinterRegistry.h"
#include "core/TextConv.h"
#include "host/Host.h"
#include "host/ManifestReader.h"
#include "host/VersionText.h"
#include "properties/SettingText.h"
#include "services/Archive.h"

#include <windows.h>
#include <winver.h>

#include <exception>

namespace Qvist {

namespace {

std::wstring configText(const PropertyManager& config, const char* key) {
    return settingTextW(config[key]);
}

} // namespace

PluginFactory::PluginFactory(Host& host) : host_(host) {}

PluginFactory::~PluginFactory() = default;

std::string PluginFactory::getPluginInfoFileName(const std::wstring& prefix) {
    const PropertyManager& config = host_.getConfig();
    if (prefix == configText(config, "orvelle.ui.generic.prefix"))
        return narrow(configText(config, "orvelle.ui.archive.prefix")) + "plugins.info";
    return "plugins.info";
}

int PluginFactory::findPackages(File folder, std::wstring prefix) {
    std::vector<File> files = File::getFilesInDir(folder, prefix + L"*.zip");
    std::string manifestName = getPluginInfoFileName(prefix);
    for (const File& file : files) {
        File path = folder / file;
        try {
            SmartPtr<Services::Archive> archive(new Services::Archive(path));
            archive->load();
            if (!archive->exists(manifestName))
                continue;
            SmartPtr<PluginPackage> package = loadPluginPackage(prefix, path, archive, manifestName);
            if (package && !hasPackage(package->name()) && isPluginPkgSupported(package))
                found_.push_back(package);
        } catch (const Exception& e) {
            host_.logWarning("Plugin package " + narrow(std::wstring(path)) + " skipped: " + e.repr() + "\n");
        } catch (const std::exception& e) {
            host_.logWarning("Plugin package " + narrow(std::wstring(path)) + " skipped: " + e.what() + "\n");
        }
    }
    return static_cast<int>(found_.size());
}

bool PluginFactory::hasPackage(const std::wstring& name) const {
    for (const SmartPtr<PluginPackage>& found : found_)
        if (found->name() == name)
            return true;
    return false;
}

SmartPtr<PluginPackage> PluginFactory::loadPluginPackage(const std::wstring& prefix, const File& package,
                                                         SmartPtr<Services::Library> archive,
                                                         const std::string& manifestName) {
    if (!File::exists(std::wstring(package)) || !archive->exists(manifestName))
        return nullptr;
    SmartPtr<PluginPackage> result(new PluginPackage(prefix, package, archive));
    if (!readManifest(archive->read(manifestName), *result, host_.getConfig()))
        return nullptr;
    return result;
}

bool PluginFactory::isPluginPkgSupported(SmartPtr<PluginPackage> package) {
    if (!package)
        return false;
    for (const SmartPtr<PluginInfo>& entry : *package)
        if (!isEntrySupported(*entry))
            return false;
    return true;
}

bool PluginFactory::isEntrySupported(const PluginInfo& entry) {
    const PropertyManager& config = host_.getConfig();
    std::string name = narrow(entry.name());
    std::wstring minimum = configText(config, "orvelle.plugin.minimum.support.ver");
    if (!minimum.empty()) {
        host_.logVerbose("Plugin " + name + " minimum plugin version (" + narrow(minimum) + ")\n");
        if (compareVersions(entry.version(), minimum) == 2)
            return false;
    }
    std::wstring driver = configText(config, "orvelle.driver.version");
    if (!entry.minimumDrvSupport().empty()) {
        host_.logVerbose("Plugin " + name + " minimum driver version (" + narrow(entry.minimumDrvSupport()) +
                         ")\n");
        if (compareVersions(driver, entry.minimumDrvSupport()) == 2)
            return false;
    }
    if (!entry.maximumDrvSupport.empty()) {
        host_.logVerbose("Plugin " + name + " maximum driver version (" + narrow(entry.maximumDrvSupport) +
                         ")\n");
        if (compareVersions(driver, entry.maximumDrvSupport) == 1)
            return false;
    }
    if (config.exists("orvelle.working.dir")) {
        File library = File(configText(config, "orvelle.working.dir")) /
                       (configText(config, "orvelle.ui.archive.prefix") + entry.filename());
        std::wstring installed = getDLLFileVersion(std::wstring(library));
        host_.logVerbose("Plugin " + name + " dll version (" + narrow(installed) + "), plugin zip version (" +
                         narrow(entry.version()) + ")\n");
        if (!installed.empty() && compareVersions(entry.version(), installed) != 3)
            return false;
    }
    return true;
}

std::wstring PluginFactory::getDLLFileVersion(const std::wstring& path) {
    if (!File::exists(path))
        return L"";
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0)
        return L"";
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(path.c_str(), handle, size, block.data()))
        return L"";
    void* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\", &fixed, &length) || !fixed || length < sizeof(VS_FIXEDFILEINFO))
        return L"";
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(fixed);
    return std::to_wstring(info->dwFileVersionMS >> 16) + L"." +
           std::to_wstring(info->dwFileVersionMS & 0xFFFF) + L"." +
           std::to_wstring(info->dwFileVersionLS >> 16) + L"." +
           std::to_wstring(info->dwFileVersionLS & 0xFFFF);
}

PluginFactory::PluginActivity PluginFactory::packageComparison(SmartPtr<PluginPackage> a,
                                                               SmartPtr<PluginPackage> b) {
    if (!a)
        return Same;
    if (!b)
        return SecondMissing;
    if (a->size() != b->size())
        return Different;
    for (const SmartPtr<PluginInfo>& left : *a)
        for (const SmartPtr<PluginInfo>& right : *b)
            if (left->name() == right->name() &&
                (left->filename() != right->filename() || left->version() != right->version() ||
                 left->entryPoint() != right->entryPoint()))
                return Different;
    return Same;
}

std::list<std::string> PluginFactory::getPluginsEnabledByRegistry(const std::wstring& printerName) {
    std::list<std::string> names;
    PrinterRegistry registry(printerName, L"Plugins");
    for (const std::wstring& name : registry.getMultiStringValue(L"Plugins"))
        names.push_back(narrow(name));
    return names;
}

std::list<std::string> PluginFactory::getPluginsEnabledByManifest(const std::wstring& folder,
                                                                  const std::wstring& prefix) {
    bool searched = found_.empty();
    if (searched)
        findPackages(File(folder), prefix);
    std::list<std::string> names;
    for (const SmartPtr<PluginPackage>& package : found_)
        for (const SmartPtr<PluginInfo>& entry : *package) {
            PropertyManager& properties = entry->properties();
            if (properties.exists("enabledByDefault") && static_cast<bool>(properties["enabledByDefault"]))
                names.push_back(narrow(entry->name()));
        }
    if (searched)
        found_.clear();
    return names;
}

} // namespace Qvist
