// Printers of the spooler stand-in that the printer and printer-data tests share.
#pragma once
#include "qvplatform/Spooler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace QvTesting {

class SpoolerFixture : public ::testing::Test {
protected:
    static constexpr const wchar_t* kDriver = L"Kv Driver";

    void SetUp() override {
        // The call record and injected failures belong to the process, not to the platform root.
        QvPlatform::Spooler::clearFailures();
        QvPlatform::Spooler::clearCalls();
        installDriver(0x0001000200030004ull);
        addPrinter(L"Office", L"IP_10.0.0.5");
    }

    // The printers' driver, of the version given (the four 16-bit parts, most significant first).
    static void installDriver(uint64_t version) {
        QvPlatform::Spooler::DriverSetup driver;
        driver.name = kDriver;
        driver.driverPath = L"C:\\drivers\\kvdrv.dll";
        driver.dataFile = L"C:\\drivers\\KVPFX.xml";
        driver.driverVersion = version;
        QvPlatform::Spooler::addDriver(driver);
    }

    static void addPrinter(const std::wstring& name, const std::wstring& port, uint32_t attributes = 0x40,
                           const std::wstring& server = L"") {
        QvPlatform::Spooler::PrinterSetup p;
        p.name = name;
        p.port = port;
        p.driver = kDriver;
        p.attributes = attributes;
        p.server = server;
        QvPlatform::Spooler::addPrinter(p);
    }

    // The names of the spooler calls made so far, in order.
    static std::vector<std::string> callNames() {
        std::vector<std::string> out;
        for (auto& c : QvPlatform::Spooler::calls())
            out.push_back(c.function);
        return out;
    }

    static size_t countCalls(const std::string& function) {
        return QvPlatform::Spooler::callsOf(function).size();
    }
};

} // namespace QvTesting
