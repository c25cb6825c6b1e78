// The lists and modes the device reports, against the real agent: colour profiles, LDAP
// servers, the red-seal selectors, the document-filing boxes, the print-restriction and user
// paper-type passes, and the text conversions the driver layer shares.
#include "SnmpSessionFixture.h"
#include "kvtc/snmp/DeviceLists.h"
#include "kvtc/snmp/StowageBoxes.h"
#include "kvtc/snmp/TextConversions.h"
#include "properties/SettingText.h"

#include <climits>
#include <string>
#include <vector>

using Qvist::MFPStatus;
using Qvist::PropertyManager;
using Qvist::SmartPtr;

namespace QvTesting {
namespace {

// A device of a family with authentication by function.
const char kFunctionAuthProduct[] = "KESTROVA Lomaris B40";

class DeviceLists : public SnmpSessionTest {
protected:
    // Rows 1 to `rows` of a walked column gone.
    void removeColumn(const std::string& name, int rows) {
        // Rows count from 1. Callers pass the longest length the column can have had, so some of
        // the rows may not be there.
        for (int row = 1; row <= rows; ++row)
            agent->remove(agent->oidOf(name) + "." + std::to_string(row));
    }
    // A column of UTF-16 texts, as the device sends box names.
    void setWideColumn(const std::string& name, const std::vector<std::wstring>& texts) {
        // Each unit goes out low byte first, so U+00E9 becomes e9 00. Only as many rows as there
        // are texts are written; older rows behind a shorter list stay.
        for (size_t row = 0; row < texts.size(); ++row) {
            std::vector<uint8_t> bytes;
            for (wchar_t c : texts[row]) {
                bytes.push_back(static_cast<uint8_t>(c & 0xff));
                bytes.push_back(static_cast<uint8_t>((c >> 8) & 0xff));
            }
            agent->setOctets(agent->oidOf(name) + "." + std::to_string(row + 1), bytes);
        }
    }
};

std::string text(const PropertyManager& settings, const std::string& name) {
    return Qvist::settingText(settings[name]);
}

TEST_F(DeviceLists, ProfileListsByNumberAndNothingAskedOutsideThem) {
    const char* objects[] = {
        "OID_kvtcICCProfileAdvancedRGBSourceProfileList", "OID_kvtcICCProfileAdvancedCMYKSourceProfileList",
        "OID_kvtcICCProfileAdvancedOutputProfileList", "OID_kvtcCustomizedRGBProfileListItems"};
    for (int list = 0; list < 4; ++list)
        agent->setColumn(objects[list], {"profile" + std::to_string(list), "second"});
    SmartPtr<MFPStatus> s = session(kV2c);
    for (int list = 0; list < 4; ++list)
        EXPECT_EQ(Qvist::getAdvancedProfiles(s, list),
                  (std::vector<std::wstring>{L"profile" + std::to_wstring(list), L"second"}))
            << list;
    // An empty result could also mean that the device gave no answer; the request count shows that
    // the numbers 4 and -1 are turned away before anything is sent.
    const int before = agent->requests();
    EXPECT_TRUE(Qvist::getAdvancedProfiles(s, 4).empty());
    EXPECT_TRUE(Qvist::getAdvancedProfiles(s, -1).empty());
    EXPECT_EQ(agent->requests(), before) << "nothing sent";

    agent->setIntegerColumn("OID_kvtcICCProfileAdvancedDefaultSettings", {2, 0, 5});
    EXPECT_EQ(Qvist::getICCDefaultSettings(s), (std::vector<int>{2, 0, 5}));
    removeColumn("OID_kvtcICCProfileAdvancedDefaultSettings", 3);
    EXPECT_TRUE(Qvist::getICCDefaultSettings(s).empty());
}

TEST_F(DeviceLists, RedSealSelectors) {
    agent->setInteger("OID_kvtcGeneralDpRedSealModePrt", 3);
    agent->setInteger("OID_kvtcGeneralDpSeverLessLocationFreeSetting", 4);
    agent->setInteger("OID_kvtcGeneralDpEcoPrintingFinishingLimitation", 4);
    SmartPtr<MFPStatus> s = session(kV2c);
    struct Case {
        const char* selector;
        const char* answer;
        bool answered;
    };
    // The value goes in as the selector and comes back as the answer, so each case needs its own
    // copy. Case matters: "Anywhere" gives "True" and "anywhere" gives "False", though both calls
    // succeed. "custrgb" answers "0", also with success, before its object is set below.
    for (const Case& c :
         {Case{"", "True", true}, Case{"Anywhere", "True", true}, Case{"anywhere", "False", true},
          Case{"lumeta", "True", true}, Case{"custrgb", "0", true}}) {
        std::string value = c.selector;
        EXPECT_EQ(Qvist::getMFPRedSealMode(s, value), c.answered) << "'" << c.selector << "'";
        EXPECT_EQ(value, c.answer) << "'" << c.selector << "'";
    }
    // The session stays the same, so the change from "0" to "2" shows that this later call reads
    // the setting again.
    agent->setInteger("OID_kvtcCustomizedRGBDefaultProfileSetting", 2);
    std::string value = "custrgb";
    EXPECT_TRUE(Qvist::getMFPRedSealMode(s, value));
    EXPECT_EQ(value, "2");
}

TEST_F(DeviceLists, RestrictionsWithOneOrTwoLdapServers) {
    agent->setInteger("OID_kvtcGeneralDpPrivatePrintOnlyMode", 4);
    agent->setInteger("OID_kvtcUserAuthenticationEnabled", 3);
    agent->setInteger("OID_kvtcUserAuthenticationProcess", 5);
    struct Case {
        std::vector<std::string> servers;
        const char* names;
        const char* enforce;
    };
    // Each name is followed by a '#', the last one too. EnforceLDAPServer becomes "True" for
    // exactly one server; with two it is not touched, and with none neither setting is.
    for (const Case& c : {Case{{"ldap1"}, "ldap1#", "True"}, Case{{"a", "b"}, "a#b#", "unchanged"},
                          Case{{}, "unchanged", "unchanged"}}) {
        if (c.servers.empty())
            removeColumn("OID_kvtcNetworkAuthLDAPServerName", 2);
        else
            agent->setColumn("OID_kvtcNetworkAuthLDAPServerName", c.servers);
        SmartPtr<MFPStatus> s = on(kFunctionAuthProduct);
        PropertyManager settings;
        // The marker tells a setting the pass leaves alone from one it writes, even if it wrote an
        // empty text.
        settings["LDAPServerNames"] = "unchanged";
        settings["EnforceLDAPServer"] = "unchanged";
        Qvist::updateRestrictionSettings(s, settings);
        EXPECT_EQ(text(settings, "PrivatePrintRestriction"), "True");
        EXPECT_EQ(text(settings, "HoldPrintRestriction"), "False");
        EXPECT_EQ(text(settings, "UserAuthenticationType"), "LDAP");
        EXPECT_EQ(text(settings, "LDAPServerNames"), c.names) << c.servers.size();
        EXPECT_EQ(text(settings, "EnforceLDAPServer"), c.enforce) << c.servers.size();
    }
}

TEST_F(DeviceLists, LdapServerNamesTheListCannotHoldAreDropped) {
    agent->setInteger("OID_kvtcUserAuthenticationEnabled", 3);
    agent->setInteger("OID_kvtcUserAuthenticationProcess", 5);
    struct Case {
        std::vector<std::string> servers;
        std::string names;
        const char* enforce;
    };
    const std::string longest(255, 'h');
    // A name of 255 characters is kept and one of 256 dropped. A control character or the
    // separator '#' also drops a name, while a space is allowed. Servers are counted after
    // dropping: "a#b" and "ldap1" leave one, hence "True", and "only#hash" leaves none, so both
    // settings stay as they were.
    const Case cases[] = {
        {{"a#b", "ldap1"}, "ldap1#", "True"},
        {{"bad\x01name", std::string(256, 'h'), "ldap1", "tab\tname"}, "ldap1#", "True"},
        {{longest, "x y"}, longest + "#x y#", "unchanged"},
        {{"only#hash"}, "unchanged", "unchanged"},
    };
    for (const Case& c : cases) {
        // Four rows is the longest list above, so no name of the case before can remain behind a
        // shorter one, such as the two names that follow the four.
        removeColumn("OID_kvtcNetworkAuthLDAPServerName", 4);
        agent->setColumn("OID_kvtcNetworkAuthLDAPServerName", c.servers);
        PropertyManager settings;
        settings["LDAPServerNames"] = "unchanged";
        settings["EnforceLDAPServer"] = "unchanged";
        Qvist::updateRestrictionSettings(on(kFunctionAuthProduct), settings);
        EXPECT_EQ(text(settings, "LDAPServerNames"), c.names) << c.servers.front();
        EXPECT_EQ(text(settings, "EnforceLDAPServer"), c.enforce) << c.servers.front();
    }
}

TEST_F(DeviceLists, UserPaperTypes) {
    for (int i = 1; i <= 10; ++i)
        agent->setString("OID_kvtcUserPaperTypeNameUserType" + std::to_string(i),
                         "Type " + std::to_string(i));
    // A device that sends this very text as the name is treated as having none: the setting
    // becomes empty, as for the removed object of type 6, but the base type is still filled in.
    agent->setString("OID_kvtcUserPaperTypeNameUserType4", "no such name");
    agent->remove("OID_kvtcUserPaperTypeNameUserType6");
    agent->setInteger("OID_kvtcUserPaperTypeBaseTypeUserType2", 3);
    SmartPtr<MFPStatus> s = on(kFunctionAuthProduct);
    ASSERT_TRUE(s->isFunctionAuthModel());
    PropertyManager settings;
    Qvist::updateUserPaperTypes(s, settings);
    EXPECT_EQ(text(settings, "UserType1"), "Type 1");
    EXPECT_EQ(text(settings, "UserType1_BasePaperType"), "Plain");
    EXPECT_EQ(text(settings, "UserType2_BasePaperType"), "Thick1");
    EXPECT_EQ(text(settings, "UserType4"), "");
    EXPECT_EQ(text(settings, "UserType4_BasePaperType"), "Plain");
    // The missing name still leaves an entry, with an empty text, and the pass goes on to type 10.
    // A first name that cannot be read is different: it leaves no entries at all, as checked
    // below.
    EXPECT_TRUE(settings.exists("UserType6"));
    EXPECT_EQ(text(settings, "UserType6"), "");
    EXPECT_EQ(text(settings, "UserType10"), "Type 10");

    // Under SNMPv1 a missing object is an error answer: the first name cannot be read.
    agent->remove("OID_kvtcUserPaperTypeNameUserType1");
    SmartPtr<MFPStatus> v1 = session(kV1);
    v1->getProduct();
    // Makes sure that the empty result below comes from the unreadable name and not from the
    // device's family.
    ASSERT_TRUE(v1->isFunctionAuthModel());
    PropertyManager none;
    Qvist::updateUserPaperTypes(v1, none);
    EXPECT_EQ(none.size(), 0u) << "nothing when the first name cannot be read";
}

TEST_F(DeviceLists, BoxColumnsPairedUnequalOrMissing) {
    // Names and numbers are paired by row: the second of each makes box 1, whose label is the
    // number's text, a space and the name.
    setWideColumn("OID_KVTCBoxName", {L"x", L"Sales\u00e9"});
    agent->setColumn("OID_KVTCBoxNumber", {"000", "001"});
    SmartPtr<MFPStatus> s = session(kV2c);
    std::vector<Qvist::StowageBox> boxes = Qvist::readDeviceStowageBoxes(*s);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].number, 1);
    EXPECT_EQ(boxes[1].numberText, L"001");
    EXPECT_EQ(boxes[1].label, L"001 Sales\u00e9");

