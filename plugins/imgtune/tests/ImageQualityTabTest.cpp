// The image-quality page of a document property sheet on the Win32 peers: whether the tab is
// added, the controls it keeps, the colour and monochrome layouts, the darkness slider, the
// monochrome check boxes and their couplings, the resolutions of document filing, and help.
#include "tests/fixture/ImageQualityTabFixture.h"

#include "ui/components/base/Container.h"
#include "ui/components/lists/DefaultListData.h"

#include "qvplatform/HtmlHelp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

class ImageQualityTab : public QvTesting::ImageQualityTabFixture {};

TEST_F(ImageQualityTab, TheTabIsAddedByModeFamilyAndEnabledState) {
    struct Case {
        const char* mode;
        const char* family;
        bool enabled;
        bool tab;
    };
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
            h.createPlugins();
            for (const SmartPtr<IPlugin>& p : h.getPluginList())
                if (dynamic_cast<ImageQualityPlugin*>(p.get()))
                    p->setEnabled(c.enabled);
        });
        SmartPtr<XUL::GUI> gui = host->getGUI();
        EXPECT_EQ(gui && gui->findComponent(L"tab_imagequality"), c.tab);
        // Only a built tab keeps its widgets.
        EXPECT_EQ(bool(plugin->profileList), c.tab);
    }
}

TEST_F(ImageQualityTab, TheBuiltTabKeepsEveryControlAndLaysOutTheColourList) {
    runHost("DocProp");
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
        QvPlatform::Gdi::savePng(
            QvPlatform::Gdi::renderWindow(GetParent(windowOf(*control(L"tab_imagequality")))),
            (pictureFolder("imgtune") / "imagequality_colour_page.png").string());
    });
    EXPECT_EQ(modelValue("ImageQualityProfile"), "$IDS_IMAGE_QUALITY_DEFAULT_GENERAL;");
}

} // namespace
