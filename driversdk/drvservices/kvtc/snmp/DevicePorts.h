// The printer's device as the driver reaches it: the spooler's details of its port, the kind of
// that port, the device address behind it, and the device's SNMP session and answers. Every
// device call of the driver goes through the one installed source. The default is the
// device-aware source (SnmpDevicePorts); SpoolerDevicePorts answers from the spooler alone (port
// details and kinds, no device address, no SNMP traffic); a test's fake replaces the default
// through setDevicePorts.
#pragma once
#include "core/Printer.h"
#include "core/SmartPtr.h"
#include "kvtc/snmp/StowageBoxes.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

namespace Qvist {

class MFPStatus;
class PropertyManager;

// What the spooler's record says of a printer's port: the printer, its port, its server
// ("\\server" for a printer connection, empty for one of this machine) and its attributes
// (PRINTER_ATTRIBUTE_LOCAL, PRINTER_ATTRIBUTE_NETWORK).
struct PortDetails {
    std::wstring printerName;
    std::wstring portName;
    std::wstring serverName;
    DWORD attributes = PRINTER_ATTRIBUTE_LOCAL;
};

class DevicePorts {
public:
    virtual ~DevicePorts() = default;
    // The printer's level-2 details; nothing when the spooler gives none.
    virtual std::optional<PortDetails> details(Printer& printer) = 0;
    // Whether the port reaches the device over the network (not a parallel, serial, file, USB,
    // null or client port).
    virtual bool isConnectedNetworkPort(const PortDetails& details) = 0;
    // The device address of the port into `address`: 0 found (or no lookup needed), 10 none (or
    // `resolve` false), 50 not a confirmed device address. The kind of port found is recorded in
    // the status object when one is given.
    virtual DWORD deviceAddress(const PortDetails& details, Printer& printer, bool resolve, MFPStatus* status,
                                std::wstring& address) = 0;
    // The kind of a local port by its name; 0 for a shared-printer path (a name holding a double
    // backslash).
    virtual unsigned localPortType(const std::wstring& portName) = 0;

    // Starts the status object's session with its device; the last step of `MFPStatus::init`.
    virtual void openSession(MFPStatus& status) = 0;
    // Reads the device's installable options, drawers and "ModelNumber" into the settings; false
    // when the device gave no answer (the settings are then left alone).
    virtual bool readDeviceSettings(MFPStatus& status, PropertyManager& settings) = 0;
    // Carries the SNMP values the installer handed over for the printer into its printer data
    // and the settings.
    virtual void reconcileSNMPSettings(Printer& printer, PropertyManager& settings) = 0;
    // Gives the status object the protocol version and SNMPv3 user of the per-user SNMP settings
    // that `config` names; with `write`, mirrors them into the settings. 0 when set up, -1
    // without those settings.
    virtual int applyUserSNMPSettings(MFPStatus& status, PropertyManager& config, PropertyManager& settings,
                                      bool write) = 0;
    // Stores the SNMP settings the user entered for the printer "orvelle.printer.name" of the
    // configuration names; true when stored.
    virtual bool saveSNMPSettings(PropertyManager& config, PropertyManager& settings, bool write) = 0;
    // The device's document-filing boxes, the public box first; empty when the device gives
    // none.
    virtual std::vector<StowageBox> stowageBoxes(MFPStatus& status) = 0;

    // ---- The print-time checks of a job's codes ----
    // Whether the device accepts the department code and the project code. A device that cannot
    // be asked accepts.
    virtual bool checkDepartmentCode(MFPStatus& status, const std::string& code) = 0;
    virtual bool checkProjectCode(MFPStatus& status, const std::string& code) = 0;
    // Whether the device takes department codes encoded (its password-encryption option).
    virtual bool passwordEncryptOption(MFPStatus& status) = 0;
    // The device's department-code enforcement: 1 codes enforced for print jobs; 0, 2 and 3 the
    // other modes; -1 none known.
    virtual int departmentCodeEnforcement(MFPStatus& status) = 0;
    virtual bool projectManagementEnabled(MFPStatus& status) = 0;
    // The device's black-free value; 0 when it cannot be read.
    virtual int blackFreeFeatures(MFPStatus& status) = 0;
    // Writes "UserAuthenticationType" and "UseUserAuthentication" from the device's user
    // authentication into the settings.
    virtual void userAuthentication(SmartPtr<MFPStatus> status, PropertyManager& settings) = 0;
};

// The spooler-only source: port details and kinds from the spooler's record of the printer, no
// address, no session, no answers (no document-filing boxes; codes accepted unasked, no
// encryption option, enforcement or project management, black-free 0, no user authentication
// read), no hand-over and no per-user SNMP settings; of the entered SNMP settings it stores the
// community alone.
class SpoolerDevicePorts : public DevicePorts {
public:
    std::optional<PortDetails> details(Printer& printer) override;
    bool isConnectedNetworkPort(const PortDetails& details) override;
    DWORD deviceAddress(const PortDetails& details, Printer& printer, bool resolve, MFPStatus* status,
                        std::wstring& address) override;
    unsigned localPortType(const std::wstring& portName) override;
    void openSession(MFPStatus& status) override;
    bool readDeviceSettings(MFPStatus& status, PropertyManager& settings) override;
    void reconcileSNMPSettings(Printer& printer, PropertyManager& settings) override;
    int applyUserSNMPSettings(MFPStatus& status, PropertyManager& config, PropertyManager& settings,
                              bool write) override;
    bool saveSNMPSettings(PropertyManager& config, PropertyManager& settings, bool write) override;
    std::vector<StowageBox> stowageBoxes(MFPStatus& status) override;
    bool checkDepartmentCode(MFPStatus& status, const std::string& code) override;
    bool checkProjectCode(MFPStatus& status, const std::string& code) override;
    bool passwordEncryptOption(MFPStatus& status) override;
    int departmentCodeEnforcement(MFPStatus& status) override;
    bool projectManagementEnabled(MFPStatus& status) override;
    int blackFreeFeatures(MFPStatus& status) override;
    void userAuthentication(SmartPtr<MFPStatus> status, PropertyManager& settings) override;
};

// The installed source; it stays valid until the next setDevicePorts.
DevicePorts& devicePorts();
// Installs a source (tests); null puts the default back.
void setDevicePorts(std::shared_ptr<DevicePorts> ports);

} // namespace Qvist
