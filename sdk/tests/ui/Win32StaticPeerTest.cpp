#include "qvplatform/Gdi.h"
#include "sdk/tests/support/PeerPictures.h"
#include "sdk/tests/support/StoreText.h"
#include "sdk/tests/support/TextWidgets.h"
#include "sdk/tests/support/Win32Peers.h"
#include "ui/components/peers/win32/Win32Description.h"
#include "ui/components/peers/win32/Win32Image.h"
#include "ui/components/peers/win32/Win32Label.h"
#include "ui/components/peers/win32/Win32Separator.h"
#include "ui/components/peers/win32/Win32Spacer.h"
#include "ui/components/statics/Description.h"
#include "ui/components/statics/Label.h"
#include "ui/components/statics/Separator.h"
#include "ui/components/statics/Spacer.h"
#include "ui/components/statics/StaticImage.h"

#include "wingdi.h"

#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::Hook;
namespace Gdi = QvPlatform::Gdi;
namespace Win = QvPlatform::Windows;

namespace {

class Win32Statics : public QvTesting::Win32PeerTest {
protected:
    static std::wstring textOf(Visible& w) {
        wchar_t text[64] = {};
        GetWindowTextW(hwndOf(w), text, 64);
        return text;
    }
    static bool visible(Visible& w) { return (GetWindowLongW(hwndOf(w), GWL_STYLE) & WS_VISIBLE) != 0; }
    void listen(Label& l) {
        mouse.listen(l.mouseClick);
        click.listen(l.onClick);
    }

