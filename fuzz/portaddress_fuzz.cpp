// Any port name, Standard TCP/IP registry values, port monitor host address and location URL
// (five fields split at NUL bytes, each read as UTF-8) through the port classifiers and address
// lookups of a local printer and a printer connection. Names resolve from the hosts table only.
// Each ends with an address in its buffer, terminated within it, never as a crash.
#include "fuzz/support/FuzzSupport.h"

#include "core/Memory.h"
#include "core/Registry.h"
#include "core/TextConv.h"
#include "core/Utf16Bytes.h"
#include "kvtc/snmp/PortAddress.h"
#include "qvplatform/Resolver.h"
#include "qvplatform/Spooler.h"
#include "qvplatform/Winsock.h"

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

namespace Sp = QvPlatform::Spooler;

namespace {

using QvFuzz::check;

constexpr size_t kFields = 5;
constexpr size_t kFieldLimit = 600;

std::vector<std::wstring> fields(const uint8_t* data, size_t size) {
    std::vector<std::wstring> out;
    std::string field;
    for (size_t i = 0; i < size && out.size() + 1 < kFields; ++i) {
        if (data[i] == 0) {
            out.push_back(Qvist::widen(field.substr(0, kFieldLimit)));
            field.clear();
        } else {
            field += static_cast<char>(data[i]);
        }
    }
    out.push_back(Qvist::widen(field.substr(0, kFieldLimit)));
    out.resize(kFields);
    return out;
}

// The buffer's text ends inside it.
void checkTerminated(const wchar_t* buffer) {
    check(std::wmemchr(buffer, L'\0', Qvist::kAddressBufferLength) != nullptr);
}

void lookUp(const std::wstring& printer) {
    wchar_t out[Qvist::kAddressBufferLength];
    std::wmemset(out, L'#', Qvist::kAddressBufferLength);
    std::wstring name = printer;
    bool ipv6 = false;
    bool ipx = false;
    Qvist::GetIPAddress(name.data(), 0, out, ipv6, ipx, true, nullptr);
    checkTerminated(out);
    Qvist::Printer p(printer);
    if (PRINTER_INFO_2W* info = Qvist::GetPrinterInfoStructure(p)) {
        Qvist::IsNetWorkPortConnected(info);
        Qvist::GetMFPAddress(info, out, 0, p, false, nullptr);
        checkTerminated(out);
        QvistFree(info);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QvFuzz::runRoot();
    // Names never reach the host's resolver.
    QvPlatform::Winsock::setLoopbackOnly(true);
    static const bool hosts = [] {
        QvPlatform::Resolver::addHost("srv", {"127.0.0.1"});
        return true;
    }();
    (void)hosts;
    const std::vector<std::wstring> f = fields(data, size);
    const std::wstring& port = f[0];
    if (port.empty() || port.find(L'\\') != std::wstring::npos)
        return 0;
    Sp::reset();
    Sp::DriverSetup driver;
    driver.name = L"Fuzz Driver";
    Sp::addDriver(driver);
    Sp::PortSetup setup;
    setup.name = port;
    setup.monitor = L"Standard TCP/IP Port";
    Sp::addPort(setup);
    std::vector<uint8_t> portData(964, 0);
    const std::vector<uint8_t> host = Qvist::toUtf16Bytes(f[3], false);
    std::copy(host.begin(), host.begin() + std::min<size_t>(host.size(), portData.size() - 144),
              portData.begin() + 144);
    Sp::setPortConfig(port, portData);
    try {
        Qvist::Registry key(
            HKEY_LOCAL_MACHINE,
            L"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\" + port);
        key.setValue(L"IPAddress", f[1]);
        key.setValue(L"HostName", f[2]);
        key.setValue(L"IP_Address", f[1]);
    } catch (...) {
        // A name the registry refuses leaves the port without data.
    }
    for (const auto& [name, server, attributes] :
         {std::tuple{L"Fuzz", L"", PRINTER_ATTRIBUTE_LOCAL},
          std::tuple{L"Fuzz", L"\\\\srv", PRINTER_ATTRIBUTE_NETWORK}}) {
        Sp::PrinterSetup p;
        p.name = name;
        p.server = server;
        p.port = port;
        p.driver = L"Fuzz Driver";
        p.attributes = attributes;
        Sp::addPrinter(p);
    }
    lookUp(L"Fuzz");
    lookUp(L"\\\\srv\\Fuzz");

    wchar_t out[Qvist::kAddressBufferLength];
    Qvist::GetIPPportAddress(f[4].c_str(), out);
    checkTerminated(out);
    Qvist::DetermineLocalPortType(port.c_str());
    std::wstring network = port.substr(0, Qvist::kAddressBufferLength - 1);
    network.resize(Qvist::kAddressBufferLength, L'\0');
    Qvist::DetermineNetworkPortType(network.data());
    checkTerminated(network.data());
    return 0;
}
