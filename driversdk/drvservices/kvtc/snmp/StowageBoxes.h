// The document-filing boxes of a printer's device: the public box first (number 0), then the
// device's own boxes. Without an answer from the device (job-time SNMP communication "None", no
// device, no boxes that pair up) the default list stands in: the public box and boxes 001 to 200.
#pragma once
#include <string>
#include <vector>

namespace Qvist {

class MFPStatus;
class UIHost;

// The localisation reference the box lists show for the public box.
inline constexpr wchar_t kPublicBoxText[] = L"$IDS_CMBBOX_PUBBOX;";

struct StowageBox {
    // 0 is the public box.
    int number = 0;
    std::wstring name;
    // The text the box list shows: number text, a blank, name; the public box's reference.
    std::wstring label;
    std::wstring numberText;
};

std::vector<StowageBox> StowageGetDefaultBoxes();
std::vector<StowageBox> StowageGetAllBoxes(UIHost& host);

// The boxes the device lists (its name and number columns, paired by row), in its order; empty
// when it does not answer or the columns do not pair up.
std::vector<StowageBox> readDeviceStowageBoxes(MFPStatus& status);

} // namespace Qvist
