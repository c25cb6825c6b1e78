// Two common left boxes on one page over the base package's rules: the job-type items the rules
// and the "effect" plug-in allow, the model's job type shown in the combos (a hidden one falling
// back to "Normal"), the settings button and label per job type, the user's choice, and the two
// copies of "SubDialogOpened".
#include "tests/fixture/LeftBoxFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace Qvist;

namespace {

class CommonLeftBoxTest : public QvTesting::LeftBoxFixture {};

// Counts the job-type changes and reads "ShowAdvancedProfile" as each one arrives.
struct JobTypeSpy : SignalTarget {
    void onJobType(ModelSelectionChange& change) {
        ++changes;
        profileSeen = settingText(change.model.getValue("ShowAdvancedProfile"));
    }
    int changes = 0;
    std::string profileSeen;
};

TEST_F(CommonLeftBoxTest, AJobTypeTheRulesDisableIsHiddenInEveryBox) {
    buildPage();
    transit("GateStowage", "Closed");
    for (size_t box : {0, 1})
        EXPECT_TRUE(hidden(box, L"Stowage")) << box;
    transit("GateStowage", "Open");
    for (size_t box : {0, 1})
        EXPECT_FALSE(hidden(box, L"Stowage")) << box;
}

TEST_F(CommonLeftBoxTest, AModelValueWhoseItemIsHiddenEndsAsNormalNeverABlankCombo) {
    buildPage();
    showPage(); // without "effect": "Overlay" hidden
    transit("PrintJob", "Stowage");
    transit("PrintJob", "Overlay");
    EXPECT_EQ(modelValue("PrintJob"), "Normal");
    for (size_t box : {0, 1})
        EXPECT_EQ(selected(box), "Normal") << box;
}

TEST_F(CommonLeftBoxTest, OverlayIsOfferedOnlyWithTheEffectPlugin) {
    buildPage();
    transit("PrintJob", "Overlay");
    transit("OverlayImageName", "logo");
    showPage();
    for (size_t box : {0, 1})
        EXPECT_TRUE(hidden(box, L"Overlay")) << box;
    EXPECT_EQ(modelValue("PrintJob"), "Normal") << "a model Overlay falls back when the page is shown";
    EXPECT_EQ(modelValue("OverlayImageName"), "");

    buildPage(true);
    transit("PrintJob", "Overlay");
    transit("OverlayImageName", "logo");
    showPage();
    for (size_t box : {0, 1})
        EXPECT_FALSE(hidden(box, L"Overlay")) << box;
    EXPECT_EQ(modelValue("PrintJob"), "Overlay");
    EXPECT_EQ(modelValue("OverlayImageName"), "") << "every showing clears the overlay name";
}

TEST_F(CommonLeftBoxTest, AnywhereHiddenByItsGateStaysHiddenWhenTheGateOpensAgain) {
    buildPage();
    EXPECT_FALSE(hidden(0, L"Anywhere"));
    transit("GateAnywhere", "Closed");
    EXPECT_TRUE(hidden(0, L"Anywhere"));
    EXPECT_TRUE(hidden(1, L"Anywhere"));
    transit("GateAnywhere", "Open");
    EXPECT_TRUE(hidden(0, L"Anywhere")) << "as the box has always done: only a new page shows it";
}

TEST_F(CommonLeftBoxTest, TheSettingsButtonAndLabelFollowTheJobType) {
    // Whether the job type opens a sub-dialog of its own from the settings button.
    const std::pair<const char*, bool> cases[] = {
        {"Scheduled", true}, {"Normal", false},  {"Hold", false},   {"Proof", false},  {"Anywhere", false},
        {"Private", true},   {"Multiple", true}, {"Stowage", true}, {"Overlay", true},
    };
    buildPage(true);
    for (const auto& [jobType, opens] : cases) {
        transit("PrintJob", jobType);
        for (size_t box : {0, 1}) {
            EXPECT_EQ(enabled(box, L"button_printjob"), opens) << jobType << " box " << box;
            EXPECT_EQ(enabled(box, L"label_printjob"), opens) << jobType << " box " << box;
        }
    }
}

TEST_F(CommonLeftBoxTest, TheUsersChoiceIsOneTransitionAndClearsBothCopiesOfTheConfirmation) {
    buildPage(true);
    transit("ShowAdvancedProfile", "True");
    host->getConfig()["SubDialogOpened"] = "true";
    modelValues()["SubDialogOpened"] = "true";
    JobTypeSpy spy;
    host->model()->onSelectionChange("PrintJob").connect(&spy, &JobTypeSpy::onJobType);
    pick(1, L"Anywhere");
    EXPECT_EQ(modelValue("PrintJob"), "Anywhere");
    EXPECT_EQ(spy.profileSeen, "False") << "set in the same transition as the job type";
    EXPECT_EQ(spy.changes, 1);
    EXPECT_EQ(selected(0), "Anywhere") << "the other box follows the model";
    EXPECT_EQ(subDialogOpened(), std::make_pair(std::string("false"), std::string("false")));

    pick(0, L"Hold");
    EXPECT_EQ(modelValue("PrintJob"), "Hold");
    EXPECT_EQ(modelValue("ShowAdvancedProfile"), "False");
}

TEST_F(CommonLeftBoxTest, ABoxDocumentWithoutTheJobWidgetsIsSetUpWithAWarningForEach) {
    buildPage();
    CommonLeftBox bare;
    bare.setup(*host, page, "bare_common_leftbox");
    for (const char* id : {"PrintJob", "button_printjob", "label_printjob"})
        EXPECT_NE(log->text().find(std::string("\"bare_common_leftbox\" has no ") + id), std::string::npos)
            << id << "\n"
            << log->text();
    transit("PrintJob", "Scheduled");
    EXPECT_EQ(selected(0), "Scheduled") << "the complete boxes go on working";
}

} // namespace
