// What the test filter libraries export and how a test reaches a job setting.
#pragma once
#include "core/OutputStream.h"
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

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

} // namespace QvTesting
