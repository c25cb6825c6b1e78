// The ticket parts the Basic tab writes itself, as fragment texts with the undeclared prefixes
// "psf", "psk", "xsi", "xsd" and "kvtc": every value is escaped, so each text is well formed
// whatever the settings hold.
#pragma once
#include "ticket/BuildStamp.h"

#include <string>

namespace Qvist::TicketFragments {

// The text as the framework's XML writer escapes it.
std::string escaped(const std::string& text);

// The filter version: the library's build date and time.
std::string filterVersion(const BuildStamp& stamp);
// A named form of the print system, its size in micrometres.
std::string namedForm(const std::string& name, const std::string& width, const std::string& height);
// The custom media size whose width and height are the ticket's parameters.
std::string customMediaSize();
// Collation with the option named `option` ("psk:Collated", ...).
std::string collation(const std::string& option);
std::string jobName(const std::string& name);

} // namespace Qvist::TicketFragments
