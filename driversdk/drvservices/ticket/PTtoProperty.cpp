/*
 * Combines what the ticket plug-ins of a host contribute into one tree, and hands an incoming
 * ticket to each of them to fill a shared set of settings. When a ticket is built, the parts are
 * gathered first and the parameters matched afterwards, since one plug-in's reference may be
 * initialised by another's part. The matching asks for the merged schema only when an initialiser
 * is left without a reference. Verbose tracing works on a copy of the tree, with DEVMODE snapshots
 * cut to their lengths and secret settings masked, so it does not alter the results.
 */
#include "ticket/PTtoProperty.h"

#include "core/BackingStore.h"
#include "dom/Node.h"
#include "host/Host.h"
#include "host/IPlugin.h"
#include "properties/SecretSettings.h"
#include "properties/SettingText.h"
#include "services/XMLWriter.h"
#include "services/logger/Logger.h"
#include "ticket/PTPlugin.h"
#include "ticket/TicketNode.h"

#include <map>
#include <set>
#include <vector>

namespace Qvist {

namespace {

using Services::Logger;

// The local name of the parameter that carries a whole DEVMODE, private block included.
const std::string kSnapshotLocalName = "PageDevmodeSnapshot";

// Calls `visit` with every plug-in of the host that has a print-ticket side, in list order.
template <class Visit> void forEachTicketPlugin(Host& host, Visit visit) {
    // The checked cast gives null for a plug-in without a ticket side, which is then passed over.
    for (const SmartPtr<IPlugin>& plugin : host.getPluginList())
        if (PTPlugin* ticketPlugin = dynamic_cast<PTPlugin*>(plugin.get()))
            visit(*ticketPlugin);
}

// Appends the children of `from` to `to`, keeping their order; `from`'s attributes stay.
void moveChildren(SmartPtr<Dom::INode> from, SmartPtr<Dom::INode> to) {
    // All children are taken out before the first is added, so the loop does not index a list that
    // shrinks under it.
    std::vector<SmartPtr<Dom::INode>> children = from->detachChildren();
    for (SmartPtr<Dom::INode>& child : children)
        to->addChild(child);
}

// Every value below the element as its length.
void hideValues(Dom::INode& element) {
    // Overwrites in place: a value of 2048 characters becomes "2048 characters". Pass only a tree
    // that may be spoiled.
    if (element.containsAttr("value"))
        element.setAttr("value", Dom::Attribute(std::to_string(element.getAttr("value").toString().size()) +
                                                " characters"));
    for (size_t i = 0; i < element.getNumChildren(); ++i)
        hideValues(*element.getChild(i));
}

// The tree with the values of DEVMODE snapshot parameters replaced by their lengths.
void hideSnapshots(Dom::INode& element) {
    // The name sits on the parameter while the data sits in a Value below it, so the whole subtree
    // is hidden and the search stops there.
    if (Ticket::localName(Ticket::attributeText(element, "name")) == kSnapshotLocalName) {
        hideValues(element);
        return;
    }
    for (size_t i = 0; i < element.getNumChildren(); ++i)
        hideSnapshots(*element.getChild(i));
}

// Pairs initialisers with references in one walk, whichever comes first. A reference "A" waits in
// `unresolved` until an initialiser "A" takes it out; an initialiser met first waits in
// `unreferenced` until its reference does the same.
struct ParameterMatch {
    std::set<std::string> unresolved;
    // Holds the element as well as its name, because matchParameters needs its parent to remove
    // it.
    std::map<std::string, SmartPtr<Dom::INode>> unreferenced;

