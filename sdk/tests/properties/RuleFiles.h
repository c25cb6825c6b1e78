// Rule files for engine tests: the rule-file schema and SQL scripts from
// sdk/tests/properties/rules run into a fresh SQLite file, zipped with the zip tool, and named
// the way the plug-in host names a packaged file ("qv:" + archive + "\" + entry).
#pragma once
#include <string>
#include <vector>

namespace QvTesting {

struct RuleFile {
    // Plug-in name, used for the file names too.
    std::string name;
    // The 'version' row of the file's metadata; none when empty.
    std::string version = "1.8";
    // Scripts under sdk/tests/properties/rules, after the schema.
    std::vector<std::string> scripts;
    // Further SQL run last.
    std::string extra;
    bool schema = true;
};

// Builds the file and returns its "qv:" path.
std::string makeRuleFile(const RuleFile& file);

// The text of a logged line, without time stamp and level tag.
std::string lineText(const std::string& line);

} // namespace QvTesting
