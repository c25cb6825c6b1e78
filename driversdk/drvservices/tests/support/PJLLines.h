// What the PJL tests share: a job or a page made of settings, and the commands of a written header picked
// out by the words they start with.
#pragma once
#include "dom/JobNode.h"
#include "properties/PropertyValue.h"
#include "tests/support/ScopeChain.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace DrvTesting {

using Settings = std::vector<std::pair<const char*, Qvist::PropertyValue>>;

// A job as a PDL writer gets it: its PDL (1 PCL XL, 2 PostScript, 4 PDF), the settings of the
// controller's job and one set of settings per page.
struct PJLJobSetup {
    int drvType = 2;
    Settings job;
    std::vector<Settings> pages{1};
    // Receives the controller's job once it has run, for tests that read its settings then.
    Qvist::SmartPtr<Qvist::Dom::JobNode>* ranJob = nullptr;
};

// Sets each (name, value) pair of `settings` on the node.
template <class Pairs = Settings> void setAll(Qvist::Dom::ScopeNode& node, const Pairs& settings) {
    for (const auto& [name, value] : settings)
        node.setProperty(name, value, false);
}

// The settings of `first`, then those of `more` (a later one wins when both name it).
inline Settings joined(Settings first, const Settings& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

inline Qvist::SmartPtr<Qvist::Dom::ScopeNode> jobWith(const Settings& settings) {
    Qvist::SmartPtr<Qvist::Dom::JobNode> job = makeNode<Qvist::Dom::JobNode>("Job");
    setAll(*job, settings);
    return Qvist::SmartPtr<Qvist::Dom::ScopeNode>(job.get());
}

// The page of a fresh job -> document -> page chain whose job holds the settings.
template <class Pairs = Settings> Qvist::SmartPtr<Qvist::Dom::ScopeNode> pageWith(const Pairs& settings) {
    ScopeChain chain;
    setAll(*chain.job, settings);
    return Qvist::SmartPtr<Qvist::Dom::ScopeNode>(chain.page.get());
}

// The commands of `pjl` ("@PJL " lines, the prefix and line feed dropped) that start with one
// of `starts`, in the order written.
inline std::vector<std::string> pick(const std::string& pjl, const std::vector<std::string_view>& starts) {
    std::vector<std::string> found;
    for (size_t at = 0; at < pjl.size();) {
        size_t end = pjl.find('\n', at);
        if (end == std::string::npos)
            end = pjl.size();
        std::string_view line = std::string_view(pjl).substr(at, end - at);
        if (line.substr(0, 5) == "@PJL ")
            line.remove_prefix(5);
        for (std::string_view start : starts)
            if (line.substr(0, start.size()) == start) {
                found.emplace_back(line);
                break;
            }
        at = end + 1;
    }
    return found;
}

} // namespace DrvTesting
