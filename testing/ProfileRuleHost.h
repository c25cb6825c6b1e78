// A printer whose driver carries a base package with one always-on rule plug-in made from SQL,
// and an "hsp" package with a security-pattern catalogue and the plug-in "effect", which the
// printer enables; and the settings host the host list makes for it. For the fuzz targets and
// benchmarks of applying profiles, which link no test framework.
#pragma once
#include "core/BackingStore.h"
#include "core/File.h"
#include "core/Printer.h"
#include "core/PrinterRegistry.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "services/Archive.h"
#include "testing/PlatformRoot.h"

#include <qvplatform/Paths.h>
#include <qvplatform/Spooler.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace QvTesting {

inline Qvist::SmartPtr<Qvist::BackingStore> storeOfText(const std::string& text) {
    Qvist::SmartPtr<Qvist::BackingStore> store(new Qvist::BackingStore());
    store->write(text.data(), text.size());
    store->seekStart(0);
    return store;
}

// A rules database of the schema and the SQL, as its bytes.
inline std::string ruleDatabaseBytes(const std::string& folder, const std::string& name,
                                     const std::string& sql) {
    const std::string path = folder + "/" + name + ".db";
    std::filesystem::remove(path);
    std::ifstream schemaFile(sourceDir() + "/sdk/properties/RuleFileSchema.sql", std::ios::binary);
    const std::string schema(std::istreambuf_iterator<char>(schemaFile), {});
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, (schema + "insert into metadata values ('version', '1.8');" + sql).c_str(), nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeZip(const std::wstring& path,
                     const std::vector<std::pair<std::string, std::string>>& entries) {
    Qvist::Services::Archive zip{Qvist::File(path)};
    for (const auto& [name, bytes] : entries)
        zip.write(name, storeOfText(bytes));
    zip.save();
}

// The printer `name` and its host; the printer is made on the first call for that name, its base
// package holding `baseFiles` beside the rules.
inline Qvist::SmartPtr<Qvist::QvistObj>
profileRuleHost(const std::wstring& name, const std::string& ruleSql, const std::string& catalogue,
                const std::vector<std::pair<std::string, std::string>>& baseFiles = {}) {
    namespace Sp = QvPlatform::Spooler;
    const std::wstring drivers = L"C:\\drivers-" + name;
    if (!std::filesystem::exists(QvPlatform::Paths::toHost(drivers))) {
        const std::string folder = QvPlatform::Paths::toHost(drivers);
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/Qd6u.xml") << "<Configuration/>\n";
        const std::string plugin =
            "<Plugin name=\"profilerules\" version=\"1.0\" alwayson=\"true\"><Library "
            "name=\"absent.dll\"/><Property name=\"rulefile\" value=\"rules.db\"/></Plugin>";
        std::vector<std::pair<std::string, std::string>> base = {
            {"plugins.info", "<PluginGroup name=\"base\">" + plugin + "</PluginGroup>"},
            {"rules.db", ruleDatabaseBytes(folder, "profilerules", ruleSql)}};
        base.insert(base.end(), baseFiles.begin(), baseFiles.end());
        writeZip(drivers + L"\\Qd6ubase.zip", base);
        const std::string hsp =
            "<PluginGroup name=\"hsp\"><Plugin name=\"hspdata\" version=\"1.0\" alwayson=\"true\">"
            "<Library name=\"absent.dll\"/></Plugin><Plugin name=\"effect\" version=\"1.0\" "
            "alwayson=\"false\"><Library name=\"absent.dll\"/></Plugin></PluginGroup>";
        writeZip(drivers + L"\\Qd6uhsp.zip", {{"plugins.info", hsp}, {"hsp.xml", catalogue}});
        Sp::DriverSetup driver;
        driver.name = name + L" Driver";
        driver.driverPath = drivers + L"\\driver.dll";
        Sp::addDriver(driver);
        Sp::PrinterSetup printer;
        printer.name = name;
        printer.driver = driver.name;
        printer.port = L"LPT1:";
        Sp::addPrinter(printer);
        Qvist::PrinterRegistry(name, L"Plugins")
            .setValue(std::vector<std::wstring>{L"profilerules", L"effect"});
    }
    return Qvist::UIHost::acquire(Qvist::Printer(name), L"");
}

} // namespace QvTesting
