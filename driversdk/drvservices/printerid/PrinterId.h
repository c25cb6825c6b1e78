// Every printer's identity: a GUID kept in the printer's data as "PrinterId", so that it stays
// with the printer. The user's per-printer folders are named after it.
#pragma once
#include "core/Printer.h"

#include <string>

namespace Qvist {

// The identity of a printer whose id cannot be stored.
extern const char* const kNoPrinterId;

// The printer's stored GUID in registry form, or a new one that is stored first. A stored value
// that is not a braced GUID is replaced, since the id becomes part of folder paths. When the
// printer's data cannot be written, not even through a printer opened by name, the failure is
// logged and the result is kNoPrinterId. Never throws a RegistryError; one process-wide lock
// makes two threads asking for a printer without an id store one GUID.
std::string getPrinterId(Printer& printer);

// A new GUID in registry form, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; throws Exception when
// the system gives none.
std::wstring createGuidString();

// Whether the text is a GUID in registry form (braces, dashes, hex digits of either case).
bool isGuidString(const std::wstring& text);

} // namespace Qvist
