#include "host/PluginSorter.h"

#include "host/IPlugin.h"

#include <set>
#include <string>

namespace Qvist {

void PluginSorter::sort(std::list<SmartPtr<IPlugin>>& plugins) const {
    std::set<std::string> excluded;
    for (const SmartPtr<IPlugin>& plugin : plugins)
        plugin->getConstraint().invalidPlugins(excluded);
    plugins.remove_if([&](const SmartPtr<IPlugin>& plugin) { return excluded.count(plugin->getName()) > 0; });
    plugins.sort(*this);
}

bool PluginSorter::operator()(SmartPtr<IPlugin> a, SmartPtr<IPlugin> b) const {
    return a->getConstraint() < b->getConstraint();
}

} // namespace Qvist
