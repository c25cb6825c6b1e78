// Applies a printer's customisation document to a settings manager: each entry that the
// allowed-values document lists is translated into the driver setting and option it names, and
// settings that follow from others (encryption, SNMP use, model family) are derived after.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "host/Host.h"
#include "properties/PropertyManager.h"

#include <string>

namespace Qvist {

class XMLCustomiser {
public:
    // Both are kept by reference: the caller keeps them alive while the customiser is used.
    XMLCustomiser(Host& host, const std::string& allowedValuesUrl);

    // Sets "XMLCustomisation" to "true" or "false" and, for a valid document, the translated
    // and derived settings. The resolver's URL errors reach the caller.
    void customise(const std::string& url, PropertyManager& settings);
    // Reads a "PDUI" document into `target`; any other document leaves it unchanged.
    void load(Property& target, SmartPtr<BackingStore> store);
    // Reads one "Property" element, and the ones nested in it, into `parent`.
    void readDomTree(Property& parent, SmartPtr<Dom::INode> element);

private:
    void translate(const PropertyManager& entries, const PropertyManager& allowed, PropertyManager& settings);
    void derive(PropertyManager& settings);

    Host& host;
    const std::string& allowedValuesUrl;
};

} // namespace Qvist
