// Names for the ids in the rule engine's log lines: feature ids become feature names and option
// ids "Feature.Option", read from a backup copy of the engine's rule database.
#pragma once
#include "properties/Engine.h"

#include <cstdint>
#include <map>
#include <string>

class RuleNames {
public:
    // `backup`: a file the engine's backup may be written to.
    RuleNames(Qvist::State::Engine& engine, const std::string& backup);

    // The engine's line with "feature 0x..", "atom 0x.." and "to 0x.." named.
    std::string explain(const std::string& line) const;

private:
    std::map<uint32_t, std::string> features_;
    std::map<uint32_t, std::string> options_;
};
