// A UI host whose printer reaches a fake device: the base package carries the object-name map
// and a "device" plug-in whose rules hold the device settings as free-text features.
#pragma once
#include "core/PrinterRegistry.h"
#include "kvtc/snmp/DevicePorts.h"
#include "testing/FakeDevicePorts.h"
#include "tests/model/UIHostFixture.h"

#include <memory>
#include <string>

namespace QvTesting {

// The settings the device steps read and write, each a free-text feature of the "device" rules.
inline const char* const kDeviceFeatures[] = {"SNMPVersion",
                                              "SNMPCommunityName",
                                              "SNMPUserIDFile",
                                              "SNMPUserName",
                                              "SNMPAuthPassword",
                                              "SNMPPrivPassword",
                                              "AuthProtocol",
                                              "PrivacyProtocol",
                                              "LocalDiscoveryIP",
                                              "JobSNMPCommunication",
                                              "SNMPForAll",
                                              "AutoConfig",
                                              "UpdateAutomatically",
                                              "SNMPRetrievalFailed",
                                              "DrawersInitFlag",
                                              "ModelNumber",
                                              "ModelSelection",
                                              "Product",
                                              "OutputPDL",
                                              "DriverTech",
                                              "A3LDRotate180_rotation",
                                              "ModelSupportCustomDrawers",
                                              "Drawer1_PaperSize",
                                              "Drawer2_PaperSize",
                                              "Drawer3_PaperSize",
                                              "Drawer4_PaperSize",
                                              "CustomDrawer1_PaperSize",
                                              "CustomDrawer2_PaperSize",
                                              "CustomDrawer3_PaperSize",
                                              "CustomDrawer4_PaperSize",
                                              "Drawer2",
                                              "ExternalLCF",
                                              "Localisation",
                                              "PortConnection",
                                              "EncryptionEnabled",
                                              "DuplexUnit"};

class DeviceSettingsFixture : public UIHostFixture {
protected:
    void SetUp() override {
        UIHostFixture::SetUp();
        device = std::make_shared<FakeDevicePorts>();
        Qvist::setDevicePorts(device);
    }
    void TearDown() override {
        Qvist::setDevicePorts(nullptr);
        UIHostFixture::TearDown();
    }

    // The base package with the "device" plug-in.
    void writeDevicePackage(std::vector<std::pair<std::string, std::string>> extraFiles = {}) {
        extraFiles.emplace_back("device.db", rulesBytes("device", freeTextRules(kDeviceFeatures)));
        writeBasePackage(pluginEntry("device", true, "device.db"), extraFiles);
    }

    std::shared_ptr<FakeDevicePorts> device;
};

} // namespace QvTesting
