// Applying a stored profile on a host over a rule fixture: the reset, the preparation rules, the
// stored values under the feature rules, the profile-load signal, the corrections after the load
// (the security pattern's details among them), and profiles that cannot be applied.
#include "core/PrinterRegistry.h"
#include "qvplatform/Spooler.h"
#include "testing/FixedSessionTexts.h"
#include "tests/model/ProfileStoreFixture.h"
#include "tests/support/ModelListener.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qvist;
using namespace QvTesting;
using Values = std::map<std::string, std::string>;

namespace {

// An enumerated feature with its options, the first one initial.
std::string enumFeature(int id, const std::string& name, const std::vector<std::string>& options) {
    std::string sql = "insert into features values (" + std::to_string(id) + ", '" + name +
                      "', null, 'enum', " + std::to_string(id + 1) + ");";
    for (size_t i = 0; i < options.size(); ++i)
        sql += "insert into atoms values (" + std::to_string(id + 1 + i) + ", " + std::to_string(id) + ", '" +
               options[i] + "', 1);";
    return sql;
}

const char* const kTextFeatures[] = {"AAA_Note",
                                     "ImageQualityProfile",
                                     "ThickPaperTypeForPostcard",
                                     "DefaultDuplexMode",
                                     "MFPRegion",
                                     "ShipmentCulture",
                                     "OriginalPaperSize",
                                     "InserterUnitPaperSize",
                                     "PrivatePrintRestriction",
                                     "HoldPrintRestriction",
                                     "ModelSelection",
                                     "FinisherModel",
                                     "OverlayImageName",
                                     "OvlDestCreated",
                                     "HspSelectedPattern",
                                     "HspPatternSel",
                                     "DefMenuSettings",
                                     "NumberOfCopies",
                                     "SubDialogOpened"};

std::string loadRules() {
    return enumFeature(16384, "Color", {"Color", "Black-White", "TwinColor"}) +
           enumFeature(16640, "_2SidePrinting", {"None", "LongEdge", "ShortEdge"}) +
           enumFeature(16896, "PrintJob", {"Normal", "Private", "Hold", "Stowage", "Multiple"}) +
           enumFeature(17152, "PaperType", {"Plain", "Plain_Auto", "Thick", "Postcard"}) +
           enumFeature(17408, "HspOn", {"Off", "On"}) + freeTextRules(kTextFeatures, 20480);
}

const char* const kExtraRules = "insert into features values (24576, 'ExtraThing', null, 'string', 24577);"
                                "insert into atoms values (24577, 24576, '#value', 1);";

// The security-pattern catalogue of the test's "hsp" package: two patterns.
const char* const kCatalogue =
    "<QvPropertyManager>"
    "<Item id=\"PAT1\" value=\" \"><Item id=\"Density\" value=\"3\"/><Item id=\"Angle\" value=\"45\"/>"
    "<Item id=\"Effect\" value=\"0\"/><Item id=\"FontName\" value=\"Serif\"/><Item id=\"FontSize\" "
    "value=\"24\"/>"
    "<Item id=\"VisibleDotDensity\" value=\"5\"/><Item id=\"InvisibleDotDensity\" value=\"6\"/>"
    "<Item id=\"PatternName\" value=\"Waves\"/><Item id=\"Position\" value=\"Center\"/>"
    "<Item id=\"Repeat\" value=\"On\"/><Item id=\"String1\" value=\"DateTime\"/>"
    "<Item id=\"String1Edit\" value=\"\"/><Item id=\"String2\" value=\"Text\"/>"
    "<Item id=\"String2Edit\" value=\"$IDS_HSP_SECRET; / $IDS_NOT_THERE;\"/><Item id=\"String3\" "
    "value=\"UserName\"/>"
    "<Item id=\"String3Edit\" value=\"\"/><Item id=\"StringOnly\" value=\"False\"/></Item>"
    "<Item id=\"PAT2\" value=\" \"><Item id=\"Effect\" value=\"1\"/><Item id=\"String1\" "
    "value=\"IPAddress\"/>"
    "<Item id=\"String2\" value=\"Domain\"/><Item id=\"String3\" value=\"Text\"/>"
    "<Item id=\"String3Edit\" value=\"plain words\"/><Item id=\"StringOnly\" value=\"True\"/></Item>"
    "</QvPropertyManager>";

class ProfileLoad : public ProfileStoreFixture {
protected:
    void SetUp() override {
        ProfileStoreFixture::SetUp();
        withTemplates = false;
        rulePlugins = {{"profilerules", true, loadRules()}, {"extras", false, kExtraRules}};
        extraBaseFiles = {{"en-gb/strings.dtd", "<!ENTITY IDS_HSP_SECRET \"Secret\">\n"},
                          {"en-us/strings.dtd", "<!ENTITY IDS_HSP_SECRET \"Secret\">\n"}};
        writeHspPackage();
    }

