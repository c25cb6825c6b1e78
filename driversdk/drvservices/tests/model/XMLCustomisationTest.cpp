// A printer's customisation document applied through a set-up UI host: entries translated by
// the allowed values of the base package, the derived settings, which copy is read, what makes
// a document count, and what the model receives from it.
#include "tests/model/UIHostFixture.h"

#include "model/XMLCustomiser.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

using namespace Qvist;
using QvTesting::customisationDocument;
using QvTesting::writeHostFile;

namespace {

// The allowed values the base package ships as "xmlcust.xml".
const char* const kAllowedValues =
    "<QvPropertyManager>"
    "<Item id=\"Tray1\" value=\"Drawer1_PaperSize\">"
    "<Item id=\"A4Paper\" value=\"A4\"/><Item id=\"LetterPaper\" value=\"Letter\"/></Item>"
    "<Item id=\"Tray2\" value=\"Drawer2_PaperSize\"><Item id=\"A5Paper\" value=\"A5\"/></Item>"
    "<Item id=\"Community\" value=\"SNMPCommunityName\"><Item id=\"Standard\" value=\"public\"/></Item>"
    "<Item id=\"Model\" value=\"ModelNumber\">"
    "<Item id=\"vq35\" value=\"EX-VQ 2035\"/><Item id=\"vq25\" value=\"EX-VQ 2025\"/></Item>"
    "<Item id=\"Encryption\" value=\"PasswordEncrypt\"><Item id=\"Device\" value=\"2\"/>"
    "<Item id=\"Off\" value=\"0\"/><Item id=\"On\" value=\"1\"/></Item>"
    "<Item id=\"Nameless\"><Item id=\"Any\" value=\"x\"/></Item>"
    "</QvPropertyManager>";

using Entries = std::vector<std::pair<std::string, std::string>>;
using Values = std::map<std::string, std::string>;

// The top-level settings as text, leaving out those that hold nothing.
Values valuesOf(const Property& settings) {
    // Empty values are skipped, so a setting that is absent and one that is held empty look the
    // same here; held() below tells them apart. Nested properties are not visited, and numbers
    // come out as text, so a test about types has to look at the property itself.
    Values out;
    for (const auto& [name, value] : settings)
        if (value.propertyType() != PropertyValue::Empty)
            out[name] = settingText(value);
    return out;
}

// "device": free-text features for the drawer settings and the duplex default, always on.
const char* const kDeviceFeatures[] = {"Drawer1_PaperSize", "Drawer2_PaperSize", "Bypass_PaperType",
                                       "_2SidePrinting"};

// The host is set up on first use, which lets a test place a document or replace the allowed
// values beforehand. customised() then writes the spool copy, applies it to settings of its own
// and returns them as a map. One host serves all cases of a test, so the document has to be read
// afresh at each application.
class XMLCustomisation : public QvTesting::UIHostFixture {
protected:
    static constexpr const wchar_t* kSpoolCopy = L"C:\\drivers\\Qd6uval.xml";

    // The host, set up the first time it is needed on the base package with `allowedValues`.
    UIHost& ensureHost() {
        // The package is written once per test. A change to allowedValues after the first call has
        // no effect on the host.
        if (!host) {
            writeBasePackage(
                QvTesting::pluginEntry("device", true, "device.db"),
                {{"xmlcust.xml", allowedValues},
                 {"device.db", QvTesting::rulesBytes("device", QvTesting::freeTextRules(kDeviceFeatures))}});
            setUp();
        }
        return *host;
    }

    std::wstring userCopy() {
        // The folder comes from the host's configuration, so asking for this path sets the host up
        // if that has not happened yet.
        return settingTextW(ensureHost().getConfig()["orvelle.user.localcust.path"]) + L"\\Qd6uval.xml";
    }

    // The settings a customisation with the spool copy `text` gives, starting from `before`.
    Values customised(const std::string& text, const Values& before = {}) {
        // Written before ensureHost(), so on the first call of a test the set-up already finds
        // this document. A user copy is not touched here and stays in force across calls.
        writeHostFile(kSpoolCopy, text);
        PropertyManager settings;
        for (const auto& [name, value] : before)
            settings[name] = value;
        ensureHost().applyXMLCustomisation(settings);
        return valuesOf(settings);
    }

