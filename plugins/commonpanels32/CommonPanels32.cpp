#include "CommonPanels32.h"

#include "CommonPlugin.h"

#include <new>

using namespace Qvist;

IPlugin* createPlugin(Host& host, PropertyManager settings, const std::string& name, const std::string&,
                      SmartPtr<Services::Library> library) {
    try {
        return new XUL::CommonPlugin(host, name, settings, library);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
