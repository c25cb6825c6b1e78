// Reads the driver margin document: the unprintable margins of each paper size of the model's
// family, stored in the host configuration under "DriverMargin" as
// "<paper>_DriverMargin_left" (right, top, bottom), in thousandths of a millimetre as text.
#pragma once
#include "core/SmartPtr.h"
#include "properties/PropertyManager.h"

#include <string>

namespace Qvist {

class UIHost;
namespace Dom {
class INode;
}

class DriverMarginLoader {
public:
    // Resolves the document through the host's toolkit (a URL that does not resolve throws) and
    // stores the entries of the model's family; a document that does not parse, or has another
    // root, stores nothing. Entries of other paper sizes stay.
    void load(PropertyManager& config);

    UIHost& host;
    std::string url;

private:
    void readDocument(PropertyManager& config, SmartPtr<BackingStore> store);
    void readModel(PropertyManager& config, Dom::INode& node);
    void readEntry(PropertyManager& config, Dom::INode& node);
};

} // namespace Qvist
