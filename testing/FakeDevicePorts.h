// A device source for tests: printers with scripted ports, device addresses and devices that
// answer with scripted settings, a per-user SNMPv3 user, a delay that holds up each retrieval,
// a count of the calls that would reach a device over SNMP, and document-filing boxes. Printers
// and ports it is not told about come from the spooler.
#pragma once
#include "kvtc/snmp/DevicePorts.h"
#include "kvtc/snmp/MFPStatus.h"
#include "properties/PropertyManager.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace QvTesting {

// The public box and box 009 "Legal", as a device with one box of its own lists them.
inline std::vector<Qvist::StowageBox> publicAndLegalBoxes() {
    return {{0, Qvist::kPublicBoxText, Qvist::kPublicBoxText, L"000"}, {9, L"Legal", L"009 Legal", L"009"}};
}

class FakeDevicePorts : public Qvist::SpoolerDevicePorts {
public:
    struct Port {
        std::wstring portName;
        std::wstring address;
    };
    struct SNMPv3User {
        std::string idFile;
        std::string authProtocol;
        std::string privacyProtocol;
    };

    // Printers whose port and address are scripted; the others are the spooler's.
    std::map<std::wstring, Port> printers;
    // Device addresses of spooler printers, by printer name.
    std::map<std::wstring, std::wstring> addresses;
    // What the device at an address answers; an address not listed does not answer.
    std::map<std::string, Qvist::PropertyManager> devices;
    // The per-user SNMP settings; none by default.
    std::optional<SNMPv3User> user;
    // The document-filing boxes every device answers with; none by default.
    std::vector<Qvist::StowageBox> boxes;

    // Every session opened with SNMP on and every retrieval.
    int snmpCalls() const { return snmpCalls_; }
    // The entered SNMP settings stored (by the spooler-only source's rule), and the last ones.
    int snmpSaves = 0;
    Qvist::PropertyManager savedSNMPSettings;
    // Each retrieval waits this long first, or until release().
    void setDelay(std::chrono::milliseconds delay) {
        std::lock_guard<std::mutex> hold(lock_);
        delay_ = delay;
        released_ = false;
    }
    void release() {
        std::lock_guard<std::mutex> hold(lock_);
        released_ = true;
        changed_.notify_all();
    }
    // Waits until `count` retrievals have started.
    void waitForRetrievals(int count) {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [&] { return retrievals_ >= count; });
    }

    std::optional<Qvist::PortDetails> details(Qvist::Printer& printer) override {
        auto it = printers.find(printer.getPrinterName());
        if (it == printers.end())
            return SpoolerDevicePorts::details(printer);
        return Qvist::PortDetails{it->first, it->second.portName};
    }
    DWORD deviceAddress(const Qvist::PortDetails& d, Qvist::Printer&, bool, Qvist::MFPStatus*,
                        std::wstring& address) override {
        if (auto it = printers.find(d.printerName); it != printers.end())
            address = it->second.address;
        else if (auto found = addresses.find(d.printerName); found != addresses.end())
            address = found->second;
        else
            address.clear();
        return address.empty() ? 10 : 0;
    }
    void openSession(Qvist::MFPStatus& status) override {
        if (status.isSNMP())
            ++snmpCalls_;
    }
    bool readDeviceSettings(Qvist::MFPStatus& status, Qvist::PropertyManager& settings) override {
        // A session with SNMP off asks nothing.
        if (!status.isSNMP())
            return false;
        ++snmpCalls_;
        {
            std::unique_lock<std::mutex> hold(lock_);
            ++retrievals_;
            changed_.notify_all();
            changed_.wait_for(hold, delay_, [&] { return released_; });
        }
        auto device = devices.find(status.getAddress());
        if (device == devices.end())
            return false;
        for (const auto& [name, value] : device->second)
            settings[name] = value;
        return true;
    }
    int applyUserSNMPSettings(Qvist::MFPStatus& status, Qvist::PropertyManager& settings,
                              bool write) override {
        if (!user)
            return -1;
        status.setProtocolVersion(3);
        if (write) {
            settings["SNMPVersion"] = "rbV3";
            settings["SNMPUserIDFile"] = user->idFile;
            settings["AuthProtocol"] = user->authProtocol;
            settings["PrivacyProtocol"] = user->privacyProtocol;
        }
        return 0;
    }

    std::vector<Qvist::StowageBox> stowageBoxes(Qvist::MFPStatus&) override { return boxes; }

    bool saveSNMPSettings(Qvist::PropertyManager& config, Qvist::PropertyManager& settings,
                          bool write) override {
        ++snmpSaves;
        savedSNMPSettings = settings;
        return SpoolerDevicePorts::saveSNMPSettings(config, settings, write);
    }

private:
    std::atomic<int> snmpCalls_{0};
    std::mutex lock_;
    std::condition_variable changed_;
    std::chrono::milliseconds delay_{0};
    bool released_ = false;
    int retrievals_ = 0;
};

} // namespace QvTesting
