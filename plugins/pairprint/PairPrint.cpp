#include "PairPrint.h"

#include "TandemPrintPlugin.h"

using namespace Qvist;

IPlugin* createPlugin(Host& host, PropertyManager settings, const std::string& name, const std::string&,
                      SmartPtr<Services::Library> library) {
    if (name != "tandemprint")
        return nullptr;
    return new TandemPrintPlugin(host, settings, name, library);
}
