// Drawer media against the real agent: the size, type and attribute names by family, the pass
// over every source in its order, and the tab rule.
#include "SnmpSessionFixture.h"
#include "kvtc/snmp/DrawerMedia.h"
#include "properties/SettingText.h"
#include "testing/UdpResponder.h"

#include <string>
#include <vector>

using Qvist::MFPStatus;
using Qvist::PropertyManager;
using Qvist::SmartPtr;

namespace QvTesting {
namespace {

const char kSize[] = "OID_VornInputMediaPaperSize_Drawer1";
const char kType[] = "OID_VornInputMediaType_Drawer1";
const char kAttribute[] = "OID_kvtcInputMediaKind_Drawer1";

const char kMervale[] = "KESTROVA Mervale 8060";
const char kExVQ[] = "KESTROVA EX-VQ 2030";

using Translator = std::string (*)(SmartPtr<MFPStatus>, const std::string&);

class DrawerMedia : public SnmpSessionTest {
protected:
    struct MediumCase {
        int code;
        const char* name;
        const char* familyName; // on the second product
    };
    // Each code read on a device of `product` and one of `family`.
    void expectNames(Translator translate, const char* object, const char* product, const char* family,
                     std::initializer_list<MediumCase> cases) {
        SmartPtr<MFPStatus> most = on(product);
        SmartPtr<MFPStatus> other = on(family);
        for (const MediumCase& c : cases) {
            agent->setInteger(object, c.code);
            EXPECT_EQ(translate(most, object), c.name) << object << " " << c.code;
            EXPECT_EQ(translate(other, object), c.familyName) << object << " " << c.code << " on " << family;
        }
        agent->remove(object);
        EXPECT_EQ(translate(most, object), cases.begin()->name) << "a source the device lacks";
    }
};

TEST_F(DrawerMedia, SizesWithoutTheTurnedNamesOnThreeFamilies) {
    for (const char* family : {"PELMORA Dunmere 1145", "PELMORA Ferrow 1155", "KESTROVA Lomaris B40"})
        expectNames(Qvist::updateDrawerPaperSize, kSize, kMervale, family,
                    {{0, "A4", "A4"},
                     {5, "LetterR", "Letter"},
                     {10, "A4R", "A4"},
                     {14, "B5R", "B5"},
                     {21, "ROC16KR", "ROC16K"},
                     {6, "Letter", "Letter"},
                     {19, "A4", "A4"},
                     {1, "Custom", "Custom"},
                     {24, "undef", "undef"},
                     {29, "_320x460mm", "_320x460mm"},
                     {45, "EnvelopeKaku2", "EnvelopeKaku2"},
                     {46, "A4", "A4"}});
}

TEST_F(DrawerMedia, TypesWithTheAutomaticPlainOnExVQ) {
    expectNames(Qvist::updateDrawerPaperType, kType, kMervale, kExVQ,
                {{9, "Plain", "Plain_Auto"},
                 {12, "Tab", "Tab"},
                 {22, "Plain1", "Plain1"},
                 {38, "UserType1", "UserType1"},
                 {42, "UserType5", "UserType5"},
                 {44, "ThickBack", "ThickBack"},
                 {45, "UserType6", "UserType6"},
                 {49, "UserType10", "UserType10"},
                 {50, "Plain", "Plain_Auto"}});
}

TEST_F(DrawerMedia, Attributes) {
    expectNames(Qvist::updateDrawerAttribute, kAttribute, kMervale, kExVQ,
                {{0, "None", "None"},
                 {4, "Tab", "Tab"},
                 {5, "Cover", "Cover"},
                 {8, "Fax", "Fax"},
                 {12, "OneSide_Black", "OneSide_Black"},
                 {13, "Reuse", "Reuse"},
                 {14, "None", "None"}});
}

// The twenty reads of a pass, in order.
std::vector<std::string> passReads() {
    const std::vector<std::string> sized{"Drawer1", "Drawer2", "Drawer3", "Drawer4", "LCF", "ExternalLCF"};
    std::vector<std::string> reads;
    for (const std::string& source : sized)
        reads.push_back("get OID_VornInputMediaPaperSize_" + source);
    for (const char* prefix : {"get OID_VornInputMediaType_", "get OID_kvtcInputMediaKind_"}) {
        for (const std::string& source : sized)
            reads.push_back(prefix + source);
        reads.push_back(std::string(prefix) + "BypassTray");
    }
    return reads;
}

TEST_F(DrawerMedia, ThePassReadsEverySourceInOrderAndAppliesTheTabRule) {
    // Drawer 1 holds A4 tab paper, drawer 2 turned A4 tab paper, the feeder tab paper too.
    agent->setInteger("OID_VornInputMediaPaperSize_Drawer1", 11);
    agent->setInteger("OID_kvtcInputMediaKind_Drawer1", 4);
    agent->setInteger("OID_VornInputMediaPaperSize_Drawer2", 10);
    agent->setInteger("OID_kvtcInputMediaKind_Drawer2", 4);
    agent->setInteger("OID_VornInputMediaType_Drawer2", 3);
    agent->setInteger("OID_VornInputMediaPaperSize_Drawer3", 3);
    agent->setInteger("OID_VornInputMediaType_Drawer3", 15);
    agent->setInteger("OID_kvtcInputMediaKind_Drawer3", 5);
    agent->setInteger("OID_VornInputMediaPaperSize_LCF", 6);
    agent->setInteger("OID_VornInputMediaType_LCF", 13);
    agent->setInteger("OID_kvtcInputMediaKind_LCF", 4);
    agent->setInteger("OID_VornInputMediaType_BypassTray", 7);
    agent->setInteger("OID_kvtcInputMediaKind_BypassTray", 8);
    SmartPtr<MFPStatus> s = on(kMervale);
    PropertyManager settings;
    settings["Bypass_PaperSize"] = "Letter";
    settings["Drawer4_PaperSize"] = "B4";
    const size_t before = agent->requestLog().size();
    Qvist::retrieveDrawerMedia(s, settings);

    EXPECT_EQ(agent->requestLog(before), passReads());
    const std::pair<const char*, const char*> expected[] = {
        {"Drawer1_PaperSize", "A4Tab"},
        {"Drawer1_PaperType", "Tab"},
        {"Drawer1_Attribute", "None"},
        {"Drawer2_PaperSize", "LetterTab"},
        {"Drawer2_PaperType", "Tab"},
        {"Drawer2_Attribute", "None"},
        {"Drawer3_PaperSize", "Ledger"},
        {"Drawer3_PaperType", "RecycledPaper"},
        {"Drawer3_Attribute", "Cover"},
        {"Drawer4_PaperSize", "A4"},
        {"Drawer4_PaperType", "Plain"},
        {"Drawer4_Attribute", "None"},
        {"LCF_PaperSize", "Letter"},
        {"LCF_PaperType", "WaterProof1"},
        {"LCF_Attribute", "Tab"},
        {"ExternalLCF_PaperSize", "A4"},
        {"ExternalLCF_PaperType", "Plain"},
        {"ExternalLCF_Attribute", "None"},
        {"Bypass_PaperType", "Transparency"},
        {"Bypass_Attribute", "Fax"},
        {"Bypass_PaperSize", "Letter"},
    };
    const PropertyManager& read = settings;
    for (const auto& [name, value] : expected)
        EXPECT_EQ(Qvist::settingText(read[name]), value) << name;
}

TEST_F(DrawerMedia, TheTabRuleOnADeviceWithoutTurnedNames) {
    agent->setInteger("OID_VornInputMediaPaperSize_Drawer3", 10);
    agent->setInteger("OID_kvtcInputMediaKind_Drawer3", 4);
    PropertyManager settings;
    Qvist::retrieveDrawerMedia(on("KESTROVA Lomaris B40"), settings);
    const PropertyManager& read = settings;
    EXPECT_EQ(Qvist::settingText(read["Drawer3_PaperSize"]), "A4Tab");
    EXPECT_EQ(Qvist::settingText(read["Drawer3_PaperType"]), "Tab");

    // The rule alone: only the exact text "Tab" makes tab paper.
    settings["Drawer4_Attribute"] = "tab";
    settings["Drawer4_PaperSize"] = "A4";
    Qvist::applyTabMedia(settings, "Drawer4");
    EXPECT_EQ(Qvist::settingText(read["Drawer4_PaperSize"]), "A4");
    EXPECT_EQ(Qvist::settingText(read["Drawer4_Attribute"]), "tab");
}

TEST_F(DrawerMedia, ASilentDeviceGivesTheDefaultNames) {
    quickTimeouts();
    UdpResponder device;
    SmartPtr<MFPStatus> s(new MFPStatus(device.address(), "", config, driverObjectNames()));
    s->setRetry(0);
    PropertyManager settings;
    settings["Drawer1_PaperSize"] = "Letter";
    Qvist::retrieveDrawerMedia(s, settings);
    const PropertyManager& read = settings;
    EXPECT_EQ(Qvist::settingText(read["Drawer1_PaperSize"]), "A4");
    EXPECT_EQ(Qvist::settingText(read["LCF_PaperType"]), "Plain");
    EXPECT_EQ(Qvist::settingText(read["Bypass_Attribute"]), "None");
    EXPECT_FALSE(read.exists("Bypass_PaperSize"));
    EXPECT_EQ(device.datagrams(), 1) << "one time-out, then every read fails at once";
}

} // namespace
} // namespace QvTesting
