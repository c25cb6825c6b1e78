// The installer's hand-over key: what a printer's first reconciliation takes from it into the
// printer's data and the device settings, which key it reads, and that it happens once.
#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/TextConv.h"
#include "kvtc/snmp/SNMPSettings.h"
#include "kvtc/snmp/SnmpBuildSettings.h"
#include "properties/SettingText.h"
#include "qvplatform/Registry.h"
#include "qvplatform/Text.h"
#include "testing/CaptureLogger.h"
#include "testing/SpoolerFixture.h"
#include "winerror.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Qvist::PrinterRegistry;
using Qvist::PropertyManager;
using Bytes = std::vector<uint8_t>;

const std::wstring& standardKey() {
    return Qvist::SnmpBuildSettings::handOverKey();
}
const std::wstring& partnerKey() {
    return Qvist::SnmpBuildSettings::partnerHandOverKey();
}

Bytes text(const std::wstring& value) {
    return QvPlatform::toUtf16Bytes(value);
}
Bytes dword(uint32_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

struct HandOverValue {
    const wchar_t* name;
    DWORD type;
    Bytes data;
};

void writeKey(const std::wstring& path, const std::vector<HandOverValue>& values) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    for (const HandOverValue& v : values)
        RegSetValueExW(key, v.name, 0, v.type, v.data.data(), static_cast<DWORD>(v.data.size()));
    RegCloseKey(key);
}

bool keyExists(const std::wstring& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

class HandOver : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        log = QvTesting::CaptureLogger::install("error|warning");
        QvPlatform::Registry::reset();
    }
    void TearDown() override {
        QvPlatform::Registry::reset();
        Qvist::Services::Logger::setInstance(nullptr);
    }

    // Reconciles the printer with `product` in its settings and returns the settings.
    PropertyManager reconcile(const wchar_t* printer = L"Office", const char* product = "") {
        PropertyManager settings;
        if (*product)
            settings["Product"] = product;
        wchar_t reserved[] = L"";
        Qvist::updateSNMPCommunityName(reserved, Qvist::Printer(printer), settings);
        return settings;
    }
    static std::string data(const wchar_t* printer, const wchar_t* name) {
        return PrinterRegistry::exists(printer, name)
                   ? Qvist::narrow(PrinterRegistry(printer, name).getStringValue())
                   : "(absent)";
    }
    static std::string setting(const PropertyManager& settings, const char* name) {
        return settings.exists(name) ? Qvist::settingText(settings[name]) : "(absent)";
    }

    Qvist::SmartPtr<QvTesting::CaptureLogger> log;
};

