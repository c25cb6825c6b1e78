// The device capabilities the driver answers for a printer (the DeviceCapabilities indices
// DC_FIELDS to DC_MEDIATYPES): the core driver's answer passed on, a fixed value, or an answer
// from the printer's shared host, with lists written into the caller's buffer under the two-call
// convention (no buffer: the count; a buffer: the entries).
#pragma once
#include <windows.h>

namespace Qvist {

class UIHost;

// The success code of the five list answers DC_BINS, DC_BINNAMES, DC_ENUMRESOLUTIONS,
// DC_PERSONALITY and DC_NUP.
inline constexpr HRESULT kListAnswer = 0x0004DC01;
// The entries of the personality list, in characters.
inline constexpr size_t kPersonalityWidth = 32;

// Whether the capability is answered from freshly initialised device settings: the device's
// options and model, and the lists' count queries (`countQuery`: no buffer).
bool refreshesDevSettings(WORD capability, bool countQuery);
// Writes the answer to `result`, or leaves it as the caller set it where the capability has no
// answer of the driver's; returns the method's return code. Under the host's lock.
HRESULT getDeviceCapability(UIHost& host, WORD capability, void* output, DWORD previous, DWORD* result);
// The pages per minute of the device's model; `current` for a model the table lacks.
DWORD getPrintRate(UIHost& host, DWORD current);
// The number of resolutions (600 dpi, and 1200 dpi for the models with a high resolution); the
// pairs are written when the previous result has room for them.
DWORD getResolutions(UIHost& host, DWORD previous, void* output);
// The number of page description languages, written on the same condition.
DWORD getPersonalities(UIHost& host, DWORD previous, void* output);
// 7 pages-per-sheet values, written on the same condition.
DWORD getNupOptions(DWORD previous, void* output);

} // namespace Qvist
