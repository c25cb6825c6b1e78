// A print ticket from outside, arbitrary bytes, read by the schema parser and into the Basic
// settings: never an exception, no clear password left in the settings, and a ticket read twice
// gives the same settings.
#include "core/BackingStore.h"
#include "fuzz/support/FuzzSupport.h"
#include "properties/SettingText.h"
#include "testing/BasicTicketPlugin.h"
#include "ticket/SchemaParser.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <memory>

namespace {

Qvist::SmartPtr<Qvist::Dom::INode> parse(const uint8_t* data, size_t size) {
    Qvist::SmartPtr<Qvist::BackingStore> store(new Qvist::BackingStore(0, nullptr));
    store->write(reinterpret_cast<const char*>(data), size);
    store->seekStart(0);
    Qvist::SchemaParser parser;
    parser.parse(store, -1);
    return parser.root;
}

// The settings' names and texts.
std::map<std::string, std::string> texts(const Qvist::Property& settings) {
    std::map<std::string, std::string> out;
    for (const auto& [name, value] : settings)
        out[name] = Qvist::settingText(value);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QvFuzz::runRoot();
    static QvTesting::BasicTicketPlugin* basic = new QvTesting::BasicTicketPlugin(QV_SOURCE_DIR);
    Qvist::SmartPtr<Qvist::Dom::INode> ticket = parse(data, size);
    if (!ticket)
        return 0;
    Qvist::Property first;
    basic->plugin->convertPTtoPM(ticket, first);
    QvFuzz::check(!first.exists("PrivatePrintPswd"));
    Qvist::Property second;
    basic->plugin->convertPTtoPM(ticket, second);
    QvFuzz::check(texts(first) == texts(second));
    return 0;
}
