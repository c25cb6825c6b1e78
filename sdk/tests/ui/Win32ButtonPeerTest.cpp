/*
 * Puts push buttons, check boxes, toggles and radio buttons into a host or a dialog and checks the
 * windows their peers make for them. Input goes in as clicks, keys or WM_COMMAND messages, and the
 * hooks of the shared fixture note in one list which signals came out and in what order. Other
 * tests go the opposite way: they change the widget, then read the window's style, text, image,
 * font or drawn pixels. Identifiers, measured text sizes and held keys are set by the tests
 * themselves, so the expected numbers depend on that setup coming before the windows are realised
 * or the input is sent.
 */
#include "qvplatform/Gdi.h"
#include "sdk/tests/support/PeerPictures.h"
#include "sdk/tests/support/TextWidgets.h"
#include "sdk/tests/support/Win32Peers.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/buttons/ToggleButton.h"
#include "ui/components/dialogs/ModalDialog.h"
#include "ui/components/layout/BoxLayout.h"
#include "ui/components/peers/win32/Win32Button.h"
#include "ui/components/peers/win32/Win32RadioButton.h"
#include "ui/components/peers/win32/Win32Toggle.h"

#include "wingdi.h"

#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::Hook;
namespace Gdi = QvPlatform::Gdi;
namespace Win = QvPlatform::Windows;

namespace {

// Fixture whose hooks write to one shared list, so a test compares the signals together with their
// order. A test has to call listen() before the input it wants noted, and clears seen itself when
// it checks in several stages.
class Win32Buttons : public QvTesting::Win32PeerTest {
protected:
    // Notes "mouseClick" and "onClick" of a button.
    void listen(Button& b) {
        mouse.listen(b.mouseClick);
        click.listen(b.onClick);
    }
    // Notes "onChange <state>" and "onClick <state>" of a toggle, with its label.
    void listen(Toggle& t) {
        change.listen(t.onChange);
        toggled.listen(t.onClick);
    }
    // Runs inside the hooks, so the text shows the model as it stood while the signal was being
    // sent, not after the click was over. The label tells apart several toggles that share the
    // same two hooks.
    static std::string state(Toggle& t) {
        return narrow(t.getLabel()) + (t.isChecked() ? " checked" : " unchecked");
    }
    // GWLP_ID of a child window is its control identifier, the number its parent receives in the
    // low word of a WM_COMMAND wParam.
    static LONG_PTR idOf(Visible& w) { return GetWindowLongPtrW(hwndOf(w), GWLP_ID); }

