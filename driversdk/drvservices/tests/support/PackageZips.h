// Package archives for the download-service tests: files zipped with the zip tool, and rules in
// which a plug-in is a feature of "False" and "True".
#pragma once
#include "core/TextConv.h"
#include "qvplatform/Paths.h"
#include "testing/Command.h"
#include "tests/support/RulesDatabase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace QvTesting {

// A zip archive at the Windows path `archive`, made with the zip tool from the files given
// (names relative to the archive's root).
inline void zipWithTool(const std::wstring& archive, const std::map<std::string, std::string>& files) {
    namespace fs = std::filesystem;
    const std::string target = QvPlatform::Paths::toHost(archive);
    const std::string work = target + ".work";
    fs::remove_all(work);
    for (const auto& [file, bytes] : files) {
        fs::create_directories(fs::path(work + "/" + file).parent_path());
        std::ofstream(work + "/" + file, std::ios::binary) << bytes;
    }
    fs::create_directories(fs::path(target).parent_path());
    fs::remove(target);
    EXPECT_EQ(run("cd " + shellWord(work) + " && zip -qr " + shellWord(target) + " .").status, 0);
    fs::remove_all(work);
}

// A rule expression's word: an atom id in eight hexadecimal digits.
inline std::string ruleWord(int atom) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(atom));
    return text;
}

// The plug-in `name` as feature `id`, its atoms "False" (id + 1) and "True" (id + 2).
inline std::string pluginSwitchRules(const std::string& name, int id, bool initiallyOn = false) {
    const std::string f = std::to_string(id);
    return "insert into features values (" + f + ", '" + name + "', null, 'enum', " +
           std::to_string(id + (initiallyOn ? 2 : 1)) + ");insert into atoms values (" + std::to_string(id + 1) +
           ", " + f + ", 'False', 1);insert into atoms values (" + std::to_string(id + 2) + ", " + f +
           ", 'True', 1);";
}

// Rules by which switching the plug-in of feature `from` on switches the one of feature `to` on.
inline std::string switchesOnRule(int from, int to) {
    return "insert into updates values (" + std::to_string(from) + ", " + std::to_string(to + 2) +
           ");insert into setters values (" + std::to_string(to + 2) + ", x'" + ruleWord(from + 2) + "', 'True');";
}

// The bytes of a rules database of the given SQL.
inline std::string rulesFile(const std::string& name, const std::string& sql) {
    return readFile(makeRulesDatabase(name, sql));
}

} // namespace QvTesting