    // The package "hsp" with the catalogue, an always-on plug-in that makes it load, and the
    // plug-ins "effect" and "tallowmark".
    void writeHspPackage() {
        ZipBuilder zip;
        zip.add("plugins.info",
                manifest("hsp", pluginEntry("hspdata", true, "") + pluginEntry("effect", false, "") +
                                    pluginEntry("tallowmark", false, "")));
        zip.add("hsp.xml", kCatalogue);
        writeHostFile(L"C:\\drivers\\Qd6uhsp.zip", zip.build());
    }

    // A host whose printer enables these plug-ins besides the always-on ones.
    UIHost& hostWith(const std::vector<std::wstring>& plugins) {
        reopen();
        std::vector<std::wstring> list = {L"profilerules", L"jobinfo"};
        list.insert(list.end(), plugins.begin(), plugins.end());
        PrinterRegistry(L"Office", L"Plugins").setValue(list);
        store();
        PropertyManager defaults;
        defaults["Color"] = "Color";
        defaults["_2SidePrinting"] = "None";
        defaults["PrintJob"] = "Normal";
        defaults["PaperType"] = "Plain_Auto";
        defaults["HspOn"] = "Off";
        defaults["NumberOfCopies"] = "1";
        defaults["ImageQualityProfile"] = "";
        host->setDefaultModel(defaults);
        // The model starts at the defaults, so that the reset itself changes nothing.
        SmartPtr<State::Transition> start(new State::Transition());
        for (const auto& [name, value] : defaults)
            start->addValueTransition(name, value);
        host->doTransition(start, false, false);
        log->clear();
        return *host;
    }

    void preset(const Values& values) {
        SmartPtr<State::Transition> t(new State::Transition());
        for (const auto& [name, value] : values)
            t->addValueTransition(name, PropertyValue(value));
        host->doTransition(t, false, false);
    }

    // A profile file in the user folder under its id, with these stored values.
    void writeProfileFile(const std::string& id, const Values& values) {
        std::string items;
        for (const auto& [name, value] : values)
            items += "<Item id=\"" + name + "\" value=\"" + value + "\"/>";
        writeUserFile("Qd" + id + ".xml", listDocument(items));
    }

