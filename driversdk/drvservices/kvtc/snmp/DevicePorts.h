// What the document monitor needs to know of a printer's port: its details, whether it is a
// connected network port, its device address and its local type. The default answers from the
// spooler alone; a device-aware source replaces it through setDevicePorts.
#pragma once
#include "core/Printer.h"

#include <memory>
#include <optional>
#include <string>

namespace Qvist {

struct PortDetails {
    std::wstring printerName;
    std::wstring portName;
};

class DevicePorts {
public:
    virtual ~DevicePorts() = default;
    // The printer's level-2 details; nothing when the spooler gives none.
    virtual std::optional<PortDetails> details(Printer& printer) = 0;
    // A port other than "CLIENT:", "NulPort" and "nul:".
    virtual bool isConnectedNetworkPort(const PortDetails& details) = 0;
    // The device address of the port; empty when it cannot be told.
    virtual std::wstring deviceAddress(const PortDetails& details, Printer& printer) = 0;
    // 0 for a shared-printer path (a name holding a double backslash).
    virtual unsigned localPortType(const std::wstring& portName) = 0;
};

DevicePorts& devicePorts();
// Installs a source (tests, a device-aware build); null puts the default back.
void setDevicePorts(std::shared_ptr<DevicePorts> ports);

} // namespace Qvist