    // Declared before the hooks that write to it, so it is destroyed after them.
    std::vector<std::string> seen;
    Hook<MouseEventArg> mouse{[this](MouseEventArg) { seen.push_back("mouseClick"); }};
    Hook<EventArg<Button>> click{[this](EventArg<Button>) { seen.push_back("onClick"); }};
    Hook<EventArg<Toggle>> change{
        [this](EventArg<Toggle> a) { seen.push_back("onChange " + state(a.getSender())); }};
    Hook<EventArg<Toggle>> toggled{
        [this](EventArg<Toggle> a) { seen.push_back("onClick " + state(a.getSender())); }};
};

// ---- Push buttons ------------------------------------------------------------------------

TEST_F(Win32Buttons, DialogButtonsCarryTheDialogIdentifiersAndPlainOnesRunFrom4096To8191) {
    // The counter is static and shared by all push button peers, so the test sets it instead of
    // relying on what earlier tests left. Starting at 8190 puts the end of the range within three
    // plain buttons.
    Win32Button::m_sButtonID = 8190;
    QvTesting::TestBox& h = keep(host());
    std::vector<SmartPtr<Button>> buttons{
        new Button(toolkit, L"OK", ButtonType::Accept), new Button(toolkit, L"a"), new Button(toolkit, L"b"),
        new Button(toolkit, L"Cancel", ButtonType::Cancel), new Button(toolkit, L"c")};
    for (auto& b : buttons)
        h.addChild(b);
    QvTesting::realise(h);
    std::vector<LONG_PTR> ids;
    for (auto& b : buttons)
        ids.push_back(idOf(*b));
    // OK and Cancel take their identifiers from their type and use up none from the counter: a
    // gets 8190, b gets 8191, and c wraps round to 4096 although Cancel stands between them.
    EXPECT_EQ(ids, (std::vector<LONG_PTR>{IDOK, 8190, 8191, IDCANCEL, 4096}));
    EXPECT_EQ(Win32Button::m_sButtonID, 4097u);
    // The value is WS_CHILD, WS_VISIBLE and WS_TABSTOP with a button type of 0, so even the Accept
    // button starts without the default push button style.
    EXPECT_EQ(GetWindowLongW(hwndOf(*buttons[0]), GWL_STYLE), 0x50010000);
}

TEST_F(Win32Buttons, TheMinimumSizeGrowsTheTextWithAFloorUnlessThePictureStandsAlone) {
    // The table is keyed by the text without the "$short_key;" marker, so the second case gets its
    // 108 only if the peer strips the marker before measuring.
    Gdi::setMeasureTable({{L"Short", SIZE{40, 16}}, {L"Longer text", SIZE{100, 16}}, {L"", SIZE{0, 16}}});
    struct Case {
        const wchar_t* label;
        bool picture;
        Dimension minimum;
    } cases[] = {
        {L"Short", false, Dimension(75, 24)},
        {L"$short_key;Longer text", false, Dimension(108, 24)},
        {L"", true, Dimension(40, 56)},
        // A picture with text: both sizes added, and the floor still holds.
        {L"Short", true, Dimension(80, 56)},
    };
    // Text grows by 8 each way: "Longer text" gives 100 + 8 = 108 by 16 + 8 = 24, while "Short"
    // gives 48 and is raised to the floor of 75. A lone picture escapes the floor with 32 + 0 + 8
    // = 40, yet its height still counts the empty line: 32 + 16 + 8 = 56. With "Short" beside it
    // the width is 32 + 40 + 8 = 80.
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.label));
        SmartPtr<Button> b(new Button(toolkit, c.label));
        if (c.picture)
            b->setImage(QvTesting::solidPicture(32, 32, 1, 2, 3));
        EXPECT_EQ(placed(b).getPeer()->getMinimumSize(), c.minimum);
    }
}

