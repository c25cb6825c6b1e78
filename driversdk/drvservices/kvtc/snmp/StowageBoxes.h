// The document-filing boxes of a printer's device: the public box first (number 0), then the
// device's own boxes. Without an answer from the device (job-time SNMP communication "None", no
// device, no boxes that pair up) the built-in list stands in: the public box alone.
#pragma once
#include <string>
#include <vector>

namespace Qvist {

class UIHost;

struct StowageBox {
    int number = 0;
    std::string name;
    // The text the box list shows: a localisation reference for the public box.
    std::wstring label;
    std::string extra;
};

std::vector<StowageBox> builtInStowageBoxes();
std::vector<StowageBox> StowageGetAllBoxes(UIHost& host);

} // namespace Qvist
