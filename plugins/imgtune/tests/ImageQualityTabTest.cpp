// The image-quality page of a document property sheet on the Win32 peers: whether the tab is
// added, the controls it keeps, the colour and monochrome layouts, the darkness slider, the
// monochrome check boxes and their couplings, the resolutions of document filing, and help.
#include "tests/fixture/ImageQualityTabFixture.h"

#include "ui/components/base/Container.h"
#include "ui/components/lists/DefaultListData.h"

#include "qvplatform/HtmlHelp.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

// Adds nothing to the fixture; the separate type gives these tests their own suite name.
class ImageQualityTab : public QvTesting::ImageQualityTabFixture {};

TEST_F(ImageQualityTab, TheTabIsAddedByModeFamilyAndEnabledState) {
    struct Case {
        const char* mode;
        const char* family;
        bool enabled;
        bool tab;
    };
    // The rows differ in one condition at a time. In "DocProp" the tab needs an enabled plugin and
    // a family other than "Universal"; in "PDC" it is expected even when one of these fails; in
    // "PrePrint" it is absent although both hold.
    const Case cases[] = {
        {"DocProp", "Corlis", true, true},     {"PDC", "Corlis", true, true},
        {"PDC", "Corlis", false, true},        {"DocProp", "Corlis", false, false},
        {"PrePrint", "Corlis", true, false},   {"DocProp", "Universal", true, false},
        {"PDC", "Universal", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.family + (c.enabled ? " enabled" : " disabled"));
        runHost(c.mode, [&](UIHost& h) {
            colourModel(h);
            h.model()->toPropManager()["ModelSelection"] = c.family;
            // The plugins have to exist before one of them can be switched on or off, so they are
            // created here, and the image-quality plugin is then picked out by its type.
            h.createPlugins();
            for (const SmartPtr<IPlugin>& p : h.getPluginList())
                if (dynamic_cast<ImageQualityPlugin*>(p.get()))
                    p->setEnabled(c.enabled);
        });
        SmartPtr<XUL::GUI> gui = host->getGUI();
        // The test for a null GUI comes first, so a host without one counts as having no tab.
        EXPECT_EQ(gui && gui->findComponent(L"tab_imagequality"), c.tab);
        // Only a built tab keeps its widgets.
        EXPECT_EQ(bool(plugin->profileList), c.tab);
    }
}

TEST_F(ImageQualityTab, TheBuiltTabKeepsEveryControlAndLaysOutTheColourList) {
    runHost("DocProp");
    // The pointers are converted to bool explicitly, so that controls of different types fit in
    // one list.
    for (const bool kept :
         {bool(plugin->profileList), bool(plugin->monoSettingsButton), bool(plugin->settingsButton),
          bool(plugin->deleteButton), bool(plugin->halftoneCombo), bool(plugin->smoothingCheck),
          bool(plugin->thinLinesCheck), bool(plugin->blackTextCheck), bool(plugin->resolutionCombo),
          bool(plugin->darknessOnCheck), bool(plugin->darknessText), bool(plugin->darknessScroll),
          bool(plugin->darknessImage), bool(plugin->darknessSeparator)})
        EXPECT_TRUE(kept);
    EXPECT_FALSE(plugin->darknessText->isEnabled());
    onPage([&] {
        EXPECT_TRUE(control(L"imagequality_colour")->isVisible());
        EXPECT_FALSE(control(L"imagequality_bw")->isVisible());
        EXPECT_TRUE(plugin->deleteButton->isVisible());
        EXPECT_TRUE(plugin->profileList->isEnabled());
        // The list shows the package's profiles, the applied one selected.
        EXPECT_EQ(plugin->profileList->getData()->selectedItem().getId(), L"General");
        // Saves a picture of the page's parent window for viewing; nothing is compared with it.
        QvPlatform::Gdi::savePng(
            QvPlatform::Gdi::renderWindow(GetParent(windowOf(*control(L"tab_imagequality")))),
            (pictureFolder("imgtune") / "imagequality_colour_page.png").string());
    });
    EXPECT_EQ(modelValue("ImageQualityProfile"), "$IDS_IMAGE_QUALITY_DEFAULT_GENERAL;");
}

} // namespace

