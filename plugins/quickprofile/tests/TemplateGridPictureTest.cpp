// The six template buttons of the one-touch page on the Win32 peers, as a person sees them: a
// picture under build/test/pictures/quickprofile.
#include "tests/fixture/OneTouchFixture.h"

#include "ui/components/base/Container.h"

#include <gtest/gtest.h>

using namespace Qvist;

namespace {

class TemplateGridPicture : public QvTesting::OneTouchFixture {};

TEST_F(TemplateGridPicture, SixButtonsStandInThreeColumnsOnThePage) {
    const std::string bitmaps = "chrome://onetouch/content/bitmaps/";
    writeList(QvTesting::profileListFile(
        {{"prof000",
          "prof000.xml",
          "Draft",
          {{"preview_img_IS", bitmaps + "onetouch_text.bmp"},
           {"preview_img_PaperMain", bitmaps + "onetouch_paper.bmp"}}},
         {"prof001",
          "prof001.xml",
          "Handout 2-up",
          {{"preview_img_IS", bitmaps + "onetouch_2up.bmp"},
           {"preview_img_PaperMain", bitmaps + "onetouch_paper.bmp"}}},
         {"prof002",
          "prof002.xml",
          "Stapled report",
          {{"preview_img_IS", bitmaps + "onetouch_text.bmp"},
           {"preview_img_PaperMain", bitmaps + "onetouch_paper.bmp"},
           {"preview_img_Staple", bitmaps + "onetouch_staple.bmp"}}},
         {"prof003", "prof003.xml", "Black and white", {{"preview_img_IS", "Color_Port_149.bmp"}}},
         {"prof004", "prof004.xml", "Plain", {}}},
        {"prof000", "prof001", "prof002", "prof003", "prof004", "None"}));
    runHost("DocProp");
    std::vector<RECT> places;
    runSheet([&](HWND window) {
        QvPlatform::Windows::selectSheetTab(window, oneTouchPageIndex());
        QvPlatform::Windows::pump();
        SmartPtr<XUL::Container> box = control(L"tmpl_buttons");
        ASSERT_TRUE(box);
        plugin->fillTemplateButtons(box, TemplateKind::Tab);
        control(L"tab_onetouch")->revalidate();
        QvPlatform::Windows::pump();
        ASSERT_EQ(box->getNumChildren(), 6);
        for (const SmartPtr<XUL::Visible>& button : box->getChildren()) {
            RECT place{};
            GetWindowRect(windowOf(*button), &place);
            places.push_back(place);
        }
        const QvPlatform::Gdi::Picture shot = QvPlatform::Gdi::renderWindow(window);
        EXPECT_TRUE(QvPlatform::Gdi::savePng(
            shot, (pictureFolder("quickprofile") / "template_buttons.png").string()));
    });
    ASSERT_EQ(places.size(), 6u);
    // Two rows of three, side by side, each button its full size.
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(places[i].right - places[i].left, 166);
        EXPECT_EQ(places[i].bottom - places[i].top, 190);
        EXPECT_EQ(places[i].top, places[i < 3 ? 0 : 3].top);
        if (i % 3 != 0) {
            EXPECT_EQ(places[i].left, places[i - 1].right);
        }
    }
    EXPECT_EQ(places[3].top, places[0].bottom);
}

} // namespace
