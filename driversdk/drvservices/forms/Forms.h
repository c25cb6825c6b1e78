// The papers of a printer's forms database, and the unit the user works in for each custom
// paper.
#pragma once
#include "core/Printer.h"
#include "forms/Form.h"
#include "forms/Form2.h"

#include <list>
#include <string>
#include <vector>

namespace Qvist {

// The printer's custom papers: its user forms in the spooler's order, without the placeholder
// slots "Custom Paper Size 01" to "20" (names without case) that still hold exactly A4 or
// Letter. Empty when the forms cannot be listed.
std::vector<Form> getCustomForms(Printer printer);
// The names of every form of the printer's database, built-in, printer and user forms alike, in
// the spooler's order, without the same placeholder slots. Empty when the forms cannot be listed.
std::vector<std::wstring> getFormNames(Printer printer);

// The driver's papers in the forms database of the printer's own print server, in the
// spooler's order: the built-in forms the driver names, numbered by their position (for
// built-in forms their DMPAPER number), the printer forms the driver defines, and the user
// forms of a usable size as "Custom". Positions stop at 32767, the largest paper number; forms
// after it are left out. Empty when the forms cannot be listed.
std::list<Form2> getAllForms(Printer printer);

// The entries of the printer data "CustomPapers": pairs of a custom form's name and its unit,
// "mm" or "inch", in stored order; empty entries do not survive reading. Empty when the value is
// missing or not a multi-string.
std::vector<std::wstring> readCustomFormsRegistry(Printer& printer);
// Replaces "CustomPapers" with the entries. Failures, and entries with an empty text (which
// would shift every later pair for the readers), are logged at the error level and leave the
// value as it was; nothing reaches the caller.
void writeCustomFormsRegistry(std::vector<std::wstring>& entries, Printer& printer);

} // namespace Qvist