    Values modelValues(const std::vector<std::string>& names) {
        Values out;
        for (const std::string& name : names)
            out[name] = modelValue(name);
        return out;
    }
};

TEST_F(ProfileLoad, TheStoredValuesApplyWithColourFirstAndPaperTypeAgain) {
    struct Case {
        const char* what;
        Values stored;
        std::vector<std::string> journal; // the changes loadSettings makes, in order
        std::string paperAfter;
    };
    const std::string general = "$IDS_IMAGE_QUALITY_DEFAULT_GENERAL;";
    const std::vector<Case> cases = {
        {"black and white with the general image quality: colour alone first",
         {{"Color", "Black-White"}, {"ImageQualityProfile", general}, {"AAA_Note", "n"}},
         {"Color", "AAA_Note", "ImageQualityProfile", "PaperType"},
         "Postcard"},
        {"twin colour likewise",
         {{"Color", "TwinColor"}, {"ImageQualityProfile", general}, {"AAA_Note", "n"}},
         {"Color", "AAA_Note", "ImageQualityProfile", "PaperType"},
         "Postcard"},
        {"another image quality: one transition",
         {{"Color", "Black-White"}, {"ImageQualityProfile", "other"}, {"AAA_Note", "n"}},
         {"AAA_Note", "Color", "ImageQualityProfile", "PaperType"},
         "Postcard"},
        {"a stored paper type is applied again after the rest",
         {{"PaperType", "Thick"}, {"AAA_Note", "n"}},
         {"AAA_Note", "PaperType", "PaperType", "PaperType"},
         "Thick"},
        {"unless the postcard switch is False",
         {{"PaperType", "Thick"}, {"ThickPaperTypeForPostcard", "False"}, {"AAA_Note", "n"}},
         {"AAA_Note", "PaperType", "ThickPaperTypeForPostcard", "PaperType"},
         "Postcard"},
        {"any other switch value applies it again",
         {{"PaperType", "Thick"}, {"ThickPaperTypeForPostcard", "True"}, {"AAA_Note", "n"}},
         {"AAA_Note", "PaperType", "ThickPaperTypeForPostcard", "PaperType", "PaperType"},
         "Thick"},
        {"no stored paper type: none applied again",
         {{"AAA_Note", "n"}},
         {"AAA_Note", "PaperType"},
         "Postcard"},
    };
    for (const Case& c : cases) {
        hostWith({});
        std::vector<std::string> journal;
        std::vector<std::unique_ptr<Listener>> listeners;
        for (const char* name :
             {"Color", "AAA_Note", "ImageQualityProfile", "PaperType", "ThickPaperTypeForPostcard"}) {
            listeners.push_back(std::make_unique<Listener>(name, journal));
            host->model()->onSelectionChange(name).connect(listeners.back().get(), &Listener::onSelection);
        }
        // Only what loadSettings applies counts: the journal starts at the first load signal.
        struct Start : SignalTarget {
            std::vector<std::string>* journal;
            void onLoad(LoadProfileEventArg arg) {
                if (!arg.applied)
                    journal->clear();
            }
        } start;
        start.journal = &journal;
        host->loadProfileSignal.connect(&start, &Start::onLoad);
        // A rule of the stored note turns the paper to postcards once the stored values are in:
        // only a paper type applied again after them wins over it.
        UIHost* h = host.get();
        listeners[1]->action = [h](Model&) {
            h->doTransition(QvTesting::transition({{"PaperType", "Postcard"}}), false, false);
        };
        writeProfileFile("prof001", c.stored);
        store().loadProfile("prof001.xml");
        std::vector<std::string> features;
        for (const std::string& line : journal)
            features.push_back(line.substr(0, line.find(' ')));
        EXPECT_EQ(features, c.journal) << c.what;
        EXPECT_EQ(modelValue("PaperType"), c.paperAfter) << c.what;
        for (const auto& [name, value] : c.stored) {
            if (name == "PaperType")
                continue;
            EXPECT_EQ(modelValue(name), value) << c.what << ": " << name;
        }
    }
}

TEST_F(ProfileLoad, TheLoadSignalComesFalseThenTrueAndAHandlersValueIsApplied) {
    struct Handler : SignalTarget {
        UIHost* host = nullptr;
        std::vector<std::string> seen;
        void onLoad(LoadProfileEventArg arg) {
            seen.push_back(std::string(arg.applied ? "true" : "false") +
                           (arg.transition ? " with" : " without") +
                           (host->isLoadingSettings() ? " loading" : " idle"));
            if (!arg.applied)
                arg.transition->addValueTransition("AAA_Note", PropertyValue("from handler"));
        }
    } handler;
    hostWith({});
    handler.host = host.get();
    host->loadProfileSignal.connect(&handler, &Handler::onLoad);
    writeProfileFile("prof002", {{"NumberOfCopies", "3"}});
    store().loadProfile("prof002.xml");
    EXPECT_EQ(handler.seen, (std::vector<std::string>{"false with loading", "true without idle"}));
    EXPECT_EQ(modelValue("AAA_Note"), "from handler");
    EXPECT_EQ(modelValue("NumberOfCopies"), "3");
    EXPECT_FALSE(host->isLoadingSettings());
}

TEST_F(ProfileLoad, ThePreparationRulesMeetTheProfilesOwnValues) {
    struct Case {
        const char* what;
        Values before; // set before the load, outside the governed settings
        Values stored;
        Values after;
    };
    const std::vector<Case> cases = {
        {"default duplex", {{"DefaultDuplexMode", "Duplex"}}, {}, {{"_2SidePrinting", "LongEdge"}}},
        {"default simplex whatever the region",
         {{"DefaultDuplexMode", "Simplex"}, {"MFPRegion", "europe"}},
         {},
         {{"_2SidePrinting", "None"}}},
        {"a duplex region", {{"MFPRegion", "europe"}}, {}, {{"_2SidePrinting", "LongEdge"}}},
        {"another region", {{"MFPRegion", "japan"}}, {}, {{"_2SidePrinting", "None"}}},
        {"the profile wins over the duplex rule",
         {{"DefaultDuplexMode", "Duplex"}},
         {{"_2SidePrinting", "ShortEdge"}},
         {{"_2SidePrinting", "ShortEdge"}}},
        {"shipment to the USA",
         {{"ShipmentCulture", "USA"}, {"MFPRegion", "japan"}},
         {},
         {{"PaperType", "Plain"}, {"OriginalPaperSize", "Letter"}, {"InserterUnitPaperSize", "Letter"}}},
        {"shipment to the USA with a stored paper type",
         {{"ShipmentCulture", "USA"}, {"MFPRegion", "japan"}},
         {{"PaperType", "Thick"}},
         {{"PaperType", "Thick"}, {"OriginalPaperSize", "Letter"}}},
        {"private printing required",
         {{"PrivatePrintRestriction", "True"}, {"HoldPrintRestriction", "True"}, {"MFPRegion", "japan"}},
         {},
         {{"PrintJob", "Private"}}},
        {"hold printing required",
         {{"HoldPrintRestriction", "True"}, {"MFPRegion", "japan"}},
         {},
         {{"PrintJob", "Hold"}}},
        {"a family with a finisher prints plain",
         {{"ModelSelection", "Brevan"}, {"FinisherModel", "FS-1"}, {"MFPRegion", "japan"}},
         {},
         {{"PaperType", "Plain"}}},
        {"the family without a finisher keeps automatic plain",
         {{"ModelSelection", "Brevan"}, {"FinisherModel", "None"}, {"MFPRegion", "japan"}},
         {},
         {{"PaperType", "Plain_Auto"}}},
        {"another family keeps automatic plain",
         {{"ModelSelection", "Other"}, {"FinisherModel", "FS-1"}, {"MFPRegion", "japan"}},
         {},
         {{"PaperType", "Plain_Auto"}}},
        {"the menu setting and a disabled plug-in's feature are never applied",
         {{"DefMenuSettings", "cmb_DefMenSet_basic"}, {"MFPRegion", "japan"}},
         {{"DefMenuSettings", "cmb_DefMenSet_paper"}, {"ExtraThing", "x"}, {"NotAFeature", "y"}},
         {{"DefMenuSettings", "cmb_DefMenSet_basic"}, {"ExtraThing", ""}, {"NotAFeature", ""}}},
        {"an overlay image sets the overlay flag",
         {{"OverlayImageName", "logo"}, {"MFPRegion", "japan"}},
         {{"OvlDestCreated", "False"}},
         {{"OvlDestCreated", "True"}}},
        {"without one the flag is off",
         {{"OverlayImageName", ""}, {"MFPRegion", "japan"}},
         {{"OvlDestCreated", "True"}},
         {{"OvlDestCreated", "False"}}},
        {"the stored settings are reset first",
         {{"MFPRegion", "japan"}},
         {{"NumberOfCopies", "4"}},
         {{"NumberOfCopies", "4"}, {"Color", "Color"}, {"PrintJob", "Normal"}}},
    };
    for (const Case& c : cases) {
        hostWith({});
        preset(c.before);
        preset({{"Color", "Black-White"}, {"PrintJob", "Hold"}, {"NumberOfCopies", "9"}});
        writeProfileFile("prof003", c.stored);
        store().loadProfile("prof003.xml");
        std::vector<std::string> names;
        for (const auto& [name, value] : c.after)
            names.push_back(name);
        EXPECT_EQ(modelValues(names), c.after) << c.what;
    }
}

TEST_F(ProfileLoad, AJobTypeWithASubDialogIsMarkedClosed) {
    for (const char* job : {"Stowage", "Private", "Multiple", "Hold"}) {
        hostWith({});
        preset({{"MFPRegion", "japan"}});
        host->getConfig()["SubDialogOpened"] = "true";
        host->model()->toPropManager()["SubDialogOpened"] = "true";
        writeProfileFile("prof004", {{"PrintJob", job}});
        store().loadProfile("prof004.xml");
        const std::string expected = std::string(job) == "Hold" ? "true" : "false";
        EXPECT_EQ(config("SubDialogOpened"), expected) << job;
        EXPECT_EQ(modelValue("SubDialogOpened"), expected) << job;
    }
}

TEST_F(ProfileLoad, TheSecurityPatternFollowsThePlugInsAndTheCatalogue) {
    FixedSessionTexts session;
    const Values off = {{"HspOn", "Off"}};
    const Values first = {{"HspOn", "On"},
                          {"HspDensity", "3"},
                          {"HspAngle", "45"},
                          {"HspEffect", "String"},
                          {"HspFont", "Serif"},
                          {"HspFontSize", "24"},
                          {"HspVisibleDensity", "5"},
                          {"HspInvisibleDensity", "6"},
                          {"HspPattern", "Waves"},
                          {"HspPos", "Center"},
                          {"HspRepeat", "On"},
                          {"HspText1", "27/12/2026 16:05"},
                          {"HspText2", "Secret / $IDS_NOT_THERE;"},
                          {"HspText3", "mfrost"},
                          {"HspTxtOnly", "False"}};
    const Values second = {{"HspOn", "On"},
                           {"HspEffect", "Background"},
                           {"HspText1", "192.0.2.17"},
                           {"HspText2", "office.example"},
                           {"HspText3", "plain words"},
                           {"HspTxtOnly", "True"},
                           {"HspDensity", ""}};
    const Values unknown = {
        {"HspOn", "On"}, {"HspEffect", "Background"}, {"HspText1", ""}, {"HspPattern", ""}};
    const Values untouched = {{"HspOn", "On"}, {"HspEffect", ""}};
    struct Case {
        const char* what;
        std::vector<std::wstring> plugins;
        std::string hspOn;
        std::string selected;
        std::string selection;
        Values after;
    };
    const std::vector<Case> cases = {
        {"no effect plug-in", {L"tallowmark"}, "On", "PAT", "PAT1", off},
        {"enhanced pattern without tallowmark", {L"effect"}, "On", "HSPENHANCED", "PAT1", off},
        {"enhanced pattern with both", {L"effect", L"tallowmark"}, "On", "HSPENHANCED", "PAT1", first},
        {"a pattern with effect alone", {L"effect"}, "On", "PAT", "PAT2", second},
        {"the pattern never expanded",
         {L"effect"},
         "On",
         "877D93EC-0EFA-40ac-8DA6-3AB56D48C5D3",
         "PAT1",
         untouched},
        {"a selection the catalogue lacks", {L"effect"}, "On", "PAT", "PAT9", unknown},
        {"pattern off", {}, "Off", "PAT", "PAT1", {{"HspOn", "Off"}, {"HspEffect", ""}}},
    };
    for (const Case& c : cases) {
        hostWith(c.plugins);
        preset({{"MFPRegion", "japan"}, {"HspPatternSel", c.selection}});
        writeProfileFile("prof005", {{"HspOn", c.hspOn}, {"HspSelectedPattern", c.selected}});
        store().loadProfile("prof005.xml");
        std::vector<std::string> names;
        for (const auto& [name, value] : c.after)
            names.push_back(name);
        EXPECT_EQ(modelValues(names), c.after) << c.what;
    }
}

TEST_F(ProfileLoad, TheCatalogueIsMadeFromThePackageWhenMissingOrEmpty) {
    for (const char* existing : {"", "<QvPropertyManager/>",
                                 "<QvPropertyManager><Item id=\"PAT2\" value=\" \">"
                                 "<Item id=\"Effect\" value=\"0\"/></Item>"
                                 "</QvPropertyManager>"}) {
        hostWith({L"effect"});
        std::filesystem::remove(userFile("Vlfhsp.xml"));
        if (*existing)
            writeUserFile("Vlfhsp.xml", existing);
        preset({{"MFPRegion", "japan"}, {"HspPatternSel", "PAT2"}});
        writeProfileFile("prof006", {{"HspOn", "On"}, {"HspSelectedPattern", "PAT"}});
        store().loadProfile("prof006.xml");
        const bool own = std::string(existing).find("PAT2") != std::string::npos;
        EXPECT_EQ(userText("Vlfhsp.xml"), own ? std::string(existing) : std::string(kCatalogue)) << existing;
        EXPECT_EQ(modelValue("HspEffect"), own ? "String" : "Background") << existing;
    }
}

TEST_F(ProfileLoad, AProfileThatCannotBeAppliedChangesNoSetting) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"missing", ""},
        {"not well-formed", "<QvPropertyManager><Item id=\"Color\" value=\"Black-White\"/>"},
        {"another root", "<Settings><Item id=\"Color\" value=\"Black-White\"/></Settings>"},
        {"an item without id", "<QvPropertyManager><Item id=\"Color\" value=\"Black-White\"/><Item "
                               "value=\"x\"/></QvPropertyManager>"},
        {"a document type", "<!DOCTYPE QvPropertyManager [<!ENTITY e \"Black-White\">]><QvPropertyManager>"
                            "<Item id=\"Color\" value=\"&e;\"/></QvPropertyManager>"},
    };
    for (const auto& [what, text] : cases) {
        hostWith({});
        preset({{"Color", "TwinColor"}, {"NumberOfCopies", "9"}, {"PrintJob", "Hold"}});
        std::filesystem::remove(userFile("Qdprof007.xml"));
        if (!text.empty())
            writeUserFile("Qdprof007.xml", text);
        const std::string before = textOfStore(*host->model()->toPropManager().save());
        int signals = 0;
        struct Counter : SignalTarget {
            int* count;
            void onLoad(LoadProfileEventArg) { ++*count; }
        } counter;
        counter.count = &signals;
        host->loadProfileSignal.connect(&counter, &Counter::onLoad);
        store().loadProfile("prof007.xml");
        EXPECT_EQ(textOfStore(*host->model()->toPropManager().save()), before) << what;
        EXPECT_EQ(signals, 0) << what;
        ASSERT_EQ(log->lines().size(), 1u) << what << "\n" << log->text();
        EXPECT_NE(log->text().find("Qdprof007.xml"), std::string::npos) << what;
    }
    // A name that leaves the user folder is refused the same way.
    hostWith({});
    const std::string before = textOfStore(*host->model()->toPropManager().save());
    store().loadProfile("..\\..\\prof001.xml");
    EXPECT_EQ(textOfStore(*host->model()->toPropManager().save()), before);
    store().loadProfile("");
    EXPECT_EQ(log->lines().size(), 1u) << log->text();
}

