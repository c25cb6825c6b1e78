#include "kvtc/snmp/StowageBoxes.h"

#include "kvtc/snmp/DevicePorts.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"

namespace Qvist {

std::vector<StowageBox> builtInStowageBoxes() {
    return {StowageBox{0, "Public Box", L"$IDS_CMBBOX_PUBBOX;", ""}};
}

std::vector<StowageBox> StowageGetAllBoxes(UIHost& host) {
    SmartPtr<MFPStatus> status = host.getMFPStatus();
    if (!status || settingIs(host.model()->getValue("JobSNMPCommunication"), "None"))
        return builtInStowageBoxes();
    std::vector<StowageBox> boxes = devicePorts().stowageBoxes(*status);
    // Only a list that starts with the public box is the device's.
    if (boxes.empty() || boxes.front().number != 0)
        return builtInStowageBoxes();
    return boxes;
}

} // namespace Qvist
