// What the test filter libraries export and how a test reaches a job setting.
#pragma once
#include "core/OutputStream.h"
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/EntryComparator.h"
#include "pipeline/SubfilterCore.h"
#include "pipeline/SubfilterSorter.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace QvTesting {

using RegisterSubfilterFn = void (*)(Qvist::SmartPtr<Qvist::Controller>,
                                     std::vector<Qvist::SmartPtr<Qvist::SubfilterCore>>&);
using RegisterWriterFilterFn = void (*)(Qvist::SmartPtr<Qvist::Controller>,
                                        Qvist::SmartPtr<Qvist::OutputStream>,
                                        Qvist::SmartPtr<Qvist::SubfilterCore>&);

// A setting of a job scope (and those it is chained under) as text; "" when it has none.
inline std::string jobSetting(const Qvist::SmartPtr<Qvist::Dom::JobNode>& job, const std::string& name) {
    if (!job || !job->hasProperty(name, true))
        return "";
    return static_cast<std::string>(job->getProperty(name));
}

// How the recording writers show a node they are given: "  <" and its element name, with its
// "Name" attribute when it has one, at the start; "  </" and the element name at the end.
inline std::string nodeStartLine(const Qvist::SmartPtr<Qvist::Dom::INode>& node) {
    std::string text = "  <" + node->getName();
    if (node->containsAttr("Name"))
        text += " " + node->getAttr("Name").toString();
    return text;
}

inline std::string nodeEndLine(const Qvist::SmartPtr<Qvist::Dom::INode>& node) {
    return "  </" + node->getName();
}

// A sorter by a table of weights, which the test filters fill in their configureSorter from the
// job settings "test.weight.<lower-case filter name>".
class WeightTable : public Qvist::SubfilterSorter {
public:
    Qvist::SubfilterSorterError
    sortSubfilters(std::vector<Qvist::SmartPtr<Qvist::SubfilterCore>>& filters) override {
        if (filters.size() < 2)
            return Qvist::NOTHING_TO_SORT;
        std::stable_sort(filters.begin(), filters.end(), order);
        return Qvist::SUBFILTERS_SORTED;
    }
    Qvist::EntryComparator order;
};

// The base of the test subfilters: its configureSorter enters the filter's weight when the job
// gives one.
class TestFilter : public Qvist::SubfilterCore {
public:
    using SubfilterCore::SubfilterCore;
    void configureSorter(Qvist::SmartPtr<Qvist::Controller> controller,
                         Qvist::SubfilterSorter* sorter) override {
        std::string name = getName();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        const std::string weight = jobSetting(controller->getJob(), "test.weight." + name);
        if (auto* table = dynamic_cast<WeightTable*>(sorter); table && !weight.empty())
            table->order.addWeight(name, static_cast<size_t>(std::atoi(weight.c_str())));
    }
};

} // namespace QvTesting
