#include "QuickProfile.h"

#include "OneTouchPlugin.h"

using namespace Qvist;

IPlugin* createPlugin(Host& host, PropertyManager settings, const std::string& name, const std::string&,
                      SmartPtr<Services::Library> library) {
    if (name != "onetouch")
        return nullptr;
    return new OneTouchPlugin(host, settings, name, library);
}
