// The ordering of UI plug-ins: drops the plug-ins that another plug-in excludes and orders the
// rest by their constraints, keeping the order of those that compare neither way.
#pragma once
#include "core/Base.h"
#include "core/SmartPtr.h"

#include <list>

namespace Qvist {

class IPlugin;

class PluginSorter : public virtual Base {
public:
    // Filters and orders the list in place, with the list's stable merge sort.
    void sort(std::list<SmartPtr<IPlugin>>& plugins) const;
    // Whether the constraint of `a` orders it before `b`.
    bool operator()(SmartPtr<IPlugin> a, SmartPtr<IPlugin> b) const;
};

} // namespace Qvist
