/*
 * Matches the start of a name's local part against "Job" and "Document", case included; a level
 * outside the enumeration admits no name, whatever it is.
 */
#include "ticket/PTLevel.h"

#include "ticket/TicketNode.h"

#include <string_view>

namespace Qvist {

bool isInLevel(const std::string& name, PTLevel level) {
    const std::string_view local = Ticket::localName(name);
    switch (level) {
    case PTLevelDefault:
    case PTLevelJob:
        return true;
    case PTLevelDocument:
        return !local.starts_with("Job");
    case PTLevelPage:
        return !local.starts_with("Job") && !local.starts_with("Document");
    default:
        return false;
    }
}

} // namespace Qvist
