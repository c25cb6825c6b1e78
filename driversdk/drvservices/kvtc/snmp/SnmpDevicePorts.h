// The driver's device-aware source: the one devicePorts() gives unless a test installs another.
// Its port parts run the port-to-address functions (PortAddress.h): the spooler's record of the
// printer, the network-port test with the "Local Monitor" question, the device address by kind
// of port and the local port kinds with name resolution. The device passes are filled in piece
// by piece; until a part is, it answers as the spooler-only source does.
#pragma once
#include "kvtc/snmp/DevicePorts.h"

namespace Qvist {

class SnmpDevicePorts : public SpoolerDevicePorts {
public:
    std::optional<PortDetails> details(Printer& printer) override;
    bool isConnectedNetworkPort(const PortDetails& details) override;
    DWORD deviceAddress(const PortDetails& details, Printer& printer, bool resolve, MFPStatus* status,
                        std::wstring& address) override;
    unsigned localPortType(const std::wstring& portName) override;
    // The installer's hand-over key (HandOverSettings.h).
    void reconcileSNMPSettings(Printer& printer, PropertyManager& settings) override;
    // The settings file and user file of the status object's configuration (SNMPSettingsStore.h).
    int applyUserSNMPSettings(MFPStatus& status, PropertyManager& config, PropertyManager& settings,
                              bool write) override;
    // The settings file and user file of the printer (SNMPSettingsStore.h).
    bool saveSNMPSettings(PropertyManager& config, PropertyManager& settings, bool write) override;
    // The device pass (DeviceSettingsPass.h) on a copy of the settings, handed back unless the
    // device stopped answering during it; true only when it answered to the end.
    bool readDeviceSettings(MFPStatus& status, PropertyManager& settings) override;
    // The device's box columns (StowageBoxes.h).
    std::vector<StowageBox> stowageBoxes(MFPStatus& status) override;
    // The status object's own checks and reads over SNMP (SnmpDevicePortsChecks.cpp).
    bool checkDepartmentCode(MFPStatus& status, const std::string& code) override;
    bool checkProjectCode(MFPStatus& status, const std::string& code) override;
    bool passwordEncryptOption(MFPStatus& status) override;
    int departmentCodeEnforcement(MFPStatus& status) override;
    bool projectManagementEnabled(MFPStatus& status) override;
    int blackFreeFeatures(MFPStatus& status) override;
    void userAuthentication(SmartPtr<MFPStatus> status, PropertyManager& settings) override;
};

} // namespace Qvist