TEST_F(HandOver, TheKeysValuesReachThePrinterAndTheSettingsAndTheKeyGoes) {
    log->setLogLevel(~0);
    writeKey(standardKey(), {{L"SNMPCommunityName", REG_SZ, text(L"office-rw")},
                             {L"SNMPVersion", REG_DWORD, dword(3)},
                             {L"IDFilePath", REG_SZ, text(L"C:\\ids\\office.id")},
                             {L"SNMPForAll", REG_SZ, text(L"1")},
                             {L"SnmpAutoConfig", REG_SZ, text(L"0")},
                             {L"Profile_Path", REG_SZ, text(L"C:\\profiles")},
                             {L"FennickUri", REG_SZ, text(L"https://service.example/")},
                             {L"PASTREL_ID", REG_SZ, text(L"p-7")},
                             {L"ALIAS", REG_SZ, text(L"front desk")},
                             {L"DEPTCODE", REG_SZ, text(L"4711")},
                             {L"ALTERNATIVE", REG_SZ, text(L"\\\\srv\\Backup")},
                             {L"Unrelated", REG_SZ, text(L"x")}});
    const PropertyManager settings = reconcile();

    const std::pair<const wchar_t*, const char*> printerData[] = {
        {L"SNMPCommunityName", "office-rw"},
        {L"SNMPVersion", "3"},
        {L"IDFilePath", "C:\\ids\\office.id"},
        {L"Profile_Path", "C:\\profiles"},
        {L"FennickUri", "https://service.example/"},
        {L"PASTREL_ID", "p-7"},
        {L"ALIAS", "front desk"},
        {L"DEPTCODE", "4711"},
        {L"ALTERNATIVE", "\\\\srv\\Backup"},
        {L"Unrelated", "(absent)"},
    };
    for (const auto& [name, value] : printerData)
        EXPECT_EQ(data(L"Office", name), value) << Qvist::narrow(name);
    const std::pair<const char*, const char*> expected[] = {
        {"SNMPCommunityName", "office-rw"},
        {"SNMPVersion", "rbV3"},
        {"SNMPUserIDFile", "C:\\ids\\office.id"},
        {"SNMPForAll", "True"},
        {"AutoConfig", "false"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(setting(settings, name), value) << name;
    EXPECT_EQ(settings.size(), 5u);
    EXPECT_FALSE(keyExists(standardKey()));
    for (const char* secret : {"office-rw", "4711"})
        EXPECT_EQ(log->text().find(secret), std::string::npos) << secret;
}

TEST_F(HandOver, WithoutAKeyAndForTheSecondPrinterTheDefaultsApply) {
    const auto expectDefaults = [&](const wchar_t* printer) {
        const PropertyManager settings = reconcile(printer);
        EXPECT_EQ(data(printer, L"SNMPCommunityName"), Qvist::narrow(Qvist::defaultWriteCommunity()));
        EXPECT_EQ(data(printer, L"SNMPVersion"), "1");
        EXPECT_EQ(data(printer, L"IDFilePath"), "(absent)");
        EXPECT_EQ(setting(settings, "SNMPVersion"), "rbV1V2");
        EXPECT_EQ(setting(settings, "SNMPForAll"), "True");
        EXPECT_EQ(setting(settings, "AutoConfig"), "true");
        EXPECT_EQ(setting(settings, "SNMPUserIDFile"), "(absent)");
    };
    expectDefaults(L"Office");

    writeKey(standardKey(), {{L"SNMPCommunityName", REG_SZ, text(L"office-rw")}});
    addPrinter(L"First", L"IP_10.0.0.6");
    addPrinter(L"Second", L"IP_10.0.0.7");
    reconcile(L"First");
    EXPECT_EQ(data(L"First", L"SNMPCommunityName"), "office-rw");
    expectDefaults(L"Second");
}

TEST_F(HandOver, AReconciledPrinterIsLeftAloneAndTheKeyStays) {
    PrinterRegistry(L"Office", L"SNMPCommunityName").setValue(std::wstring());
    writeKey(standardKey(), {{L"SNMPCommunityName", REG_SZ, text(L"office-rw")}});
    const PropertyManager settings = reconcile();
    EXPECT_EQ(settings.size(), 0u);
    EXPECT_EQ(data(L"Office", L"SNMPCommunityName"), "");
    EXPECT_EQ(data(L"Office", L"SNMPVersion"), "(absent)");
    EXPECT_TRUE(keyExists(standardKey()));
}

TEST_F(HandOver, TheVersionIsANumberOrTheText3AndTheSwitchesAreExactlyOne) {
    struct Case {
        const char* name;
        HandOverValue version;
        HandOverValue forAll;
        const char* printerVersion;
        const char* snmpForAll;
    };
    const Case cases[] = {
        {"number 3",
         {L"SNMPVersion", REG_DWORD, dword(3)},
         {L"SNMPForAll", REG_SZ, text(L"0")},
         "3",
         "False"},
        {"number 1",
         {L"SNMPVersion", REG_DWORD, dword(1)},
         {L"SNMPForAll", REG_SZ, text(L"1x")},
         "1",
         "False"},
        {"the text 3",
         {L"SNMPVersion", REG_SZ, text(L"3")},
         {L"SNMPForAll", REG_SZ, text(L"1")},
         "3",
         "True"},
        {"a longer text",
         {L"SNMPVersion", REG_SZ, text(L"33")},
         {L"SNMPForAll", REG_SZ, text(L"1")},
         "1",
         "True"},
        {"eight bytes",
         {L"SNMPVersion", REG_BINARY, Bytes{3, 0, 0, 0, 0, 0, 0, 0}},
         {L"snmpforall", REG_SZ, text(L"0")},
         "1",
         "True"}, // a name in other letter case is ignored
    };
    for (const Case& c : cases) {
        Qvist::PrinterRegistry::remove(Qvist::Printer(L"Office"), L"SNMPCommunityName");
        writeKey(standardKey(), {c.version, c.forAll});
        const PropertyManager settings = reconcile();
        EXPECT_EQ(data(L"Office", L"SNMPVersion"), c.printerVersion) << c.name;
        EXPECT_EQ(setting(settings, "SNMPVersion"), std::string(c.printerVersion) == "3" ? "rbV3" : "rbV1V2")
            << c.name;
        EXPECT_EQ(setting(settings, "SNMPForAll"), c.snmpForAll) << c.name;
    }
}

TEST_F(HandOver, ThePartnerEditionReadsOnlyItsOwnKey) {
    writeKey(standardKey(), {{L"SNMPCommunityName", REG_SZ, text(L"standard-rw")}});
    writeKey(partnerKey(), {{L"SNMPCommunityName", REG_SZ, text(L"partner-rw")}});
    reconcile(L"Office", "PEL");
    EXPECT_EQ(data(L"Office", L"SNMPCommunityName"), "partner-rw");
    EXPECT_FALSE(keyExists(partnerKey()));
    EXPECT_TRUE(keyExists(standardKey()));

    addPrinter(L"Other", L"IP_10.0.0.8");
    reconcile(L"Other", "KVX");
    EXPECT_EQ(data(L"Other", L"SNMPCommunityName"), "standard-rw");
    EXPECT_FALSE(keyExists(standardKey()));
}

TEST_F(HandOver, AKeyThatCannotBeOpenedGivesTheDefaultsAndStays) {
    writeKey(standardKey(), {{L"SNMPCommunityName", REG_SZ, text(L"office-rw")}});
    QvPlatform::Registry::setAccess(HKEY_LOCAL_MACHINE, standardKey(), QvPlatform::Registry::Access::None);
    const PropertyManager settings = reconcile();
    EXPECT_EQ(data(L"Office", L"SNMPCommunityName"), Qvist::narrow(Qvist::defaultWriteCommunity()));
    EXPECT_EQ(setting(settings, "SNMPVersion"), "rbV1V2");
    QvPlatform::Registry::reset();
    EXPECT_TRUE(keyExists(standardKey()));
}

TEST_F(HandOver, ARefusedWriteEndsTheRunBeforeTheMarkerSoTheNextOneRunsAgain) {
    writeKey(standardKey(), {{L"SNMPCommunityName", REG_SZ, text(L"office-rw")},
                             {L"SNMPVersion", REG_DWORD, dword(3)},
                             {L"ALIAS", REG_SZ, text(L"front desk")}});
    QvPlatform::Spooler::failCall("SetPrinterDataW", ERROR_ACCESS_DENIED, 1, L"Office", L"ALIAS");
    EXPECT_THROW(reconcile(), Qvist::RegistryError);
    EXPECT_EQ(data(L"Office", L"SNMPVersion"), "3");
    EXPECT_EQ(data(L"Office", L"SNMPCommunityName"), "(absent)") << "no marker";
    EXPECT_TRUE(keyExists(standardKey()));

    reconcile();
    EXPECT_EQ(data(L"Office", L"ALIAS"), "front desk");
    EXPECT_EQ(data(L"Office", L"SNMPCommunityName"), "office-rw");
    EXPECT_FALSE(keyExists(standardKey()));
}

TEST_F(HandOver, APrinterWithoutAHandleOrNameIsNotReconciled) {
    writeKey(standardKey(), {{L"SNMPCommunityName", REG_SZ, text(L"office-rw")}});
    const PropertyManager settings = reconcile(L"Missing");
    EXPECT_EQ(settings.size(), 0u);
    EXPECT_TRUE(keyExists(standardKey()));
}

} // namespace
