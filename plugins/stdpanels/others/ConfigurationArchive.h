// The kinds of configuration archive the Others tab exports and imports, by the printer's output
// language, and the settings an archive never carries.
#pragma once
#include <optional>
#include <string>

namespace Qvist {

struct ArchiveKind {
    const wchar_t* extension; // ".cfp", ".cfu", ".cfv"
    const wchar_t* filter;    // "(*.cfu),*.cfu"
    const wchar_t* pdcName;   // "pdcuserdata.cfu"
};

// The kind for "PS", "PCLXL" and "XPS"; nothing for any other output language.
std::optional<ArchiveKind> archiveKind(const std::string& outputPdl);

// Whether an export leaves the setting out and an import refuses it: the image quality and colour
// settings and "IncludeUserdata", every secret setting, the codes and their encoded forms, the
// device address local discovery found and the raw PJL setting.
bool isUnexportedSetting(const std::string& name);

} // namespace Qvist