    // Replaces both names and adds a third while the numbers stay at two. Unequal columns give no
    // boxes at all, not the two that would pair, and the same holds once the names are gone.
    setWideColumn("OID_KVTCBoxName", {L"x", L"Sales", L"Design"});
    EXPECT_TRUE(Qvist::readDeviceStowageBoxes(*s).empty()) << "three names, two numbers";
    removeColumn("OID_KVTCBoxName", 3);
    EXPECT_TRUE(Qvist::readDeviceStowageBoxes(*s).empty());
}

TEST(StowageBoxes, TheDefaultList) {
    const std::vector<Qvist::StowageBox> boxes = Qvist::StowageGetDefaultBoxes();
    // Boxes 0 to 200 make 201. The assertion ends the test here if the list is shorter, before
    // boxes[200] would be read past its end.
    ASSERT_EQ(boxes.size(), 201u);
    EXPECT_EQ(boxes[0].number, 0);
    EXPECT_EQ(boxes[0].name, Qvist::kPublicBoxText);
    // The public box is labelled with its name alone, with no "000" in front.
    EXPECT_EQ(boxes[0].label, Qvist::kPublicBoxText);
    EXPECT_EQ(boxes[0].numberText, L"000");
    EXPECT_EQ(boxes[7].number, 7);
    EXPECT_EQ(boxes[7].label, L"007");
    EXPECT_EQ(boxes[200].name, L"200");
}