// The picture has to be set before realise() for the peer to choose BS_OWNERDRAW, the 0x0B in the
// low bits of the style. The link is owner-drawn with no picture at all, and also carries BS_LEFT
// (0x0100).
TEST_F(Win32Buttons, OwnerDrawingIsChosenOnceAtCreation) {
    SmartPtr<Button> pictured(new Button(toolkit, L""));
    pictured->setImage(QvTesting::solidPicture(8, 8, 0, 0, 255));
    SmartPtr<Button> plain(new Button(toolkit, L""));
    SmartPtr<ButtonHref> link(new ButtonHref(toolkit, true));
    QvTesting::TestBox& h = keep(host());
    h.addChild(pictured);
    h.addChild(plain);
    h.addChild(link);
    QvTesting::realise(h);
    EXPECT_EQ(GetWindowLongW(hwndOf(*pictured), GWL_STYLE), 0x5001000B);
    EXPECT_EQ(GetWindowLongW(hwndOf(*link), GWL_STYLE), 0x5001010B);
    // A picture that comes later is shown by the standard control.
    plain->setImage(QvTesting::solidPicture(8, 8, 0, 0, 255));
    EXPECT_EQ(GetWindowLongW(hwndOf(*plain), GWL_STYLE), 0x50010000);
    EXPECT_NE(SendMessageW(hwndOf(*plain), BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
}

TEST_F(Win32Buttons, TheControlShowsALiveBitmapOfADecodedPictureAndNoneForALabelledButton) {
    SmartPtr<Button> b(new Button(toolkit, L""));
    // Placed while still without a picture, so the window is a standard button that holds its
    // bitmap itself and can answer BM_GETIMAGE.
    Button& shown = placed(b);
    // A PNG decodes into a new raw image on each request: the peer keeps the one it showed.
    shown.setImage(QvTesting::pngPicture(6, 4));
    auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(hwndOf(shown), BM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP described{};
    // GetObjectW fills the structure only for a handle that still exists, so this fails if the
    // peer let the bitmap go while the control was showing it. The width of 6 then ties the bitmap
    // to the 6 by 4 picture.
    ASSERT_EQ(GetObjectW(bitmap, sizeof described, &described), static_cast<int>(sizeof described));
    EXPECT_EQ(described.bmWidth, 6);
    shown.setImage(nullptr);
    EXPECT_EQ(SendMessageW(hwndOf(shown), BM_GETIMAGE, IMAGE_BITMAP, 0), 0);

    SmartPtr<Button> labelled(new Button(toolkit, L"Text"));
    placed(labelled).setImage(QvTesting::pngPicture(6, 4));
    EXPECT_EQ(SendMessageW(hwndOf(*labelled), BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
}

TEST_F(Win32Buttons, TheLabelCarriesTheAccessKeyOnlyWhileTheButtonIsVisible) {
    SmartPtr<Button> b(new Button(toolkit, L"$short_key;Save & go"));
    placed(b);
    wchar_t text[32] = {};
    GetWindowTextW(hwndOf(*b), text, 32);
    // The marker becomes an ampersand before the first letter, and the ampersand of the text is
    // doubled so that Windows shows it instead of taking it for a second access key.
    EXPECT_STREQ(text, L"&Save && go");
    // Hiding comes first, because the label set next must be written to the window without its
    // key.
    b->hide();
    b->setLabel(L"$short_key;Hidden");
    GetWindowTextW(hwndOf(*b), text, 32);
    EXPECT_STREQ(text, L"Hidden");
}

TEST_F(Win32Buttons, TheNotificationsBecomeTheButtonsSignals) {
    SmartPtr<Button> b(new Button(toolkit, L"Go"));
    placed(b);
    listen(*b);
    Hook<MouseEventArg> doubled([this](MouseEventArg) { seen.push_back("mouseDoubleClick"); });
    doubled.listen(b->mouseDoubleClick);
    Hook<EventArg<Visible>> gained([this](EventArg<Visible>) { seen.push_back("focusGained"); });
    gained.listen(b->focusGained);
    Hook<EventArg<Visible>> lost([this](EventArg<Visible>) { seen.push_back("focusLost"); });
    lost.listen(b->focusLost);
    Win::click(hwndOf(*b));
    Win::pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseClick", "onClick"}));
    seen.clear();
    // These codes go straight to the peer's handler, with the identifier in the low word and the
    // code in the high word, as a real WM_COMMAND carries them. The handler answers 1 for each of
    // the four. Code 3 yields onClick alone, whereas the full click above yields mouseClick first.
    auto& peer = peerOf<Win32Button>(*b);
    const struct {
        WORD code;
        std::vector<std::string> seen;
    } cases[] = {{BN_DOUBLECLICKED, {"mouseDoubleClick"}},
                 {BN_SETFOCUS, {"focusGained"}},
                 {BN_KILLFOCUS, {"focusLost"}},
                 {3, {"onClick"}}};
    for (const auto& c : cases) {
        seen.clear();
        EXPECT_EQ(peer.WmCommand(MAKEWPARAM(idOf(*b), c.code), reinterpret_cast<LPARAM>(hwndOf(*b))), 1);
        EXPECT_EQ(seen, c.seen) << c.code;
    }
}

// In a dialog box: Tab onto the owner-drawn picture button makes it the default while it keeps
// its owner drawing, Enter clicks it, and Tab away gives the dialog its own default back.
TEST_F(Win32Buttons, AnOwnerDrawnButtonIsTheDefaultWhileFocusedInADialog) {
    SmartPtr<ModalDialog> box(new ModalDialog(toolkit, nullptr, L"Box"));
    box->setLayout(new VBox(0));
    box->setVisible(false);
    SmartPtr<Button> plain(new Button(toolkit, L"Plain"));
    SmartPtr<Button> pictured(new Button(toolkit, L""));
    pictured->setImage(QvTesting::solidPicture(16, 16, 0, 0, 255));
    SmartPtr<CheckBox> check(new CheckBox(toolkit, L"Check"));
    box->addChild(plain);
    box->addChild(pictured);
    box->addChild(check);
    listen(*pictured);
    // The answer to DM_GETDEFID packs the default identifier in the low word and DC_HASDEFID in
    // the high word, hence the MAKELONG in the comparisons.
    auto defaultId = [&] { return SendMessageW(hwndOf(*box), DM_GETDEFID, 0, 0); };
    HWND image = nullptr;
    std::vector<LRESULT> codes;
    // The steps run while show() has the dialog open, and each checks what the key pressed by the
    // step before it has done. Focus and default identifier would not yet have changed in the step
    // that presses the key. The last step ends the dialog, after which codes can be compared.
    installUser(Win::Script()
                    .then([&](const Win::LoopTurn&) {
                        image = hwndOf(*pictured);
                        EXPECT_EQ(GetFocus(), hwndOf(*plain));
                        Win::pressKey(VK_TAB);
                    })
                    .then([&](const Win::LoopTurn&) {
                        EXPECT_EQ(GetFocus(), image);
                        codes.push_back(SendMessageW(image, WM_GETDLGCODE, 0, 0));
                        EXPECT_EQ(GetWindowLongW(image, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
                        EXPECT_EQ(defaultId(), MAKELONG(idOf(*pictured), DC_HASDEFID));
                        Win::pressKey(VK_RETURN);
                    })
                    .then([&](const Win::LoopTurn&) {
                        EXPECT_EQ(seen, (std::vector<std::string>{"mouseClick", "onClick"}));
                        Win::pressKey(VK_TAB);
                    })
                    .then([&](const Win::LoopTurn&) {
                        EXPECT_EQ(GetFocus(), hwndOf(*check));
                        EXPECT_EQ(defaultId(), MAKELONG(IDOK, DC_HASDEFID));
                        codes.push_back(SendMessageW(image, WM_GETDLGCODE, 0, 0));
                        EXPECT_FALSE(peerOf<Win32Button>(*pictured).getIsDefault());
                        EndDialog(hwndOf(*box), 0);
                    }));
    box->show();
    // Both values hold DLGC_BUTTON (0x2000). The focused button adds DLGC_DEFPUSHBUTTON (0x10),
    // and after Tab has moved on it adds DLGC_UNDEFPUSHBUTTON (0x20), which is how the dialog
    // manager learns which button is the default.
    EXPECT_EQ(codes, (std::vector<LRESULT>{0x2010, 0x2020}));
    // Releases the box before the test's own references to its children. Leaving this to the end
    // of the scope would release them in the reverse order of declaration, with the box last.
    box = nullptr;
    plain = nullptr;
    pictured = nullptr;
    check = nullptr;
}

TEST_F(Win32Buttons, ADisabledPictureButtonDrawsGreyUnlessTheFlagKeepsItsColours) {
    // Left half blue, right half the mask colour red; the mask's alpha byte must not spoil the key.
    auto halves = QvTesting::rawPicture(32, 32, RGB, [](int32_t x, int32_t) {
        return x < 16 ? std::vector<uint8_t>{0, 0, 255} : std::vector<uint8_t>{255, 0, 0};
    });
    const uint32_t face = GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
    struct Case {
        bool keepColour;
        uint32_t left;
    } cases[] = {
        // Grey of blue: int(0.114 * 255) = 29; the grey of red (76) stays transparent.
        {false, 0x1D1D1D},
        {true, 0x0000FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keepColour);
        SmartPtr<Button> b(new Button(toolkit, L""));
        b->setImage(halves);
        b->setMaskColour(Colour(255, 0, 0, 255));
        b->DisabledButtonImageColor(c.keepColour);
        placed(b, Dimension(40, 40));
        b->disable();
        // Column 8 lies in the blue half and column 24 in the red one. The red half must show the
        // button face in both cases, so the mask has to be matched against the original colours,
        // before any greying.
        Gdi::Picture picture = Gdi::renderWindow(hwndOf(*b));
        EXPECT_EQ(picture.at(8, 16), c.left);
        EXPECT_EQ(picture.at(24, 16), face);
        // Both cases share one fixture, so what the first left in held goes before the second
        // places its button.
        held.clear();
    }
}

TEST_F(Win32Buttons, ALinkButtonIsUnderlinedOnlyWhileEnabledWithOneFontAtATime) {
    SmartPtr<ButtonHref> link(new ButtonHref(toolkit, true));
    link->setLabel(L"Open");
    placed(link);
    EXPECT_TRUE(underlined(hwndOf(*link)));
    // Counted once the link already has its underlined font. Ten rounds of disabling and enabling
    // must come back to this number, so a font that is replaced has to be deleted and not just
    // dropped.
    const size_t fonts = Gdi::liveFonts();
    for (int turn = 0; turn < 10; ++turn) {
        link->disable();
        EXPECT_FALSE(underlined(hwndOf(*link)));
        link->enable();
        EXPECT_TRUE(underlined(hwndOf(*link)));
    }
    EXPECT_EQ(Gdi::liveFonts(), fonts);
    // Over an enabled link the pointer is the system's hand.
    EXPECT_TRUE(showsHand(hwndOf(*link)));
}

// ---- Two-state buttons -------------------------------------------------------------------

TEST_F(Win32Buttons, ATwoStateButtonMeasuresItsTextBesideTheMark) {
    Gdi::setMeasureTable({{L"Check", SIZE{50, 13}}});
    // Without a picture the text of 50 by 13 grows by 17 and 4 to 67 by 17. The 16 by 16 picture
    // adds its size in both directions: 50 + 16 + 17 = 83 and 13 + 16 + 4 = 33.
    for (bool picture : {false, true}) {
        SmartPtr<CheckBox> box(new CheckBox(toolkit, L"$short_key;Check"));
        if (picture)
            box->setImage(QvTesting::solidPicture(16, 16, 9, 9, 9));
        EXPECT_EQ(placed(box).getPeer()->getMinimumSize(), picture ? Dimension(83, 33) : Dimension(67, 17));
    }
}

TEST_F(Win32Buttons, EachKindHasItsStyle) {
    SmartPtr<CheckBox> box(new CheckBox(toolkit, L"a"));
    SmartPtr<ToggleButton> toggle(new ToggleButton(toolkit, L"b"));
    SmartPtr<RadioButton> radio(new RadioButton(toolkit));
    QvTesting::TestBox& h = keep(host());
    h.addChild(box);
    h.addChild(toggle);
    h.addChild(radio);
    QvTesting::realise(h);
    // The low bits give the type: BS_AUTOCHECKBOX (3) for the check box, BS_CHECKBOX (2) with
    // BS_PUSHLIKE (0x1000) for the toggle, and BS_RADIOBUTTON (4) for the radio button. With the
    // last two Windows does not change the mark on a click, so the peer has to set it.
    EXPECT_EQ(GetWindowLongW(hwndOf(*box), GWL_STYLE), 0x50010003);
    EXPECT_EQ(GetWindowLongW(hwndOf(*toggle), GWL_STYLE), 0x50011002);
    EXPECT_EQ(GetWindowLongW(hwndOf(*radio), GWL_STYLE), 0x50010004);
}

TEST_F(Win32Buttons, AClickChecksTheModelBeforeItsSignalsRun) {
    SmartPtr<CheckBox> box(new CheckBox(toolkit, L"box"));
    placed(box);
    listen(*box);
    Win::click(hwndOf(*box));
    Win::pump();
    // Both entries say checked, so a listener of onChange can already rely on isChecked().
    EXPECT_EQ(seen, (std::vector<std::string>{"onChange box checked", "onClick box checked"}));
    EXPECT_EQ(SendMessageW(hwndOf(*box), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(Win32Buttons, AToggleButtonClickedTwiceEndsUnchecked) {
    SmartPtr<ToggleButton> toggle(new ToggleButton(toolkit, L"t"));
    placed(toggle);
    listen(*toggle);
    Win::click(hwndOf(*toggle));
    Win::pump();
    // Read between the clicks, because the model and the control could drift apart here and still
    // agree again after the second click.
    EXPECT_EQ(SendMessageW(hwndOf(*toggle), BM_GETCHECK, 0, 0), BST_CHECKED);
    Win::click(hwndOf(*toggle));
    Win::pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"onChange t checked", "onClick t checked",
                                              "onChange t unchecked", "onClick t unchecked"}));
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(SendMessageW(hwndOf(*toggle), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// Adds a radio group to the button fixture. The group and its members are kept as fields so that
// TearDown can release them before the base fixture runs its own teardown.
class Win32Radios : public Win32Buttons {
protected:
    // Three members of a RadioGroupV2 in one host, the last one checked.
    void makeGroup() {
        group = new RadioGroupV2();
        QvTesting::TestBox& h = keep(host());
        for (const wchar_t* label : {L"a", L"b", L"c"}) {
            SmartPtr<RadioButton> r(new RadioButton(toolkit, label, group));
            h.addChild(r);
            radios.push_back(r);
        }
        QvTesting::realise(h);
        // The members stand at x = 40, 80 and 120 with a width of 30, so they do not overlap.
        int32_t x = 0;
        for (auto& r : radios) {
            peerOf<Win32Peer>(*r).setPosition(Position(static_cast<uint32_t>(x += 40), 10));
            peerOf<Win32Peer>(*r).setSize(Dimension(30, 20));
            listen(*r);
        }
        // Checked after the hooks are attached, yet this must add nothing to seen: the arrow key
        // test below expects the list to be empty without clearing it first. A check made by code
        // is therefore silent.
        radios[2]->setChecked(true);
    }
    // The key states outlive a single test, so both are released here; a Down key left pressed
    // would make later radio clicks be ignored.
    void TearDown() override {
        Win::setAsyncKeyDown(VK_DOWN, false);
        Win::setAsyncKeyDown(VK_MENU, false);
        radios.clear();
        group = nullptr;
        Win32Buttons::TearDown();
    }
    // Sends the parent the message a clicked control would send, without any mouse or key input.
    // SendMessageW returns after it has been handled, so no pump() is needed.
    void command(RadioButton& r) {
        SendMessageW(GetParent(hwndOf(r)), WM_COMMAND, MAKEWPARAM(idOf(r), BN_CLICKED),
                     reinterpret_cast<LPARAM>(hwndOf(r)));
    }

    SmartPtr<RadioGroupV2> group;
    std::vector<SmartPtr<RadioButton>> radios;
};

TEST_F(Win32Radios, TheRightArrowOnTheLastChecksTheFirstEnabledMemberAndFocusesIt) {
    for (bool firstEnabled : {true, false}) {
        SCOPED_TRACE(firstEnabled);
        // Drops the members and host of the previous round, since makeGroup() appends to radios
        // and the indices below count from the new group.
        radios.clear();
        held.clear();
        makeGroup();
        if (!firstEnabled)
            radios[0]->disable();
        RadioButton& expected = *radios[firstEnabled ? 0 : 1];
        SetFocus(hwndOf(*radios[2]));
        seen.clear();
        Win::pressKey(VK_RIGHT);
        Win::pump();
        std::string who = narrow(expected.getLabel());
        // The list names just the newly checked member: the last one loses its mark without an
        // onChange of its own.
        EXPECT_EQ(seen,
                  (std::vector<std::string>{"onChange " + who + " checked", "onClick " + who + " checked"}));
        EXPECT_FALSE(radios[2]->isChecked());
        EXPECT_EQ(SendMessageW(hwndOf(expected), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(GetFocus(), hwndOf(expected));
    }
}

TEST_F(Win32Radios, AClickThatAnArrowKeyCausedChangesNothingUnlessAltIsDown) {
    makeGroup();
    Win::setAsyncKeyDown(VK_DOWN, true);
    command(*radios[0]);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(radios[0]->isChecked());
    // Down is still held here, so Alt alone makes the difference between the ignored command and
    // the accepted one.
    Win::setAsyncKeyDown(VK_MENU, true);
    command(*radios[0]);
    EXPECT_EQ(seen, (std::vector<std::string>{"onChange a checked", "onClick a checked"}));
    EXPECT_FALSE(radios[2]->isChecked());
}

TEST_F(Win32Buttons, ARadioButtonWithoutAGroupStaysCheckedOnASecondClick) {
    SmartPtr<RadioButton> radio(new RadioButton(toolkit, L"r", nullptr));
    placed(radio);
    listen(*radio);
    Win::click(hwndOf(*radio));
    Win::pump();
    Win::click(hwndOf(*radio));
    Win::pump();
    // One pair for two clicks: the second click finds the button checked, changes nothing and
    // sends no signal.
    EXPECT_EQ(seen, (std::vector<std::string>{"onChange r checked", "onClick r checked"}));
    EXPECT_TRUE(radio->isChecked());
    EXPECT_EQ(SendMessageW(hwndOf(*radio), BM_GETCHECK, 0, 0), BST_CHECKED);
}

} // namespace
