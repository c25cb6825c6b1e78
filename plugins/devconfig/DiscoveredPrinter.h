// One printer a network discovery found: its address and the texts the device list and the
// port creation use; setProduct derives the colour, speed and resolution texts from the
// product name.
#pragma once
#include <set>
#include <string>

namespace Qvist {

struct DiscoveredPrinter {
    std::wstring address;
    std::wstring name = L"No Name";
    std::wstring location;
    std::wstring status = L"Ready";
    std::wstring model = L"Unknown Model";
    std::wstring colour = L"$IDS_YES;";
    std::wstring yesNo2 = L"$IDS_YES;";
    std::wstring yesNo3 = L"$IDS_YES;";
    std::wstring speed = L"- ppm";
    std::wstring resolution = L"600 dpi";
    std::wstring snmpVersion;
    std::set<std::wstring> extras;

    void setProduct(std::wstring product);
};

} // namespace Qvist
