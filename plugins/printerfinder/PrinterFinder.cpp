/*
 * Makes the add-printer plugin when asked for "addprinter" and returns null for every other name.
 */
#include "PrinterFinder.h"

#include "AddPrinterPlugin.h"

using namespace Qvist;

IPlugin* createPlugin(Host& host, PropertyManager settings, const std::string& name, const std::string&,
                      SmartPtr<Services::Library> package) {
    if (name != "addprinter")
        return nullptr;
    return new AddPrinterPlugin(host, settings, package);
}
