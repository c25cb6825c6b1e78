// A plug-in library whose entry point throws a framework exception.
#include "core/Exceptions.h"
#include "host/IPlugin.h"
#include "sdk/tests/support/PluginRecord.h"

#include <string>

extern "C" Qvist::IPlugin* createPlugin(Qvist::Host&, Qvist::PropertyManager, const std::string& name,
                                        const std::string&, Qvist::SmartPtr<Qvist::Services::Library>) {
    QvPluginRecord::note("entry " + name + " throws");
    throw Qvist::Exception("Exception", "no plug-in today");
}
