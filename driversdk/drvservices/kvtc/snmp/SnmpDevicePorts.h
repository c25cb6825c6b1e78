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
};

} // namespace Qvist
