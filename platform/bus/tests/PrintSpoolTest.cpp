/*
 * Drives the TesselPrintSpool interface through session calls against the printers and drivers
 * that the spooler fixture sets up. Each test writes an INF file below the current test root,
 * hands its drive Z: path to installDriver, and then reads the driver list directly to see which
 * version is really installed. SetUp must add the interface under the alias SPL before any SPL
 * call.
 */
#include "tessel/TesselControl.h"
#include "tessel/TesselManager.h"

#include "qvplatform/Spooler.h"
#include "testing/PlatformRoot.h"
#include "testing/SpoolerFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using TesselCore::json;

namespace {

class PrintSpool : public QvTesting::SpoolerFixture {
protected:
    TesselSession& session = TesselManager::getInstance().session("spool-session");

    void SetUp() override {
        SpoolerFixture::SetUp();
        TesselControl::reset();
        session.jCall("TESSEL.addInterface", "TesselPrintSpool", json::parse(R"({"alias":"SPL"})"));
    }
    void TearDown() override { TesselControl::reset(); }

    std::string inf(const std::string& name, const std::string& text) {
        const std::string path = QvTesting::currentRoot() + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return "Z:" + path;
    }
    // Gives 0 when no driver is named kDriver, which no expectation here accepts, so a lost driver
    // also fails the tests.
    static uint64_t installedVersion() {
        for (const auto& d : QvPlatform::Spooler::drivers())
            if (d.name == kDriver)
                return d.driverVersion;
        return 0;
    }
};

TEST_F(PrintSpool, AnInfNamingThePrintersDriverInstallsItsVersion) {
    EXPECT_EQ(session.jCall("SPL.getDriverName", "Office").asString(), "Kv Driver");
    EXPECT_EQ(session.jCall("SPL.getDriverName", "Nowhere").asString(), "");
    const std::string good = inf("kv.inf", "[Version]\r\nDriverVer = 05/01/2026,6.2.10.4\r\n[Models]\r\n"
                                           "\"Kv Driver\" = KV_INSTALL\r\n");
    EXPECT_TRUE(session.jCall("SPL.installDriver", json("Kv Driver"), good).asBool());
    EXPECT_EQ(installedVersion(), 0x00060002000A0004ull);
}

TEST_F(PrintSpool, AnInfThatDoesNotFitIsNotInstalled) {
    struct Case {
        const char* what;
        std::string text;
    };
    // 70000 cannot be held in a 16-bit version part, whose maximum is 65535.
    const Case cases[] = {
        {"another driver", "DriverVer=05/01/2026,7.0.0.0\n\"Other Driver\" = X\n"},
        {"no version", "\"Kv Driver\" = X\n"},
        {"a version part too large", "DriverVer=05/01/2026,70000.0.0.0\n\"Kv Driver\" = X\n"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(session.jCall("SPL.installDriver", json("Kv Driver"), inf("x.inf", c.text)).asBool())
            << c.what;
    EXPECT_EQ(installedVersion(), 0x0001000200030004ull);
    // The added suffix names a file never written: an unreadable INF throws, while an unsuitable
    // one answers false.
    EXPECT_THROW(session.jCall("SPL.installDriver", json("Kv Driver"), inf("y.inf", "") + ".missing"),
                 TesselException);
}

} // namespace
