/*
 * Loads a plug-in's fragment as a tree and supplies the steps for building tickets from it and
 * reading them back. An address is resolved to a store, which is parsed through parsedFragment_;
 * an address that cannot be resolved or text that cannot be parsed ends in an empty
 * PrintCapabilities root. Building starts with a bare PrintTicket root that addFragmentsFromSchema
 * fills. Reading finds fragment elements by name and turns a Value into a typed setting.
 */
#include "ticket/PTPlugin.h"

#include "core/BackingStore.h"
#include "core/Exception.h"
#include "core/Exceptions.h"
#include "dom/Node.h"
#include "host/Host.h"
#include "properties/NumberText.h"
#include "ticket/SchemaParser.h"
#include "ticket/TicketNode.h"

namespace Qvist {

namespace {

// What a plug-in whose fragment cannot be read offers: no features at all.
SmartPtr<Dom::INode> emptyCapabilities() {
    return SmartPtr<Dom::INode>(new Dom::Node("PrintCapabilities", "psf", "psf"));
}

// The ticket's prefix for the driver's private names and the one fragments give them.
const std::string kTicketPrivatePrefix = "ns0000";
const std::string kFragmentPrivatePrefix = "kvtc";

} // namespace

PTPlugin::PTPlugin(Host& host) : host(host) {}
PTPlugin::~PTPlugin() = default;

SmartPtr<Dom::INode> PTPlugin::getSchemaFromURL(const std::wstring& address) {
    // The clone gives the caller a tree it may edit; the shared one must stay unchanged, since
    // other calls can be handed the same nodes.
    return sharedSchemaFromURL(address)->clone();
}

SmartPtr<Dom::INode> PTPlugin::sharedSchemaFromURL(const std::wstring& address) {
    SmartPtr<BackingStore> store;
    // A failed lookup can show as an exception or as a null store, and both lead to the empty
    // root.
    try {
        store = host.getToolkit()->getURLResolver().resolve(address);
    } catch (const Exception&) {
        return emptyCapabilities();
    }
    if (!store)
        return emptyCapabilities();
    return parsedFragment_.treeOf(store, [](SmartPtr<BackingStore> text) {
        SchemaParser parser;
        // A parse error discards what was read so far, whereas addFragment ignores the result and
        // keeps the partial root.
        if (!parser.parse(text, static_cast<int>(text->size())) || !parser.root)
            return emptyCapabilities();
        return parser.root;
    });
}

void PTPlugin::addFragment(SmartPtr<Dom::INode> parent, const std::string& text) {
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    store->write(text.data(), text.size());
    store->seekStart(0);
    SchemaParser parser;
    parser.parse(store, static_cast<int>(store->size()));
    if (parser.root)
        parent->addChild(parser.root);
}

SmartPtr<Dom::INode> PTPlugin::ticketFromSchema(const Property& settings, PTLevel level) {
    SmartPtr<Dom::INode> ticket(new Dom::Node("PrintTicket", "psf", "psf"));
    addFragmentsFromSchema(ticket, settings, level);
    return ticket;
}

SmartPtr<Dom::INode> PTPlugin::findNamedChild(SmartPtr<Dom::INode> parent, const std::string& elementName,
                                              const std::string& wanted) {
    static const std::string kName = "name";
    // The name as fragments spell it; copied only when its prefix changes.
    std::string renamed;
    std::string_view name = wanted;
    const size_t colon = wanted.find(':');
    if (colon != std::string::npos && wanted.compare(0, colon, kTicketPrivatePrefix) == 0) {
        // The rest is taken from the colon on, so "ns0000:PageStamps" becomes "kvtc:PageStamps".
        renamed = kFragmentPrivatePrefix + wanted.substr(colon);
        name = renamed;
    }
    const size_t count = parent->getNumChildren();
    for (size_t i = 0; i < count; ++i) {
        SmartPtr<Dom::INode> child = parent->getChild(i);
        if (child->getName() != elementName)
            continue;
        // An empty `wanted` accepts the first child with the element name, named or not.
        if (wanted.empty() || (child->containsAttr(kName) && child->getAttr(kName).hasText(name)))
            return child;
    }
    return SmartPtr<Dom::INode>();
}

std::string PTPlugin::firstChildValue(SmartPtr<Dom::INode> element) {
    SmartPtr<Dom::INode> first = element->getFirstChild();
    if (!first) // as for a first child without the attribute
        throw Dom::AttributeException("value");
    return first->getAttr("value").toString();
}

void PTPlugin::readParameterDefault(SmartPtr<Dom::INode> parameterDef, std::string& value,
                                    std::string& type) {
    value.clear();
    type.clear();
    SmartPtr<Dom::INode> defaultValue = findNamedChild(parameterDef, "Property", "psf:DefaultValue");
    // Without exactly one child there is no usable default, and both outputs stay empty as cleared
    // above.
    if (!defaultValue || defaultValue->getNumChildren() != 1)
        return;
    SmartPtr<Dom::INode> held = defaultValue->getChild(0);
    value = Ticket::attributeText(*held, "value");
    type = held->containsAttr("xsi:type") ? held->getAttr("xsi:type").toString() : "xsd:string";
}

PropertyValue PTPlugin::valueToProperty(SmartPtr<Dom::INode> valueElement) {
    const std::string text = Ticket::attributeText(*valueElement, "value");
    // "xsi:type" takes precedence over "type". Only the exact text "xsd:integer" gives a number,
    // held within the range of int; all else stays text.
    const std::string type = valueElement->containsAttr("xsi:type")
                                 ? valueElement->getAttr("xsi:type").toString()
                                 : Ticket::attributeText(*valueElement, "type");
    if (type == "xsd:integer")
        return PropertyValue(destringifySaturating(text));
    return PropertyValue(text);
}

} // namespace Qvist
