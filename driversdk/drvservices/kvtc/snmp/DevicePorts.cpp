#include "kvtc/snmp/DevicePorts.h"

#include <mutex>

namespace Qvist {
namespace {

// Details and port types from the spooler; no device is asked, so the address is unknown.
class SpoolerPorts : public DevicePorts {
public:
    std::optional<PortDetails> details(Printer& printer) override {
        if (!printer.getHandle())
            return std::nullopt;
        PortDetails d{printer.getPrinterName(), printer.getPortName()};
        if (d.printerName.empty())
            return std::nullopt;
        return d;
    }
    bool isConnectedNetworkPort(const PortDetails& details) override {
        const std::wstring& port = details.portName;
        return !port.empty() && port != L"CLIENT:" && port != L"NulPort" && port != L"nul:";
    }
    std::wstring deviceAddress(const PortDetails&, Printer&) override { return {}; }
    unsigned localPortType(const std::wstring& portName) override {
        return portName.find(L"\\\\") != std::wstring::npos ? 0u : 5u;
    }
};

struct Installed {
    std::mutex lock;
    std::shared_ptr<DevicePorts> ports;
};
Installed& installed() {
    static Installed* i = new Installed;
    return *i;
}

} // namespace

DevicePorts& devicePorts() {
    static SpoolerPorts fallback;
    Installed& i = installed();
    std::lock_guard<std::mutex> hold(i.lock);
    return i.ports ? *i.ports : fallback;
}

void setDevicePorts(std::shared_ptr<DevicePorts> ports) {
    Installed& i = installed();
    std::lock_guard<std::mutex> hold(i.lock);
    i.ports = std::move(ports);
}

} // namespace Qvist
