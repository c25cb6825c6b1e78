// A port source for tests: fixed details, address and port type per printer name, with the
// spooler's rules for what counts as a connected network port.
#pragma once
#include "kvtc/snmp/DevicePorts.h"

#include <map>

namespace QvTesting {

class FakeDevicePorts : public Qvist::DevicePorts {
public:
    struct Port {
        std::wstring portName;
        std::wstring address;
    };
    std::map<std::wstring, Port> printers;

    std::optional<Qvist::PortDetails> details(Qvist::Printer& printer) override {
        auto it = printers.find(printer.getPrinterName());
        if (it == printers.end())
            return std::nullopt;
        return Qvist::PortDetails{it->first, it->second.portName};
    }
    bool isConnectedNetworkPort(const Qvist::PortDetails& d) override {
        return d.portName != L"CLIENT:" && d.portName != L"NulPort" && d.portName != L"nul:" &&
               d.portName.rfind(L"LPT", 0) != 0 && d.portName.rfind(L"COM", 0) != 0 && d.portName != L"FILE:";
    }
    std::wstring deviceAddress(const Qvist::PortDetails& d, Qvist::Printer&) override {
        return printers[d.printerName].address;
    }
    unsigned localPortType(const std::wstring& portName) override {
        return portName.find(L"\\\\") != std::wstring::npos ? 0u : 5u;
    }
};

} // namespace QvTesting
