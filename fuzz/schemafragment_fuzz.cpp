// A schema fragment and a print ticket from outside, both arbitrary bytes (the fragment up to
// the first NUL byte, the ticket after it), read as plug-ins read them; the fragment then builds
// tickets at every level and the ticket is read back over fixed settings. Nothing may crash,
// only framework errors may come out, and neither document is changed by a conversion.
#include "core/BackingStore.h"
#include "core/Exception.h"
#include "dom/Node.h"
#include "fuzz/support/FuzzSupport.h"
#include "host/Host.h"
#include "properties/Property.h"
#include "services/XMLWriter.h"
#include "services/logger/Logger.h"
#include "testing/SchemaPlugin.h"
#include "ticket/SchemaParser.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace Qvist;

Host& fuzzHost() {
    static Host* host = [] {
        QvFuzz::runRoot();
        return new Host(Services::Logger::getInstance(), true);
    }();
    return *host;
}

SmartPtr<Dom::INode> read(const std::string& text) {
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    store->write(text.data(), text.size());
    store->seekStart(0);
    SchemaParser parser;
    parser.parse(store, static_cast<int>(text.size()));
    return parser.root;
}

std::string written(SmartPtr<Dom::INode> node) {
    if (!node)
        return std::string();
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    Services::XMLWriter(store, false).writeXML(node);
    size_t size = 0;
    const char* bytes = store->getBuffer(&size);
    return std::string(bytes, size);
}

// Settings of every kind, named as a fragment would map them.
Property settings() {
    Property s;
    s["ColorMode"] = "Mono";
    s["Stamps"] = "A;;B";
    s["Copies"] = 3;
    s["Collate"] = true;
    s["Scale"] = 0.5;
    s["Empty"] = PropertyValue();
    s["Blank"] = "";
    s["Parent"]["Child"] = "x";
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\0');
    SmartPtr<Dom::INode> fragment = read(bytes.substr(0, split));
    SmartPtr<Dom::INode> ticket = read(split == std::string::npos ? std::string() : bytes.substr(split + 1));
    if (!fragment)
        fragment = SmartPtr<Dom::INode>(new Dom::Node("PrintCapabilities", "psf", "psf"));
    const std::string fragmentBefore = written(fragment);
    const std::string ticketBefore = written(ticket);

    SmartPtr<QvTesting::SchemaPlugin> plugin(new QvTesting::SchemaPlugin(fuzzHost(), fragment));
    for (int level = 0; level < 4; ++level) {
        try {
            Property s = settings();
            SmartPtr<Dom::INode> built(new Dom::Node("PrintTicket", "psf", "psf"));
            plugin->addFragmentsFromSchema(built, s, static_cast<PTLevel>(level));
            plugin->readPropertiesFromSchema(built, s);
        } catch (const Exception&) {
        }
    }
    if (ticket) {
        try {
            Property s = settings();
            plugin->readPropertiesFromSchema(ticket, s);
        } catch (const Exception&) {
        }
    }
    QvFuzz::check(written(fragment) == fragmentBefore);
    QvFuzz::check(written(ticket) == ticketBefore);
    return 0;
}
