// How much of a print ticket a conversion builds: the whole ticket, or only what a document or
// a page may carry.
#pragma once
#include <string>

namespace Qvist {

// Values other than these four leave out every Feature, ParameterDef and Property.
enum PTLevel : int {
    PTLevelDefault = 0,
    PTLevelJob = 1,
    PTLevelDocument = 2, // without the names whose local part begins with "Job"
    PTLevelPage = 3,     // also without those beginning with "Document"
};

// Whether an element of that name attribute belongs in a ticket of the level. The local part
// of a name is the text after its first colon, or the whole name; prefixes compare exactly.
bool isInLevel(const std::string& name, PTLevel level);

} // namespace Qvist
