#include "core/Registry.h"
#include "core/TextConv.h"
#include "docmon/DocMon.h"
#include "qvplatform/Registry.h"
#include "qvplatform/Threads.h"
#include "testing/CaptureLogger.h"
#include "testing/FakeDevicePorts.h"
#include "testing/SpoolerFixture.h"

#include "windows.h"

#include <gtest/gtest.h>

namespace {

const wchar_t* kEvent = L"SCDOCMON_MONITOR_DOCUMENT";
const std::wstring kSubmissions = L"Software\\Kestrova Ardent\\Submissions\\";

class DocMon : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        for (const wchar_t* name : {L"Net", L"Local", L"Shared"})
            addPrinter(name, L"IP_10.0.0.5");
        ports_ = std::make_shared<QvTesting::FakeDevicePorts>();
        ports_->printers[L"Net"] = {L"IP_10.0.0.5", L"10.0.0.5"};
        ports_->printers[L"Local"] = {L"LPT1:", L"ignored"};
        ports_->printers[L"Shared"] = {L"\\\\srv\\Office", L"srv-device"};
        // Printers whose port the spooler holds; the device source knows their addresses.
        addPrinter(L"Spooled", L"IP_10.0.0.9");
        addPrinter(L"Six", L"WSD-5d1e");
        ports_->addresses[L"Spooled"] = L"10.0.0.9";
        ports_->addresses[L"Six"] = L"fe80::5%12";
        Qvist::setDevicePorts(ports_);
        QvPlatform::Events::clearOpened();
    }
    void TearDown() override {
        Qvist::setDevicePorts(nullptr);
        if (monitor_)
            CloseHandle(monitor_);
        QvPlatform::Events::clearOpened();
    }
    void startMonitor() { monitor_ = CreateEventW(nullptr, TRUE, FALSE, kEvent); }
    bool signalled() const { return WaitForSingleObject(monitor_, 0) == WAIT_OBJECT_0; }
    static bool written(const std::wstring& submission) {
        return Qvist::Registry::exists(HKEY_CURRENT_USER, kSubmissions + submission);
    }
    static std::wstring value(const std::wstring& submission, const wchar_t* name) {
        Qvist::Registry key(HKEY_CURRENT_USER, kSubmissions + submission);
        return key.getStringValue(name);
    }

    std::shared_ptr<QvTesting::FakeDevicePorts> ports_;
    HANDLE monitor_ = nullptr;
};

TEST_F(DocMon, WithoutAMonitorNothingIsWritten) {
    Qvist::doDocMon(Qvist::Printer(L"Net"), "job1");
    EXPECT_FALSE(written(L"job1"));
    auto opened = QvPlatform::Events::opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(opened[0].found);
}

TEST_F(DocMon, ANetworkPortWritesAddressAndPrinterThenSignals) {
    startMonitor();
    Qvist::doDocMon(Qvist::Printer(L"Net"), "job1");
    EXPECT_EQ(value(L"job1", L"Address"), L"10.0.0.5");
    EXPECT_EQ(value(L"job1", L"Printer"), L"Net");
    EXPECT_TRUE(signalled());
    auto opened = QvPlatform::Events::opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].access, static_cast<uint32_t>(EVENT_MODIFY_STATE));
    EXPECT_FALSE(opened[0].inheritable);
}

TEST_F(DocMon, WhatIsWrittenFollowsThePortTheOverrideAndTheName) {
    struct Case {
        const wchar_t* printer;
        const char* submission;
        const char* hostOverride;
        const wchar_t* address; // null: nothing written
    };
    const Case cases[] = {
        {L"Local", "local", "", nullptr},
        {L"Unknown", "unknown", "", nullptr},
        {L"Shared", "shared", "", L"srv-device"},
        {L"Shared", "override", "host.example", L"host.example"},
        {L"Net", "netoverride", "host.example", L"10.0.0.5"},
        {L"Spooled", "spooled", "", L"10.0.0.9"},
        {L"Six", "zone", "", L"fe80::5"},
        {L"Net", "a\\b", "", nullptr},
        {L"Net", "", "", nullptr},
    };
    startMonitor();
    for (const Case& c : cases) {
        ResetEvent(monitor_);
        Qvist::doDocMonV2(Qvist::Printer(c.printer), c.submission, c.hostOverride);
        EXPECT_TRUE(signalled()) << c.submission;
        std::wstring name = Qvist::widen(c.submission);
        if (c.address) {
            EXPECT_EQ(value(name, L"Address"), c.address) << c.submission;
        } else if (!name.empty()) {
            EXPECT_FALSE(written(name)) << c.submission;
        }
    }
    EXPECT_FALSE(written(L"a")) << "a separator in the name reaches no other key";
    Qvist::Registry root(HKEY_CURRENT_USER, L"Software\\Kestrova Ardent\\Submissions");
    EXPECT_FALSE(root.valueExists(L"Address"));
}

TEST_F(DocMon, ARefusedRegistryWriteIsLoggedAndTheMonitorStillSignalled) {
    auto log = QvTesting::CaptureLogger::install("error");
    QvPlatform::Registry::setAccess(HKEY_CURRENT_USER, kSubmissions, QvPlatform::Registry::Access::ReadOnly);
    startMonitor();
    Qvist::doDocMon(Qvist::Printer(L"Net"), "job1");
    EXPECT_TRUE(signalled());
    EXPECT_FALSE(written(L"job1"));
    EXPECT_EQ(log->count("doDocMonV2: "), 1u) << log->text();
}

TEST_F(DocMon, PortAddressIsEmptyWithoutPrinterDetails) {
    wchar_t shared[] = L"\\\\srv\\Office";
    EXPECT_EQ(Qvist::getPortAddress(shared), L"");
    EXPECT_EQ(Qvist::getPortAddressV2(shared, "host.example", Qvist::Printer(L"Shared")), L"host.example");
    wchar_t ip[] = L"IP_10.0.0.5";
    EXPECT_EQ(Qvist::getPortAddressV2(ip, "host.example", Qvist::Printer(L"Net")), L"10.0.0.5");
}

} // namespace