TEST_F(ProfileLoad, TheRuleListIsWrittenBackOnlyWhenTheResetChangedIt) {
    namespace Sp = QvPlatform::Spooler;
    // "a", an empty string, "b": the empty string survives only a raw write-back.
    const std::vector<std::wstring> rules = {L"a", L"", L"b"};
    struct Rewriter : SignalTarget {
        bool active = false;
        void onDefaults(SetDefaultsEventArg) {
            // Straight into the spooler's state, as another writer would.
            if (active)
                QvPlatform::Spooler::setData(L"Office", L"PrinterDriverData", L"RulesBasedPrintings",
                                             {REG_MULTI_SZ, {'c', 0, 0, 0, 0, 0}});
        }
    } rewriter;
    auto rawRules = [] {
        auto value = Sp::data(L"Office", L"PrinterDriverData", L"RulesBasedPrintings");
        return value ? value->data : std::vector<uint8_t>();
    };
    for (bool changed : {false, true}) {
        for (bool denied : {false, true}) {
            hostWith({});
            host->setDefaultsSignal.connect(&rewriter, &Rewriter::onDefaults);
            rewriter.active = changed;
            preset({{"MFPRegion", "japan"}});
            Sp::clearFailures();
            PrinterRegistry(L"Office", L"RulesBasedPrintings").setValue(rules);
            const auto stored = rawRules();
            ASSERT_FALSE(stored.empty());
            if (denied) {
                Sp::failCall("SetPrinterDataW", ERROR_ACCESS_DENIED, -1);
            }
            writeProfileFile("prof008", {{"NumberOfCopies", "2"}});
            store().loadProfile("prof008.xml");
            Sp::clearFailures();
            const bool restored = !changed || !denied;
            EXPECT_EQ(rawRules() == stored, restored) << changed << denied;
            EXPECT_EQ(log->count("ProfileUtils::loadProfile"), changed && denied ? 1 : 0)
                << changed << denied << "\n"
                << log->text();
            EXPECT_EQ(modelValue("NumberOfCopies"), "2");
        }
    }
}

} // namespace
