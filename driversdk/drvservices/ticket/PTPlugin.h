// The print-ticket side of a UI plug-in. A schema fragment (a print-capabilities document whose
// elements carry "mappedName", "ignore" and "selected") says which ticket features, options
// and parameters stand for which of the plug-in's settings; from it the plug-in builds its
// part of a ticket and reads a ticket back into settings. A plug-in object that is also a
// PTPlugin is found by a checked cast.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "properties/Property.h"
#include "properties/PropertyValue.h"
#include "ticket/PTLevel.h"
#include "ticket/ParsedFragment.h"

#include <string>

namespace Qvist {

class Host;

class PTPlugin : public virtual RefCount {
public:
    // The host outlives its plug-ins; it is kept for its toolkit's address resolver.
    explicit PTPlugin(Host& host);
    ~PTPlugin() override;

    // The fragment's root, never null. Callers only read it (they edit a clone), so one tree
    // may be returned on every call.
    virtual SmartPtr<Dom::INode> getSchema() = 0;
    // A new element whose children are the plug-in's ticket elements for the settings at the
    // level; null contributes nothing.
    virtual SmartPtr<Dom::INode> convertPMtoPT(Property& settings, PTLevel level) = 0;
    // Sets the settings from a ticket ("PrintTicket", or a "ROOT" around one), which every
    // plug-in reads in turn and none changes.
    virtual void convertPTtoPM(SmartPtr<Dom::INode> ticket, Property& settings) = 0;

    // The fragment at the address, read anew on each call: a tree of the caller's own; an empty
    // "PrintCapabilities" element when the address cannot be resolved or its text is not
    // well-formed.
    SmartPtr<Dom::INode> getSchemaFromURL(const std::wstring& address);
    // The same fragment for reading only, resolved anew on each call: while its text is the one
    // read last, the tree parsed from it then is returned again, shared, so it must not change.
    SmartPtr<Dom::INode> sharedSchemaFromURL(const std::wstring& address);
    // Appends the element read from the text to the parent: of text that is not well-formed,
    // what was read up to the error; of text without an element, nothing.
    void addFragment(SmartPtr<Dom::INode> parent, const std::string& text);

    // Appends to the ticket node the fragment's elements the settings select, with their
    // values. The fragment is left as it was; a fragment element the reader cannot take (a
    // Feature or ParameterDef without "name") raises, and the ticket node is then unchanged.
    void addFragmentsFromSchema(SmartPtr<Dom::INode> ticket, const Property& settings, PTLevel level);
    // The same from a fragment the caller has already read.
    void addFragmentsFromSchema(SmartPtr<Dom::INode> ticket, SmartPtr<Dom::INode> fragment,
                                const Property& settings, PTLevel level);
    // The settings of those named by the fragment's "mappedName"s, copied: everything building
    // the fragment's part of a ticket reads of the settings, so it builds the same part from
    // them as from the whole settings.
    static Property mappedSettings(const Dom::INode& fragment, const Property& settings);
    // A new "PrintTicket" element filled by addFragmentsFromSchema: the usual convertPMtoPT.
    SmartPtr<Dom::INode> ticketFromSchema(const Property& settings, PTLevel level);
    // Sets every setting whose fragment element the ticket carries, in the order of the
    // ticket, so the last of several elements mapped to one setting wins.
    void readPropertiesFromSchema(SmartPtr<Dom::INode> ticket, Property& settings);
    // The same against a fragment the caller has already read.
    void readPropertiesFromSchema(SmartPtr<Dom::INode> ticket, SmartPtr<Dom::INode> fragment,
                                  Property& settings);

    // The first child of the parent with that element name and, unless `wanted` is empty, that
    // "name"; a ticket's private prefix "ns0000" before the first colon of `wanted` is read as
    // the fragments' "kvtc".
    static SmartPtr<Dom::INode> findNamedChild(SmartPtr<Dom::INode> parent, const std::string& elementName,
                                               const std::string& wanted);

private:
    // Copying the fragment's selected elements: each returns the element to keep in the ticket
    // (a copy of the given one, changed, or for parameters a new one), or null; the fragment is
    // not changed.
    SmartPtr<Dom::INode> schemaEdit(SmartPtr<Dom::INode> element, const Property& settings, PTLevel level);
    SmartPtr<Dom::INode> editChildren(SmartPtr<Dom::INode> element, const Property& settings, PTLevel level);
    SmartPtr<Dom::INode> editFeature(SmartPtr<Dom::INode> element, const std::string& mapped,
                                     const Property& settings, PTLevel level);
    SmartPtr<Dom::INode> editProperty(SmartPtr<Dom::INode> element, const std::string& mapped,
                                      const Property& settings, PTLevel level);
    SmartPtr<Dom::INode> editScoredProperty(SmartPtr<Dom::INode> element, const std::string& mapped,
                                            const Property& settings);
    SmartPtr<Dom::INode> editParameter(SmartPtr<Dom::INode> element, const std::string& mapped,
                                       const Property& settings, PTLevel level);

    // Walking a ticket element beside the fragment element it matched; neither changes.
    void compareTrees(SmartPtr<Dom::INode> ticket, SmartPtr<Dom::INode> schema, Property& settings);
    void compareChildren(SmartPtr<Dom::INode> ticket, SmartPtr<Dom::INode> schema, Property& settings);
    void compareFeature(SmartPtr<Dom::INode> ticket, SmartPtr<Dom::INode> schema, Property& settings);

    // The "value" of the element's first child.
    static std::string firstChildValue(SmartPtr<Dom::INode> element);
    // The default value and its type of a ParameterDef's "psf:DefaultValue", both empty when it
    // has none.
    static void readParameterDefault(SmartPtr<Dom::INode> parameterDef, std::string& value,
                                     std::string& type);
    // A ticket Value as a setting: an integer for the type "xsd:integer", else the text.
    static PropertyValue valueToProperty(SmartPtr<Dom::INode> valueElement);

    Host& host;
    ParsedFragment parsedFragment_;
};

} // namespace Qvist
