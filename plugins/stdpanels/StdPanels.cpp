// The library's only export: builds the tab plug-in a package manifest names.
#include "basic/BasicPlugin.h"
#include "finishing/FinishingPlugin.h"
#include "others/OthersPlugin.h"

using namespace Qvist;

// The name must match exactly; any other name builds nothing. The settings copy and the
// library reference are the function's own and go when it returns.
extern "C" __attribute__((visibility("default"))) IPlugin*
createPlugin(Host& host, PropertyManager settings, const std::string& name, const std::string&,
             SmartPtr<Services::Library> library) {
    if (name == "basic")
        return new BasicPlugin(host, name, settings, library);
    if (name == "finishing")
        return new XUL::FinishingPlugin(host, name, settings, library);
    if (name == "others")
        return new OthersPlugin(host, name, settings, library);
    return nullptr;
}
