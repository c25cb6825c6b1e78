// Which forms database the custom paper dialogs read and change.
#pragma once
#include "core/Printer.h"
#include "properties/Property.h"

namespace Qvist {

// The printer named by `orvelle.printer.name`; for a printer of this machine on a system of
// version 5.1 to 5.x, the local print server, whose database those systems share between their
// printers.
Printer formsPrinter(const Property& config);

} // namespace Qvist