    std::vector<std::string> seen;
    Hook<MouseEventArg> mouse{[this](MouseEventArg) { seen.push_back("mouseClick"); }};
    Hook<EventArg<Label>> click{[this](EventArg<Label>) { seen.push_back("onClick"); }};
};

TEST_F(Win32Statics, ALabelKeepsItsVisibilityAndHoldsNoTextWhileHidden) {
    toolkit->getLocalise().load(QvTesting::storeWithText("<!ENTITY name \"Printer\">"));
    SmartPtr<Label> label(new Label(toolkit, L"$name;"));
    placed(label);
    EXPECT_EQ(textOf(*label), L"Printer");
    label->setLabel(L"$short_key;$name;");
    EXPECT_TRUE(visible(*label));
    EXPECT_EQ(textOf(*label), L"&Printer");
    label->hide();
    EXPECT_EQ(textOf(*label), L"");
    EXPECT_EQ(peerOf<Win32Label>(*label).getPreferredSize().width, 0u);
    label->setLabel(L"$name; 2");
    EXPECT_FALSE(visible(*label));
    label->show();
    EXPECT_TRUE(visible(*label));
    EXPECT_EQ(textOf(*label), L"Printer 2");
}

TEST_F(Win32Statics, ATruncatingLabelNeedsOnlyItsFirstFourCharacters) {
    Gdi::setMeasureTable({{L"Printer", SIZE{49, 13}}, {L"Prin", SIZE{28, 13}}});
    SmartPtr<LabelV2> label(new LabelV2(toolkit, true));
    label->setLabel(L"Printer");
    auto& peer = peerOf<Win32Label>(placed(label));
    EXPECT_EQ(peer.getMinimumSize(), Dimension(28, 13));
    EXPECT_EQ(peer.getPreferredSize(), Dimension(49, 13));
    SmartPtr<LabelV2> whole(new LabelV2(toolkit, false));
    whole->setLabel(L"Printer");
    EXPECT_EQ(placed(whole).getPeer()->getMinimumSize(), Dimension(49, 13));
}

TEST_F(Win32Statics, OnlyALinkLabelReportsClicksAndDoubleClicks) {
    SmartPtr<Label> plain(new Label(toolkit, L"plain"));
    placed(plain);
    listen(*plain);
    Win::click(hwndOf(*plain));
    Win::doubleClick(hwndOf(*plain));
    Win::pump();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(GetWindowLongW(hwndOf(*plain), GWL_STYLE), 0x5000C000);

    SmartPtr<Label> link(new Label(toolkit, L"link"));
    link->setHref(L"ignored");
    placed(link);
    listen(*link);
    EXPECT_EQ(GetWindowLongW(hwndOf(*link), GWL_STYLE), 0x5000C100);
    Win::click(hwndOf(*link));
    Win::pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseClick", "onClick"}));
    seen.clear();
    SendMessageW(hwndOf(*link), WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseClick", "onClick"}));
}

TEST_F(Win32Statics, ALinkLabelIsUnderlinedAndHotWhileEnabled) {
    SmartPtr<Label> link(new Label(toolkit, L"link"));
    link->setHref(L"");
    placed(link);
    EXPECT_TRUE(underlined(hwndOf(*link)));
    const size_t fonts = Gdi::liveFonts();
    link->disable();
    EXPECT_FALSE(underlined(hwndOf(*link)));
    link->enable();
    EXPECT_TRUE(underlined(hwndOf(*link)));
    EXPECT_EQ(Gdi::liveFonts(), fonts);
    HDC hdc = GetDC(hwndOf(*link));
    peerOf<Win32Label>(*link).WmColour(reinterpret_cast<WPARAM>(hdc),
                                       reinterpret_cast<LPARAM>(hwndOf(*link)));
    EXPECT_EQ(SetTextColor(hdc, 0), GetSysColor(COLOR_HOTLIGHT));
    ReleaseDC(hwndOf(*link), hdc);
    EXPECT_TRUE(showsHand(hwndOf(*link)));
}

TEST_F(Win32Statics, ADescriptionGrowsItsMinimumSizeLineByLineUntilTheTextFits) {
    Gdi::setMeasureTable({{L"Long description text", SIZE{300, 13}}});
    struct Case {
        Dimension modelMinimum;
        Dimension preferred;
    } cases[] = {
        {Dimension(100, 20), Dimension(165, 41)},
        {Dimension(0, 0), Dimension(300, 13)},
        // Wide enough already: the model's size as it is.
        {Dimension(400, 20), Dimension(400, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelMinimum.width);
        SmartPtr<Description> d(new Description(toolkit, L"$short_key;Long description text"));
        d->setMinimumSize(c.modelMinimum);
        auto& peer = peerOf<Win32Description>(placed(d));
        EXPECT_EQ(peer.getMinimumSize(), Dimension(0, 0));
        EXPECT_EQ(peer.getPreferredSize(), c.preferred);
        EXPECT_EQ(GetWindowLongW(hwndOf(*d), GWL_STYLE), 0x50002000);
        held.clear();
    }
}

TEST_F(Win32Statics, ADescriptionMeasuresInItsOwnFont) {
    // 20 units tall in the control's font, 16 in the device context's default.
    LOGFONTW tall{};
    tall.lfHeight = -20;
    HFONT font = CreateFontIndirectW(&tall);
    SmartPtr<Description> d(new Description(toolkit, L"abc"));
    placed(d);
    SendMessageW(hwndOf(*d), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    d->setLabel(L"abcd");
    EXPECT_EQ(peerOf<Win32Description>(*d).getPreferredSize(), Dimension(40, 20));
    held.clear();
    DeleteObject(font);
}

TEST_F(Win32Statics, SeparatorsSpacersAndPicturesHaveTheirStylesAndKinds) {
    SmartPtr<Separator> line(new Separator(toolkit));
    SmartPtr<Spacer> gap(new Spacer(toolkit));
    SmartPtr<StaticImage> picture(new StaticImage(toolkit));
    SmartPtr<StaticImage> dragged(new StaticImage(toolkit));
    dragged->setIsDragSource(true);
    QvTesting::TestBox& h = keep(host());
    for (SmartPtr<Visible> w : {SmartPtr<Visible>(line), SmartPtr<Visible>(gap), SmartPtr<Visible>(picture),
                                SmartPtr<Visible>(dragged)})
        h.addChild(w);
    QvTesting::realise(h);
    EXPECT_EQ(GetWindowLongW(hwndOf(*line), GWL_STYLE), 0x50001007);
    EXPECT_EQ(line->getPeer()->getMinimumSize(), Dimension(1, 1));
    EXPECT_EQ(GetWindowLongW(hwndOf(*gap), GWL_STYLE), 0x50000100);
    EXPECT_EQ(GetWindowLongW(hwndOf(*picture), GWL_STYLE), 0x5000000D);
    EXPECT_EQ(GetWindowLongW(hwndOf(*dragged), GWL_STYLE), 0x5000010D);
    EXPECT_NE(dynamic_cast<Win32Image*>(picture->getPeer().get()), nullptr);
    EXPECT_EQ(factory->construct("Image", picture.get(), h.getPeer()), nullptr);
}

TEST_F(Win32Statics, ADisabledPictureIsGreyAndAPictureWithAlphaIsBlendedOnTheWindowColour) {
    // Left half green; right half the mask colour; the bottom rows half-transparent blue in a
    // second picture with alpha.
    auto halves = QvTesting::rawPicture(8, 8, RGB, [](int32_t x, int32_t) {
        return x < 4 ? std::vector<uint8_t>{0, 200, 0} : std::vector<uint8_t>{255, 0, 0};
    });
    SmartPtr<StaticImage> image(new StaticImage(toolkit, halves));
    image->setMaskColour(Colour(255, 0, 0, 0xFF));
    placed(image, Dimension(8, 8));
    Gdi::Picture colour = Gdi::renderWindow(hwndOf(*image));
    EXPECT_EQ(colour.at(1, 1), 0x00C800u);
    EXPECT_NE(colour.at(6, 1), 0xFF0000u);
    image->disable();
    Gdi::Picture grey = Gdi::renderWindow(hwndOf(*image));
    // int(0.587 * 200) = 117; the mask's grey stays transparent.
    EXPECT_EQ(grey.at(1, 1), 0x757575u);
    EXPECT_NE(grey.at(6, 1), 0x4C4C4Cu);
    image->enable();
    EXPECT_EQ(Gdi::renderWindow(hwndOf(*image)).at(1, 1), 0x00C800u);

    auto translucent = QvTesting::rawPicture(4, 4, RGBA, [](int32_t, int32_t) {
        return std::vector<uint8_t>{0, 0, 255, 128};
    });
    Gdi::setSysColor(COLOR_WINDOW, RGB(255, 255, 255));
    image->setImage(translucent);
    // Blue at half opacity over white: (127, 127, 255).
    EXPECT_EQ(Gdi::renderWindow(hwndOf(*image)).at(1, 1), 0x7F7FFFu);
}

} // namespace
