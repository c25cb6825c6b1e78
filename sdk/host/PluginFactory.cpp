#include "host/PluginFactory.h"

#include "core/PrinterRegistry.h"
#include "core/PrivateFolder.h"
#include "core/SharedLibrary.h"
#include "core/TextConv.h"
#include "host/DOMPlugin.h"
#include "host/Host.h"
#include "host/ManifestReader.h"
#include "host/VersionText.h"
#include "properties/SettingText.h"
#include "services/Archive.h"
#include "services/SafeName.h"
#include "services/URLResolver.h"

#include "qvplatform/Text.h"

#include <windows.h>
#include <winver.h>

#include <algorithm>
#include <exception>
#include <set>

namespace Qvist {

namespace {

std::wstring configText(const PropertyManager& config, const char* key) {
    return settingTextW(config[key]);
}

bool isFile(const File& file) {
    return file.exists() && !file.isFolder();
}

// "qv:" + package path + "\" + entry: an entry of the package, read through the archive.
File packageEntry(const PluginPackage& package, const std::string& entry) {
    return File(L"qv:" + std::wstring(package.package() / widen(entry)));
}

// Refuses a package whose libraries would take more than `budget` bytes to install: a library
// is written once under each name the plug-ins give it, so one large library that many plug-ins
// name differently counts as often.
void checkInstalledBytes(const PluginPackage& package, Services::Archive& archive, uint64_t budget) {
    std::set<std::wstring> written; // the names in the package's folder, without case
    uint64_t bytes = 0;
    for (const SmartPtr<PluginInfo>& entry : package)
        for (const auto& [internalName, externalName] : entry->sharedLibraries()) {
            const std::string name = narrow(internalName);
            const std::wstring& installed = externalName.empty() ? internalName : externalName;
            if (!archive.exists(name) || !written.insert(QvPlatform::foldCase(installed)).second)
                continue;
            bytes += archive.declaredSize(name); // each within the budget: the totals were checked
            if (bytes > budget)
                throw PluginInstallError("the package's libraries take more than " + std::to_string(budget) +
                                         " bytes to install");
        }
}

} // namespace

PluginFactory::PluginFactory(Host& host) : host_(host) {}

PluginFactory::~PluginFactory() {
    // Libraries loaded from here stay mapped when their files go; on a system that refuses to
    // delete a loaded file, what is left goes with the user's temporary folder.
    if (!std::wstring(installFolder_).empty())
        installFolder_.rmdir(true);
}

void PluginFactory::logSkipped(const File& package, const std::string& reason) {
    host_.logWarning("Plugin package " + narrow(std::wstring(package)) + " skipped: " + reason + "\n");
}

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
            archive->checkTotals(kMaxPackageEntries, kMaxPackageInflatedBytes);
            SmartPtr<PluginPackage> package = loadPluginPackage(prefix, path, archive, manifestName);
            if (package)
                checkInstalledBytes(*package, *archive, kMaxPackageInflatedBytes);
            if (package && !hasPackage(package->name()) && isPluginPkgSupported(package))
                found_.push_back(package);
        } catch (const Exception& e) {
            logSkipped(path, e.repr());
        } catch (const std::exception& e) {
            logSkipped(path, e.what());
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

bool PluginFactory::installPackages() {
    installed_.clear();
    if (found_.empty())
        return false;
    for (const SmartPtr<PluginPackage>& package : found_) {
        for (const SmartPtr<PluginInfo>& entry : *package)
            entry->sharedLibrary(File());
        File folder;
        bool loaded = false;
        bool refused = false;
        try {
            checkSharedLibraryLocations(*package);
            folder = newPackageFolder();
            loaded = installPackage(package, folder);
        } catch (const Exception& e) {
            refused = true;
            logSkipped(package->package(), e.repr());
        } catch (const std::exception& e) {
            refused = true;
            logSkipped(package->package(), e.what());
        }
        bool hasLibrary = false;
        for (const SmartPtr<PluginInfo>& entry : *package) {
            if (refused)
                entry->sharedLibrary(File());
            hasLibrary = hasLibrary || isInstalledLibrary(entry->sharedLibrary());
        }
        // A refused package leaves nothing behind, nor does one without libraries.
        if (!hasLibrary && !std::wstring(folder).empty())
            folder.rmdir(true);
        if (refused)
            continue;
        if (!loaded) {
            host_.logWarning("Could not load package " + narrow(std::wstring(package->package())) + "\n");
            continue;
        }
        installed_.push_back(package);
        getURLResolver().registerChromeLibrary(package->name(), package->archive());
    }
    return false;
}

void PluginFactory::checkSharedLibraryLocations(const PluginPackage& package) {
    for (const SmartPtr<PluginInfo>& entry : package) {
        std::wstring location = entry->sharedLibraryLocation();
        if (entry->sharedLibraries().empty() || location.empty() || location == L"zip_dir" ||
            location == L"user_dir")
            continue;
        throw PluginInstallError("plugin " + narrow(entry->name()) + " asks for its shared libraries in \"" +
                                 narrow(location) + "\"");
    }
}

File PluginFactory::newPackageFolder() {
    if (std::wstring(installFolder_).empty()) {
        File folder;
        if (!folder.tmpDir(temporaryFolder()))
            throw PluginInstallError("cannot make the installation folder");
        if (!makeFolderPrivate(folder)) {
            folder.rmdir(true);
            throw PluginInstallError("cannot make the installation folder private");
        }
        installFolder_ = folder;
    }
    // A new folder for every package installed: a library already loaded is never written over.
    File folder = installFolder_ / std::to_wstring(++packageFolders_);
    if (!folder.mkdir())
        throw PluginInstallError("cannot make the package folder " + narrow(std::wstring(folder)));
    return folder;
}

bool PluginFactory::installPackage(SmartPtr<PluginPackage> package, const File& folder) {
    const PropertyManager& config = host_.getConfig();
    const std::wstring prefix = package->prefix();
    const bool generic = prefix == configText(config, "orvelle.ui.generic.prefix");
    const bool working = config.exists("orvelle.working.dir");
    const File packageFolder = package->package().path();
    bool loaded = false;
    for (const SmartPtr<PluginInfo>& entry : *package) {
        const std::wstring name = entry->filename();
        const File beside = packageFolder / (prefix + name);
        File first = beside;
        if (generic)
            first = packageFolder / name;
        else if (working)
            first = File(configText(config, "orvelle.working.dir")) / (prefix + name);
        extractSharedLibraries(entry, package, folder);
        // Where the library is looked for, in order: outside the package where the driver keeps
        // its own libraries, or unpacked from the package under the same names.
        File source;
        for (const File& candidate : {first, folder / first.name(), beside, folder / beside.name()})
            if (!name.empty() && isFile(candidate)) {
                source = candidate;
                break;
            }
        if (std::wstring(source).empty()) {
            host_.logWarning("Could not find dll " + narrow(std::wstring(beside)) + "\n");
        } else {
            if (working) {
                std::wstring installed = getDLLFileVersion(source);
                if (compareVersions(entry->version(), installed) != 3) {
                    host_.logWarning("Plugin " + narrow(entry->name()) + " dll version (" +
                                     narrow(installed) + ") does not match plugin version (" +
                                     narrow(entry->version()) + ")\n");
                    break;
                }
            }
            File target = folder / source.name();
            if (source != target) {
                // A library unpacked there may be a second name of the user's kept copy: it is
                // replaced, never written over.
                if (isFile(target))
                    target.remove();
                if (!source.copy(target))
                    throw PluginInstallError("cannot copy " + narrow(std::wstring(source)) + " to " +
                                             narrow(std::wstring(target)));
            }
            entry->sharedLibrary(target);
            loaded = true;
        }
        if (entry->alwayson())
            loaded = true;
        PropertyManager& properties = entry->properties();
        if (properties.exists("rulefile"))
            entry->ruleFile(packageEntry(*package, settingText(properties["rulefile"])));
        if (properties.exists("pluginrules"))
            entry->pluginrulesFile(packageEntry(*package, settingText(properties["pluginrules"])));
        if (properties.exists("schemafile"))
            entry->schemaFile(settingText(properties["schemafile"]));
    }
    return loaded;
}

void PluginFactory::extractSharedLibraries(SmartPtr<PluginInfo> entry, SmartPtr<PluginPackage> package,
                                           const File& folder) {
    // "zip_dir", "user_dir" and no location all mean the package's folder in the installation
    // folder (any other location was refused before). Entries of one package that share a library
    // find it there once an earlier entry has unpacked it.
    const auto& libraries = entry->sharedLibraries();
    const bool unpacked = std::all_of(libraries.begin(), libraries.end(), [&](const auto& library) {
        return isFile(folder / (library.second.empty() ? library.first : library.second));
    });
    if (unpacked)
        return;
    for (const auto& [internalName, externalName] : libraries)
        extractSharedLibrary(package, folder, internalName, externalName);
}

void PluginFactory::extractSharedLibrary(SmartPtr<PluginPackage> package, const std::wstring& folder,
                                         const std::wstring& internalName, const std::wstring& externalName) {
    SmartPtr<Services::Library> archive = package->archive();
    if (!archive->exists(internalName))
        return;
    // Names that differ only in case name one file here.
    const bool renaming =
        !externalName.empty() && QvPlatform::foldCase(externalName) != QvPlatform::foldCase(internalName);
    const File installed = File(folder) / (renaming ? externalName : internalName);
    // A library this user unpacked before, in any process, is copied from the cache.
    auto* zip = dynamic_cast<Services::Archive*>(archive.get());
    // Only a library named plainly goes by the cache; any other is unpacked as before.
    const bool plain = !internalName.empty() && internalName != L"." &&
                       internalName.find_first_of(L"\\/") == std::wstring::npos &&
                       Services::isSafeNamePart(internalName);
    uint32_t crc = 0;
    uint64_t size = 0;
    if (zip && plain) {
        crc = zip->declaredCrc(narrow(internalName));
        size = zip->declaredSize(narrow(internalName));
        if (libraries_.copyTo(crc, size, installed))
            return;
    }
    archive->extract(File(folder), internalName);
    if (renaming) {
        // Renamed in place: the same result as a copy under the external name and the unpacked
        // file deleted, without writing the library a second time.
        File extracted = File(folder) / internalName;
        if (installed.exists())
            installed.remove();
        if (!extracted.move(installed))
            throw PluginInstallError("cannot copy " + narrow(std::wstring(extracted)) + " to " +
                                     narrow(std::wstring(installed)));
    }
    if (zip && plain)
        libraries_.keep(installed, crc, size);
}

bool PluginFactory::isInstalledLibrary(const File& library) const {
    std::wstring root = installFolder_;
    std::wstring path = library;
    return !root.empty() && path.size() > root.size() + 1 && path.compare(0, root.size(), root) == 0 &&
           (path[root.size()] == L'\\' || path[root.size()] == L'/');
}

void PluginFactory::createPlugins(std::list<SmartPtr<IPlugin>>& plugins) {
    for (const SmartPtr<PluginPackage>& package : installed_)
        for (const SmartPtr<PluginInfo>& entry : *package)
            if (SmartPtr<IPlugin> plugin = createPlugin(*package, *entry))
                plugins.push_back(plugin);
}

SmartPtr<IPlugin> PluginFactory::createPlugin(const PluginPackage& package, PluginInfo& entry) {
    const std::string name = narrow(entry.name());
    const File path = entry.sharedLibrary();
    auto placeholder = [&] {
        return SmartPtr<IPlugin>(new DOMPlugin(host_, name, entry.properties(), package.archive()));
    };
    if (std::wstring(path).empty())
        return placeholder();
    if (!isInstalledLibrary(path)) {
        host_.logWarning("Plugin " + name + " library " + narrow(std::wstring(path)) +
                         " is not in the installation folder\n");
        return placeholder();
    }
    // Declared outside the try: what the entry point throws may have its code in the library,
    // so the library stays loaded until that exception is gone.
    SmartPtr<Util::SharedLibrary> library;
    try {
        library = new Util::SharedLibrary(path);
        void* symbol = nullptr;
        try {
            symbol = library->lookupSymbol(entry.entryPoint());
        } catch (const Util::SharedLibraryError&) {
            return nullptr;
        }
        auto create = reinterpret_cast<CreatePluginFunction>(symbol);
        SmartPtr<IPlugin> plugin(
            create(host_, entry.properties(), name, narrow(entry.version()), package.archive()));
        if (!plugin)
            return nullptr;
        plugin->sharedLibrary(library);
        plugin->version(narrow(entry.version()));
        plugin->order(entry.order());
        plugin->alwayson(entry.alwayson());
        PropertyManager& properties = entry.properties();
        if (properties.exists("rulefile"))
            plugin->ruleFile(entry.ruleFile());
        if (properties.exists("pluginrules"))
            plugin->pluginrulesFile(entry.pluginrulesFile());
        if (properties.exists("schemafile"))
            plugin->schemaFile(entry.schemaFile());
        return plugin;
    } catch (const Exception&) {
        return placeholder();
    } catch (...) {
        // Anything else reaches the caller, whose handler may still need the library's code.
        if (library)
            keptAfterThrow_.push_back(library);
        throw;
    }
}

Services::URLResolver& PluginFactory::getURLResolver() {
    return host_.getToolkit()->getURLResolver();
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
