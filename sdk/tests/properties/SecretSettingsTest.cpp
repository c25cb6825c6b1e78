// Which settings are secret: every setting the rule files and the print ticket schema declare
// with a name that says it carries a password or a code.
#include "properties/SecretSettings.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

// Every name that follows `before` up to `end` in the text.
void namesAfter(const std::string& text, const std::string& before, char end, std::set<std::string>& names) {
    for (size_t at = text.find(before); at != std::string::npos; at = text.find(before, at + 1)) {
        const size_t start = at + before.size();
        const size_t stop = text.find(end, start);
        if (stop != std::string::npos)
            names.insert(text.substr(start, stop - start));
    }
}

// The names the rule files' features ("insert into features values (<id>, '<name>'") and the
// schema's mapped elements (mappedName="<name>") give.
std::set<std::string> declaredSettings() {
    std::set<std::string> names;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(QvTesting::sourceDir() + "/plugins")) {
        const bool rules = entry.path().extension() == ".sql";
        if (!rules && entry.path().filename() != "schema.xml")
            continue;
        const std::string text = QvTesting::readFile(entry.path().string());
        if (!rules) {
            namesAfter(text, "mappedName=\"", '"', names);
            continue;
        }
        std::set<std::string> rows;
        namesAfter(text, "insert into features values (", '\'', rows);
        for (const std::string& row : rows) // "<id>, " up to the name's quote
            if (row.find_first_not_of("0123456789, ") == std::string::npos) {
                const std::string lead = "insert into features values (" + row + "'";
                namesAfter(text, lead, '\'', names);
            }
    }
    return names;
}

bool namedForASecret(const std::string& name) {
    for (const char* part : {"Pswd", "Password", "Pwd", "Community", "deptcode"})
        if (name.find(part) != std::string::npos)
            return true;
    for (const std::string end : {"Code", "CodeEx"})
        if (name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0)
            return true;
    return false;
}

TEST(SecretSettings, EveryDeclaredSettingNamedForAPasswordOrACodeIsSecret) {
    const std::set<std::string> names = declaredSettings();
    ASSERT_GT(names.size(), 50u) << "the rule files and the schema were read";
    std::set<std::string> secrets;
    for (const std::string& name : names)
        if (namedForASecret(name)) {
            secrets.insert(name);
            EXPECT_TRUE(Qvist::isSecretSetting(name)) << name;
        }
    // The ticket's forms of the private-print and box passwords are among them.
    for (const char* name :
         {"PrivatePrintPswd", "PrivatePrintPswdEx", "stowageBoxPasswordEx", "DepartmentCode"})
        EXPECT_TRUE(secrets.count(name)) << name;
}

} // namespace
