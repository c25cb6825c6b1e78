// The pieces of the Basic tab's print-ticket conversion that stand on their own: the private-print
// password and the scheduled time between settings and tickets, the model family of a model
// number, and a ticket's child by its "name".
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "properties/Property.h"

#include <string>

namespace Qvist {

// Marks the job private and puts the password where the ticket carries it: its stored form
// into "PrivatePrintPswdEx" with encryption (a marked form already there stays), otherwise the
// clear password into "PrivatePrintPswd".
void privatePrintToTicket(Property& settings);
// The ticket's password back into its stored form in "PrivatePrintPassword"; the marker and
// the ticket's forms go.
void privatePrintFromTicket(Property& settings);
// The password part of privatePrintFromTicket, whatever the job type: "PrivatePrintPswd" or
// "PrivatePrintPswdEx" into "PrivatePrintPassword"; nothing without either.
void privatePasswordFromTicket(Property& settings);
// "SchedulePrintDateTime" from "SchedulePrintDate" ("YYYYMMDD") and "SchedulePrintTime"
// ("hhmm") read as local time; texts of another shape or out of range set nothing and are
// logged. The marker goes either way.
void scheduleFromTicket(Property& settings);
// The family of a model number; `family` is left as it was for a number of no family.
void modelFamilyOf(const std::string& modelNumber, std::string& family);
// The first child whose "name" attribute is the name; null when none is.
SmartPtr<Dom::INode> findNamedChild(SmartPtr<Dom::INode> parent, const std::string& name);

} // namespace Qvist
