/*
 * Picks the plugin class for a panel name and builds it with the caller's host, settings and
 * library. An unknown name gives nullptr, and the unnamed string parameter is ignored.
 */
#include "StdPanels.h"

#include "basic/BasicPlugin.h"
#include "finishing/FinishingPlugin.h"
#include "others/OthersPlugin.h"

using namespace Qvist;

IPlugin* createPlugin(Host& host, PropertyManager settings, const std::string& name, const std::string&,
                      SmartPtr<Services::Library> library) {
    if (name == "basic")
        return new BasicPlugin(host, name, settings, library);
    if (name == "finishing")
        return new XUL::FinishingPlugin(host, name, settings, library);
    if (name == "others")
        return new OthersPlugin(host, name, settings, library);
    return nullptr;
}
