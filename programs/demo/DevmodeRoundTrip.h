// The printer's default DEVMODE carried through the printer's shared settings state: made from
// the host's defaults, stored on the spooler, read into the model, changed by transitions,
// written back and read from the spooler again; on the way, a scripted user may change a setting on
// the printer's document sheet.
#pragma once
#include <string>
#include <vector>

// `samples`: the folder of the sample packages; `sheetChoice`: a "Feature=Value" that a scripted
// user picks on the printer's document sheet first (none when empty); `changes`: "Feature=Value"
// texts applied through the host after it. False when a change is not written Feature=Value or
// the sheet does not offer the choice.
bool runDevmodeRoundTrip(const std::wstring& printer, const std::string& samples,
                         const std::string& sheetChoice, const std::vector<std::string>& changes);
