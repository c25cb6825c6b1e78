// A UI host whose printer reaches a fake device: the base package carries the object-name map
// and a "device" plug-in whose rules hold the device settings as free-text features.
#pragma once
#include "core/PrinterRegistry.h"
#include "kvtc/snmp/DevicePorts.h"
#include "testing/FakeDevicePorts.h"
#include "tests/model/UIHostFixture.h"

#include <memory>
#include <string>
#include <utility>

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

// A device status object made for an SNMPv3 user brings these eight settings into the model,
// in this order, once `scriptSNMPv3User` set the user up.
inline const std::pair<const char*, const char*> kSNMPv3UserSettings[] = {
    {"SNMPVersion", "rbV3"},
    {"SNMPCommunityName", "office-rw"},
    {"SNMPUserIDFile", "C:\\Users\\me\\snmp.id"},
    {"SNMPUserName", "operator"},
    {"SNMPAuthPassword", "auth-phrase-1"},
    {"SNMPPrivPassword", "priv-phrase-2"},
    {"AuthProtocol", "SHA"},
    {"PrivacyProtocol", "CFB-AES-128"},
};

// The per-user SNMPv3 settings of the device, the printer's community and the user's name and
// pass phrases in the device settings.
inline void scriptSNMPv3User(FakeDevicePorts& device, Qvist::PropertyManager& devSettings) {
    device.user = FakeDevicePorts::SNMPv3User{"C:\\Users\\me\\snmp.id", "SHA", "CFB-AES-128"};
    Qvist::PrinterRegistry(L"Office", L"SNMPCommunityName").setValue(std::wstring(L"office-rw"));
    devSettings["SNMPUserName"] = "operator";
    devSettings["SNMPAuthPassword"] = "auth-phrase-1";
    devSettings["SNMPPrivPassword"] = "priv-phrase-2";
}

// The output language a defaults file gives under a driver technology: the user's file is
// adjusted to the technology, the driver folder's is taken as it stands.
struct TechnologyCase {
    bool userFile;
    const char* technology;
    const char* written;
    const char* outputPdl;
};
inline const TechnologyCase kTechnologyCases[] = {
    {true, "PSCRIPT", "XPS", "PS"}, {true, "XPS", "PCLXL", "XPS"},    {true, "UNIDRV", "XPS", "PCLXL"},
    {true, "UNIDRV", "PS", "PS"},   {false, "PSCRIPT", "XPS", "XPS"},
};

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
