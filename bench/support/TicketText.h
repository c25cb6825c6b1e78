// A ticket tree as XML text and back, as the ticket benchmarks' references read and write it.
#pragma once

#include "core/BackingStore.h"
#include "services/XMLWriter.h"
#include "ticket/SchemaParser.h"

#include <string>

namespace QvBench {

inline std::string textOf(Qvist::SmartPtr<Qvist::Dom::INode> node) {
    Qvist::SmartPtr<Qvist::BackingStore> store(new Qvist::BackingStore(0, nullptr));
    Qvist::Services::XMLWriter(store, false).writeXML(node);
    store->seekStart(0);
    std::string text(store->size(), '\0');
    store->read(text.data(), text.size());
    return text;
}

inline Qvist::SmartPtr<Qvist::Dom::INode> parseTicket(const std::string& text) {
    Qvist::SmartPtr<Qvist::BackingStore> store(new Qvist::BackingStore(0, nullptr));
    store->write(text.data(), text.size());
    store->seekStart(0);
    Qvist::SchemaParser parser;
    parser.parse(store, -1);
    return parser.root;
}

} // namespace QvBench
