// A printer whose driver folder holds "Qd6u.xml" and plug-in packages with rules databases,
// and a UI host set up on it the way the host list does.
#pragma once
#include "core/File.h"
#include "core/PrinterRegistry.h"
#include "core/TextConv.h"
#include "model/DriverConfiguration.h"
#include "model/UIHost.h"
#include "qvplatform/Identity.h"
#include "properties/SettingText.h"
#include "qvplatform/Paths.h"
#include "sdk/tests/support/StoreText.h"
#include "services/logger/Logger.h"
#include "testing/CaptureLogger.h"
#include "testing/Golden.h"
#include "testing/SpoolerFixture.h"
#include "testing/ZipBuilder.h"
#include "tests/support/RulesDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace QvTesting {

// "paper": PaperSize (A4, Letter) and Copies, both kept in the DEVMODE.
inline const char* const kPaperRules = "insert into features values (256, 'PaperSize', null, 'enum', 257);"
                                       "insert into features values (512, 'Copies', null, 'int', 513);"
                                       "insert into atoms values (257, 256, 'A4', 1);"
                                       "insert into atoms values (258, 256, 'Letter', 1);"
                                       "insert into atoms values (513, 512, '#value', 1);"
                                       "insert into annotations values (256, 'devmode', 'paper');"
                                       "insert into annotations values (512, 'devmode', 'paper');";
// "service": the two download-service flags and the shipment culture, all starting at "Initial".
inline const char* const kServiceRules =
    "insert into features values (4096, 'WaitForFennickDownload', null, 'enum', 4097);"
    "insert into atoms values (4097, 4096, 'Initial', 1);"
    "insert into atoms values (4098, 4096, 'True', 1);"
    "insert into atoms values (4099, 4096, 'False', 1);"
    "insert into features values (4352, 'FennickAutoUpgrade', null, 'enum', 4353);"
    "insert into atoms values (4353, 4352, 'Initial', 1);"
    "insert into atoms values (4354, 4352, 'True', 1);"
    "insert into atoms values (4355, 4352, 'False', 1);"
    "insert into features values (4608, 'ShipmentCulture', null, 'enum', 4609);"
    "insert into atoms values (4609, 4608, 'Initial', 1);"
    "insert into atoms values (4610, 4608, 'Japan', 1);"
    "insert into atoms values (4611, 4608, 'USA', 1);"
    "insert into atoms values (4612, 4608, 'International', 1);";
// "finish": Staple (None, TopLeft), kept in the DEVMODE.
inline const char* const kFinishRules = "insert into features values (768, 'Staple', null, 'enum', 769);"
                                        "insert into atoms values (769, 768, 'None', 1);"
                                        "insert into atoms values (770, 768, 'TopLeft', 1);"
                                        "insert into annotations values (768, 'devmode', 'finishing');";

inline std::string hostPath(const std::wstring& windowsPath) {
    return QvPlatform::Paths::toHost(windowsPath);
}

inline void writeHostFile(const std::wstring& windowsPath, const std::string& bytes) {
    const std::string path = hostPath(windowsPath);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    writeFile(path, bytes);
}

// Writes the files into the zip package at the Windows path `package`, replacing files of the
// same names; a null text removes the file. The package's other files, its library among them,
// are kept as they are compressed.
inline void writeToPackage(const std::wstring& package,
                           const std::vector<std::pair<std::string, const char*>>& files) {
    EXPECT_EQ(updateZip(hostPath(package), files), "");
}

// A defaults file: property XML with one top-level entry per feature.
inline std::string defaultsFile(std::initializer_list<std::pair<const char*, const char*>> values) {
    Qvist::PropertyManager settings;
    for (const auto& [name, value] : values)
        settings[name] = value;
    return textOfStore(*settings.save());
}

// A customisation document: "Valid" first (none for a null `valid`), then the entries in order.
inline std::string customisationDocument(const std::vector<std::pair<std::string, std::string>>& entries,
                                         const char* valid = "true") {
    std::string text = "<PDUI>";
    if (valid)
        text += std::string("<Property name=\"Valid\" value=\"") + valid + "\"/>";
    for (const auto& [name, value] : entries)
        text += "<Property name=\"" + name + "\" value=\"" + value + "\"/>";
    return text + "</PDUI>";
}

