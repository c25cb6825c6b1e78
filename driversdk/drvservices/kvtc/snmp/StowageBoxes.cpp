#include "kvtc/snmp/StowageBoxes.h"

#include "kvtc/snmp/DevicePorts.h"
#include "kvtc/snmp/DeviceQueries.h"
#include "kvtc/snmp/MFPStatus.h"
#include "kvtc/snmp/TextConversions.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "snmp/SnmpDefs.h"

#include <algorithm>

namespace Qvist {
namespace {

constexpr int kDefaultBoxes = 200;
constexpr unsigned int kMaxRows = 1024;

StowageBox publicBox(std::wstring numberText) {
    return {0, kPublicBoxText, kPublicBoxText, std::move(numberText)};
}

// The device's public box leads the list whatever row the device gave it; a list without one
// gets it added, so a job is never filed to a box shown as public.
std::vector<StowageBox> withPublicBoxFirst(std::vector<StowageBox> boxes) {
    const auto isPublic = [](const StowageBox& box) { return box.number == 0; };
    const auto found = std::find_if(boxes.begin(), boxes.end(), isPublic);
    StowageBox first = publicBox(found != boxes.end() ? found->numberText : L"000");
    boxes.erase(std::remove_if(boxes.begin(), boxes.end(), isPublic), boxes.end());
    boxes.insert(boxes.begin(), std::move(first));
    return boxes;
}

} // namespace

std::vector<StowageBox> StowageGetDefaultBoxes() {
    std::vector<StowageBox> boxes{publicBox(L"000")};
    for (int i = 1; i <= kDefaultBoxes; ++i) {
        const std::wstring text = formatBoxNumber(static_cast<unsigned long>(i));
        boxes.push_back({i, text, text, text});
    }
    return boxes;
}

std::vector<StowageBox> readDeviceStowageBoxes(MFPStatus& status) {
    if (!status.isResponsive(true))
        return {};
    std::vector<std::wstring> names;
    std::vector<std::wstring> numbers;
    if (status.getWStrings("OID_KVTCBoxName", names, kMaxRows) != SNMP_CLASS_SUCCESS ||
        status.getStrings("OID_KVTCBoxNumber", numbers, kMaxRows) != SNMP_CLASS_SUCCESS ||
        names.size() != numbers.size())
        return {};
    std::vector<StowageBox> boxes;
    for (size_t i = 0; i < names.size(); ++i)
        boxes.push_back({wstringToInt(numbers[i]), names[i], numbers[i] + L" " + names[i], numbers[i]});
    return boxes;
}

std::vector<StowageBox> StowageGetAllBoxes(UIHost& host) {
    SmartPtr<MFPStatus> status = host.getMFPStatus();
    if (!status || settingIs(host.model()->getValue("JobSNMPCommunication"), "None"))
        return StowageGetDefaultBoxes();
    std::vector<StowageBox> boxes = devicePorts().stowageBoxes(*status);
    if (boxes.empty())
        return StowageGetDefaultBoxes();
    return withPublicBoxFirst(std::move(boxes));
}

} // namespace Qvist
