// Settings to ticket: the fragment's elements the settings select are copied, given their
// values; the fragment itself is only read, and what is left out is never copied.
#include "ticket/PTPlugin.h"

#include "dom/Node.h"
#include "ticket/TicketNode.h"

#include <vector>

namespace Qvist {

namespace {

// An element without "mappedName" arrives here as an empty name and counts as having no setting.
bool hasSetting(const Property& settings, const std::string& name) {
    return !name.empty() && settings.exists(name);
}

// A setting's text as values convert to text: a boolean "true" or "false", numbers in
// decimal, a value without type "0".
std::string textOf(const Property& settings, const std::string& name) {
    // Callers make sure the setting exists before they ask for its text.
    return static_cast<std::string>(static_cast<const PropertyValue&>(settings[name]));
}

// Tested before textOf where the "0" of a value without type must not reach the ticket. Like
// textOf, it needs an existing setting.
bool isTyped(const Property& settings, const std::string& name) {
    return settings[name].propertyType() != PropertyValue::Empty;
}

SmartPtr<Dom::INode> schemaElement(const std::string& name) {
    return SmartPtr<Dom::INode>(new Dom::Node(name, "psf", "psf"));
}

// Whether the element holds exactly one child, a Value.
bool holdsOneValue(const Dom::INode& element) {
    return element.getNumChildren() == 1 && element.getChild(0)->getName() == "Value";
}

// Whether a PickMany setting's text names the option: tokens between ";" compare whole, with
// nothing trimmed.
bool listsOption(const std::string& list, const std::string& option) {
    // With "A;;BC" the tokens are "A", an empty one that is passed over, and "BC" from position 3.
    // Option "BC" matches; "B" does not, because the comparison covers the whole token and the
    // whole option.
    size_t start = 0;
    for (;;) {
        const size_t end = list.find(';', start);
        const size_t length = (end == std::string::npos ? list.size() : end) - start;
        if (length > 0 && list.compare(start, length, option) == 0)
            return true;
        // This test must come before the step forward: npos plus one wraps to 0 and the search
        // would start over without end.
        if (end == std::string::npos)
            return false;
        start = end + 1;
    }
}

} // namespace

void PTPlugin::addFragmentsFromSchema(SmartPtr<Dom::INode> ticket, const Property& settings, PTLevel level) {
    addFragmentsFromSchema(ticket, getSchema(), settings, level);
}

void PTPlugin::addFragmentsFromSchema(SmartPtr<Dom::INode> ticket, SmartPtr<Dom::INode> fragment,
                                      const Property& settings, PTLevel level) {
    if (!fragment)
        return;
    // The ticket gets its children only once the copy is done.
    SmartPtr<Dom::INode> edited = schemaEdit(fragment, settings, level);
    // Null here means the fragment's root itself is marked "ignore"; the ticket then gains
    // nothing.
    if (!edited)
        return;
    // The edited root served only as a container, so its children move to the ticket and the root
    // is dropped.
    std::vector<SmartPtr<Dom::INode>> children = edited->detachChildren();
    ticket->attachChildren(children);
}

Property PTPlugin::mappedSettings(const Dom::INode& fragment, const Property& settings) {
    Property mapped;
    // An explicit stack replaces recursion. The plain pointers stay valid because the caller's
    // fragment holds the elements and is not changed during the walk. Elements marked "ignore" are
    // visited as well, which can only add settings the edit does not use.
    std::vector<const Dom::INode*> open{&fragment};
    while (!open.empty()) {
        const Dom::INode& element = *open.back();
        open.pop_back();
        if (element.containsAttr("mappedName")) {
            const std::string name = element.getAttr("mappedName").toString();
            // A setting that is missing must stay missing in the copy, since the edit methods
            // treat absent and present settings differently.
            if (const Property* setting = settings.findChild(name))
                mapped[name] = *setting;
        }
        // Children are pushed last to first so that the first is popped first. With three children
        // i takes 2, 1, 0; with none the loop ends at once, without the unsigned index wrapping.
        for (size_t i = element.getNumChildren(); i-- > 0;)
            open.push_back(element.getChild(i).get());
    }
    return mapped;
}

SmartPtr<Dom::INode> PTPlugin::editChildren(SmartPtr<Dom::INode> element, const Property& settings,
                                            PTLevel level) {
    // Starts from the bare element and adds only what schemaEdit keeps, so rejected subtrees are
    // never copied.
    SmartPtr<Dom::INode> copy = element->cloneWithoutChildren();
    const size_t count = element->getNumChildren();
    for (size_t i = 0; i < count; ++i)
        if (SmartPtr<Dom::INode> kept = schemaEdit(element->getChild(i), settings, level))
            copy->addChild(kept);
    // A Feature with nothing left says nothing and is dropped. An Option left empty stays, because
    // its presence is the choice.
    if (copy->getName() == "Feature" && copy->getNumChildren() == 0)
        return SmartPtr<Dom::INode>();
    return copy;
}

SmartPtr<Dom::INode> PTPlugin::schemaEdit(SmartPtr<Dom::INode> element, const Property& settings,
                                          PTLevel level) {
    // Tested before anything else, so an ignored element disappears with its whole subtree
    // whatever its settings are.
    if (element->containsAttr("ignore") && element->getAttr("ignore").toBool())
        return SmartPtr<Dom::INode>();
    const std::string mapped = Ticket::attributeText(*element, "mappedName");
    const std::string& name = element->getName();
    if (name == "PrintCapabilities")
        return editChildren(element, settings, level);
    if (name == "Feature")
        return editFeature(element, mapped, settings, level);
    if (name == "Property")
        return editProperty(element, mapped, settings, level);
    if (name == "ScoredProperty")
        return editScoredProperty(element, mapped, settings);
    if (name == "ParameterInit" || name == "ParameterDef")
        return editParameter(element, mapped, settings, level);
    if (name == "ParameterRef") {
        // The value is written to a clone because a plug-in may return the same fragment tree on
        // every call.
        SmartPtr<Dom::INode> copy = element->clone();
        copy->setAttr("value", Dom::Attribute(hasSetting(settings, mapped) ? textOf(settings, mapped) : ""));
        return copy;
    }
    if (name == "Value")
        return element->clone();
    // Reached for options outside a Feature with a selection type. The text must be exactly
    // "True"; other spellings leave the option out.
    if (name == "Option")
        return Ticket::attributeText(*element, "selected") == "True" ? editChildren(element, settings, level)
                                                                     : SmartPtr<Dom::INode>();
    return SmartPtr<Dom::INode>();
}

SmartPtr<Dom::INode> PTPlugin::editFeature(SmartPtr<Dom::INode> element, const std::string& mapped,
                                           const Property& settings, PTLevel level) {
    // The level is decided by the Feature's name before any child is looked at, so a Feature of
    // another level costs no copying.
    if (!isInLevel(element->getAttr("name").toString(), level))
        return SmartPtr<Dom::INode>();
    SmartPtr<Dom::INode> selection = findNamedChild(element, "Property", "psf:SelectionType");
    if (!selection)
        return editChildren(element, settings, level); // options kept by "selected"
    const std::string type = firstChildValue(selection);
    const bool one = type == "psk:PickOne";
    // A selection type other than these two drops the Feature.
    if (!one && type != "psk:PickMany")
        return SmartPtr<Dom::INode>();

    const std::string chosenText = hasSetting(settings, mapped) ? textOf(settings, mapped) : std::string();
    bool chosen = false;
    SmartPtr<Dom::INode> copy = element->cloneWithoutChildren();
    const size_t count = element->getNumChildren();
    for (size_t i = 0; i < count; ++i) {
        SmartPtr<Dom::INode> child = element->getChild(i);
        SmartPtr<Dom::INode> kept;
        if (child->getName() != "Option") {
            kept = schemaEdit(child, settings, level);
        } else {
            const std::string option = Ticket::attributeText(*child, "mappedName");
            // With the setting "Staple;Punch", a PickMany Feature takes both options, while a
            // PickOne Feature compares the whole text and takes neither. An option without its own
            // mapping is not taken.
            const bool taken = !option.empty() && hasSetting(settings, mapped) &&
                               (one ? chosenText == option : listsOption(chosenText, option));
            if (!taken)
                continue;
            // Calls editChildren directly, since schemaEdit would judge the Option by "selected"
            // and not by the setting.
            kept = editChildren(child, settings, level);
            chosen = true;
        }
        if (kept)
            copy->addChild(kept);
    }
    // A PickOne Feature needs a chosen option even if other children were kept; a PickMany Feature
    // may stay with those alone.
    if (copy->getNumChildren() == 0 || (one && !chosen))
        return SmartPtr<Dom::INode>();
    return copy;
}

SmartPtr<Dom::INode> PTPlugin::editProperty(SmartPtr<Dom::INode> element, const std::string& mapped,
                                            const Property& settings, PTLevel level) {
    if (!element->containsAttr("name"))
        return SmartPtr<Dom::INode>();
    const std::string name = element->getAttr("name").toString();
    // The selection type only steers editFeature and is no part of a ticket.
    if (name == "psf:SelectionType" || !isInLevel(name, level))
        return SmartPtr<Dom::INode>();
    // A Property without a mapped, typed setting (a display name, say) stays out of tickets.
    if (!holdsOneValue(*element) || !hasSetting(settings, mapped) || !isTyped(settings, mapped))
        return SmartPtr<Dom::INode>();
    SmartPtr<Dom::INode> copy = element->clone();
    // Only the value changes; the type written in the fragment stays on the Value.
    copy->getChild(0)->setAttr("value", Dom::Attribute(textOf(settings, mapped)));
    return copy;
}

SmartPtr<Dom::INode> PTPlugin::editScoredProperty(SmartPtr<Dom::INode> element, const std::string& mapped,
                                                  const Property& settings) {
    // Without a mapping, or with other children (a ParameterRef), it is copied as it stands.
    if (mapped.empty() || !holdsOneValue(*element))
        return element->clone();
    // The mapping is known to be non-empty here, so the plain existence test is enough. A missing
    // setting removes the element instead of leaving the fragment's value.
    if (!settings.exists(mapped))
        return SmartPtr<Dom::INode>();
    SmartPtr<Dom::INode> copy = element->clone();
    const std::string text = textOf(settings, mapped);
    // An empty text leaves the value the fragment carries.
    if (!text.empty())
        copy->getChild(0)->setAttr("value", Dom::Attribute(text));
    return copy;
}

SmartPtr<Dom::INode> PTPlugin::editParameter(SmartPtr<Dom::INode> element, const std::string& mapped,
                                             const Property& settings, PTLevel level) {
    // Read without a check: a parameter with no name could not be paired with its references.
    const std::string name = element->getAttr("name").toString();
    if (!isInLevel(name, level))
        return SmartPtr<Dom::INode>();
    std::string value;
    std::string type;
    readParameterDefault(element, value, type);
    // The setting overrides the default, but the type remains the fragment's. A default of "1"
    // with type "xsd:integer" and a setting of 3 give the value "3", still "xsd:integer".
    if (hasSetting(settings, mapped) && isTyped(settings, mapped))
        value = textOf(settings, mapped);
    SmartPtr<Dom::INode> held = schemaElement("Value");
    held->setAttr("value", Dom::Attribute(value));
    held->setAttr("xsi:type", Dom::Attribute(type));
    // A new element is built so that the definition's descriptive children stay out of the ticket.
    // It keeps the definition's name, by which matchParameters pairs it with references and
    // compareChildren finds the definition again.
    SmartPtr<Dom::INode> init = schemaElement("ParameterInit");
    init->setAttr("name", Dom::Attribute(name));
    init->addChild(held);
    return init;
}

} // namespace Qvist
