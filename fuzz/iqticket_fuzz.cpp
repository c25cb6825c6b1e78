// A print ticket from outside, arbitrary bytes, read by the schema parser into the image-quality
// settings and written back into a ticket: never an exception, no ticket-only setting left in
// the settings once written, and a ticket the plug-in wrote, read and written again, gives the
// same ticket.
#include "core/BackingStore.h"
#include "fuzz/support/FuzzSupport.h"
#include "services/XMLWriter.h"
#include "testing/ImageQualityTicketPlugin.h"
#include "ticket/SchemaParser.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

Qvist::SmartPtr<Qvist::Dom::INode> parse(const char* data, size_t size) {
    Qvist::SmartPtr<Qvist::BackingStore> store(new Qvist::BackingStore(0, nullptr));
    store->write(data, size);
    store->seekStart(0);
    Qvist::SchemaParser parser;
    parser.parse(store, -1);
    return parser.root;
}

std::string textOf(Qvist::SmartPtr<Qvist::Dom::INode> node) {
    Qvist::SmartPtr<Qvist::BackingStore> store(new Qvist::BackingStore(0, nullptr));
    Qvist::Services::XMLWriter(store, false).writeXML(node);
    std::string text(store->size(), '\0');
    store->seekStart(0);
    text.resize(store->read(text.data(), text.size()));
    return text;
}

// The settings written into a ticket's text; the two ticket-only settings are gone after.
std::string written(ImageQualityPlugin& plugin, Qvist::Property& settings) {
    const std::string text = textOf(plugin.convertPMtoPT(settings, Qvist::PTLevelDefault));
    QvFuzz::check(!settings.exists("RedSealFeature") && !settings.exists("AutoTrappingFeature"));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QvFuzz::runRoot();
    static QvTesting::ImageQualityTicketPlugin* iq =
        new QvTesting::ImageQualityTicketPlugin(QV_IMGTUNE_SCHEMA);
    ImageQualityPlugin& plugin = *iq->plugin;
    Qvist::SmartPtr<Qvist::Dom::INode> ticket = parse(reinterpret_cast<const char*>(data), size);
    if (!ticket)
        return 0;
    // A ticket's settings can lack what writing derives (an advanced ticket without its custom
    // profile writes the device's own); from the second writing on, tickets stay the same.
    Qvist::Property first;
    plugin.convertPTtoPM(ticket, first);
    const std::string once = written(plugin, first);
    Qvist::Property second;
    plugin.convertPTtoPM(parse(once.data(), once.size()), second);
    const std::string twice = written(plugin, second);
    Qvist::Property third;
    plugin.convertPTtoPM(parse(twice.data(), twice.size()), third);
    QvFuzz::check(written(plugin, third) == twice);
    return 0;
}
