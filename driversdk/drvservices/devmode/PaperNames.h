// The vocabularies of paper between the DEVMODE, the driver's settings and the core driver:
// DMPAPER, DMBIN and DMMEDIA identifiers to driver names, driver source names to the core
// driver's "InputBin" options, and the conversions between Windows form names, driver paper
// names and the core driver's paper options. Names compare exactly; sizes are tenths of a
// millimetre. Nothing here keeps state.
#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace Qvist::PaperNames {

typedef std::map<int32_t, std::string> NameTable;

const NameTable& paperNames();
const NameTable& binNames();
const NameTable& mediaNames();
const std::map<std::string, std::string>& binOptions();

// The name of the identifier, or the empty string; the table is not changed.
std::string nameOf(const NameTable& table, int32_t id);
// The smallest identifier whose name is `name`; 0 when none has it.
int32_t idOfName(const NameTable& table, const std::string& name);

// Whether the driver recognises the paper by its name ("A0" and "A1" only with allowLarge).
bool isNamedPaper(const std::wstring& name, bool allowLarge);
std::wstring namedPaperToDriverName(const std::wstring& name);
std::string driverNameToOptionName(const std::string& name);
// The driver paper name of a Windows form name whose size lies within its form's window (the
// nominal size plus or minus 0.4 mm); empty when none matches.
std::string matchFormBySize(const std::string& name, int16_t width, int16_t length);
// The size of a core-driver paper option; A4's for an option the table lacks.
int16_t paperWidthOf(const std::string& option);
int16_t paperLengthOf(const std::string& option);

} // namespace Qvist::PaperNames
