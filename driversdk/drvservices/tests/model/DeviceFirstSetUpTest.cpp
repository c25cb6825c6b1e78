// A host's first set-up of a printer whose Standard TCP/IP port reaches snmpd on 127.0.0.1: the
// device's model, drawers and options land in the stored copy, and a second process on the same
// platform root starts from that copy without asking the device.
#include "core/PrinterRegistry.h"
#include "core/Registry.h"
#include "properties/SettingText.h"
#include "services/PrinterDataIO.h"
#include "snmp/UdpAddress.h"
#include "testing/FixtureDevice.h"
#include "testing/PlatformRoot.h"
#include "testing/SecondProcess.h"
#include "testing/SnmpAgent.h"
#include "tests/model/UIHostFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

using namespace Qvist;

namespace {

const wchar_t* const kStored = L"KESTPrinterDefaultsPSettings";
const char* const kPassFeatures[] = {
    "ModelNumber",       "ModelSelection",      "Drawers",         "HolePunchUnit",        "FinisherModel",
    "Drawer2_PaperSize", "SNMPRetrievalFailed", "DrawersInitFlag", "JobSNMPCommunication", "AutoConfig"};

class DeviceFirstSetUp : public QvTesting::UIHostFixture {
protected:
    void SetUp() override {
        UIHostFixture::SetUp();
        // The printer's port "IP_10.0.0.5" is a Standard TCP/IP port whose address is the agent's.
        QvPlatform::Spooler::PortSetup port;
        port.name = L"IP_10.0.0.5";
        port.monitor = L"Standard TCP/IP Port";
        QvPlatform::Spooler::addPort(port);
        Registry(
            HKEY_LOCAL_MACHINE,
            L"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\IP_10.0.0.5")
            .setValue(L"IPAddress", L"127.0.0.1");
        withObjectNames = false;
        std::ifstream in(QvTesting::sourceDir() + "/driversdk/drvservices/kvtc/snmp/cvx_oids.ifo");
        writeBasePackage(
            QvTesting::pluginEntry("device", true, "device.db"),
            {{"device.db", QvTesting::rulesBytes("device", QvTesting::freeTextRules(kPassFeatures))},
             {"cvx_oids.ifo", std::string(std::istreambuf_iterator<char>(in), {})}});
        QvTesting::writeHostFile(L"C:\\drivers\\Qd6u.xml", std::string("<Configuration><Property name=\"") +
                                                               QvTesting::kFixtureModelSwitch +
                                                               "\" value=\"1\"/></Configuration>");
        QvTesting::writeHostFile(L"C:\\drivers\\Qd6udefpr.xml",
                                 QvTesting::defaultsFile({{"JobSNMPCommunication", "SNMPCommunication"}}));
    }
    void TearDown() override {
        UIHost::relinquishAll();
        UIHostFixture::TearDown();
    }
    static PropertyManager stored() {
        PropertyManager settings;
        settings.loadIO(
            SmartPtr<Services::BackingStoreIO>(new Services::PrinterDataIO(Printer(L"Office"), kStored)));
        return settings;
    }
};

TEST_F(DeviceFirstSetUp, TheDevicesOptionsLandInTheStoredCopyAndALaterProcessAsksNothing) {
    QvTesting::SnmpAgent agent;
    QvTesting::serveFixtureDevice(agent);
    agent.start();
    UdpAddress::setDefaultPort(agent.port());
    setUp();
    const PropertyManager copy = stored();
    EXPECT_EQ(settingText(copy["ModelNumber"]), "EX-KELVARN 7010");
    EXPECT_EQ(settingText(copy["ModelSelection"]), "EX-KELVARN");
    EXPECT_EQ(settingText(copy["Drawers"]), "Drawer1_2_LCF");
    EXPECT_EQ(settingText(copy["HolePunchUnit"]), "_2Holes");
    EXPECT_EQ(settingText(copy["Drawer2_PaperSize"]), "Letter");
    EXPECT_EQ(settingText(copy["SNMPRetrievalFailed"]), "False");
    host.reset();
    UIHost::relinquishAll();

    const int asked = agent.requests();
    std::string output;
    EXPECT_EQ(
        QvTesting::runTestOnThisRoot("DeviceFirstSetUp.DISABLED_ALaterProcessTakesTheStoredCopy", output), 0)
        << output;
    EXPECT_EQ(agent.requests(), asked) << "the stored road asks the device nothing";
    UdpAddress::setDefaultPort(UdpAddress::kDefaultPort);
}

// Started by the test above in a process of its own, on its platform root.
TEST_F(DeviceFirstSetUp, DISABLED_ALaterProcessTakesTheStoredCopy) {
    if (!QvTesting::adoptStartingRoot())
        GTEST_SKIP() << "runs only as the second process of a first set-up";
    setUp();
    EXPECT_EQ(settingText(host->getInitialDevSettings()["ModelNumber"]), "EX-KELVARN 7010");
}

} // namespace