TEST(TextConversions, Numbers) {
    EXPECT_EQ(Qvist::intToWString(-42), L"-42");
    // INT_MIN has no positive counterpart in an int, so a conversion that negates first would
    // overflow on it.
    EXPECT_EQ(Qvist::intToWString(INT_MIN), L"-2147483648");
    EXPECT_EQ(Qvist::intToString(1234567), "1234567");
    struct Case {
        const wchar_t* text;
        int value;
    };
    // Leading spaces are skipped and reading stops at the first character that is no digit, so "
    // 12 boxes" gives 12. A text with no number at its front gives 0, which a caller can't tell
    // from a real 0.
    for (const Case& c :
         {Case{L"007", 7}, Case{L"x7", 0}, Case{L"", 0}, Case{L" 12 boxes", 12}, Case{L"-3", -3}})
        EXPECT_EQ(Qvist::wstringToInt(c.text), c.value) << std::string(c.text, c.text + wcslen(c.text));
}

TEST(TextConversions, LowerCasingTouchesAsciiLettersOnly) {
    // The bytes c3 89 are one capital letter in UTF-8; lowering them singly as Latin-1 would turn
    // c3 into e3 and break the character. The lone ff has to pass through too.
    std::string text = "Ab\xc3\x89Z-9\xff";
    EXPECT_EQ(Qvist::toLowerInPlace(text), "ab\xc3\x89z-9\xff");
}

} // namespace
} // namespace QvTesting
