// A UI host over a base package that carries the driver's template profiles, the profile store
// over it, and helpers for the user folder and download folders.
#pragma once
#include "model/ProfileListFile.h"
#include "model/ProfileUtils.h"
#include "testing/PlatformRoot.h"
#include "tests/model/UIHostFixture.h"

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace QvTesting {

// "jobinfo": "JobNote", a free text that profiles never hold ("noprofile"), and "Copies2".
inline const char* const kProfileRules =
    "insert into features values (12288, 'JobNote', null, 'string', 12289);"
    "insert into atoms values (12289, 12288, '#value', 1);"
    "insert into annotations values (12288, 'noprofile', '');"
    "insert into features values (12544, 'Copies2', null, 'string', 12545);"
    "insert into atoms values (12545, 12544, '#value', 1);";

// A profile list file as the store writes it: root and "Item" elements.
inline std::string listDocument(const std::string& items) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QvPropertyManager>" + items + "</QvPropertyManager>";
}

// One list entry with its label (and profile) child.
inline std::string entryItem(const std::string& id, const std::string& label) {
    return "<Item id=\"" + id + "\" value=\"" + id + ".xml\"><Item id=\"label\" value=\"" + label +
           "\"/><Item id=\"profile\" value=\"" + label + "\"/></Item>";
}

inline std::string profilesItem(const std::string& entries) {
    return "<Item id=\"profiles\" value=\" \">" + entries + "</Item>";
}

class ProfileStoreFixture : public UIHostFixture {
protected:
    // The driver's template files, as the base package ships them.
    static std::vector<std::pair<std::string, std::string>> templateFiles() {
        const std::string package = sourceDir() + "/plugins/stdpanels/package/";
        std::vector<std::pair<std::string, std::string>> files;
        for (const char* name : {"profiles.xml", "profile000.xml", "profile001.xml", "profile002.xml",
                                 "profile003.xml", "profile004.xml", "bitmaps/fennick_UD_tb.bmp"})
            files.emplace_back(name, readFile(package + name));
        return files;
    }

    // The base package with the template files (unless a test turned them off) and "jobinfo".
    void writeProfilePackage() {
        std::vector<std::pair<std::string, std::string>> files;
        if (withTemplates)
            files = templateFiles();
        // Pictures the left box may show, one outside the bitmaps folder.
        const std::string picture =
            readFile(sourceDir() + "/plugins/stdpanels/package/bitmaps/fennick_UD_tb.bmp");
        files.emplace_back("bitmaps/bg_A3.bmp", picture);
        files.emplace_back("pictures/staple.bmp", picture);
        std::string entries;
        for (const auto& [name, alwayson, sql] : rulePlugins) {
            entries += pluginEntry(name, alwayson, "rules/" + name + ".db");
            files.emplace_back("rules/" + name + ".db", rulesBytes(name, sql));
        }
        files.insert(files.end(), extraBaseFiles.begin(), extraBaseFiles.end());
        writeBasePackage(entries, files);
    }
    void TearDown() override {
        utils = nullptr;
        UIHostFixture::TearDown();
    }

    Qvist::ProfileUtils& store() {
        if (!utils) {
            if (!packageWritten) {
                writeProfilePackage();
                packageWritten = true;
            }
            setUp();
            log->clear();
            utils = new Qvist::ProfileUtils(*host);
        }
        return *utils;
    }

    std::wstring userFolder() { return configured("orvelle.user.path"); }
    std::string userFile(const std::string& name) {
        return hostPath(userFolder() + L"\\" + Qvist::widen(name));
    }
    bool userFileExists(const std::string& name) { return std::filesystem::exists(userFile(name)); }
    std::string userText(const std::string& name) { return readFile(userFile(name)); }
    void writeUserFile(const std::string& name, const std::string& bytes) {
        writeHostFile(userFolder() + L"\\" + Qvist::widen(name), bytes);
    }

    // The folder of downloaded profiles and one of its folders with a list file.
    std::wstring downloadFolder() { return configured("orvelle.user.localdata.path"); }
    void writeDownload(const std::string& folder, const std::string& listItems) {
        writeHostFile(downloadFolder() + L"\\" + Qvist::widen(folder) + L"\\Qdprofiles.xml",
                      listDocument(listItems));
    }

    std::string binding(const std::string& button) {
        return Qvist::settingText(host->getConfig()["TEMPLATE_PROFILES"][button]);
    }

    // (id, label) of every entry of the list, in order.
    std::vector<std::pair<std::string, std::string>> listed() {
        std::vector<std::pair<std::string, std::string>> out;
        Qvist::SmartPtr<Qvist::Dom::INode> profiles = store().loadProfileList();
        if (!profiles)
            return out;
        for (size_t i = 0; i < profiles->getNumChildren(); ++i)
            out.emplace_back(Qvist::attributeOr(*profiles->getChild(i), "id"),
                             Qvist::profileLabel(*profiles->getChild(i)));
        return out;
    }

    // A new host and store on the same files, as the next sheet opened would make.
    void reopen() {
        utils = nullptr;
        host.reset();
    }

    Qvist::SmartPtr<Qvist::ProfileUtils> utils;
    bool withTemplates = true;
    bool packageWritten = false;
    // The rule plug-ins of the base package: name, always on, rules.
    std::vector<std::tuple<std::string, bool, std::string>> rulePlugins = {{"jobinfo", true, kProfileRules}};
    std::vector<std::pair<std::string, std::string>> extraBaseFiles;
};

} // namespace QvTesting
