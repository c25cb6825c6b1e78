// The printer's default DEVMODE carried through the printer's shared settings state: made from
// the host's defaults, stored on the spooler, read into the model, changed by transitions,
// written back and read from the spooler again; on the way, a scripted user may change settings on
// the printer's document sheet, shown once for each of them in this one process, each run's result
// saved and read back before the next.
#pragma once
#include <string>
#include <vector>

// `samples`: the folder of the sample packages; `sheetChoices`: the "Feature=Value" that a scripted
// user picks on the printer's document sheet in each of its runs (none when empty), whose page
// pictures go into `pictures`; `changes`: "Feature=Value" texts applied through the host after them.
// False when a change is not written Feature=Value or the sheet does not offer a choice.
bool runDevmodeRoundTrip(const std::wstring& printer, const std::string& samples,
                         const std::vector<std::string>& sheetChoices, const std::string& pictures,
                         const std::vector<std::string>& changes);
