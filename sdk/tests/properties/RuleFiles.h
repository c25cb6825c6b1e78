// Rule files for engine tests: SQL scripts from sdk/tests/properties/rules run into a fresh
// SQLite file, zipped with the zip tool, and named the way the plug-in host names a packaged
// file ("qv:" + archive + "\" + entry).
#pragma once
#include "services/logger/Logger.h"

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

// A logger that keeps the text of every line.
class LineLogger : public Qvist::Services::Logger {
public:
    LineLogger() { setLogLevel(-1); }
    void flush() override {}
    // Every line's text, without time stamp and tag.
    std::vector<std::string> lines;
    // How many lines are exactly `text`.
    size_t count(const std::string& text) const;

protected:
    void doPrint(const std::string& line) override;
};

} // namespace QvTesting
