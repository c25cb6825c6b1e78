// The printer "Bench" whose driver folder holds "Qd6u.xml" and the demo's "paper" and "finishing"
// packages with their rules built from the demo's rule scripts, made once per benchmark program,
// with the null logger as the process logger.
#pragma once
#include "core/BackingStore.h"
#include "core/File.h"
#include "services/Archive.h"
#include "services/logger/NullLogger.h"
#include "testing/DemoPrinterSetup.h"

#include <qvplatform/Paths.h>

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace QvBench {

inline const wchar_t* const kDemoPrinter = L"Bench";
inline const char* const kDemoPackages[] = {"paper", "finishing"};

inline std::string sourceText(const std::string& path) {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline Qvist::SmartPtr<Qvist::BackingStore> bytesStore(const std::string& bytes) {
    Qvist::SmartPtr<Qvist::BackingStore> store(new Qvist::BackingStore());
    store->write(bytes.data(), bytes.size());
    store->seekStart(0);
    return store;
}

// A rules database "<folder>/<name>.db" made from the schema and the rule script `sql`.
inline Qvist::SmartPtr<Qvist::BackingStore> rulesDatabase(const std::string& folder, const std::string& name,
                                                          const std::string& sql) {
    const std::string path = folder + "/" + name + ".db";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const std::string script = sourceText("sdk/properties/RuleFileSchema.sql") + sql;
    sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::ifstream in(path, std::ios::binary);
    return bytesStore(std::string(std::istreambuf_iterator<char>(in), {}));
}

// A rules database made from the demo's rule script.
inline Qvist::SmartPtr<Qvist::BackingStore> demoRulesDatabase(const std::string& folder,
                                                              const std::string& name) {
    return rulesDatabase(folder, name, sourceText("programs/demo/rules/" + name + ".sql"));
}

inline void makeDemoPackagePrinter() {
    static bool made = false;
    if (made)
        return;
    made = true;
    Qvist::Services::Logger::setInstance(
        Qvist::SmartPtr<Qvist::Services::Logger>(new Qvist::Services::NullLogger));
    QvTesting::addSpoolerPrinter(kDemoPrinter);

    const std::string folder = QvPlatform::Paths::toHost(L"C:\\drivers");
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/Qd6u.xml") << "<Configuration/>\n";
    for (const char* name : kDemoPackages) {
        Qvist::Services::Archive zip(
            Qvist::File(L"C:\\drivers\\Qd6u" + std::wstring(name, name + std::strlen(name)) + L".zip"));
        zip.write("plugins.info",
                  bytesStore(sourceText("programs/demo/rules/" + std::string(name) + ".info")));
        zip.write("rules.db", demoRulesDatabase(folder, name));
        zip.save();
    }
}

} // namespace QvBench
