// The image-quality settings dialog opened from the tab's settings button by a scripted user on
// the Win32 peers: the profile pushed into the settings, saving under a new name and over an
// existing one, Cancel, the handlers, the initial state and the monochrome document.
#include "tests/fixture/SettingsDialogFixture.h"

#include "properties/Transition.h"
#include "qvplatform/HtmlHelp.h"

#include <htmlhelp.h>
#include <prsht.h>

#include <gtest/gtest.h>

using namespace Qvist;
using QvTesting::Values;
using QvTesting::hostPath;
using QvTesting::readFile;
using QvTesting::writeHostFile;

namespace {

// Opens the image-quality settings for a chosen profile row, works the controls from a list of
// steps and checks what reaches the model, the profile tree and the working file. Tests start a
// host with openHost, adjust profile nodes or configuration while no dialog is open, and then call
// openDialog, whose steps run while the dialog is up. A new step begins where an earlier click,
// text or prompt has to take effect first. Values that are gone once the dialog closes are copied
// into locals captured by reference and compared after openDialog returns. A second fixture
// further down does the same with the monochrome document.
class SettingsDialog : public QvTesting::SettingsDialogFixture {
protected:
    // Asks the real window and not the peer. IsWindowEnabled gives FALSE for a null handle, so a
    // sheet without an OK button reads as disabled.
    bool okEnabled() const { return IsWindowEnabled(GetDlgItem(sheetWindow(), IDOK)) != FALSE; }
    // The overwrite question over the dialog, answered.
    void answerOverwrite(bool yes) const {
        // The question is looked up below the settings dialog, so the dialog must still be open
        // when this runs.
        SmartPtr<XUL::GUI> prompt = dialog()->findSubDialog(kOverwrite);
        ASSERT_TRUE(prompt) << "no overwrite question";
        SmartPtr<XUL::SubDialog> root = prompt->getRoot();
        // Posted and not sent: the click is queued and this call returns before the prompt handles
        // it, so the step can end first. What follows from the answer belongs in a later step.
        PostMessageW(windowOf(yes ? *root->getOKButton() : *root->getCancelButton()), BM_CLICK, 0, 0);
    }
    // Fills user slots until the list holds `count` profiles.
    void fillProfiles(size_t count) {
        // Stops on the size of the list and not on n, and adds nothing if the list already holds
        // that many. Starting from the 6 built-in profiles, a count of 25 adds "User 1" to "User
        // 19".
        for (int n = 1; plugin->listData->profiles.size() < count; ++n)
            plugin->listData->storeProfile(QvTesting::userProfile("User " + std::to_string(n), "General"), false);
    }
    void setThroughHost(const char* feature, const char* value) {
        // Goes through the host as a transition, unlike the tests that write straight into the
        // model's property tree.
        host->doTransition(SmartPtr<State::Transition>(new State::Transition(feature, PropertyValue(value))), false,
                           false);
    }
    // The help file the plug-in's settings name, as a compiled help file the viewer takes.
    void helpFile() {
        writeHostFile(L"C:\\help\\iq.chm", "ITSF placeholder: image quality help");
        plugin->getSettings()["helpfile"] = "C:\\help\\iq.chm";
        // Clears the recorded help calls, so lastTopic finds only topics asked for from here on.
        QvPlatform::HtmlHelp::reset();
    }
    // The last context call wins and other help commands are passed over. The result is 0 when no
    // topic was asked for.
    static DWORD_PTR lastTopic() {
        DWORD_PTR topic = 0;
        for (const QvPlatform::HtmlHelp::Call& call : QvPlatform::HtmlHelp::calls())
            if (call.command == HH_HELP_CONTEXT)
                topic = call.data;
        return topic;
    }
};

TEST_F(SettingsDialog, RunPushesTheProfileUnderTheModelFamilyRules) {
    // The profile holds resolution "_1200dpi", trapping off, contrast 0, halftone "Auto".
    const struct {
        // Each case gives the model's values before the dialog opens and the values expected once
        // the profile has been pushed. For the Galwyn model, Contrast goes from 3 to the profile's
        // 0, while Halftone stays "Detail" although the profile says "Auto".
        const char* name;
        Values model;
        Values expected;
    } cases[] = {
        {"any model takes every value",
         {{"Halftone", "Detail"}, {"AllTextBlack", "True"}, {"Contrast", "3"}, {"AutoTrapping", "True"},
          {"Resolution", "_600dpi"}},
         {{"Halftone", "Auto"}, {"AllTextBlack", "False"}, {"Contrast", "0"}, {"AutoTrapping", "False"},
          {"Resolution", "_1200dpi"}}},
        {"a Galwyn model keeps its halftone, black text, thin lines and resolution",
         {{"GalwynModel", "True"}, {"Halftone", "Detail"}, {"AllTextBlack", "True"},
          {"DistinguishThinLines", "True"}, {"Resolution", "_600dpi"}, {"Contrast", "3"}},
         {{"Halftone", "Detail"}, {"AllTextBlack", "True"}, {"DistinguishThinLines", "True"},
          {"Resolution", "_600dpi"}, {"Contrast", "0"}}},
        {"EX-TOLV prints at 600 dpi", {{"ModelSelection", "EX-TOLV"}, {"Resolution", "_600dpi"}},
         {{"Resolution", "_600dpi"}}},
        {"the large family keeps trapping on", {{"ModelSelection", "Corlis"}, {"AutoTrapping", "True"}},
         {{"AutoTrapping", "True"}}},
        {"the large family turns trapping on when it was set for the model",
         {{"MervaleModel", "LOW2"}, {"AutoTrapping", "False"}, {"AutoTrappingSetForCvNModel", "True"}},
         {{"AutoTrapping", "True"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openHost(c.model);
        // The profile must ask for 1200 dpi, so that a model which keeps its 600 dpi can be told
        // from one that takes the profile's value.
        plugin->profileNode(L"General")["Resolution"] = "_1200dpi";
        Values seen;
        openDialog(L"General", {[&] {
                       // Only the features listed as expected are read, so a case says nothing
                       // about the others. They are read before Cancel, which takes the pushed
                       // values back.
                       for (const auto& [feature, value] : c.expected)
                           seen[feature] = model(feature.c_str());
                       pressSheet(IDCANCEL);
                   }});
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(SettingsDialog, SavingUnderANewNameStoresAUserProfileInTheFirstFreeSlot) {
    openHost();
    // Occupies the first user slot, which makes "Settings 2" the name offered for the next one.
    plugin->listData->storeProfile(QvTesting::userProfile("First", "General"), false);
    openDialog(L"General", {[&] {
                                // The state letters are E for enabled, D for greyed and - for
                                // hidden.
                                EXPECT_EQ(state(L"SaveSettings"), "E");
                                EXPECT_EQ(text(L"ImageQualityName"), L"Settings 2");
                                // The name can be edited only while SaveSettings is ticked.
                                EXPECT_EQ(state(L"ImageQualityName"), "D");
                                click(L"SaveSettings");
                            },
                            [&] {
                                EXPECT_EQ(state(L"ImageQualityName"), "E");
                                type(L"ImageQualityName", L"Mine");
                                page(L"tab_iqattributes");
                                // The slider has 100 for the value 0 and 25 positions for each
                                // step, so 150 gives (150 - 100) / 25 = 2. The same scale turns
                                // 200 into 4 and 25 into -3.
                                slide(L"ContrastScroll", 150);
                            },
                            [&] {
                                EXPECT_EQ(model("Contrast"), "2");
                                pressSheet(IDOK);
                            }});
    // Rows count from 0: the built-in profiles take 0 to 5, "First" takes 6 and the new profile 7.
    // The next line reads row 7, so the test stops here if the selection is elsewhere.
    ASSERT_EQ(plugin->listData->selectedIndex(), 7u);
    EXPECT_EQ(plugin->listData->at(7).getId(), L"user_Mine");
    EXPECT_EQ(model("ImageQualityProfile"), "Mine");
    EXPECT_EQ(model("Contrast"), "2");
    const Property& stored = plugin->profileNode(L"user_Mine");
    EXPECT_EQ(QvTesting::textsOf(stored, {"ImageQualityNameText", "readonly", "Contrast", "ImageQualityType"}),
              (Values{{"ImageQualityNameText", "Mine"}, {"readonly", "false"}, {"Contrast", "2"},
                      {"ImageQualityType", "General"}}));
    // The edit was made with General open, so this shows that it went only into the new profile.
    EXPECT_EQ(settingText(plugin->profileNode(L"General")["Contrast"]), "0") << "the built-in profile is kept";
    // A search in the file's text, which shows that the new profile reached the disk and not just
    // the list.
    EXPECT_NE(readFile(hostPath(L"C:\\Users\\Tester\\iq\\imagequality.xml")).find("user_Mine"), std::string::npos);
}

TEST_F(SettingsDialog, AnEmptyUserSlotOpensNothing) {
    openHost();
    const size_t profiles = plugin->listData->profiles.size();
    bool opened = false;
    // A fresh host stores no user profile, so this row has an empty slot behind it.
    plugin->listData->setSelectedIndex(ImageQualityListData::kFirstUserRow + 3);
    // The script would close a dialog that opened by mistake, so a failure is reported through the
    // flag and the test does not wait for input.
    QvPlatform::Windows::installScriptedUser(QvPlatform::Windows::Script().then(
        [&](const QvPlatform::Windows::LoopTurn& turn) {
            opened = true;
            QvPlatform::Windows::pressSheetButton(turn.window, IDCANCEL);
        }));
    // The handler is called directly, with no button in the event, so the flag is settled when the
    // call returns.
    plugin->onSettingsButton(EventArg<XUL::Button>(SmartPtr<XUL::Button>()));
    QvPlatform::Windows::installScriptedUser({});
    EXPECT_FALSE(opened);
    // Looking at an empty slot must not create a profile in it either.
    EXPECT_EQ(plugin->listData->profiles.size(), profiles);
}

// Saving as a new profile is for the control panel, while the list has room for it.
TEST_F(SettingsDialog, SaveSettingsNeedsTheControlPanelAndAFreeSlot) {
    const struct {
        bool admin;
        size_t profiles;
        const char* saveSettings;
        // The name shown follows from the count. With 6 profiles no user slot is taken, which
        // gives "Settings 1"; 25 are 6 built-in and 19 user profiles, which gives "Settings 20";
        // at 26 the twenty slots are full and the box shows the open profile's own name.
        const wchar_t* name;
    } cases[] = {
        {false, 6, "D", L"Settings 1"},
        {true, 25, "E", L"Settings 20"},
        {true, 26, "D", L"General"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.profiles) + (c.admin ? " from the control panel" : " elsewhere"));
        openHost({}, c.admin);
        // Must run before the dialog opens, because the free slot and the offered name are checked
        // in its first step.
        fillProfiles(c.profiles);
        std::string saveSettings;
        std::wstring name;
        openDialog(L"General", {[&] {
                       saveSettings = state(L"SaveSettings");
                       name = text(L"ImageQualityName");
                       pressSheet(IDCANCEL);
                   }});
        EXPECT_EQ(saveSettings, c.saveSettings);
        EXPECT_EQ(name, c.name);
    }
}

// The chosen profile's own name brings the overwrite question; a no keeps the dialog open with
// its edits, a yes replaces the profile and keeps the visit's changes: the sheet's own savepoint
// below is then the one a rollback returns to.
TEST_F(SettingsDialog, OkWithAnExistingNameAsksBeforeReplacingAndCommitsAYes) {
    openHost();
    plugin->listData->storeProfile(QvTesting::userProfile("Mine", "General"), false);
    // Read before the savepoint and the change below, because this is the value the final rollback
    // has to bring back.
    const std::string before = model("Brightness");
    // This savepoint stands for the sheet's own and is opened before the dialog. Brightness is
    // then set to 1 on top of it, so that undoing it has a visible effect.
    host->modelSavepoint();
    setThroughHost("Brightness", "1");
    int questions = 0;
    openDialog(L"user_Mine", {[&] {
                                  EXPECT_EQ(text(L"ImageQualityName"), L"Mine");
                                  // Ticked with the name left as "Mine", so OK tries to store
                                  // under a name that is already in the list.
                                  click(L"SaveSettings");
                              },
                              [&] {
                                  page(L"tab_iqattributes");
                                  slide(L"ContrastScroll", 200);
                                  slide(L"BrightnessScroll", 150);
                                  pressSheet(IDOK);
                              },
                              [&] {
                                  // Counted in both question steps: the OK after a no must ask
                                  // again, which makes two.
                                  ++questions;
                                  answerOverwrite(false);
                              },
                              [&] {
                                  EXPECT_TRUE(dialog()) << "a no keeps the dialog open";
                                  // The no discards nothing: slider position 200, which is 4, is
                                  // still in the model and in the box.
                                  EXPECT_EQ(model("Contrast"), "4");
                                  EXPECT_EQ(text(L"Contrast"), L"4");
                                  pressSheet(IDOK);
                              },
                              [&] {
                                  ++questions;
                                  answerOverwrite(true);
                              }});
    EXPECT_EQ(questions, 2);
    const Property& mine = plugin->profileNode(L"user_Mine");
    EXPECT_EQ(QvTesting::textsOf(mine, {"Contrast", "ImageQualityNameText", "readonly"}),
              (Values{{"Contrast", "4"}, {"ImageQualityNameText", "Mine"}, {"readonly", "false"}}));
    // Counts the labels to tell a replaced profile from a second one added under the same name.
    size_t rowsNamedMine = 0;
    for (const ImageQualityListItem& row : plugin->listData->items)
        rowsNamedMine += row.label == L"Mine" ? 1 : 0;
    EXPECT_EQ(rowsNamedMine, 1u);
    EXPECT_EQ(model("Contrast"), "4");
    // Had the dialog left its own savepoint open, this rollback would have undone that one and
    // could have stopped at the 1 set above.
    host->modelRollback();
    EXPECT_EQ(model("Brightness"), before) << "the sheet's savepoint, not the dialog's, was still open";
}

TEST_F(SettingsDialog, CancelTakesEveryEditBack) {
    // PostScript output is needed here, because the black overprint box clicked below is hidden
    // under PCL XL.
    openHost({{"OutputPDL", "PS"}});
    // The whole tree is kept, so the comparison at the end also notices a value the dialog changed
    // along with the ones edited here.
    const PropertyManager before = host->model()->toPropManager();
    const Property profileBefore = plugin->profileNode(L"Advanced");
    openDialog(L"Advanced", {[&] {
                                 click(L"AllTextBlack");
                                 choose(L"Halftone", L"Detail");
                                 click(L"PureBlackChk");
                                 click(L"BlackOverPrintChk");
                                 choose(L"RenderingIntent", L"Saturation");
                                 page(L"tab_iqattributes");
                                 slide(L"ContrastScroll", 25);
                                 click(L"SharpnessOn");
                                 page(L"tab_iqbalance");
                                 slide(L"CyanScroll", 175);
                             },
                             [&] {
                                 // Shows that the edits reach the model while the dialog is open:
                                 // position 25 is -3 and 175 is 3. The equality after Cancel
                                 // therefore comes from undoing them and not from edits that were
                                 // still waiting.
                                 EXPECT_EQ(model("Contrast"), "-3");
                                 EXPECT_EQ(model("CyanMid"), "3");
                                 EXPECT_EQ(model("PureBlack"), "None");
                                 pressSheet(IDCANCEL);
                             }});
    EXPECT_TRUE(host->model()->toPropManager() == before);
    EXPECT_TRUE(plugin->profileNode(L"Advanced") == profileBefore);
}

TEST_F(SettingsDialog, TheNameAndTheOkButton) {
    openHost();
    openDialog(L"General", {[&] {
                                EXPECT_TRUE(okEnabled()) << "a built-in profile may be written back";
                                click(L"SaveSettings");
                            },
                            [&] {
                                type(L"ImageQualityName", L"");
                            },
                            [&] {
                                // An empty name blocks OK only while SaveSettings is ticked, since
                                // a new profile cannot be stored without one.
                                EXPECT_FALSE(okEnabled()) << "no name";
                                type(L"ImageQualityName", L"A");
                            },
                            [&] {
                                EXPECT_TRUE(okEnabled());
                                EXPECT_EQ(model("ImageQualityName"), "A");
                                // The second click unticks the box again. The name is greyed and
                                // OK stays enabled, because the open profile can be written back
                                // under its own name.
                                click(L"SaveSettings");
                            },
                            [&] {
                                EXPECT_EQ(state(L"ImageQualityName"), "D");
                                EXPECT_TRUE(okEnabled());
                                pressSheet(IDCANCEL);
                            }});
}

// Unticking pure black or black overprint remembers the choice for the next tick; the first
// tick of a visit takes "Auto" and "Text_Graphics".
TEST_F(SettingsDialog, PureBlackAndBlackOverprintRememberTheirChoice) {
    openHost({{"OutputPDL", "PS"}});
    // Makes the dialog open with pure black unticked, so that the next click is the first tick of
    // the visit.
    plugin->profileNode(L"General")["PureBlack"] = "None";
    std::vector<std::string> seen;
    openDialog(L"General", {[&] {
                                EXPECT_FALSE(checked(L"PureBlackChk"));
                                EXPECT_EQ(state(L"PureBlack"), "D");
                                click(L"PureBlackChk");
                                seen.push_back(model("PureBlack"));
                                choose(L"PureBlack", L"Text");
                                click(L"PureBlackChk");
                                seen.push_back(model("PureBlack"));
                                // Pure gray depends on pure black: with that unticked it is both
                                // cleared and greyed.
                                EXPECT_FALSE(checked(L"PureGray"));
                                EXPECT_EQ(state(L"PureGray"), "D");
                                click(L"PureBlackChk");
                                // The third click ticks the box again and brings back "Text", the
                                // choice made before unticking, and not the "Auto" of the first
                                // tick.
                                seen.push_back(model("PureBlack"));
                            },
                            [&] {
                                // Black overprint goes through the same round: tick, choose
                                // "Text", untick, tick again.
                                click(L"BlackOverPrintChk");
                                seen.push_back(model("BlackOverPrint"));
                                choose(L"BlackOverPrint", L"Text");
                                click(L"BlackOverPrintChk");
                                seen.push_back(model("BlackOverPrint"));
                                click(L"BlackOverPrintChk");
                                seen.push_back(model("BlackOverPrint"));
                                EXPECT_TRUE(checked(L"BlackOverPrintChk"));
                                EXPECT_EQ(state(L"BlackOverPrint"), "E");
                                pressSheet(IDCANCEL);
                            }});
    // The first three values are those of pure black, the last three those of black overprint.
    EXPECT_EQ(seen, (std::vector<std::string>{"Auto", "None", "Text", "Text_Graphics", "None", "Text"}));
}

TEST_F(SettingsDialog, BlackOverprintOutsidePostScriptStaysOff) {
    openHost({{"OutputPDL", "PCLXL"}});
    // The profile asks for overprint, so the unticked box below is the work of the output language
    // and not of an empty setting.
    plugin->profileNode(L"General")["BlackOverPrint"] = "Text";
    openDialog(L"General", {[&] {
                   EXPECT_FALSE(checked(L"BlackOverPrintChk"));
                   EXPECT_FALSE(in(L"BlackOverPrint")->isEnabled());
                   EXPECT_EQ(state(L"BlackOverPrintChk"), "-");
                   pressSheet(IDCANCEL);
               }});
}

TEST_F(SettingsDialog, RenderingIntentsByItemAndByValue) {
    openHost();
    std::vector<uint64_t> selected;
    openDialog(L"Advanced", {[&] {
                   choose(L"RenderingIntent", L"Saturation");
                   EXPECT_EQ(model("RenderingIntent"), "Saturation");
                   Model& m = *host->model();
                   for (const char* value : {"Perceptual", "AbsoluteColorimetric", "NoSuchIntent"}) {
                       // The change is made by hand and sent to the listeners directly, without
                       // setting the model. This tests the way from a value to a row, and it
                       // allows a value that is no option at all.
                       ModelSelectionChange change(m, "RenderingIntent", PropertyValue("Default"), PropertyValue(value));
                       m.onSelectionChange("RenderingIntent").emit(change);
                       selected.push_back(in<XUL::ComboBox>(L"RenderingIntent")->getData()->selectedIndex());
                   }
                   pressSheet(IDCANCEL);
               }});
    // Perceptual is row 1 and AbsoluteColorimetric row 4; a value the list does not know falls
    // back to row 0.
    EXPECT_EQ(selected, (std::vector<uint64_t>{1, 4, 0}));
}

TEST_F(SettingsDialog, SharpnessOffShowsZeroAndStopsItsSlider) {
    openHost();
    plugin->profileNode(L"General")["SharpnessOn"] = "True";
    plugin->profileNode(L"General")["Sharpness"] = "2";
    openDialog(L"General", {[&] {
                   page(L"tab_iqattributes");
                   // The stored sharpness of 2 stands at 100 + 2 * 25 = 150.
                   EXPECT_EQ(position(L"SharpnessScroll"), 150u);
                   EXPECT_EQ(state(L"SharpnessScroll"), "E");
                   click(L"SharpnessOn");
                   EXPECT_EQ(model("SharpnessOn"), "False");
                   // With sharpness off, the box shows 0 and the slider goes to its middle, 100,
                   // whatever the profile held.
                   EXPECT_EQ(text(L"Sharpness"), L"0");
                   EXPECT_EQ(position(L"SharpnessScroll"), 100u);
                   EXPECT_EQ(state(L"SharpnessScroll"), "D");
                   pressSheet(IDCANCEL);
               }});
}

// A resolution the job cannot have is hidden; a model value on it moves to the first choice.
TEST_F(SettingsDialog, AHiddenResolutionMovesTheModelToTheFirstAvailable) {
    openHost({{"PrintJob", "Stowage"}, {"Resolution", "_600dpi"}});
    openDialog(L"General", {[&] {
                   SmartPtr<State::Transition> enable(new State::Transition());
                   // The rule explicitly allows 1200 dpi, yet the item stays hidden for this job,
                   // so allowing the option is not enough to show it.
                   enable->addEnabledTransition("Resolution", "_1200dpi", true);
                   host->model()->apply(enable);
                   SmartPtr<XUL::DefaultListData> items = in<XUL::ComboBox>(L"Resolution")->getData();
                   EXPECT_TRUE(items->at(items->getIndex(L"_1200dpi")).isHidden());
                   // Sets the hidden value from outside the dialog. The model must not stay on a
                   // choice the user cannot see, so it moves to 600 dpi and the list follows.
                   setThroughHost("Resolution", "_1200dpi");
                   EXPECT_EQ(model("Resolution"), "_600dpi");
                   EXPECT_EQ(selectedId(L"Resolution"), L"_600dpi");
                   pressSheet(IDCANCEL);
               }});
}

TEST_F(SettingsDialog, TogglingTrappingClearsTheModelsOwnChoice) {
    // The flag has to start as "True", or clearing it could not be observed.
    openHost({{"ModelSelection", "Corlis"}, {"AutoTrappingSetForCvNModel", "True"}, {"AutoTrapping", "True"}});
    openDialog(L"General", {[&] {
                   ASSERT_EQ(state(L"AutoTrapping"), "E");
                   click(L"AutoTrapping");
                   EXPECT_EQ(model("AutoTrapping"), "False");
                   // A flag left "True" makes the large family turn trapping on when a profile is
                   // pushed, as the case in the first test shows, so it has to go when the user
                   // decides otherwise.
                   EXPECT_EQ(model("AutoTrappingSetForCvNModel"), "False");
                   pressSheet(IDCANCEL);
               }});
}

TEST_F(SettingsDialog, TheColourProfileLayoutFollowsTheFamilyAndTheOutputLanguage) {
    // States of srcprinterprofiles, RgbSrcProfile, lblsrcprinterprofiles, customizedrgbprofile,
    // CustRgbSrcProfile, lblcustomizedrgbprofile, DeviceColourOnly; then the RGB picture. The
    // advanced profile uses the printer's profiles, so the customised list waits disabled.
    const struct {
        Values model;
        // One letter for each control in the order above. "EE-ED-E" reads: printer profiles button
        // and list enabled, their label hidden, customised button enabled with its list greyed,
        // that label hidden, DeviceColourOnly enabled.
        const char* states;
        const char* picture;
    } cases[] = {
        {{{"ModelSelection", "Corlis"}, {"OutputPDL", "PS"}}, "EE-ED-E", "3701_RGB"},
        {{{"ModelSelection", "Corlis"}, {"OutputPDL", "PCLXL"}}, "----EE-", "3701_RGB_Gray"},
        {{{"MervaleModel", "HIGH2"}, {"OutputPDL", "PS"}}, "EE-ED-E", "3701_RGB"},
        {{{"MervaleModel", "HIGH2"}, {"PEL-MervaleModel", "HIGH2"}, {"OutputPDL", "PS"}}, "-EE---E", "3701_RGB"},
        {{{"ModelSelection", "Universal"}, {"OutputPDL", "XPS"}}, "-EE---E", "3701_RGB"},
        {{{"ModelSelection", "Universal"}, {"OutputPDL", "PCLXL"}}, "EEEEEEE", "3701_RGB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.states);
        openHost(c.model);
        std::string states;
        bool picture = false;
        openDialog(L"Advanced", {[&] {
                       // The order of these ids fixes the order of the letters in the table.
                       for (const wchar_t* id : {L"srcprinterprofiles", L"RgbSrcProfile", L"lblsrcprinterprofiles",
                                                 L"customizedrgbprofile", L"CustRgbSrcProfile",
                                                 L"lblcustomizedrgbprofile", L"DeviceColourOnly"})
                           states += state(id);
                       SmartPtr<Image> expected = host->getToolkit()->loadImage(
                           L"chrome://imagequality/content/bitmaps/" + widen(std::string(c.picture)) + L".bmp");
                       // Compares the image objects and not their pixels, which relies on
                       // loadImage giving the same object for the same path. The test for null
                       // keeps two absent pictures from counting as a match.
                       picture = expected && in<XUL::StaticImage>(L"imgrgb")->getImage().get() == expected.get();
                       pressSheet(IDCANCEL);
                   }});
        EXPECT_EQ(states, c.states);
        EXPECT_TRUE(picture) << c.picture;
    }
}

TEST_F(SettingsDialog, ChoosingTheCustomisedProfileGreysThePrinterProfiles) {
    openHost({{"ModelSelection", "Corlis"}, {"OutputPDL", "PS"}, {"AdvancedProfile", "srcprinterprofiles"}});
    // Set in the profile as well as in the model, because opening the dialog pushes the profile's
    // values into the model.
    plugin->profileNode(L"Advanced")["AdvancedProfile"] = "srcprinterprofiles";
    openDialog(L"Advanced", {[&] {
                   EXPECT_TRUE(checked(L"srcprinterprofiles"));
                   page(L"tab_iqadvanced");
                   click(L"customizedrgbprofile");
                   EXPECT_EQ(model("AdvancedProfile"), "customizedrgbprofile");
                   EXPECT_TRUE(checked(L"customizedrgbprofile"));
                   EXPECT_FALSE(checked(L"srcprinterprofiles"));
                   // Read in order: the printer's list is greyed, the customised list is enabled
                   // and the lblrend label is greyed.
                   EXPECT_EQ(state(L"RgbSrcProfile") + state(L"CustRgbSrcProfile") + state(L"lblrend"), "DED");
                   SmartPtr<Image> grey =
                       host->getToolkit()->loadImage(L"chrome://imagequality/content/bitmaps/3701_CMYK_Gray.bmp");
                   EXPECT_EQ(in<XUL::StaticImage>(L"imgcmyk")->getImage().get(), grey.get());
                   pressSheet(IDCANCEL);
               }});
}

TEST_F(SettingsDialog, HelpFollowsThePageLabelAsWritten) {
    openHost();
    helpFile();
    std::vector<DWORD_PTR> topics;
    openDialog(L"Advanced", {[&] {
                   // The four pages are there because the Advanced profile is open; another type
                   // has only three.
                   for (int page = 0; page < 4; ++page) {
                       QvPlatform::Windows::selectSheetTab(sheetWindow(), page);
                       // The page change has to be handled before Help is pressed, and the press
                       // before the topic is read, hence a pump after each.
                       QvPlatform::Windows::pump();
                       pressSheet(IDHELP);
                       QvPlatform::Windows::pump();
                       topics.push_back(lastTopic());
                   }
                   pressSheet(IDCANCEL);
               }});
    // The topics do not rise with the tab index. The second tab gives 0x2604 where counting up
    // from 0x2601 would give 0x2602, so a topic belongs to its page and not to its position.
    EXPECT_EQ(topics, (std::vector<DWORD_PTR>{0x2601, 0x2604, 0x2602, 0x2603}));
}

TEST_F(SettingsDialog, OnlyTheAdvancedTypeKeepsTheColourManagementPage) {
    const struct {
        const wchar_t* profile;
        // Goes into the host's initial device settings, which are kept apart from the OutputPDL in
        // the model.
        const char* initialPdl;
        size_t pages;
        bool advancedHidden;
    } cases[] = {
        {L"Advanced", "PCLXL", 4, false},
        {L"General", "PS", 3, false},
        {L"General", "PCLXL", 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(c.profile) + " " + c.initialPdl);
        openHost();
        host->getInitialDevSettings()["OutputPDL"] = c.initialPdl;
        size_t pages = 0;
        bool hidden = false;
        openDialog(c.profile, {[&] {
                       pages = SmartPtr<XUL::TabPanel>(dialog()->getRoot())->getPages().size();
                       SmartPtr<XUL::DefaultListData> types = in<XUL::ComboBox>(L"ImageQualityType")->getData();
                       // In these cases the Advanced type is hidden only with PCL XL and a General
                       // profile. With the Advanced profile open it stays in the list under the
                       // same language.
                       hidden = types->at(types->getIndex(L"Advanced")).isHidden();
                       pressSheet(IDCANCEL);
                   }});
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(hidden, c.advancedHidden);
    }
}

// What the dialog shows at opening, by device, driver, family and colour mode.
TEST_F(SettingsDialog, TheInitialStateFollowsTheDeviceDriverAndModel) {
    // States of btn_AdvUpdate, AllTextBlack, PostscriptOverPrint, AutoTrapping, RedSealMode,
    // SaveSettings.
    const struct {
        const char* name;
        Values model;
        const char* tech;
        const char* port;
        // Whether the device answers. The first cases show that it counts for an LPR port: silence
        // there greys btn_AdvUpdate, while a silent TCP port leaves it enabled.
        bool responsive;
        // One letter for each control in the order above: "DE---E" is a greyed btn_AdvUpdate, an
        // enabled AllTextBlack, three hidden controls and an enabled SaveSettings.
        const char* states;
    } cases[] = {
        {"no SNMP for the job", {{"JobSNMPCommunication", "None"}}, "UNIDRV", "TCP", true, "DE---E"},
        {"a silent LPR port", {}, "UNIDRV", "LPR", false, "DE---E"},
        {"an answering LPR port", {}, "UNIDRV", "LPR", true, "EE---E"},
        {"a silent other port", {}, "UNIDRV", "TCP", false, "EE---E"},
        {"a PostScript driver", {}, "PSCRIPT", "TCP", true, "E-E--E"},
        {"PostScript Mervale HIGH", {{"OutputPDL", "PS"}, {"ModelSelection", "Mervale"}, {"MervaleModel", "HIGH"}},
         "UNIDRV", "TCP", true, "EE-E-E"},
        {"PostScript Mervale of no variant", {{"OutputPDL", "PS"}, {"ModelSelection", "Mervale"}}, "UNIDRV", "TCP",
         true, "EE---E"},
        {"PostScript EX-VQ of the new age", {{"OutputPDL", "PS"}, {"ModelSelection", "EX-VQ"}, {"EX-VQAge", "Cv3"}},
         "UNIDRV", "TCP", true, "EE---E"},
        {"PostScript EX-VQ", {{"OutputPDL", "PS"}, {"ModelSelection", "EX-VQ"}}, "UNIDRV", "TCP", true, "EE-E-E"},
        {"PCL XL Lomaris", {{"OutputPDL", "PCLXL"}, {"ModelSelection", "Lomaris"}}, "UNIDRV", "TCP", true,
         "EE-E-E"},
        {"red seal by default over the network",
         {{"EnableRedSeal", "DefaultOn"}, {"SNMPRetrievalFailed", "True"}, {"PortConnection", "TCP"}}, "UNIDRV",
         "TCP", true, "EE--EE"},
        {"no red seal default over USB",
         {{"EnableRedSeal", "DefaultOn"}, {"SNMPRetrievalFailed", "True"}, {"PortConnection", "USB"}}, "UNIDRV",
         "TCP", true, "EE---E"},
        {"red seal supported", {{"RedSealModeSupport", "True"}}, "UNIDRV", "TCP", true, "EE--EE"},
        {"twin colour", {{"Color", "TwinColor"}}, "PSCRIPT", "TCP", true, "E----D"},
        {"black and white", {{"Color", "Black-White"}}, "UNIDRV", "TCP", true, "EE---D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openHost(c.model);
        // The driver and the device are set on the new host before the dialog opens, because the
        // states are read in its first step. The driver is separate from OutputPDL: PostScript
        // output with "UNIDRV" keeps AllTextBlack, a "PSCRIPT" driver hides it.
        host->getConfig()["orvelle.driver.tech"] = c.tech;
        deviceStatus(c.port, c.responsive);
        std::string states;
        openDialog(L"General", {[&] {
                       for (const wchar_t* id : {L"btn_AdvUpdate", L"AllTextBlack", L"PostscriptOverPrint",
                                                 L"AutoTrapping", L"RedSealMode", L"SaveSettings"})
                           states += state(id);
                       pressSheet(IDCANCEL);
                   }});
        EXPECT_EQ(states, c.states);
    }
}

// The rules taking an option away: a control of the new option age is hidden, another greyed.
TEST_F(SettingsDialog, OptionsTheRulesTakeAwayGreyOrHideTheirControls) {
    const struct {
        const char* name;
        Values model;
        const char* feature;
        // The option the rule acts on. Losing "True" greys or hides the control, because it could
        // no longer be ticked; SaveSettings losing "False" stays enabled.
        const char* option;
        bool enabled;
        const wchar_t* control;
        const char* state;
    } cases[] = {
        {"trapping greyed", {{"ModelSelection", "Corlis"}}, "AutoTrapping", "True", false, L"AutoTrapping", "D"},
        {"trapping hidden on the new age", {{"ModelSelection", "Corlis"}, {"EX-TOLVAge", "Cv3"}}, "AutoTrapping",
         "True", false, L"AutoTrapping", "-"},
        {"trapping back", {{"ModelSelection", "Corlis"}}, "AutoTrapping", "False", true, L"AutoTrapping", "E"},
        {"red seal greyed", {{"RedSealModeSupport", "True"}}, "RedSealMode", "True", false, L"RedSealMode", "D"},
        {"PostScript overprint greyed", {{"DriverTech", "PSCRIPT"}}, "PostscriptOverPrint", "True", false,
         L"PostscriptOverPrint", "D"},
        {"PostScript overprint hidden outside PostScript", {{"DriverTech", "UNIDRV"}}, "PostscriptOverPrint", "True",
         false, L"PostscriptOverPrint", "-"},
        {"saving taken away", {}, "SaveSettings", "True", false, L"SaveSettings", "D"},
        {"saving's other option", {}, "SaveSettings", "False", false, L"SaveSettings", "E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openHost(c.model);
        // The same for all cases, so the two PostScript overprint rows differ only in the model's
        // DriverTech, and that decides between greyed and hidden.
        host->getConfig()["orvelle.driver.tech"] = "PSCRIPT";
        std::string seen;
        openDialog(L"General", {[&] {
                       SmartPtr<State::Transition> rule(new State::Transition());
                       rule->addEnabledTransition(c.feature, c.option, c.enabled);
                       // Applied while the dialog is open, so this tests the reaction to a change
                       // and not the state at opening. The control is read straight afterwards,
                       // without a pump.
                       host->model()->apply(rule);
                       seen = state(c.control);
                       pressSheet(IDCANCEL);
                   }});
        EXPECT_EQ(seen, c.state);
    }
}

TEST_F(SettingsDialog, SaveSettingsIsOffForAUniversalModelInPdcMode) {
    openHost({{"ModelSelection", "Universal"}});
    // Set before the dialog opens. The fresh list has free slots, so the greyed SaveSettings
    // cannot come from a full list.
    host->getConfig()["UIMode"] = "PDC";
    std::string saveSettings;
    openDialog(L"General", {[&] {
                   saveSettings = state(L"SaveSettings");
                   pressSheet(IDCANCEL);
               }});
    EXPECT_EQ(saveSettings, "D");
}

// Prepares the same kind of host for a monochrome model, whose profiles open in a dialog document
// of their own.
class MonochromeSettingsDialog : public QvTesting::SettingsDialogFixture {
protected:
    void openMonoHost() {
        // The contrast of 1 differs from the 0 in the monochrome profile, so both the push at
        // opening and the rollback after Cancel can be seen.
        openHost({{"MonochromeModel", "True"}, {"Contrast", "1"}});
        // Has to follow openHost, which provides the plug-in. The monochrome profiles are loaded
        // after the flag is set.
        plugin->monochromeModel = true;
        loadShippedProfiles(packageEntry("monochrome_iq.xml"));
    }
};

TEST_F(MonochromeSettingsDialog, OkWritesTheModelIntoTheMonochromeProfile) {
    openMonoHost();
    bool opened = false;
    openDialog(L"General_Mono", {[&] {
                                     // Looks for the monochrome document itself, since the values
                                     // alone would not tell which dialog opened.
                                     opened = host->getGUI()->findSubDialog(kMonoDocument) != nullptr;
                                     EXPECT_EQ(model("Contrast"), "0");
                                     EXPECT_EQ(state(L"Contrast"), "D") << "the boxes only show the sliders";
                                     slide(L"ContrastScroll", 175);
                                     // This one slider feeds several values: position 50 is (50 -
                                     // 100) / 25 = -2, and both BlackText and BlackLow are checked
                                     // for it below.
                                     slide(L"BlackScroll", 50);
                                     pressMono(true);
                                 }});
    ASSERT_TRUE(opened);
    const Property& mono = plugin->profileNode(L"General_Mono");
    EXPECT_EQ(QvTesting::textsOf(mono, {"Contrast", "BlackText", "BlackLow", "Halftone"}),
              (Values{{"Contrast", "3"}, {"BlackText", "-2"}, {"BlackLow", "-2"}, {"Halftone", "Auto"}}));
    // OK writes the profile and also keeps the edited value in the model.
    EXPECT_EQ(model("Contrast"), "3");
}

TEST_F(MonochromeSettingsDialog, CancelRollsBackAndHelpShowsTheMonochromeTopic) {
    openMonoHost();
    writeHostFile(L"C:\\help\\iq.chm", "ITSF placeholder: image quality help");
    plugin->getSettings()["helpfile"] = "C:\\help\\iq.chm";
    QvPlatform::HtmlHelp::reset();
    DWORD_PTR topic = 0;
    openDialog(L"General_Mono", {[&] {
                                     slide(L"ContrastScroll", 200);
                                     // The click is posted, so Help is handled after this step
                                     // returns, and the recorded call is read in the next one.
                                     PostMessageW(windowOf(*SmartPtr<XUL::SubDialog>(dialog()->getRoot())->getHelpButton()),
                                                  BM_CLICK, 0, 0);
                                 },
                                 [&] {
                                     for (const QvPlatform::HtmlHelp::Call& call : QvPlatform::HtmlHelp::calls())
                                         if (call.command == HH_HELP_CONTEXT)
                                             topic = call.data;
                                     pressMono(false);
                                 }});
    EXPECT_EQ(topic, 0x2605u);
    // Cancel returns to the 1 from before the dialog opened and not to the 0 the profile pushed
    // in, so the rollback covers the push too.
    EXPECT_EQ(model("Contrast"), "1");
    // The slider's 200, a contrast of 4, must not have reached the profile either.
    EXPECT_EQ(settingText(plugin->profileNode(L"General_Mono")["Contrast"]), "0");
}

} // namespace
