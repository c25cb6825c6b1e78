// The core driver's own part of a print ticket, written before its plug-in's: what the public
// DEVMODE says of orientation, copies, media size (by dmPaperSize) and input bin, under the
// print schema's prefixes and the plug-in's private namespace as "ns0000".
#pragma once
#include <windows.h>

#include <string>

namespace QvPrintSys {

// The ticket's text; a field the DEVMODE does not carry (dmFields, dmSize) is left out, as is a
// paper or bin the core has no keyword for.
std::string coreTicketText(const DEVMODEW& devmode, const std::wstring& privateNamespace);

// The core driver's own print capabilities, before its plug-in completes them: five media sizes
// and three media types with the core's English display names, and the imageable size of A4
// with its whole area imageable.
std::string coreCapabilitiesText(const std::wstring& privateNamespace);

} // namespace QvPrintSys
