// A plug-in library whose entry points throw: a framework exception of the library's own kind,
// and (as "createPluginStandard") a standard exception of the library's own kind. Both kinds
// have their code here only, so their handlers need the library loaded.
#include "core/Exceptions.h"
#include "host/IPlugin.h"
#include "sdk/tests/support/PluginRecord.h"

#include <stdexcept>
#include <string>

namespace {

class NoPluginToday : public Qvist::Exception {
public:
    NoPluginToday();
    ~NoPluginToday();
};

NoPluginToday::NoPluginToday() : Exception("Exception", "no plug-in today") {}
NoPluginToday::~NoPluginToday() = default;

class OutOfPlugins : public std::runtime_error {
public:
    OutOfPlugins();
    ~OutOfPlugins() override;
    const char* what() const noexcept override;
};

OutOfPlugins::OutOfPlugins() : std::runtime_error("") {}
OutOfPlugins::~OutOfPlugins() = default;
const char* OutOfPlugins::what() const noexcept {
    return "out of plug-ins";
}

} // namespace

extern "C" Qvist::IPlugin* createPlugin(Qvist::Host&, Qvist::PropertyManager, const std::string& name,
                                        const std::string&, Qvist::SmartPtr<Qvist::Services::Library>) {
    QvPluginRecord::note("entry " + name + " throws");
    throw NoPluginToday();
}

extern "C" Qvist::IPlugin* createPluginStandard(Qvist::Host&, Qvist::PropertyManager, const std::string& name,
                                                const std::string&, Qvist::SmartPtr<Qvist::Services::Library>) {
    QvPluginRecord::note("entry " + name + " throws a standard exception");
    throw OutOfPlugins();
}
