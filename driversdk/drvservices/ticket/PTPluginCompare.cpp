// Ticket to settings: the ticket is walked beside the fragment, and every ticket element that
// matches a mapped fragment element sets its setting. Neither tree changes.
#include "ticket/PTPlugin.h"

#include "ticket/TicketNode.h"

namespace Qvist {

void PTPlugin::readPropertiesFromSchema(SmartPtr<Dom::INode> ticket, Property& settings) {
    readPropertiesFromSchema(ticket, getSchema(), settings);
}

void PTPlugin::readPropertiesFromSchema(SmartPtr<Dom::INode> ticket, SmartPtr<Dom::INode> fragment,
                                        Property& settings) {
    // Without a ticket or a fragment the settings keep the values they had; nothing is reset to a
    // default.
    if (!fragment || !ticket)
        return;
    compareTrees(ticket, fragment, settings);
}

// The ticket element's name alone picks the branch; the caller has already paired it with its
// schema element. Containers recurse through compareChildren, and a name not listed here sets
// nothing.
void PTPlugin::compareTrees(SmartPtr<Dom::INode> ticket, SmartPtr<Dom::INode> schema, Property& settings) {
    const std::string& name = ticket->getName();
    if (name == "PrintTicket" || name == "Option") {
        compareChildren(ticket, schema, settings);
    } else if (name == "ROOT") {
        // A document wrapper around the ticket.
        if (SmartPtr<Dom::INode> first = ticket->getFirstChild())
            compareTrees(first, schema, settings);
    } else if (name == "Feature") {
        compareFeature(ticket, schema, settings);
    } else if (name == "ParameterInit" || name == "ScoredProperty" || name == "Property") {
        // The setting's name comes from the schema and its value from the ticket. A ticket element
        // without a Value, or a schema element without a mapping, leaves the settings alone.
        SmartPtr<Dom::INode> value = findNamedChild(ticket, "Value", "");
        const std::string mapped = Ticket::attributeText(*schema, "mappedName");
        if (value && !mapped.empty())
            settings[mapped] = valueToProperty(value);
    }
}

void PTPlugin::compareFeature(SmartPtr<Dom::INode> ticket, SmartPtr<Dom::INode> schema, Property& settings) {
    // The selection type is read from the fragment, so the ticket need not repeat it.
    SmartPtr<Dom::INode> selection = findNamedChild(schema, "Property", "psf:SelectionType");
    const std::string type = selection ? firstChildValue(selection) : std::string();
    const std::string mapped = Ticket::attributeText(*schema, "mappedName");
    if (type == "psk:PickMany") {
        // The mapped texts of the options the fragment knows, in ticket order.
        std::string list;
        // A Feature without a mapping has no setting to fill, so a count of zero skips the loop.
        const size_t count = mapped.empty() ? 0 : ticket->getNumChildren();
        for (size_t i = 0; i < count; ++i) {
            SmartPtr<Dom::INode> child = ticket->getChild(i);
            if (!child->containsAttr("name"))
                continue;
            SmartPtr<Dom::INode> option = findNamedChild(schema, "Option", child->getAttr("name").toString());
            const std::string text = option ? Ticket::attributeText(*option, "mappedName") : std::string();
            // Options mapped to "Staple" and "Punch" give "Staple;Punch", the form listsOption
            // splits again when a ticket is built.
            if (!text.empty())
                list += list.empty() ? text : ";" + text;
        }
        // When no option is recognised the setting keeps its earlier value instead of becoming
        // empty.
        if (!list.empty())
            settings[mapped] = PropertyValue(list);
    } else if (SmartPtr<Dom::INode> first = findNamedChild(ticket, "Option", "")) {
        // The first option decides a single choice.
        if (first->containsAttr("name")) {
            SmartPtr<Dom::INode> option = findNamedChild(schema, "Option", first->getAttr("name").toString());
            const std::string text = option ? Ticket::attributeText(*option, "mappedName") : std::string();
            if (!mapped.empty() && !text.empty())
                settings[mapped] = PropertyValue(text);
        } else if (type == "psk:PickOne" && first->getNumChildren() == 1 &&
                   first->getChild(0)->getName() == "ScoredProperty") {
            // A nameless option's scored property sets the Feature's own setting.
            compareTrees(first->getChild(0), schema, settings);
        }
    }
    // Runs for both selection kinds, after the Feature's own setting, so that mapped elements
    // nested in the Feature and its options are read too.
    compareChildren(ticket, schema, settings);
}

void PTPlugin::compareChildren(SmartPtr<Dom::INode> ticket, SmartPtr<Dom::INode> schema, Property& settings) {
    // The count also guards the nameless case below: a nameless Option is read only when it is the
    // sole child.
    const size_t count = ticket->getNumChildren();
    for (size_t i = 0; i < count; ++i) {
        SmartPtr<Dom::INode> child = ticket->getChild(i);
        if (child->containsAttr("name")) {
            const std::string& element = child->getName();
            // A ticket initialises a parameter that the fragment defines, hence the change of
            // element name. A child without a match is skipped together with everything below it.
            SmartPtr<Dom::INode> match =
                findNamedChild(schema, element == "ParameterInit" ? "ParameterDef" : element,
                               child->getAttr("name").toString());
            if (match)
                compareTrees(child, match, settings);
        } else if (child->getName() == "Option" && count == 1) {
            // A nameless option reads through the fragment's first child, a template Option.
            if (SmartPtr<Dom::INode> first = schema->getFirstChild())
                compareTrees(child, first, settings);
        }
    }
}

} // namespace Qvist
