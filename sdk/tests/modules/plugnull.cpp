// A plug-in library that serves no name.
#include "host/IPlugin.h"
#include "sdk/tests/support/PluginRecord.h"

#include <string>

extern "C" Qvist::IPlugin* createPlugin(Qvist::Host&, Qvist::PropertyManager, const std::string& name,
                                        const std::string&, Qvist::SmartPtr<Qvist::Services::Library>) {
    QvPluginRecord::note("entry " + name + " null");
    return nullptr;
}