// Rules of free-text features, one per name, numbered from `first`.
inline std::string freeTextRules(std::span<const char* const> names, int first = 8192) {
    std::string sql;
    int id = first;
    for (const char* name : names) {
        const std::string feature = std::to_string(id);
        const std::string atom = std::to_string(id + 1);
        sql += "insert into features values (" + feature + ", '" + name + "', null, 'string', " + atom + ");";
        sql += "insert into atoms values (" + atom + ", " + feature + ", '#value', 1);";
        id += 2;
    }
    return sql;
}

// One manifest entry: a plug-in without library whose rules lie at `ruleFile` in its package.
inline std::string pluginEntry(const std::string& name, bool alwayson, const std::string& ruleFile,
                               const std::string& properties = "") {
    std::string entry = "<Plugin name=\"" + name + "\" version=\"1.0\" alwayson=\"" +
                        (alwayson ? "true" : "false") + "\"><Library name=\"absent.dll\"/>";
    if (!ruleFile.empty())
        entry += "<Property name=\"rulefile\" value=\"" + ruleFile + "\"/>";
    return entry + properties + "</Plugin>";
}

inline std::string manifest(const std::string& group, const std::string& entries) {
    return "<PluginGroup name=\"" + group + "\">" + entries + "</PluginGroup>";
}

inline std::string rulesBytes(const std::string& name, const std::string& sql) {
    return readFile(makeRulesDatabase(name, sql));
}

class UIHostFixture : public SpoolerFixture {
protected:
    static constexpr const wchar_t* kDriverFolder = L"C:\\drivers";

    void SetUp() override {
        SpoolerFixture::SetUp();
        log = CaptureLogger::install("error|warning");
        QvPlatform::Guids::setSequence(1);
        writeHostFile(L"C:\\drivers\\Qd6u.xml", "<Configuration/>");
        // A printer with its own SNMP community, as the installer leaves it.
        Qvist::PrinterRegistry(L"Office", L"SNMPCommunityName").setValue(std::wstring(L"public"));
    }
    void TearDown() override {
        host.reset();
        Qvist::Services::Logger::setInstance(nullptr);
        SpoolerFixture::TearDown();
    }

    // The driver's package "Qd6ubase.zip": "paper" always on, "finish" switched by the
    // printer's list, both with their rules in a folder of the package, and the SNMP object-name
    // map.
    void writeBasePackage(const std::string& extraEntries = "",
                          const std::vector<std::pair<std::string, std::string>>& extraFiles = {}) {
        ZipBuilder zip;
        zip.add("plugins.info",
                manifest("base", pluginEntry("paper", true, "rules/paper.db",
                                             "<Property name=\"enabledByDefault\" value=\"true\"/>") +
                                     pluginEntry("finish", false, "rules/finish.db") + extraEntries));
        zip.add("rules/paper.db", rulesBytes("paper", kPaperRules));
        zip.add("rules/finish.db", rulesBytes("finish", kFinishRules));
        if (withObjectNames)
            zip.add("cvx_oids.ifo", "sysDescr=1.3.6.1.2.1.1.1.0\n");
        for (const auto& [name, bytes] : extraFiles)
            zip.add(name, bytes);
        writeHostFile(L"C:\\drivers\\Qd6ubase.zip", zip.build());
    }

    // The base package with "service" as a third, always-on plug-in.
    void writeServicePackage() {
        writeBasePackage(pluginEntry("service", true, "service.db"),
                         {{"service.db", rulesBytes("service", kServiceRules)}});
    }

    // A new host, set up as the host list sets one up.
    Qvist::UIHost& setUp() {
        host = std::make_unique<Qvist::UIHost>(log, false);
        Qvist::initqvist(host.get(), Qvist::Printer(L"Office"));
        return *host;
    }

    std::string config(const char* key) {
        const Qvist::PropertyManager& c = host->getConfig();
        return c.exists(key) ? Qvist::narrow(std::wstring(c[key])) : "(absent)";
    }
    std::string modelValue(const std::string& feature) {
        return Qvist::settingText(host->model()->getValue(feature));
    }

    // What the printer's configuration holds under `key` (its per-user folders among them), before
    // any set-up.
    static std::wstring configured(const char* key) {
        Qvist::Property config;
        Qvist::loadDriverConfiguration(Qvist::Printer(L"Office"), config);
        return Qvist::settingTextW(config[key]);
    }

    Qvist::SmartPtr<CaptureLogger> log;
    std::unique_ptr<Qvist::UIHost> host;
    // Whether the base package carries the SNMP object-name map.
    bool withObjectNames = true;
};

} // namespace QvTesting
