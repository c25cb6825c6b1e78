// A download service's plug-in area in a served folder: package archives made with the zip tool
// and the "packages.json" that announces them with their size and MD5.
#pragma once
#include "tests/support/PackageZips.h"

#include "tessel/Json.h"
#include "testing/Command.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace QvTesting {

class PackageService {
public:
    // `hostFolder` is the folder the server serves; the area is its "plugins" folder.
    explicit PackageService(std::string hostFolder) : area_(std::move(hostFolder) + "/plugins") {
        std::filesystem::create_directories(area_);
        entries_ = TesselCore::json::array();
    }

    // Publishes `entry` (its "Archive" named) with an archive of the files given; "path", "MD5",
    // "size" and "deploy" true are filled in unless the entry has them.
    void publish(TesselCore::json entry, const std::map<std::string, std::string>& files) {
        const std::string name = entry["Archive"].asString();
        const std::string archive = area_ + "/" + name;
        zipWithTool(QvPlatform::Paths::toWindows(archive), files);
        if (!entry.containsKey("path"))
            entry["path"] = name;
        entry["MD5"] = capture("md5sum " + shellWord(archive)).substr(0, 32);
        entry["size"] = static_cast<long long>(std::filesystem::file_size(archive));
        if (!entry.containsKey("deploy"))
            entry["deploy"] = true;
        entries_.push_back(entry);
        write();
    }
    // A plug-in package that asks to be switched on (see pluginPackageFiles).
    void publishPlugin(const std::string& name, const std::string& prefix = "Qd6u");
    TesselCore::json& entries() { return entries_; }
    // Writes the list as it stands (after a test changed an entry), or another document.
    void write() {
        TesselCore::json document = TesselCore::json::object();
        document["Qv3Packages"] = entries_;
        write(document.stringify());
    }
    void write(const std::string& text) { std::ofstream(area_ + "/packages.json", std::ios::binary) << text; }

private:
    std::string area_;
    TesselCore::json entries_;
};

// A plug-in package of `name` whose manifest (behind `prefix`) lists the plug-in with its rules,
// so that it can be switched on.
inline std::map<std::string, std::string> pluginPackageFiles(const std::string& name, const std::string& prefix) {
    return {{prefix + "plugins.info", "<PluginGroup name=\"" + name + "\"><Plugin name=\"" + name +
                                          "\" version=\"1.0\"><Property name=\"pluginrules\" value=\"" + name +
                                          ".db\"/></Plugin></PluginGroup>"},
            {name + ".db", rulesFile(name, pluginSwitchRules(name, 5000))},
            {name + ".dll", "code"}};
}

inline void PackageService::publishPlugin(const std::string& name, const std::string& prefix) {
    TesselCore::json entry = TesselCore::json::object();
    entry["Type"] = "plugin";
    entry["Archive"] = name + ".zip";
    entry["Namespace"] = name;
    entry["Metadata"]["AutoEnable"] = true;
    publish(entry, pluginPackageFiles(name, prefix));
}

} // namespace QvTesting