namespace {

TEST_F(ImageQualityTab, MonochromeModelsShowTheDirectControlsByFamily) {
    struct Case {
        const char* family;
        bool galwyn;
        bool resolution;
        bool settingsButton;
    };
    // The resolution row and the settings button are set separately: "Ferrow" shows the first
    // alone, "Lomaris" neither and "Galwyn" both.
    for (const Case& c : {Case{"Ferrow", false, true, false}, Case{"Lomaris", false, false, false},
                          Case{"Galwyn", true, true, true}}) {
        SCOPED_TRACE(c.family);
        runHost("DocProp", monochromeModel(c.family, c.galwyn));
        // Visible and enabled are checked against the same flag, so a family without the
        // resolution has it both hidden and disabled.
        EXPECT_EQ(control(L"hbx_resolution")->isVisible(), c.resolution);
        EXPECT_EQ(control(L"hbx_resolution")->isEnabled(), c.resolution);
        onPage([&] {
            EXPECT_FALSE(control(L"imagequality_colour")->isVisible());
            EXPECT_TRUE(control(L"imagequality_bw")->isVisible());
            EXPECT_EQ(plugin->monoSettingsButton->isVisible(), c.settingsButton);
            // One family is enough for the picture, and a second save would overwrite the file of
            // the same name.
            if (std::string(c.family) == "Ferrow")
                QvPlatform::Gdi::savePng(
                    QvPlatform::Gdi::renderWindow(GetParent(windowOf(*control(L"tab_imagequality")))),
                    (pictureFolder("imgtune") / "imagequality_monochrome_page.png").string());
        });
        // The monochrome profile is the only one.
        EXPECT_EQ(plugin->listData->profiles.size(), 1u);
        EXPECT_EQ(plugin->listData->items[0].id, L"General_Mono");
    }
}

TEST_F(ImageQualityTab, UniversalInPdcModeDisablesTheListAndItsBuiltInProfiles) {
    // Written before the host runs, so that the user's profile is there when the list is filled;
    // it is the row that must stay selectable.
    QvTesting::writeHostFile(userFolder() + L"\\imagequality.xml", profilesWithUserProfile("Mine"));
    runHost("PDC", [](UIHost& h) {
        colourModel(h);
        h.model()->toPropManager()["ModelSelection"] = "Universal";
    });
    onPage([&] {
        EXPECT_FALSE(plugin->profileList->isEnabled());
        EXPECT_FALSE(control(L"imagequalityType_label")->isEnabled());
        EXPECT_FALSE(control(L"ImageQualityTypeListLabel")->isEnabled());
        // Rows are judged by id: the user's profile must be normal and the four named built-in
        // ones disabled, while a row with another id is passed over.
        for (const ImageQualityListItem& row : plugin->listData->items) {
            if (row.id == L"user_Mine") {
                EXPECT_EQ(row.state, XUL::StateNormal);
            } else if (row.id == L"General" || row.id == L"Photograph" || row.id == L"Presentation" ||
                       row.id == L"LineArt") {
                EXPECT_EQ(row.state, XUL::StateDisabled) << narrow(row.id);
            }
        }
    });
}

TEST_F(ImageQualityTab, TheDarknessSliderFollowsTheLevelAndSnapsToItsSteps) {
    runHost("DocProp", monochromeModel("Ferrow"));
    // Darkness is switched on before the levels are tried; as the end of this test shows,
    // switching it off rests the slider at 100 whatever the level.
    change("PrinterDarknessOn", "True");
    for (const auto& [level, position] :
         std::vector<std::pair<const char*, uint64_t>>{{"-2", 50}, {"-1", 75}, {"0", 100}, {"1", 125}, {"2", 150}}) {
        change("PrinterDarkness", level);
        EXPECT_EQ(plugin->darknessScroll->getPos(), position) << level;
        EXPECT_EQ(plugin->darknessText->getValue(), widen(level));
    }
    // A level outside the table rests the slider at the middle and is shown as it is.
    ModelSelectionChange odd(*host->model(), "PrinterDarkness", PropertyValue("2"), PropertyValue("9"));
    // Handed straight to the plugin, without changing the model. The text "9" has no entry in the
    // position table, so the slider falls back to 100 while the text box still shows 9.
    plugin->onControlValueChanged(odd);
    EXPECT_EQ(plugin->darknessScroll->getPos(), 100u);
    EXPECT_EQ(plugin->darknessText->getValue(), L"9");

    onPage([&] {
        // With steps of 25, 112 is 4.48 steps and goes down to 100, level 100 / 25 - 4 = 0; 113 is
        // 4.52 and goes up to 125, level 1. Likewise 138 goes up to 150, level 2, and 62 down to
        // 50, level -2.
        for (const auto& [moved, snapped, level] : std::vector<std::tuple<uint64_t, uint64_t, const char*>>{
                 {112, 100, "0"}, {113, 125, "1"}, {138, 150, "2"}, {62, 50, "-2"}}) {
            // Puts the slider between two steps; the selection played on the next line is what has
            // to snap it.
            plugin->darknessScroll->setPos(moved);
            choose(*plugin->darknessScroll);
            EXPECT_EQ(plugin->darknessScroll->getPos(), snapped) << moved;
            EXPECT_EQ(modelValue("PrinterDarkness"), level) << moved;
            EXPECT_EQ(plugin->darknessText->getValue(), widen(level));
        }
        // Turning darkness off keeps the level, shows the package's and rests the slider.
        click(*plugin->darknessOnCheck);
        // The last row of the loop left the level at -2. The model must keep it, while the
        // disabled slider shows 100 and the text 0.
        EXPECT_EQ(modelValue("PrinterDarknessOn"), "False");
        EXPECT_EQ(modelValue("PrinterDarkness"), "-2");
        EXPECT_EQ(plugin->darknessScroll->getPos(), 100u);
        EXPECT_FALSE(plugin->darknessScroll->isEnabled());
        EXPECT_EQ(plugin->darknessText->getValue(), L"0");
    });
}

TEST_F(ImageQualityTab, TheCheckBoxesSetTheirFeaturesAndThinLinesFollowTheErasableTonerUntilToggled) {
    runHost("DocProp", monochromeModel("Galwyn", true));
    // Marks the thin-lines setting as not yet chosen by the user, the state in which the toner
    // mode may still change it.
    change("DistinguishThinLinesSetForGalwyn", "False");
    onPage([&] {
        change("TonerMode", "Erasable");
        EXPECT_EQ(modelValue("DistinguishThinLines"), "True");
        EXPECT_TRUE(plugin->thinLinesCheck->isChecked());
        change("TonerMode", "Normal");
        EXPECT_EQ(modelValue("DistinguishThinLines"), "False");

        // The setting is "False" at this point, so the click turns it on. It is also expected to
        // set both markers to "True", not just the one for the family in use.
        click(*plugin->thinLinesCheck);
        EXPECT_EQ(modelValue("DistinguishThinLines"), "True");
        EXPECT_EQ(modelValue("DistinguishThinLinesSetForEcoIstrel"), "True");
        EXPECT_EQ(modelValue("DistinguishThinLinesSetForGalwyn"), "True");
        // Once the user chose, the toner no longer decides.
        change("TonerMode", "Erasable");
        // Before the click this same change to "Normal" turned the setting off; now it must stay
        // "True".
        change("TonerMode", "Normal");
        EXPECT_EQ(modelValue("DistinguishThinLines"), "True");

        // The starting value is read and not assumed, so the test asks for a change of value
        // whichever way the box began.
        const std::string smoothing = modelValue("Smoothing");
        click(*plugin->smoothingCheck);
        EXPECT_NE(modelValue("Smoothing"), smoothing);
        // The marker is expected to be set although the model here belongs to the "Galwyn" family.
        EXPECT_EQ(modelValue("SmoothingSetForFerrow"), "True");
        const std::string black = modelValue("AllTextBlack");
        click(*plugin->blackTextCheck);
        EXPECT_NE(modelValue("AllTextBlack"), black);
        EXPECT_EQ(plugin->blackTextCheck->isChecked(), modelValue("AllTextBlack") == "True");
    });
}

TEST_F(ImageQualityTab, DocumentFilingHidesTheFineResolutionAndAnotherJobShowsEveryItemAgain) {
    runHost("DocProp", monochromeModel("Ferrow"));
    SmartPtr<XUL::DefaultListData> items = plugin->resolutionCombo->getData();
    ASSERT_TRUE(items);
    // Collects the ids of the hidden items anew on each call, in list order, so the same lambda
    // serves before and after a change of job.
    auto hidden = [&] {
        std::vector<std::wstring> out;
        for (uint64_t i = 0; i < items->size(); ++i)
            if (items->at(i).isHidden())
                out.push_back(items->at(i).getId());
        return out;
    };
    change("PrintJob", "Stowage");
    // Compares the whole list, so hiding any further item would fail as well.
    EXPECT_EQ(hidden(), std::vector<std::wstring>{L"_1200dpi"});
    // An item hidden for another reason comes back too.
    items->setHidden(items->getIndex(L"_600x1200dpi"), true);
    // Leaving document filing shows all items again, including the one hidden by hand just above,
    // instead of restoring an earlier state.
    change("PrintJob", "Normal");
    EXPECT_TRUE(hidden().empty());
    // The user's choice sets the resolution.
    onPage([&] {
        // Selecting the item and announcing the choice are two calls; the model is checked after
        // the second.
        items->setSelectedIndex(items->getIndex(L"_1200dpi"));
        choose(*plugin->resolutionCombo);
        EXPECT_EQ(modelValue("Resolution"), "_1200dpi");
    });
}

TEST_F(ImageQualityTab, HelpIsShownForTheImageQualityPageOnly) {
    runHost("DocProp");
    SmartPtr<XUL::TabPanel> panel = host->getGUI()->getRoot();
    // std::as_const picks the const overload of getPages, which gives the pages for reading.
    const std::vector<SmartPtr<XUL::TabPage>>& pages = std::as_const(*panel).getPages();
    // With a single page there would be no other page on which to check that help stays away.
    ASSERT_GT(pages.size(), 1u);
    for (int page = 0; page < static_cast<int>(pages.size()); ++page) {
        panel->setSelectedPage(page);
        // The log of help calls grows over the whole loop, so each page is judged by whether its
        // own request added to it.
        const size_t before = QvPlatform::HtmlHelp::calls().size();
        plugin->onHelp(EventArg<XUL::TabPanel>(panel));
        const bool ours = pages[static_cast<size_t>(page)]->getId() == L"tab_imagequality";
        // An assertion and not an expectation: if help did not open on the plugin's page, the
        // window list read below could be empty.
        ASSERT_EQ(QvPlatform::HtmlHelp::calls().size() > before, ours)
            << narrow(pages[static_cast<size_t>(page)]->getId());
        // The package's own help section.
        if (ours) {
            // The window opened last belongs to the request just made, which makes the last entry
            // the one to look at.
            EXPECT_EQ(QvPlatform::HtmlHelp::contextOf(QvPlatform::HtmlHelp::windows().back()), 0x25u);
        }
    }
}

TEST_F(ImageQualityTab, AChangedMonochromeValueReloadsTheProfilesInPdcModeOnly) {
    // Both modes go through the same steps; the mode decides nothing but the expected profile list
    // at the end.
    for (const char* mode : {"PDC", "DocProp"}) {
        SCOPED_TRACE(mode);
        runHost(mode, monochromeModel("Ferrow"));
        onPage([&] {
            // The host starts with a monochrome model, so this change has to swap the visible
            // layout while the page is in use.
            change("MonochromeModel", "False");
            EXPECT_TRUE(control(L"imagequality_colour")->isVisible());
            EXPECT_FALSE(control(L"imagequality_bw")->isVisible());
            EXPECT_TRUE(plugin->deleteButton->isVisible());
            // "Photograph" belongs to the colour profiles. In "PDC" the reload brings it in; in
            // "DocProp" the layout changes, but the list is expected to stay without it.
            EXPECT_EQ(plugin->listData->profiles.exists("Photograph"), std::string(mode) == "PDC");
        });
    }
}

} // namespace
