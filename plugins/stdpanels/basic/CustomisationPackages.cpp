#include "basic/CustomisationPackages.h"

#include "core/Exceptions.h"
#include "core/Printer.h"
#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "host/VersionText.h"
#include "model/ConfigurationQueries.h"
#include "properties/SettingText.h"
#include "services/Archive.h"
#include "services/XmlParser.h"

#include <qvplatform/Text.h>

#include <array>
#include <cstring>
#include <vector>

namespace Qvist {

namespace {

const char* const kManifest = "plugins.info";

// The components of a path, without empty ones.
std::vector<std::wstring> components(const File& path) {
    return tokenize(std::wstring(path), File::slash);
}

// One path component: not empty, no separator, not "." or "..".
bool isOneComponent(const std::wstring& name) {
    return !name.empty() && name.find_first_of(L"\\/") == std::wstring::npos && name != L"." && name != L"..";
}

// Whether `folder` lies below `base` (compared without case, as Windows compares paths), without
// "." or ".." on the way.
bool isBelow(const File& folder, const File& base) {
    const std::vector<std::wstring> inner = components(folder);
    const std::vector<std::wstring> outer = components(base);
    if (outer.empty() || inner.size() <= outer.size())
        return false;
    for (size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == L"." || inner[i] == L"..")
            return false;
        if (i < outer.size() && !QvPlatform::equalNoCase(inner[i], outer[i]))
            return false;
    }
    return true;
}

// The packages directly in the folder, by name; none for a folder that does not exist.
std::vector<File> packagesIn(const File& folder) {
    return File::getFilesInDir(folder, L"*.zip");
}

bool holdsPackages(const File& folder) {
    return !packagesIn(folder).empty();
}

// Removes the folder with everything in it when it lies below the user's folder; the printer's
// defaults are reset only once the folder is gone.
void removePackages(const File& folder, const File& userFolder, const std::wstring& printerName) {
    if (!isBelow(folder, userFolder))
        return;
    folder.rmdir(true);
    if (!folder.exists())
        resetPrinterDefaults(printerName);
}

// Reads a manifest as expat reports it, keeping no tree: the document element must be a
// PluginGroup, and each Plugin directly in it is judged by the newest driver it supports (its
// maximumDrvSupport, else its version). Reading stops at the first that supports only older ones.
class ManifestJudge : public Services::XmlParser {
public:
    explicit ManifestJudge(const std::wstring& driverVersion) : driverVersion_(driverVersion) {}

    // Whether the manifest names a plug-in that supports only older drivers. A document that
    // breaks off is judged by what was read before the break.
    bool isOutdated(SmartPtr<BackingStore> manifest) {
        depth_ = 0;
        inGroup_ = outdated_ = false;
        parse(manifest, -1);
        return outdated_;
    }

    void startElementRaw(const char* name, const char** attributes) override {
        ++depth_;
        if (depth_ == 1) {
            inGroup_ = std::strcmp(name, "PluginGroup") == 0;
        } else if (depth_ == 2 && inGroup_ && std::strcmp(name, "Plugin") == 0 &&
                   supportsOnlyOlder(supportedVersion(attributes))) {
            outdated_ = true;
            stopParsing();
        }
    }
    void endElement(const std::string&) override { --depth_; }
    void charDataRaw(const char*, size_t) override {}

private:
    static const char* attribute(const char** attributes, const char* name) {
        for (size_t i = 0; attributes[i]; i += 2)
            if (std::strcmp(attributes[i], name) == 0)
                return attributes[i + 1];
        return nullptr;
    }
    // Whether the newest driver the plug-in supports is older than the installed one. A text
    // that is no version is not judged: the user's customisation is never lost on it.
    bool supportsOnlyOlder(const std::string& supported) const {
        std::array<int, 4> plugin, driver;
        return parseDottedVersion(widen(supported), plugin) && parseDottedVersion(driverVersion_, driver) &&
               plugin < driver;
    }
    static std::string supportedVersion(const char** attributes) {
        const char* version = attribute(attributes, "maximumDrvSupport");
        if (!version)
            version = attribute(attributes, "version");
        return version ? version : "0.0.0.0";
    }

    const std::wstring& driverVersion_;
    int depth_ = 0;
    bool inGroup_ = false;
    bool outdated_ = false;
};

// Whether the package's manifest supports only older drivers; a package that cannot be opened
// or read is skipped with a Warning.
bool isOutdatedPackage(const File& zip, ManifestJudge& judge, Services::Logger& log) {
    try {
        SmartPtr<Services::Archive> archive(new Services::Archive(zip));
        archive->setEntryLimits(kMaxManifestSize, Services::Archive::kDefaultMaxRatio);
        archive->load();
        return archive->exists(kManifest) && judge.isOutdated(archive->read(kManifest));
    } catch (const Exception& e) {
        log.print(Services::Logger::kWarning,
                  "Customisation package " + narrow(std::wstring(zip)) + " skipped: " + e.repr() + "\n");
        return false;
    }
}

// Whether any of the folder's packages is outdated; every package is looked at.
bool holdsOutdatedPackage(const File& folder, const std::vector<File>& packages,
                          const std::wstring& driverVersion, Services::Logger& log) {
    ManifestJudge judge(driverVersion);
    bool outdated = false;
    for (const File& name : packages)
        outdated = isOutdatedPackage(folder / name, judge, log) || outdated;
    return outdated;
}

} // namespace

bool isOutdatedManifest(SmartPtr<BackingStore> manifest, const std::wstring& driverVersion) {
    return ManifestJudge(driverVersion).isOutdated(manifest);
}

void resetPrinterDefaults(const std::wstring& printerName) {
    const Printer printer(printerName);
    try {
        for (const wchar_t* name : {L"KESTPrinterDefaultsPSettings", L"Plugins", L"KEST_MODEL_STATE"})
            if (PrinterRegistry::exists(printer, name))
                PrinterRegistry::remove(printer, name);
    } catch (const RegistryError&) {
    }
    PRINTER_INFO_9W info{nullptr};
    SpoolSSWrapper::getInstance()->SetPrinterW(printer, 9, reinterpret_cast<LPBYTE>(&info), 0);
}

void cleanCustomisationPackages(const PropertyManager& config, Services::Logger& log) {
    const File userFolder(settingTextW(config["orvelle.user.path"]));
    const std::wstring printerName = settingTextW(config["orvelle.printer.name"]);
    const bool customised = configFlag(config, "orvelle.fennick.customised");

    const File legacy = userFolder / L"local" / L"cust";
    if (holdsPackages(legacy))
        removePackages(legacy, userFolder, printerName);
    const std::wstring printerId = settingTextW(config["printer.id"]);
    if (isOneComponent(printerId) && holdsPackages(legacy / printerId))
        removePackages(legacy / printerId, userFolder, printerName);

    if (customised || !config.exists("orvelle.user.localcust.path"))
        return;
    const File local(settingTextW(config["orvelle.user.localcust.path"]));
    const std::vector<File> packages = packagesIn(local);
    if (packages.empty())
        return;
    const std::wstring driverVersion = Printer(printerName).getDriverVer();
    if (holdsOutdatedPackage(local, packages, driverVersion, log))
        removePackages(local, userFolder, printerName);
}

} // namespace Qvist
