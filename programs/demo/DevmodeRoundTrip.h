// The printer's default DEVMODE carried through the printer's shared settings state: made from
// the host's defaults, stored on the spooler, read into the model, changed by transitions,
// written back and read from the spooler again.
#pragma once
#include <string>
#include <vector>

// `samples`: the folder of the sample packages; `changes`: "Feature=Value" texts. False when a
// change is not written Feature=Value.
bool runDevmodeRoundTrip(const std::wstring& printer, const std::string& samples,
                         const std::vector<std::string>& changes);
