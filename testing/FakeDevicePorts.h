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

    // The print-time checks: how many department and project codes the device refuses before it
    // accepts one, its password-encryption option, department-code enforcement, project
    // management, black-free value, and the user authentication it reports (none: not read).
    int refuseDepartmentCodes = 0;
    int refuseProjectCodes = 0;
    bool encryptionOption = false;
    int enforcement = -1;
    bool projectManagement = false;
    int blackFree = 0;
    std::optional<std::string> authenticationType;
    // Every print-time question asked, by the name of its call, in order, and the codes sent.
    std::vector<std::string> questions;
    std::vector<std::string> codes;
    // How many codes were sent to the device.
    int codeChecks() const {
        int n = 0;
        for (const std::string& q : questions)
            n += q == "checkDepartmentCode" || q == "checkProjectCode";
        return n;
    }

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
    int applyUserSNMPSettings(Qvist::MFPStatus& status, Qvist::PropertyManager&,
                              Qvist::PropertyManager& settings, bool write) override {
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

    bool checkDepartmentCode(Qvist::MFPStatus&, const std::string& code) override {
        codes.push_back(code);
        return answer("checkDepartmentCode", refuseDepartmentCodes);
    }
    bool checkProjectCode(Qvist::MFPStatus&, const std::string& code) override {
        codes.push_back(code);
        return answer("checkProjectCode", refuseProjectCodes);
    }
    bool passwordEncryptOption(Qvist::MFPStatus&) override {
        questions.push_back("passwordEncryptOption");
        return encryptionOption;
    }
    int departmentCodeEnforcement(Qvist::MFPStatus&) override {
        questions.push_back("departmentCodeEnforcement");
        return enforcement;
    }
    bool projectManagementEnabled(Qvist::MFPStatus&) override {
        questions.push_back("projectManagementEnabled");
        return projectManagement;
    }
    int blackFreeFeatures(Qvist::MFPStatus&) override {
        questions.push_back("blackFreeFeatures");
        return blackFree;
    }
    void userAuthentication(Qvist::SmartPtr<Qvist::MFPStatus>, Qvist::PropertyManager& settings) override {
        questions.push_back("userAuthentication");
        if (authenticationType)
            settings["UserAuthenticationType"] = *authenticationType;
    }

    bool saveSNMPSettings(Qvist::PropertyManager& config, Qvist::PropertyManager& settings,
                          bool write) override {
        ++snmpSaves;
        savedSNMPSettings = settings;
        return SpoolerDevicePorts::saveSNMPSettings(config, settings, write);
    }

private:
    // A refusal while `refusals` lasts, then acceptance.
    bool answer(const char* question, int& refusals) {
        questions.push_back(question);
        if (refusals <= 0)
            return true;
        --refusals;
        return false;
    }

    std::atomic<int> snmpCalls_{0};
    std::mutex lock_;
    std::condition_variable changed_;
    std::chrono::milliseconds delay_{0};
    bool released_ = false;
    int retrievals_ = 0;
};

} // namespace QvTesting