    // A test that wants other allowed values assigns them before anything calls ensureHost().
    std::string allowedValues = kAllowedValues;
};

TEST_F(XMLCustomisation, ListedEntriesAreTranslatedAndTheRestDropped) {
    struct Case {
        const char* name;
        Entries entries;
        Values added; // besides "XMLCustomisation" = "true"
    };
    // An entry is looked up by item id, and its value by the id of a nested item: Tray1 with
    // LetterPaper becomes Drawer1_PaperSize with Letter. Target names are not ids, so
    // "Drawer1_PaperSize" as an entry or "A5" as a value finds nothing, and a miss drops that
    // entry alone. Two entries differ: the community passes unlisted text through, and the job
    // name limit needs no listing but must lie between 0 and 512, or it becomes 256.
    const Case cases[] = {
        {"listed values",
         {{"Tray1", "LetterPaper"}, {"Tray2", "A5Paper"}},
         {{"Drawer1_PaperSize", "Letter"}, {"Drawer2_PaperSize", "A5"}}},
        {"a value the entry does not list",
         {{"Tray1", "Tabloid"}, {"Tray2", "A5Paper"}},
         {{"Drawer2_PaperSize", "A5"}}},
        {"an entry the allowed values lack", {{"Drawer1_PaperSize", "A4"}, {"Unknown", "1"}}, {}},
        {"a listed option is matched whole and by case", {{"Tray1", "a4paper"}, {"Tray2", "A5"}}, {}},
        {"an item that names no setting", {{"Nameless", "Any"}}, {}},
        {"the community as listed", {{"Community", "Standard"}}, {{"SNMPCommunityName", "public"}}},
        {"the community as free text",
         {{"Community", "lab floor 3"}},
         {{"SNMPCommunityName", "lab floor 3"}}},
        {"a job name limit of 512", {{"MaxJobNameLength", "512"}}, {{"MaxJobNameLength", "512"}}},
        {"a job name limit of 513", {{"MaxJobNameLength", "513"}}, {{"MaxJobNameLength", "256"}}},
        {"a negative job name limit", {{"MaxJobNameLength", "-1"}}, {{"MaxJobNameLength", "256"}}},
        {"a job name limit of 0", {{"MaxJobNameLength", "0"}}, {{"MaxJobNameLength", "0"}}},
    };
    for (const Case& c : cases) {
        Values expected = c.added;
        // The whole map is compared, so a dropped entry that left any non-empty setting behind
        // would fail the case.
        expected["XMLCustomisation"] = "true";
        EXPECT_EQ(customised(customisationDocument(c.entries)), expected) << c.name;
    }
}

TEST_F(XMLCustomisation, TheJobNameLimitIsAnInteger) {
    writeHostFile(kSpoolCopy, customisationDocument({{"MaxJobNameLength", "300"}}));
    ensureHost();
    PropertyManager settings;
    host->applyXMLCustomisation(settings);
    // The tables above compare text and could not tell the number 300 from the string "300".
    EXPECT_EQ(settings["MaxJobNameLength"].propertyType(), PropertyValue::Int);
    EXPECT_EQ(static_cast<int>(settings["MaxJobNameLength"]), 300);
}

TEST_F(XMLCustomisation, DerivedSettingsFollowWhatTheSettingsHoldAfterTranslation) {
    struct Case {
        const char* name;
        Entries entries;
        Values before;
        Values changed; // settings that differ from `before` besides "XMLCustomisation"
    };
    // The derivation looks at what the settings hold once the entries are translated, so a value
    // held before works like one from the document. PasswordEncrypt "0" and "1" set
    // EncryptionEnabled to "False" and "True", while "2" leaves it alone; "Kept" is a value no
    // rule writes, so its survival proves that. Other rules also act on certain values and
    // otherwise leave the setting untouched, for example an unknown model number or one in other
    // letter case.
    const Case cases[] = {
        {"encryption from the device",
         {{"Encryption", "Device"}},
         {{"EncryptionEnabled", "Kept"}},
         {{"PasswordEncrypt", "2"}}},
        {"encryption off",
         {{"Encryption", "Off"}},
         {{"EncryptionEnabled", "Kept"}},
         {{"PasswordEncrypt", "0"}, {"EncryptionEnabled", "False"}}},
        {"encryption on",
         {{"Encryption", "On"}},
         {},
         {{"PasswordEncrypt", "1"}, {"EncryptionEnabled", "True"}}},
        {"encryption held before", {}, {{"PasswordEncrypt", "1"}}, {{"EncryptionEnabled", "True"}}},
        {"SNMP supported", {}, {{"SNMPSupported", "True"}}, {{"JobSNMPCommunication", "SNMPCommunication"}}},
        {"SNMP not supported", {}, {{"SNMPSupported", "false"}}, {{"JobSNMPCommunication", "None"}}},
        {"coin controller", {}, {{"EnableCoinController", "HideAutoColour"}}, {{"CoinController", "True"}}},
        {"coin controller otherwise",
         {},
         {{"EnableCoinController", "Show"}, {"CoinController", "False"}},
         {}},
        {"a third-generation model",
         {{"Model", "vq35"}},
         {{"ModelSelection", "Universal"}},
         {{"ModelNumber", "EX-VQ 2035"}, {"ModelSelection", "EX-VQ"}, {"Cv3Model", "True"}}},
        {"an earlier model of the family",
         {{"Model", "vq25"}},
         {{"Cv3Model", "False"}},
         {{"ModelNumber", "EX-VQ 2025"}, {"ModelSelection", "EX-VQ"}}},
        {"a model held before", {}, {{"ModelNumber", "Mervale 8060"}}, {{"ModelSelection", "Mervale"}}},
        {"the product line's code",
         {},
         {{"ModelNumber", "KVX"}, {"ModelSelection", "Dunmere"}},
         {{"ModelSelection", "Universal"}}},
        {"a model of no family", {}, {{"ModelNumber", "EX-VQ 9999"}, {"ModelSelection", "Corlis"}}, {}},
        {"a model named in other letter case",
         {},
         {{"ModelNumber", "ex-vq 2035"}, {"ModelSelection", "Corlis"}},
         {}},
        {"user authentication off",
         {},
         {{"UseUserAuthentication", "False"}},
         {{"UserAuthenticationType", "Off"}}},
        {"user authentication on",
         {},
         {{"UseUserAuthentication", "True"}, {"UserAuthenticationType", "Card"}},
         {}},
    };
    for (const Case& c : cases) {
        // Starts from the settings held before, so those a row does not list as changed must come
        // back unaltered.
        Values expected = c.before;
        for (const auto& [name, value] : c.changed)
            expected[name] = value;
        expected["XMLCustomisation"] = "true";
        EXPECT_EQ(customised(customisationDocument(c.entries), c.before), expected) << c.name;
    }
}

TEST_F(XMLCustomisation, OnlyAValidPDUIDocumentCounts) {
    // Both values would show a document wrongly taken as valid: Tray1 with LetterPaper would turn
    // the drawer to Letter, and PasswordEncrypt "1" would add EncryptionEnabled "True". For a
    // document that does not count, neither translation nor derivation may run, and the switch
    // becomes "false".
    const Values before = {{"PasswordEncrypt", "1"}, {"Drawer1_PaperSize", "A4"}};
    struct Case {
        const char* name;
        std::string text;
    };
    // To count, a document needs a PDUI root with a Property named Valid directly below it whose
    // value is exactly "true". In the last row the entity would expand to "true", yet a document
    // with such a document type is not accepted.
    const Case cases[] = {
        {"no Valid entry", customisationDocument({{"Tray1", "LetterPaper"}}, nullptr)},
        {"Valid in other letter case", customisationDocument({{"Tray1", "LetterPaper"}}, "True")},
        {"Valid nested in another entry",
         "<PDUI><Property name=\"Group\"><Property name=\"Valid\" value=\"true\"/></Property></PDUI>"},
        {"Valid inside an element of another name",
         "<PDUI><Group><Property name=\"Valid\" value=\"true\"/></Group></PDUI>"},
        {"another root", "<QvPropertyManager><Property name=\"Valid\" value=\"true\"/></QvPropertyManager>"},
        {"not well-formed", "<PDUI><Property name=\"Valid\" value=\"true\"></PDUI>"},
        {"an empty file", ""},
        {"a document type with entities",
         "<!DOCTYPE PDUI [<!ENTITY t \"true\">]><PDUI><Property name=\"Valid\" value=\"&t;\"/>"
         "<Property name=\"Tray1\" value=\"LetterPaper\"/></PDUI>"},
    };
    for (const Case& c : cases) {
        Values expected = before;
        expected["XMLCustomisation"] = "false";
        EXPECT_EQ(customised(c.text, before), expected) << c.name;
    }
}

TEST_F(XMLCustomisation, WithoutAnyCopyTheCustomisationIsFalse) {
    ensureHost();
    PropertyManager settings;
    host->applyXMLCustomisation(settings);
    // The switch is written as "false" even when there is no document at all, not left out.
    EXPECT_EQ(valuesOf(settings), (Values{{"XMLCustomisation", "false"}}));
}

TEST_F(XMLCustomisation, TheUsersCopyWinsOverTheSpoolCopy) {
    // With no user copy in place yet, the spool copy is the one read.
    EXPECT_EQ(customised(customisationDocument({{"Tray1", "A4Paper"}}))["Drawer1_PaperSize"], "A4");
    // This file stays in place for the next call, which rewrites the spool copy alone. Letter in
    // the result can therefore come from nowhere but here.
    writeHostFile(userCopy(), customisationDocument({{"Tray1", "LetterPaper"}}));
    EXPECT_EQ(customised(customisationDocument({{"Tray1", "A4Paper"}}))["Drawer1_PaperSize"], "Letter");
    // An invalid user copy still hides the spool copy.
    writeHostFile(userCopy(), customisationDocument({{"Tray1", "LetterPaper"}}, nullptr));
    EXPECT_EQ(customised(customisationDocument({{"Tray1", "A4Paper"}})),
              (Values{{"XMLCustomisation", "false"}}));
}

TEST_F(XMLCustomisation, UnreadableAllowedValuesLeaveOnlyTheLimitAndTheDerivedSettings) {
    // Cut off in the middle of a tag, so it does not parse. It has to be assigned before
    // customised() sets the host up and writes the package.
    allowedValues = "<QvPropertyManager><Item id=";
    const Values result =
        customised(customisationDocument({{"Tray1", "A4Paper"}, {"MaxJobNameLength", "100"}}),
                   {{"UseUserAuthentication", "False"}});
    // The document still counts as applied. Tray1 is lost because nothing translates it, but the
    // job name limit does not depend on the list, and the authentication type is derived from a
    // setting held before.
    EXPECT_EQ(result, (Values{{"XMLCustomisation", "true"},
                              {"MaxJobNameLength", "100"},
                              {"UseUserAuthentication", "False"},
                              {"UserAuthenticationType", "Off"}}));
}

TEST_F(XMLCustomisation, TheDocumentReadsNestedEntriesAndSkipsOtherElements) {
    ensureHost();
    // Nested Property elements become nested properties. An element of another name is skipped
    // with all it contains, so E is lost along with D. A Property without a value attribute adds
    // nothing, even if it has text, and of two with the same name the later wins.
    const std::string text = "<PDUI>"
                             "<Property name=\"A\" value=\"1\"><Property name=\"B\" value=\"2\">"
                             "<Property name=\"C\" value=\"3\"/></Property></Property>"
                             "<Other name=\"D\" value=\"4\"><Property name=\"E\" value=\"5\"/></Other>"
                             "<Property name=\"F\"/>"
                             "<Property name=\"G\" value=\"first\"/><Property name=\"G\" value=\"later\"/>"
                             "<Property name=\"H\">text is not read</Property>"
                             "</PDUI>";
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    store->write(text.data(), text.size());
    const std::string url = "chrome://base/content/xmlcust.xml";
    Property target;
    XMLCustomiser(*host, url).load(target, store);
    EXPECT_EQ(valuesOf(target), (Values{{"A", "1"}, {"G", "later"}}));
    // The map above covers the top level alone, so the nested values are looked up one by one.
    EXPECT_EQ(settingText(target["A"]["B"]), "2");
    EXPECT_EQ(settingText(target["A"]["B"]["C"]), "3");
    EXPECT_FALSE(target.exists("D") || target.exists("E") || target.exists("F") || target.exists("H"));
}

// The model's value of a feature, or nothing when the model does not hold it.
std::optional<std::string> held(UIHost& host, const char* feature) {
    PropertyManager& values = host.model()->toPropManager();
    // An absent feature gives nullopt, while one held with an empty value gives an empty string.
    // The set-up test below relies on the difference.
    if (!values.exists(feature))
        return std::nullopt;
    return settingText(values[feature]);
}

TEST_F(XMLCustomisation, TheSetUpHandsTheCustomisedDrawersToTheDeviceSettingsAndTheModel) {
    // The document has to be there before ensureHost(), because the set-up itself applies it.
    writeHostFile(kSpoolCopy, customisationDocument(
                                  {{"Tray1", "LetterPaper"}, {"Tray2", "A5Paper"}, {"Community", "abc"}}));
    UIHost& h = ensureHost();
    const Values devSettings = valuesOf(h.getInitialDevSettings());
    // With the first set-up's own switches, and the SNMP version of the user's settings file that
    // the set-up of the status object mirrors.
    EXPECT_EQ(devSettings, (Values{{"XMLCustomisation", "true"},
                                   {"Drawer1_PaperSize", "Letter"},
                                   {"Drawer2_PaperSize", "A5"},
                                   {"SNMPCommunityName", "abc"},
                                   {"AutoConfig", "true"},
                                   {"SNMPRetrievalFailed", "True"},
                                   {"SNMPVersion", "rbV1V2"}}));
    EXPECT_EQ(held(h, "Drawer1_PaperSize"), "Letter");
    EXPECT_EQ(held(h, "Drawer2_PaperSize"), "A5");
    // Every drawer setting goes to the model, the ones the document left out as empty values.
    EXPECT_EQ(held(h, "Bypass_PaperType"), "");
    // The community stays in the device settings; the hand-over to the model does not include it.
    EXPECT_EQ(held(h, "SNMPCommunityName"), std::nullopt);
    EXPECT_EQ(held(h, "_2SidePrinting"), "LongEdge"); // no device status yet
}

TEST_F(XMLCustomisation, TheDuplexDefaultFollowsTheDocumentTheModelAndTheDevice) {
    struct Case {
        const char* duplexing; // "DefaultDuplexing" of the device settings; null: absent
        const char* mode;      // the model's "DefaultDuplexMode"; null: absent
        const char* region;    // the model's "MFPRegion"
        bool deviceStatus;
        const char* expected;
    };
    // "0" and "1" in the device settings decide at once, whatever the mode says. Otherwise a mode
    // of "Duplex" or "Simplex" decides. With any other mode, or none, the result is "LongEdge"
    // without a device status; with one, the region counts: "europe" gives "LongEdge", "japan" and
    // an empty region give "None".
    const Case cases[] = {
        {"0", "Duplex", "europe", false, "None"},   {"1", "Simplex", "japan", true, "LongEdge"},
        {"2", "Duplex", "japan", true, "LongEdge"}, {"2", "Simplex", "europe", false, "None"},
        {"2", nullptr, "japan", true, "None"},      {"2", nullptr, "japan", false, "LongEdge"},
        {"2", "Auto", "europe", true, "LongEdge"},  {nullptr, "Unknown", "", true, "None"},
    };
    // A valid document without entries, so the customisation applies but brings no duplex default
    // of its own.
    writeHostFile(kSpoolCopy, customisationDocument({}));
    ensureHost();
    for (const Case& c : cases) {
        PropertyManager& devSettings = host->getInitialDevSettings();
        // Removed first, because a null in the table means absent and the previous row's value
        // would otherwise remain.
        devSettings.remove("DefaultDuplexing");
        if (c.duplexing)
            devSettings["DefaultDuplexing"] = c.duplexing;
        PropertyManager& values = host->model()->toPropManager();
        values.remove("DefaultDuplexMode");
        if (c.mode)
            values["DefaultDuplexMode"] = c.mode;
        values["MFPRegion"] = c.region;
        // No row expects "Unset", so a call that wrote nothing would fail.
        values["_2SidePrinting"] = "Unset";
        PropertyManager none;
        host->setMFPStatus(c.deviceStatus ? SmartPtr<MFPStatus>(new MFPStatus(none, nullptr)) : nullptr);
        host->xmlCustomisationModelUpdate();
        EXPECT_EQ(held(*host, "_2SidePrinting"), c.expected)
            << (c.duplexing ? c.duplexing : "-") << " " << (c.mode ? c.mode : "-") << " " << c.region << " "
            << c.deviceStatus;
    }
    // The last row leaves a device status on the host; it is taken off before the fixture tears
    // down.
    host->setMFPStatus(nullptr);
}

TEST_F(XMLCustomisation, ACustomisedPackageOrPDCModeDecideTheDuplexDefaultWithoutADocument) {
    struct Case {
        const char* name;
        bool validDocument;
        bool pdcModified;
        const char* uiMode;
        std::optional<std::string> expected;
    };
    // A customised package comes first: with it the duplex setting is left alone, even in the
    // "PDC" mode or with a valid document. Without it, and without a valid document, the "PDC"
    // mode gives "LongEdge" and "DocProp" changes nothing.
    const Case cases[] = {
        {"customisation mode", false, false, "PDC", "LongEdge"},
        {"document sheets", false, false, "DocProp", "Unset"},
        {"customisation mode with a customised package", false, true, "PDC", "Unset"},
        {"a document with a customised package", true, true, "DocProp", "Unset"},
    };
    ensureHost();
    for (const Case& c : cases) {
        // A null third argument leaves the Valid entry out, so the file exists but does not count.
        writeHostFile(kSpoolCopy, customisationDocument({}, c.validDocument ? "true" : nullptr));
        PropertyManager& config = host->getConfig();
        config.remove("orvelle.pdc.modified");
        if (c.pdcModified)
            config["orvelle.pdc.modified"] = true;
        config["UIMode"] = c.uiMode;
        // Clears the result of the set-up or of the row before, so that the outcome rests on the
        // document just written. The update applies the document again itself.
        host->getInitialDevSettings().remove("XMLCustomisation");
        host->model()->toPropManager()["_2SidePrinting"] = "Unset";
        host->xmlCustomisationModelUpdate();
        EXPECT_EQ(held(*host, "_2SidePrinting"), c.expected) << c.name;
    }
}

TEST_F(XMLCustomisation, TheOperationsAreTracedUnderThePerformanceBit) {
    writeHostFile(kSpoolCopy, customisationDocument({}));
    ensureHost();
    // The level is raised after the set-up and the log then emptied, so the lines below come from
    // the one update call.
    log->setLogLevel(std::string("performance"));
    log->clear();
    host->xmlCustomisationModelUpdate();
    std::vector<std::string> traced;
    for (const std::string& line : log->lines()) {
        const size_t at = line.find("[Performance] ");
        if (at != std::string::npos)
            traced.push_back(line.substr(at + 14));
    }
    // The customiser's pair lies inside the host's pair: the update runs the customisation as one
    // of its steps and does not rely on the earlier result.
    EXPECT_EQ(traced, (std::vector<std::string>{"Entering: UIHost::xmlCustomisationModelUpdate\n",
                                                "Entering: XMLCustomiser::customise\n",
                                                "Exiting: XMLCustomiser::customise\n",
                                                "Exiting: UIHost::xmlCustomisationModelUpdate\n"}));
}

} // namespace
