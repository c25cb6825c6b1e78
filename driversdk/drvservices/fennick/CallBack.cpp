#include "fennick/CallBack.h"

#include "fennick/FennickDownloader.h"
#include "fennick/PackagePapers.h"
#include "fennick/StatusRecord.h"

#include "core/TextConv.h"
#include "services/logger/Logger.h"

#include "tessel/TesselSession.h"

#include <cctype>

namespace Qvist {

namespace {

using Services::Logger;
using TesselCore::json;

std::string textOf(const json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it.value().isString() ? it.value().asString() : std::string();
}

const json* metadataOf(const json& record, const char* key) {
    auto meta = record.find("Metadata");
    if (meta == record.end() || !meta.value().isObject())
        return nullptr;
    auto it = meta.value().find(key);
    return it == meta.value().end() ? nullptr : &it.value();
}

bool equalNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A plain file name: no folder part, no ".." and nothing Windows would not take as a file name.
bool isPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find_first_of("\\/:*?\"<>|") != std::string::npos)
        return false;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
    return name.find_first_not_of(". ") != std::string::npos;
}

// An archive entry path: relative, with no ".." part.
bool isEntryPath(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    for (;;) {
        const size_t end = name.find_first_of("/\\", start);
        const std::string part =
            name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.find_first_not_of(". ") == std::string::npos && !part.empty())
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

// The name without its folder and its extension.
std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void warn(const std::string& text) {
    Logger::getInstance()->printf(Logger::kWarning, "FennickDownloader: %s\n", text.c_str());
}

} // namespace

bool CallBack::onEvent(const std::string&, const json& payload) {
    const std::string customFolder = userPath + "\\local\\custom\\" + printerId + "\\";
    const std::string pluginFolder = userPath + "\\local\\plugins\\" + printerId + "\\";
    const std::string userDataFolder = userPath + "\\local\\userdata\\" + printerId + "\\";
    const std::string driverFolder = userPath + "\\local\\driver\\" + printerId + "\\";
    int userDataSeen = 0, userDataRemoved = 0;
    auto act = [this](const std::string& source, const std::string& target, const char* action) {
        session->jCall("RESOLVER.actionResource", source, target, action);
    };
    auto actIgnoringErrors = [&](const std::string& source, const char* action) {
        try {
            act(source, "", action);
            return true;
        } catch (const TesselException&) {
            return false;
        }
    };
    auto files = [this](const std::string& folder) {
        json answer = session->jCall("RESOLVER.stat", folder + "?listall=true");
        return answer.containsKey("Files") && answer["Files"].isArray() ? answer["Files"] : json();
    };

    for (const json& record : payload.elements()) {
        const std::string type = textOf(record, "Type");
        const std::string status = textOf(record, "status");
        const std::string name = textOf(record, "Archive");
        const std::string root = textOf(record, "ArchiveRoot");
        const bool installing = status == "new" || status == "updated";
        // Names from the list stay in the printer's folders and the package manager's cache.
        if (!isPlainName(name) || (installing && !equalNoCase(root, cacheFolder))) {
            if (type == "plugin" || type == "customisation" || type == "userdata" || type == "driverupgrade")
                warn("the package record \"" + name + "\" of \"" + root +
                     "\" is skipped: its archive is not in " + "the package cache");
            continue;
        }
        const std::string source = root + name;
        if (type == "plugin") {
            pluginsChanged = true;
            if (installing) {
                const json* licence = metadataOf(record, "License");
                if (licence && !(licence->isString() && isEntryPath(licence->asString()))) {
                    warn("the plug-in \"" + name + "\" is skipped: its licence is no entry of its archive");
                    continue;
                }
                act(source, pluginFolder + name, "copy");
                if (licence)
                    session->jCall("MINIZIP.extractfiles", *licence, pluginFolder + name, pluginFolder);
            } else if (status == "remove") {
                act(pluginFolder + name, "", "delete");
            }
        } else if (type == "customisation" && installing) {
            if (customisationApplied)
                continue;
            // The unpacked archive takes the folder's place whole, so a failure keeps the old one.
            act(source, customFolder, "unzip");
            for (const json& entry : files(customFolder).elements()) {
                const std::string& file = entry.asString();
                const std::string renamed = driverPrefix + (file.size() > 4 ? file.substr(4) : std::string());
                act(customFolder + file, customFolder + renamed, "move");
            }
            customisationApplied = true;
            actIgnoringErrors("printerdata://KESTPrinterDefaultsPSettings", "delete");
        } else if (type == "customisation" && status == "remove") {
            customisationRemoved = true;
            act(customFolder, "", "delete");
            if (actIgnoringErrors("printerdata://KESTPrinterDefaultsPSettings", "delete"))
                actIgnoringErrors("printerdata://Plugins", "delete");
        } else if (type == "userdata" && userDataSupport) {
            ++userDataSeen;
            const std::string packageFolder = userDataFolder + baseName(name);
            if (installing) {
                act(source, packageFolder, "unzip");
                const json* merge = metadataOf(record, "Merge");
                const bool merging = merge && merge->isBool() && merge->asBool();
                if (merging)
                    session->jCall("RESOLVER.setResource", userDataFolder + "~merge", "merge", "toUTF8");
                importPackagePapers(File(widen(packageFolder + "\\papers.hex")), Printer(widen(printerName)),
                                    merging);
            } else if (status == "remove") {
                ++userDataRemoved;
                removePackagePapers(File(widen(packageFolder + "\\papers.hex")), Printer(widen(printerName)));
                act(packageFolder, "", "delete");
            }
        } else if (type == "driverupgrade" && installing) {
            if (!userCanInstall())
                continue;
            if (serviceAddress.rfind("http://", 0) == 0) {
                warn("the driver upgrade \"" + name + "\" is skipped: it did not come over HTTPS");
                continue;
            }
            act(source, driverFolder, "unzip");
            const json listed = files(driverFolder);
            std::string inf;
            for (const json& entry : listed.elements())
                if (entry.isString() && entry.asString().find(".inf") != std::string::npos) {
                    inf = entry.asString();
                    break;
                }
            if (inf.empty())
                continue;
            const json driver = session->jCall("SPL.getDriverName", printerName);
            if (!driver.isString() || driver.asString().empty() ||
                driver.asString() != textOf(record, "Namespace"))
                continue;
            const bool installed = session->jCall("SPL.installDriver", driver, driverFolder + inf).asBool();
            setDriverStatus(widen(userPath), installed ? FennickDownloader::kDriverUpgraded
                                                       : FennickDownloader::kDriverUpgradeFailed);
        }
    }
    // The user-data folder goes only when every user-data package this event saw was removed.
    if (userDataSeen > 0 && userDataSeen == userDataRemoved)
        act(userDataFolder, "", "delete");
    return true;
}

} // namespace Qvist
