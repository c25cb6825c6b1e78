// The host's device status object: the SNMP switch, the address-change test, the SNMP settings
// it brings into the model and what it never writes to the log.
#include "tests/model/DeviceSettingsFixture.h"

#include <gtest/gtest.h>

using namespace Qvist;

namespace {

// The tests call initMFPStatus() themselves, so the fixture has to leave the host without a status
// object but on a network port. It runs the set-up on a local port and moves the printer
// afterwards.
class DeviceStatus : public QvTesting::DeviceSettingsFixture {
protected:
    void SetUp() override {
        DeviceSettingsFixture::SetUp();
        // Must be set before writeDevicePackage(), so that a derived fixture can have the package
        // written without the map.
        withObjectNames = objectNames();
        writeDevicePackage();
        // On a local port the set-up itself makes no status object; then the port moves to the
        // network.
        device->printers[L"Office"] = {L"LPT1:", L""};
        setUp();
        device->printers[L"Office"] = {L"IP_10.0.0.5", L"10.0.0.5"};
    }
    virtual bool objectNames() const { return true; }
    // Both helpers return the host's own managers by reference, so an assignment in a test changes
    // what the next initMFPStatus() reads.
    PropertyManager& devSettings() { return host->getInitialDevSettings(); }
    PropertyManager& modelValues() { return host->model()->toPropManager(); }
};

// The sources are asked in order and the first that decides wins. With SNMPForAll empty and the
// modified flag false neither decides, so "SNMPCommunication" in the model switches SNMP on. A
// false flag therefore does not mean off.
TEST_F(DeviceStatus, SNMPIsSwitchedByDeviceSettingsConfigurationAndModel) {
    struct Case {
        const char* name;
        const char* snmpForAll;
        // Three states in one number: -1 leaves the property out, 0 writes false and 1 writes
        // true.
        int pdcModified; // -1: absent
        const char* jobCommunication;
        bool snmp;
    };
    const Case cases[] = {
        {"device settings switch it off first", "False", 1, "SNMPCommunication", false},
        {"a customised driver switches it on", "True", 1, "Other", true},
        {"a customised driver set false leaves it to the model", "", 0, "SNMPCommunication", true},
        {"else the model's job communication", "", -1, "SNMPCommunication", true},
        {"which must name SNMP", "", -1, "Other", false},
    };
    for (const Case& c : cases) {
        // Without this the address would be unchanged from the second case on, and the object of
        // the first case would stay with its old switch.
        host->setMFPStatus(nullptr);
        devSettings()["SNMPForAll"] = c.snmpForAll;
        host->getConfig().remove("orvelle.pdc.modified");
        if (c.pdcModified >= 0)
            host->getConfig()["orvelle.pdc.modified"] = c.pdcModified == 1;
        modelValues()["JobSNMPCommunication"] = c.jobCommunication;
        host->initMFPStatus(true);
        ASSERT_TRUE(host->getMFPStatus()) << c.name;
        EXPECT_EQ(host->getMFPStatus()->isSNMP(), c.snmp) << c.name;
        EXPECT_EQ(host->getMFPStatus()->getAddress(), "10.0.0.5") << c.name;
    }
}

TEST_F(DeviceStatus, AnUnchangedAddressKeepsTheObjectAndRunsNothing) {
    host->initMFPStatus(true);
    // Holding a reference keeps the object alive, so an equal pointer later on really means the
    // same object.
    SmartPtr<MFPStatus> first = host->getMFPStatus();
    ASSERT_TRUE(first);
    const int calls = device->snmpCalls();
    // The two managers are made to differ on purpose: a transition from the device settings would
    // turn the model's value into "rbV3".
    devSettings()["SNMPVersion"] = "rbV3";
    modelValues()["SNMPVersion"] = "rbV1V2";

    host->initMFPStatus(true);
    EXPECT_EQ(host->getMFPStatus().get(), first.get());
    EXPECT_EQ(modelValue("SNMPVersion"), "rbV1V2") << "no transition ran";
    EXPECT_EQ(device->snmpCalls(), calls);
}

TEST_F(DeviceStatus, AChangedAddressBringsANewObjectAndTheSNMPSettings) {
    host->initMFPStatus(true);
    SmartPtr<MFPStatus> old = host->getMFPStatus();
    ASSERT_TRUE(old);
    // Only the address changes and the port stays, so the address alone has to trigger the new
    // object.
    device->printers[L"Office"].address = L"10.0.0.7";
    QvTesting::scriptSNMPv3User(*device, devSettings());

    host->initMFPStatus(true);
    SmartPtr<MFPStatus> replaced = host->getMFPStatus();
    ASSERT_TRUE(replaced);
    EXPECT_NE(replaced.get(), old.get());
    EXPECT_EQ(replaced->getAddress(), "10.0.0.7");
    // The one reference left is the test's own variable.
    EXPECT_EQ(old->getRefCount(), 1u) << "the host let the old object go";
    for (const auto& [name, value] : QvTesting::kSNMPv3UserSettings)
        EXPECT_EQ(modelValue(name), value) << name;
}

TEST_F(DeviceStatus, PassPhrasesReachNoLogLine) {
    // Every level is captured, so a phrase written only in a detailed trace would be found too.
    log->setLogLevel(~0);
    devSettings()["SNMPAuthPassword"] = "auth-phrase-1";
    devSettings()["SNMPPrivPassword"] = "priv-phrase-2";
    host->initMFPStatus(true);
    // Shows that the phrases really passed through the operation; otherwise their absence from the
    // log would mean nothing.
    ASSERT_EQ(modelValue("SNMPAuthPassword"), "auth-phrase-1");
    const std::string text = log->text();
    EXPECT_NE(text.find("initMFPStatus"), std::string::npos) << "the operation is traced";
    EXPECT_EQ(text.find("auth-phrase-1"), std::string::npos);
    EXPECT_EQ(text.find("priv-phrase-2"), std::string::npos);
}

TEST_F(DeviceStatus, LocalDiscoveryAddressIsTakenOnlyWhenTheModelHasNone) {
    devSettings()["LocalDiscoveryIP"] = "192.168.1.20";
    modelValues()["LocalDiscoveryIP"] = "192.168.1.30";
    host->initMFPStatus(true);
    EXPECT_EQ(config("LocalDiscoveryIP"), "(absent)");

    // The address has not changed, so the object must be dropped for the second call to do any
    // work.
    host->setMFPStatus(nullptr);
    modelValues()["LocalDiscoveryIP"] = "";
    host->initMFPStatus(true);
    EXPECT_EQ(config("LocalDiscoveryIP"), "192.168.1.20");
}

// The map comes from the base package: a host without it cannot make a status object.
class DeviceStatusWithoutObjectNames : public DeviceStatus {
protected:
    // Called from the base SetUp through the virtual function, before the package is written.
    bool objectNames() const override { return false; }
};

TEST_F(DeviceStatusWithoutObjectNames, TheOldObjectStaysAndTheFailureIsLogged) {
    SmartPtr<MFPStatus> old(new MFPStatus(host->getConfig(), nullptr));
    // Differs from the printer's address, so the host has to try for a new object and cannot stop
    // at the unchanged-address test.
    old->setAddress("10.0.0.4");
    host->setMFPStatus(old);
    // Leaves only the failure of the next call to be counted.
    log->clear();
    host->initMFPStatus(true);
    EXPECT_EQ(host->getMFPStatus().get(), old.get());
    EXPECT_EQ(log->count(" initMFPStatus: "), 1u) << log->text();
}

} // namespace
