// The papers of a printer's forms database.
#pragma once
#include "core/Printer.h"
#include "forms/Form.h"
#include "forms/Form2.h"

#include <list>
#include <vector>

namespace Qvist {

// The printer's custom papers: its user forms in the spooler's order, without the placeholder
// slots "Custom Paper Size 01" to "20" that still hold A4 or Letter. Empty when the forms cannot
// be listed.
std::vector<Form> getCustomForms(Printer printer);

// The driver's papers in the forms database of the printer's print server, in the spooler's
// order: the built-in forms the driver names (numbered by their position, which for built-in
// forms is their DMPAPER number) and the user forms of a usable size as "Custom".
std::list<Form2> getAllForms(Printer printer);

} // namespace Qvist
