// The print ticket of an XPS document, arbitrary bytes, read as the document events read it and
// converted into settings through the plug-ins of a printer with the demo's two packages (set up
// once per run). Reading and converting must end without a fault whatever the bytes hold.
#include "XmlParserPrefix.h"
#include "core/BackingStore.h"
#include "fuzz/support/FuzzSupport.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "properties/PropertyManager.h"
#include "services/logger/NullLogger.h"
#include "testing/DemoPrinterSetup.h"
#include "ticket/PTtoProperty.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace Qvist;

constexpr const wchar_t* kPrinter = L"Office";

struct DemoSetup {
    DemoSetup() {
        QvFuzz::runRoot();
        Services::Logger::setInstance(SmartPtr<Services::Logger>(new Services::NullLogger));
        QvTesting::installDemoPrinter(kPrinter);
        holder = UIHost::acquire(Qvist::Printer(kPrinter), L"");
        holder->get()->createPlugins();
    }
    SmartPtr<QvistObj> holder;
};

DemoSetup& setup() {
    static DemoSetup* p = new DemoSetup();
    return *p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UIHost& host = *setup().holder->get();
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    store->write(reinterpret_cast<const char*>(data), size);
    store->seekStart(0);
    XmlParserPrefix parser;
    parser.parse(store, static_cast<int>(size));
    SmartPtr<Dom::INode> root = parser.detachRoot();
    PropertyManager settings;
    PTtoProperty(host).convertPTtoPM(root, settings);
    return 0;
}
