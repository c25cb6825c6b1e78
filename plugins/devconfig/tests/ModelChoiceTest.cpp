// Choosing a model in the tab's model list: its group of defaults from the defaults document, the
// job end PJL of a customised driver, the RQX rules of automatic update and JPEG compression, and
// the controls that depend on the model.
#include "tests/fixture/DevConfigFixture.h"

#include "model/ModelEnableTable.h"
#include "sdk/tests/support/StoreText.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/lists/DefaultListData.h"

#include <gtest/gtest.h>

using namespace Qvist;

namespace {

// Each test sets up the host and tab, reports a choice through choose() and reads the result from
// the model or the controls. A test with several cases repeats the set-up for each, so no case
// sees the values of the one before.
class ModelChoice : public QvTesting::DevConfigFixture {
protected:
    // `more` runs last and can therefore replace anything set here; an empty function is skipped.
    // The mode selects how the host runs, and the folding test passes "PDC" to get the
    // customisation.
    void runSetUp(const std::function<void(UIHost&)>& more = {}, const std::string& mode = "DevProp") {
        runHost(mode, [&](UIHost& h) {
            // Every family switch is turned on because the tab hides models whose switch is
            // missing, and the tests choose from several families.
            for (const ModelEnableRow& row : modelEnableTable())
                h.getConfig()[row.key] = true;
            // A model that no test here chooses, so each choice is a real change.
            h.model()->toPropManager()["ModelNumber"] = "EX-VQ 2030";
            if (more)
                more(h);
        });
    }
    // The user chooses the model in the list, as its selection signal reports it.
    void choose(const wchar_t* model) {
        SmartPtr<XUL::ComboBox> box = control<XUL::ComboBox>(L"ModelNumber");
        SmartPtr<XUL::DefaultListData> list(box->getData());
        // The handler is called directly, without a window or a message loop. The chosen row
        // travels in the event as an index, looked up by the model's name in the list's data.
        plugin->onModelNumberComboChanged(EventArg<XUL::ComboBox>(box, list->getIndex(model)));
    }
    // Looks the box up anew on each call, so that after another runSetUp() a test gets the box of
    // the current tab.
    SmartPtr<XUL::CheckBox> box(const wchar_t* id) { return control<XUL::CheckBox>(id); }
};

TEST_F(ModelChoice, AModelBringsItsGroupsDefaults) {
    struct Case {
        const wchar_t* model;
        // The defaults depend on the culture as well as the model: "EX-KELVARN 7010" gets
        // "JobSeparator" and "_2Holes" for Japan, but "InnerFinisher_1Tray" and "_4FHoles" for the
        // USA.
        const char* culture;
        // Features of the group (see package/devicesettings.xml).
        std::vector<std::pair<const char*, const char*>> expected;
    };
    const Case cases[] = {
        {L"EX-TOLV 3050", "USA", {{"Drawers", "Drawer1_2_Drawer3_4"}, {"Harddisk", "True"}}},
        // The generic model, and an identifier of no defaults group: the generic defaults.
        {L"Universal", "USA", {{"Drawers", "Drawer1"}, {"AutoDuplexingUnit", "False"}}},
        {L"KVX", "USA", {{"Drawers", "Drawer1"}, {"AutoDuplexingUnit", "False"}}},
        {L"EX-KELVARN 7010", "Japan", {{"FinisherModel", "JobSeparator"}, {"HolePunchUnit", "_2Holes"}}},
        {L"EX-KELVARN 7010",
         "USA",
         {{"FinisherModel", "InnerFinisher_1Tray"}, {"HolePunchUnit", "_4FHoles"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.model) + " " + c.culture);
        runSetUp([&](UIHost& h) {
            h.model()->toPropManager()["ShipmentCulture"] = c.culture;
            // This value and the duplexing one below differ from what each case expects, so a
            // match proves that the defaults replaced them.
            h.model()->toPropManager()["Drawers"] = "Drawer1_Drawer3";
            h.model()->toPropManager()["AutoDuplexingUnit"] = "True";
        });
        choose(c.model);
        // The model keeps the chosen name even when the values come from the generic group: "KVX"
        // stays "KVX".
        EXPECT_EQ(modelValue("ModelNumber"), narrow(c.model));
        for (const auto& [feature, value] : c.expected)
            EXPECT_EQ(modelValue(feature), value) << feature;
    }
}

TEST_F(ModelChoice, TheInserterBoxAndThePartnerBrandOverrideTheGroup) {
    // Brevan's group says "InserterUnit" "False", Mervale's "ExternalLCF" "ExternalLCF".
    runSetUp([](UIHost& h) { h.model()->toPropManager()["FinisherModel"] = "SaddleStitchFinisher_2Tray"; });
    // The ticked box wins over the group: its "True" stays although Brevan's group says "False".
    // The unticked box below gives "False".
    box(L"InserterUnit")->setChecked(true);
    choose(L"Brevan 7540");
    EXPECT_EQ(modelValue("InserterUnit"), "True");
    box(L"InserterUnit")->setChecked(false);
    choose(L"Brevan 7540C");
    EXPECT_EQ(modelValue("InserterUnit"), "False");

    // The same model is chosen with and without the "PEL" product. With it the group's
    // "ExternalLCF" is replaced by "None"; the plain set-up after it shows that the group does
    // carry that value.
    runSetUp([](UIHost& h) { h.model()->toPropManager()["Product"] = "PEL"; });
    choose(L"Mervale 8060");
    EXPECT_EQ(modelValue("ExternalLCF"), "None");
    runSetUp();
    choose(L"Mervale 8060");
    EXPECT_EQ(modelValue("ExternalLCF"), "ExternalLCF");
}

TEST_F(ModelChoice, TheJobEndPjlComesOnlyToACustomisedDriversIncludedModels) {
    struct Case {
        const char* customisation;
        const wchar_t* model;
        bool carried;
    };
    // The customisation flag is compared with its case: "true" lets the PJL through for "Mervale
    // 8060", while "True" does not. The last two rows keep the right flag and fail on the model.
    const Case cases[] = {
        {"true", L"Mervale 8060", true},   {"True", L"Mervale 8060", false},
        {"false", L"Mervale 8060", false}, {"true", L"EX-VQ 2025", false}, // excluded
        {"true", L"Universal", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.customisation) + " " + narrow(c.model));
        runSetUp([&](UIHost& h) {
            h.model()->toPropManager()["XMLCustomisation"] = c.customisation;
            // The model and the initial device settings get different texts, so the result tells
            // whether the choice copied the initial one or left the model alone.
            h.model()->toPropManager()["JobEndPjl"] = "before";
            h.getInitialDevSettings()["JobEndPjl"] = "@PJL EOJ";
        });
        choose(c.model);
        EXPECT_EQ(modelValue("JobEndPjl"), c.carried ? "@PJL EOJ" : "before");
    }
}

TEST_F(ModelChoice, EnteringRqxSavesAutomaticUpdateAndLeavingItRestoresOnlyTrue) {
    struct Case {
        const char* before;
        const char* afterLeaving;
    };
    for (const Case& c : {Case{"True", "True"}, Case{"False", "False"}}) {
        SCOPED_TRACE(c.before);
        runSetUp([&](UIHost& h) { h.model()->toPropManager()["UpdateAutomatically"] = c.before; });
        // Box and model start out in agreement, so the later checks on the box show what the
        // choice of model did to it.
        box(L"UpdateAutomatically")->setChecked(std::string(c.before) == "True");
        // Entering RQX switches the update off in the model and on the box, and puts the former
        // value in the backup, "False" as well as "True".
        choose(L"RQX");
        EXPECT_EQ(modelValue("UpdateAutomatically"), "False");
        EXPECT_EQ(modelValue("UpdateAutomaticallyBackup"), c.before);
        EXPECT_FALSE(box(L"UpdateAutomatically")->isChecked());
        // An RQX model retrieves nothing.
        EXPECT_FALSE(control(L"btn_UpdateNow")->isEnabled());
        // Leaving RQX goes by the backup: "True" switches the update on again, "False" leaves it
        // off.
        choose(L"Corlis 3045");
        EXPECT_EQ(modelValue("UpdateAutomatically"), c.afterLeaving);
        EXPECT_EQ(box(L"UpdateAutomatically")->isChecked(), std::string(c.afterLeaving) == "True");
    }
}

TEST_F(ModelChoice, JpegCompressionFollowsTheModelOnlyWhileTheUserHasNotSetIt) {
    struct Case {
        // "1" records that the user set the compression himself, and "0" that he did not.
        const char* click;
        const wchar_t* model;
        const char* jpeg;
    };
    const Case cases[] = {
        {"0", L"RQX", "False"},
        {"0", L"Corlis 3045", "True"},
        {"1", L"RQX", "True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.click) + " " + narrow(c.model));
        runSetUp();
        // Written after the set-up, so the handler finds these values and not the ones the set-up
        // left.
        plugin->getSettings()["JPEGCompressionClick"] = c.click;
        plugin->getSettings()["m_JPEGCompression"] = "True";
        // Starting from "True" makes the RQX rows tell the rule: with "0" the model turns the
        // value to "False", with "1" the same model leaves it as it was.
        modelValues()["JPEGCompression"] = "True";
        choose(c.model);
        EXPECT_EQ(modelValue("JPEGCompression"), c.jpeg);
    }
}

TEST_F(ModelChoice, TheFoldingControlsFollowTheModelInTheCustomisationOnly) {
    struct Case {
        const wchar_t* model;
        const char* family;
        const char* mervale;
        const char* cv3;
        bool shown;
    };
    // The first row meets every condition. The others each change something: a lower Mervale
    // level, the Cv3 flag, or a different family with the level still "HIGH".
    const Case cases[] = {
        {L"Mervale 8060", "Mervale", "HIGH", "False", true},
        {L"Mervale 8060", "Mervale", "LOW", "False", false},
        {L"Mervale 8060", "Mervale", "LOWLOW", "False", false},
        {L"Mervale 8060", "Mervale", "HIGH", "True", false},
        {L"Dunmere 1145", "Dunmere", "HIGH", "False", false},
        {L"Universal", "Universal", "HIGH", "False", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.model) + " " + c.mervale + " " + c.cv3);
        runSetUp(
            [&](UIHost& h) {
                // These values are in the model before the tab is built and the model chosen,
                // since the visibility depends on them as well as on the chosen name.
                PropertyManager& v = h.model()->toPropManager();
                v["ModelSelection"] = c.family;
                v["MervaleModel"] = c.mervale;
                v["Cv3Model"] = c.cv3;
            },
            "PDC");
        choose(c.model);
        EXPECT_EQ(control(L"Folding")->isVisible(), c.shown);
        // The caption has to go with its control, or it would stand alone on the tab.
        EXPECT_EQ(control(L"FoldingLbl")->isVisible(), c.shown);
    }
    // The device property sheet leaves them as the document has them.
    runSetUp([](UIHost& h) { h.model()->toPropManager()["MervaleModel"] = "LOW"; });
    // Both the "LOW" level and this family would hide the controls in the customisation, so their
    // being visible here is due to the mode.
    choose(L"Universal");
    EXPECT_TRUE(control(L"Folding")->isVisible());
}

TEST_F(ModelChoice, WithoutItsGroupOrItsDocumentOnlyTheModelChanges) {
    // The document without the generic group, or no document.
    const char* const documents[] = {"<QvPropertyManager><Item id=\"Corlis\" value=\"\">"
                                     "<Item id=\"Drawers\" value=\"Drawer1\"/></Item></QvPropertyManager>",
                                     nullptr};
    for (const char* document : documents) {
        SCOPED_TRACE(document ? "no group" : "no document");
        // The package is changed before the set-up, so the new host meets the changed package.
        QvTesting::writeToPackage(kPackage, {{"devicesettings.xml", document}});
        runSetUp([](UIHost& h) { h.model()->toPropManager()["Drawers"] = "Drawer1_Drawer3"; });
        // Drops what the set-up logged, so that the count below covers the choice alone.
        log->clear();
        choose(L"Universal");
        EXPECT_EQ(modelValue("ModelNumber"), "Universal");
        // The old drawers stay. They differ from the "Drawer1" that the first document gives for
        // Corlis, so taking another group's values would be noticed.
        EXPECT_EQ(modelValue("Drawers"), "Drawer1_Drawer3");
        // Both failures are reported, and once each; the log's text is printed if the count is
        // off.
        EXPECT_EQ(log->count("Device settings tab"), 1u) << log->text();
    }
}

} // namespace
