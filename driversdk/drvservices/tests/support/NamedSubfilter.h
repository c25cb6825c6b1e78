// Subfilters that only have a name and a stage, as the driver's built-in ones have, for tests
// of the subfilter order; one may carry a configureSorter hook. Given a trail, a subfilter is
// enabled and appends its name to the trail for every page it passes on.
#pragma once
#include "pipeline/SubfilterCore.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace DrvTesting {

class NamedSubfilter : public Qvist::SubfilterCore {
public:
    using Hook = std::function<void(Qvist::SubfilterSorter*)>;

    NamedSubfilter(std::string name, Qvist::SubfilterValidNodeType type, Hook hook = {},
                   std::string* trail = nullptr)
        : SubfilterCore(std::move(name), type, nullptr), hook_(std::move(hook)), trail_(trail) {
        setEnabled(trail_ != nullptr);
    }

    void configureSorter(Qvist::SmartPtr<Qvist::Controller> controller,
                         Qvist::SubfilterSorter* sorter) override {
        if (hook_)
            hook_(sorter);
    }

    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> cache) override {
        *trail_ += (trail_->empty() ? "" : " ") + getName();
        SubfilterCore::applyFilter(cache);
    }

private:
    Hook hook_;
    std::string* trail_;
};

struct NamedStage {
    const char* name;
    Qvist::SubfilterValidNodeType type;
};

// The driver's 23 built-in subfilters in the order their library registers them.
inline const std::vector<NamedStage>& builtInSubfilters() {
    using Qvist::PER_PAGE;
    using Qvist::PRE_SPLIT;
    static const std::vector<NamedStage> kBuiltIn = {
        {"blacktext", PER_PAGE},          {"grayscale.graphics", PER_PAGE},
        {"pagelayout.poster", PRE_SPLIT}, {"grayscale.text", PER_PAGE},
        {"opacityflatten", PER_PAGE},     {"image.mono", PER_PAGE},
        {"image.rotate", PER_PAGE},       {"pagelayout.booklet", PRE_SPLIT},
        {"pagelayout.nup", PRE_SPLIT},    {"pageorientationproc", PRE_SPLIT},
        {"hspenhanced", PRE_SPLIT},       {"pagelayout.standard", PRE_SPLIT},
        {"pagescale", PRE_SPLIT},         {"pagemirror", PER_PAGE},
        {"pagenegative", PRE_SPLIT},      {"watermark", PRE_SPLIT},
        {"overlay.create", PER_PAGE},     {"overlay.use", PRE_SPLIT},
        {"tandemprint", PER_PAGE},        {"hsp", PRE_SPLIT},
        {"prnredirect", PER_PAGE},        {"blankpage", PRE_SPLIT},
        {"fixdependencies", PER_PAGE},
    };
    return kBuiltIn;
}

inline std::vector<Qvist::SmartPtr<Qvist::SubfilterCore>>
makeSubfilters(const std::vector<NamedStage>& stages, std::string* trail = nullptr) {
    std::vector<Qvist::SmartPtr<Qvist::SubfilterCore>> out;
    for (const NamedStage& s : stages)
        out.push_back(new NamedSubfilter(s.name, s.type, {}, trail));
    return out;
}

// The names of the subfilters, in order, one space between.
inline std::string namesOf(const std::vector<Qvist::SmartPtr<Qvist::SubfilterCore>>& filters) {
    std::string out;
    for (const Qvist::SmartPtr<Qvist::SubfilterCore>& f : filters)
        out += (out.empty() ? "" : " ") + f->getName();
    return out;
}

} // namespace DrvTesting
