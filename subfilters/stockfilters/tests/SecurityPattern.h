// The security patterns as tests install them: the outline program's stand-in as the archive
// prefix and "HSP.exe" in an install folder whose path holds blanks (its misbehaviour chosen by
// mode, the requests it read kept by section name), the pattern archive made at build time, and
// the enhanced pattern's generator stand-in ("lurvex.exe") with its two libraries, all in the same
// folder; and the job settings that switch each pattern on.
#pragma once
#include "OneSubfilter.h"

#include "testing/LayoutSample.h"
#include "testing/PlatformRoot.h"

#include "qvplatform/Paths.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace StockTesting {

class SecurityPattern {
public:
    static constexpr const wchar_t* kFolder = L"C:\\Program Files\\Orvelle Pattern Driver";

    SecurityPattern() {
        std::filesystem::create_directories(host());
        link(QvTesting::binDir() + "/hspoutline_standin", "Qd6uHSP.exe");
        link(QvTesting::binDir() + "/Qd6uhsp.zip", "Qd6uhsp.zip");
        link(QvTesting::binDir() + "/lurvex_standin", "Qd6ulurvex.exe");
        for (const char* library : {"Qd6utallowmark.dll", "Qd6ueffect.dll"})
            std::ofstream(host() + "/" + library).flush();
        std::filesystem::create_directories(
            QvPlatform::Paths::toHost(L"C:\\Users\\user\\AppData\\Local\\Orvelle"));
    }
    static std::string host() { return QvPlatform::Paths::toHost(kFolder); }

    // "no file", "short counts", "counts past the end", "hang"; "" behaves.
    void setMode(const std::string& mode) const { std::ofstream(host() + "/hsp.mode") << mode << "\n"; }

    // "no file", "wrong magic", "short data", "header larger than its data", "hang"; "" behaves.
    void setGeneratorMode(const std::string& mode) const {
        std::ofstream(host() + "/lurvex.mode") << mode << "\n";
    }
    // The generator's runs in order: its working folder (host path) and then its arguments.
    std::vector<std::vector<std::string>> runs() const {
        std::vector<std::vector<std::string>> all;
        for (size_t n = 0;; ++n) {
            std::ifstream in(host() + "/runs/" + std::to_string(n) + ".args", std::ios::binary);
            if (!in)
                return all;
            std::vector<std::string> run;
            for (std::string item; std::getline(in, item, '\0');)
                run.push_back(item);
            all.push_back(run);
        }
    }
    static QvTesting::LayoutSettings enhancedSettings(const QvTesting::LayoutSettings& more = {}) {
        QvTesting::LayoutSettings all = {{"HspSelectedPattern", "HSPENHANCED"},
                                         {"orvelle.user.path", "C:\\Users\\user\\AppData\\Local\\Orvelle"},
                                         {"MFPSerialNo", "SN-20417"},
                                         {"JobName", "Quarterly report"}};
        all.insert(all.end(), more.begin(), more.end());
        return settings(all);
    }

    // The settings that switch the pattern on with one line "COPY", then `more`.
    static QvTesting::LayoutSettings settings(const QvTesting::LayoutSettings& more = {}) {
        const std::string folder = "C:\\Program Files\\Orvelle Pattern Driver";
        QvTesting::LayoutSettings all = {{"HspOn", "On"},
                                         {"HspText1", "COPY"},
                                         {"HspFont", "DejaVu Sans"},
                                         {"HspFontSize", "24"},
                                         {"HspPos", "Center"},
                                         {"orvelle.defaultdpi.value", "600"},
                                         {"orvelle.pdlwriter.path", folder},
                                         {"orvelle.driver.path", folder},
                                         {"orvelle.ui.archive.prefix", QvTesting::kLayoutDriverPrefix}};
        for (const auto& setting : more) {
            bool replaced = false;
            for (auto& [name, value] : all)
                if (name == setting.first) {
                    value = setting.second;
                    replaced = true;
                }
            if (!replaced)
                all.push_back(setting);
        }
        return all;
    }

    // Every request the stand-in read, by its section's name.
    std::map<std::string, std::string> received() const {
        std::map<std::string, std::string> records;
        const std::string dir = host() + "/received";
        if (!std::filesystem::exists(dir))
            return records;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(entry.path(), std::ios::binary);
            records[entry.path().stem().string()] = {std::istreambuf_iterator<char>(in), {}};
        }
        return records;
    }

private:
    static void link(const std::string& target, const std::string& name) {
        const std::string path = host() + "/" + name;
        if (!std::filesystem::is_symlink(path))
            std::filesystem::create_symlink(target, path);
    }
};

} // namespace StockTesting