    void visit(const SmartPtr<Dom::INode>& element) {
        const std::string& kind = element->getName();
        const std::string name = Ticket::attributeText(*element, "name");
        if (kind == "ParameterInit") {
            if (unresolved.erase(name) == 0)
                unreferenced.emplace(name, element);
        } else if (kind == "ParameterRef") {
            if (unreferenced.erase(name) == 0)
                unresolved.insert(name);
        } else {
            // Other elements are only containers on the way down; the children of initialisers and
            // references are not searched.
            for (size_t i = 0; i < element->getNumChildren(); ++i)
                visit(element->getChild(i));
        }
    }
};

// The names of the schema's parameters whose "psf:Mandatory" is "psk:Unconditional". A
// Mandatory property without a child marks nothing.
std::set<std::string> mandatoryParameters(SmartPtr<Dom::INode> schema) {
    std::set<std::string> names;
    // Looking at direct children is enough for definitions at the top of a fragment, as getSchema
    // puts those straight under the merged root.
    for (size_t i = 0; i < schema->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> def = schema->getChild(i);
        if (def->getName() != "ParameterDef")
            continue;
        SmartPtr<Dom::INode> mandatory = PTPlugin::findNamedChild(def, "Property", "psf:Mandatory");
        SmartPtr<Dom::INode> value = mandatory ? mandatory->getFirstChild() : nullptr;
        if (value && Ticket::attributeText(*value, "value") == "psk:Unconditional")
            names.insert(Ticket::attributeText(*def, "name"));
    }
    return names;
}

} // namespace

SmartPtr<Dom::INode> PTtoProperty::getSchema() {
    SmartPtr<Dom::INode> schema(new Dom::Node("PrintCapabilities", "psf", "psf"));
    forEachTicketPlugin(host, [&](PTPlugin& plugin) {
        // The fragment is cloned first because a plug-in may return one tree for every call;
        // moving its own children out would leave it empty for the next reader.
        if (SmartPtr<Dom::INode> fragment = plugin.getSchema())
            moveChildren(fragment->clone(), schema);
    });
    traceTitle("PTtoProperty::getSchema START DEBUG\n");
    traceTitle("Print schema:\n");
    traceTree(schema);
    traceTitle("PTtoProperty::getSchema END DEBUG\n");
    return schema;
}

void PTtoProperty::convertPTtoPM(SmartPtr<Dom::INode> ticket, Property& settings) {
    // A ticket that did not parse gives no settings.
    if (ticket)
        forEachTicketPlugin(host, [&](PTPlugin& plugin) { plugin.convertPTtoPM(ticket, settings); });
    traceTitle("PTtoProperty::convertPTtoPM START DEBUG\n");
    traceTitle("Print ticket in:\n");
    traceTree(ticket);
    traceTitle("Property Manager out:\n");
    // Traced after the last plug-in has read the ticket, so the output shows the final values.
    traceSettings(settings);
    traceTitle("PTtoProperty::convertPTtoPM END DEBUG\n");
}

SmartPtr<Dom::INode> PTtoProperty::convertPMtoPT(Property& settings, PTLevel level) {
    SmartPtr<Dom::INode> ticket(new Dom::Node("PrintTicket", "psf", "psf"));
    forEachTicketPlugin(host, [&](PTPlugin& plugin) {
        // The part is a new element made for this call, so its children can be moved without the
        // clone getSchema needs. A null part adds nothing.
        if (SmartPtr<Dom::INode> part = plugin.convertPMtoPT(settings, level))
            moveChildren(part, ticket);
    });
    // Must follow the loop: matched part by part, an initialiser used only by a later plug-in
    // would look unreferenced and be removed.
    matchParameters(ticket);
    traceTitle("PTtoProperty::convertPMtoPT START DEBUG\n");
    traceTitle("Property Manager in:\n");
    traceSettings(settings);
    traceTitle("Print ticket out:\n");
    traceTree(ticket);
    traceTitle("PTtoProperty::convertPMtoPT END DEBUG\n");
    return ticket;
}

void PTtoProperty::matchParameters(SmartPtr<Dom::INode> ticket) {
    ParameterMatch match;
    match.visit(ticket);
    SmartPtr<Logger> logger = Logger::getInstance();
    if (!match.unresolved.empty() && (logger->getLogLevel() & Logger::kError)) {
        logger->printf(Logger::kError, "PTtoProperty::convertPMtoPT Uninitialised parameters!\n");
        for (const std::string& name : match.unresolved)
            if (logger->getLogLevel() & Logger::kError)
                logger->printf(Logger::kError, "%s", name.c_str());
    }
    // Returns early to spare the merged schema, which clones the fragments of all the ticket
    // plug-ins.
    if (match.unreferenced.empty())
        return;
    // In a verbose run this call writes its own schema trace, which therefore appears ahead of the
    // ticket's trace.
    const std::set<std::string> mandatory = mandatoryParameters(getSchema());
    for (auto& [name, init] : match.unreferenced) {
        if (mandatory.count(name))
            continue;
        // The walk began at the ticket's root, so an initialiser found below it has a parent.
        SmartPtr<Dom::INode> parent = init->getParent();
        for (size_t i = 0; i < parent->getNumChildren(); ++i)
            if (parent->getChild(i).get() == init.get()) {
                // Removal goes by index, so the position is found by comparing pointers. The loop
                // must stop here, as the later children have moved down by one.
                parent->removeChild(i);
                break;
            }
    }
}

bool PTtoProperty::verbose() {
    return (Logger::getInstance()->getLogLevel() & Logger::kVerbose) != 0;
}

void PTtoProperty::traceTitle(const char* title) {
    if (verbose())
        Logger::getInstance()->printf(Logger::kVerbose, "%s", title);
}

void PTtoProperty::traceTree(SmartPtr<Dom::INode> tree) {
    SmartPtr<Logger> logger = host.getLogger();
    // Checked before the copy below, so that the cost of cloning and writing the tree arises only
    // when tracing.
    if (!verbose() || !logger)
        return;
    // hideSnapshots overwrites values, and this tree is the one the caller goes on using, so a
    // clone is changed instead.
    SmartPtr<Dom::INode> shown = tree->clone();
    hideSnapshots(*shown);
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    Services::XMLWriter(store, false).writeXML(shown);
    std::string text(store->size(), '\0');
    // Writing filled the store, so it is set back to its start before the text is read out.
    store->seekStart(0);
    // The text is cut to the count actually read, so no zero padding is logged if the read comes
    // up short.
    text.resize(store->read(text.data(), text.size()));
    logger->print(Logger::kVerbose, text);
}

void PTtoProperty::traceSettings(const Property& settings) {
    SmartPtr<Logger> logger = host.getLogger();
    if (!verbose() || !logger)
        return;
    // The name decides whether the value is masked, and a masked value is not converted to text at
    // all. The temporary string from settingText lives until the printf call has finished, so its
    // pointer is valid there.
    for (const auto& [name, value] : settings)
        logger->printf(Logger::kVerbose, "%s = %s\n", name.c_str(),
                       isSecretSetting(name) ? kSecretMask : settingText(value).c_str());
}

} // namespace Qvist
