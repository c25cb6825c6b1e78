/*
 * Checks peers built by a headless toolkit through the text they log: an Entering line, the values
 * a call received, then an Exiting line. The fixture gives each test its own toolkit and a
 * capturing logger, and the captured log is the state that the helpers and tests share.
 * Table-driven tests build a peer through the factory, empty the log, make one call and compare
 * the remaining lines with the expected block. Other tests go through real widgets and dialogs, to
 * see which peers they get, what results they report and what reaches the log. Since the log keeps
 * growing until it is cleared, an exact comparison needs a clear just before the call it measures.
 */
#include "ui/components/Font.h"
#include "ui/components/Toolkit.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/ColorPicker.h"
#include "ui/components/containers/Panel.h"
#include "ui/components/dialogs/MessagePopup.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/peers/headless/HeadlessButtonPeers.h"
#include "ui/components/peers/headless/HeadlessDialogPeers.h"
#include "ui/components/peers/headless/HeadlessLabelPeers.h"
#include "ui/components/peers/headless/HeadlessListPeers.h"
#include "ui/components/peers/headless/HeadlessPickerPeers.h"
#include "ui/components/peers/headless/HeadlessPlainPeers.h"
#include "ui/components/peers/headless/HeadlessRangePeers.h"
#include "ui/components/peers/headless/HeadlessStaticPeers.h"
#include "ui/components/peers/headless/HeadlessTextBox.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/buttons/RadioGroup.h"
#include "ui/components/buttons/ToggleButton.h"
#include "ui/components/containers/GroupBox.h"
#include "ui/components/containers/ScrollPanel.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/lists/DefaultListItem.h"
#include "ui/components/lists/ListBox.h"
#include "ui/components/lists/ListView.h"
#include "ui/components/lists/ListViewData.h"
#include "ui/components/lists/PopupMenu.h"
#include "ui/components/lists/RichList.h"
#include "ui/components/pickers/DateTimePicker.h"
#include "ui/components/pickers/LoadDialog.h"
#include "ui/components/pickers/SaveDialog.h"
#include "ui/components/range/ProgressBar.h"
#include "ui/components/range/Slider.h"
#include "ui/components/statics/Label.h"
#include "ui/components/statics/Separator.h"
#include "ui/components/statics/Spacer.h"
#include "ui/components/tabs/TabPage.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/components/range/ScrollBar.h"
#include "ui/components/range/Spinner.h"
#include "sdk/tests/support/PeerPictures.h"
#include "ui/components/statics/Description.h"
#include "ui/components/statics/StaticImage.h"
#include "ui/components/text/TextBox.h"
#include "testing/CaptureLogger.h"
#include "testing/Golden.h"
#include "testing/RecordingPeers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;

namespace {

// A new fixture object is made for each test, so neither the toolkit nor the log carries over. The
// toolkit is a member initialiser and therefore exists before SetUp installs the logger; the lines
// captured begin after its construction.
class HeadlessPeerTest : public ::testing::Test {
protected:
    // Both levels are needed: the Entering and Exiting lines are written at trace and the value
    // lines at info. With one of them missing, the expected blocks built by traced() could not
    // match.
    void SetUp() override { log = QvTesting::CaptureLogger::install("trace|info"); }
    // The logger instance is process-wide, so it is taken out here; otherwise code running after
    // this test would still write into this test's capture.
    void TearDown() override { Services::Logger::setInstance(nullptr); }

    // The logged lines without their time stamp and level tag.
    std::vector<std::string> lines() {
        // Cuts at the first "] " and keeps what follows, so "[tag] label = OK\n" becomes "label =
        // OK\n". A later "] " inside a value survives because the search stops at the first. The
        // trailing newline stays, which is why expected strings end in "\n".
        std::vector<std::string> bodies;
        for (const std::string& line : log->lines()) {
            size_t tagEnd = line.find("] ");
            // A line without the marker is kept whole rather than dropped, so unexpected output
            // still makes a comparison fail. The 2 skips the bracket and the blank.
            bodies.push_back(tagEnd == std::string::npos ? line : line.substr(tagEnd + 2));
        }
        return bodies;
    }

    // Builds a peer directly through the factory, with no parent and without realising the owner
    // widget. The result is null for a kind the factory does not support, so callers have to test
    // it before dereferencing.
    SmartPtr<Peer> build(const char* kind, RawPtr<Visible> owner) {
        return toolkit->getPeerFactory()->construct(kind, owner, nullptr);
    }

    // One operation called on a fresh peer of `kind` and the lines it must write.
    struct PeerCall {
        // Names the kind to construct and also labels a failure; two cases of the same kind are
        // told apart by their expected lines.
        const char* kind;
        // Given as a plain pointer taken from a SmartPtr local of the test. Those locals are
        // declared before the case table, so they outlive it. Null is allowed and is used for many
        // kinds.
        RawPtr<Visible> owner;
        std::function<void(Peer&)> call;
        std::vector<std::string> expected;
    };
    // Uses a fresh peer for each case, so no case can depend on what an earlier one set. It must
    // return void because ASSERT_TRUE leaves through a plain return; that return ends this helper
    // and not the test that called it.
    void expectEach(const std::vector<PeerCall>& cases) {
        for (const PeerCall& c : cases) {
            SmartPtr<Peer> peer = build(c.kind, c.owner);
            ASSERT_TRUE(peer) << c.kind;
            // Drops the constructor pairs that build() has just produced, and with them the
            // destructor pairs of the previous case's peer.
            log->clear();
            c.call(*peer);
            // Compared while the peer is still alive. Its destructor lines come at the end of the
            // loop body, too late to disturb this case.
            EXPECT_EQ(c.expected, lines()) << c.kind;
        }
    }

    // lines() reads through this pointer, so a test that installs another logger has to store it
    // here as well.
    SmartPtr<QvTesting::CaptureLogger> log;
    // The second argument selects the headless mode: with true the factory gives headless peers,
    // while a toolkit made with false must not give any.
    SmartPtr<Toolkit> toolkit{new Toolkit(nullptr, true)};
};

// The block for a call that logs no values. pair("A::show") gives "Entering A::show\n" and
// "Exiting A::show\n".
std::vector<std::string> pair(const std::string& name) {
    return {"Entering " + name + "\n", "Exiting " + name + "\n"};
}

// Puts the value lines between the two trace lines in the order given. traced("A::setX", {"x =
// 1\n"}) gives three lines, and an empty list gives the same result as pair(). Each value has to
// bring its own newline.
std::vector<std::string> traced(const std::string& name, const std::vector<std::string>& values) {
    std::vector<std::string> all{"Entering " + name + "\n"};
    all.insert(all.end(), values.begin(), values.end());
    all.push_back("Exiting " + name + "\n");
    return all;
}

// Covers the operations common to peers, using a Panel peer as the carrier. Unlike expectEach(),
// it runs the whole table on a single peer, so a setter's effect stays in place for the cases
// after it.
TEST_F(HeadlessPeerTest, EachCallWritesItsTracePairAroundItsValueLines) {
    SmartPtr<Panel> tabTarget(new Panel(toolkit));
    // The tab-after line identifies the other widget by its id, so the target needs one for the
    // expected text "tab after = previous".
    tabTarget->setId(L"previous");
    SmartPtr<Font> font(new Font());
    font->name() = "Sans";
    const std::string base = "Qvist::XUL::HeadlessPeer::";
    // Has its own label because the kind is the same throughout and could not identify a failing
    // case.
    struct Case {
        const char* what;
        std::function<void(Peer&)> call;
        std::vector<std::string> expected;
    };
    // Some values change form on the way to the log. A width of 0xFFFFFFFF is written as a signed
    // 32-bit number, hence -1. Colours are written as red, green, blue, alpha with two upper-case
    // hex digits per channel, so 0xAB, 0x00, 0x0C, 0x01 becomes AB000C01 and keeps its zeros. A
    // null font or tab target is written as "(none)". An empty expected list means that the call
    // must write nothing, not even a trace pair.
    const std::vector<Case> cases = {
        {"show", [](Peer& p) { p.show(); }, pair(base + "show")},
        {"hide", [](Peer& p) { p.hide(); }, pair(base + "hide")},
        {"enable", [](Peer& p) { p.enable(); }, pair(base + "enable")},
        {"disable", [](Peer& p) { p.disable(); }, pair(base + "disable")},
        {"position", [](Peer& p) { p.setPosition(Position(3, 40)); },
         traced(base + "setPosition", {"position = 3, 40\n"})},
        {"size", [](Peer& p) { p.setSize(Dimension(120, 7)); },
         traced(base + "setSize", {"size = 120, 7\n"})},
        {"size beyond 31 bits is written signed", [](Peer& p) { p.setSize(Dimension(0xFFFFFFFFu, 0)); },
         traced(base + "setSize", {"size = -1, 0\n"})},
        {"background red green blue alpha",
         [](Peer& p) { p.setBackgroundColour(Colour(0x12, 0x34, 0x56, 0xFF)); },
         traced(base + "setBackgroundColour", {"background colour = 123456FF\n"})},
        {"foreground", [](Peer& p) { p.setForegroundColour(Colour(0xAB, 0x00, 0x0C, 0x01)); },
         traced(base + "setForegroundColour", {"foreground colour = AB000C01\n"})},
        {"opaque", [](Peer& p) { p.setOpaque(true); }, traced(base + "setOpaque", {"opaque = 1\n"})},
        {"font", [&](Peer& p) { p.setFont(font); }, traced(base + "setFont", {"font = Sans\n"})},
        {"no font", [](Peer& p) { p.setFont(nullptr); }, traced(base + "setFont", {"font = (none)\n"})},
        {"tab after", [&](Peer& p) { p.setTabAfter(tabTarget.get()); },
         traced(base + "setTabAfter", {"tab after = previous\n"})},
        {"no tab after", [](Peer& p) { p.setTabAfter(nullptr); },
         traced(base + "setTabAfter", {"tab after = (none)\n"})},
        {"drop target", [](Peer& p) { EXPECT_TRUE(p.makeDropTarget()); }, pair(base + "makeDropTarget")},
        {"sizes are fixed and silent",
         [](Peer& p) {
             // The sizes stay at the default Dimension even though an earlier case called
             // setSize(120, 7) on this same peer: a headless peer does not derive them from what
             // it was given.
             EXPECT_EQ(Dimension(), p.getMinimumSize());
             EXPECT_EQ(Dimension(), p.getPreferredSize());
         },
         {}},
        {"click and redraw are silent",
         [](Peer& p) {
             // These two calls have no result to look at, so the empty expected list is the whole
             // check.
             p.click();
             p.forceWindowRedraw();
         },
         {}},
    };
    SmartPtr<Panel> owner(new Panel(toolkit));
    SmartPtr<Peer> peer = build("Panel", owner.get());
    ASSERT_TRUE(peer);
    for (const Case& c : cases) {
        // On the first pass this removes the peer's constructor pairs, on later ones the previous
        // case's output.
        log->clear();
        c.call(*peer);
        EXPECT_EQ(c.expected, lines()) << c.what;
    }
}

// The prefix in a trace line is the class that defines the method, not the class of the peer. A
// ColorPicker peer therefore logs setLabel as HeadlessButton::setLabel but showPalette as
// HeadlessColorPicker::showPalette, and a Description peer logs its own setLabel next to
// HeadlessLabel::setHref. Moving an override between these classes changes the expected text.
TEST_F(HeadlessPeerTest, WidgetOperationsWriteTheirDefiningClassAndValues) {
    SmartPtr<Button> button(new Button(toolkit));
    SmartPtr<CheckBox> checkBox(new CheckBox(toolkit));
    SmartPtr<ColorPicker> picker(new ColorPicker(toolkit));
    SmartPtr<Description> description(new Description(toolkit, L""));
    const std::string ns = "Qvist::XUL::";
    const std::vector<PeerCall> cases = {
        {"Button", button.get(), [](Peer& p) { dynamic_cast<ButtonPeer&>(p).setLabel(L"Gr\u00fc\u00dfe"); },
         traced(ns + "HeadlessButton::setLabel", {"label = Gr\xc3\xbc\xc3\x9f"
                                                  "e\n"})},
        {"Button", button.get(), [](Peer& p) { dynamic_cast<ButtonPeer&>(p).setImage(nullptr); },
         traced(ns + "HeadlessButton::setImage", {"image = (none)\n"})},
        {"Button", button.get(), [](Peer& p) { dynamic_cast<ButtonPeer&>(p).DisabledButtonImageColor(true); },
         traced(ns + "HeadlessButton::DisabledButtonImageColor", {"imagecolorflag = 1\n"})},
        {"ColorPicker", picker.get(), [](Peer& p) { dynamic_cast<ColorPickerPeer&>(p).setLabel(L"Ink"); },
         traced(ns + "HeadlessButton::setLabel", {"label = Ink\n"})},
        {"ColorPicker", picker.get(), [](Peer& p) { dynamic_cast<ColorPickerPeer&>(p).showPalette(); },
         pair(ns + "HeadlessColorPicker::showPalette")},
        {"CheckBox", checkBox.get(), [](Peer& p) { dynamic_cast<TogglePeer&>(p).setLabel(L"Duplex"); },
         traced(ns + "HeadlessToggle::setLabel", {"label = Duplex\n"})},
        {"CheckBox", checkBox.get(), [](Peer& p) { dynamic_cast<TogglePeer&>(p).setChecked(false); },
         traced(ns + "HeadlessToggle::setChecked", {"checked = 0\n"})},
        {"Description", description.get(), [](Peer& p) { dynamic_cast<LabelPeer&>(p).setLabel(L"Note"); },
         traced(ns + "HeadlessDescription::setLabel", {"label = Note\n"})},
        {"Description", description.get(), [](Peer& p) { dynamic_cast<LabelPeer&>(p).setHref(true); },
         traced(ns + "HeadlessLabel::setHref", {"setHref = true\n"})},
    };
    expectEach(cases);
}

// A base constructor finishes before the derived body starts, so the pairs follow one another
// instead of nesting, and destruction runs through them in reverse. Not every class writes a pair:
// SubDialog stops at HeadlessModalDialog, Description stops at HeadlessLabel, and ColorPicker logs
// its constructor but not its destructor.
TEST_F(HeadlessPeerTest, ConstructionAndDestructionWritePairsFromTheBaseOutwardsAndBack) {
    SmartPtr<CheckBox> checkBox(new CheckBox(toolkit));
    SmartPtr<ColorPicker> picker(new ColorPicker(toolkit));
    SmartPtr<Description> description(new Description(toolkit, L""));
    // Flattens the blocks into one list in argument order, which makes the order of the pairs part
    // of the check. Two pairs give four lines.
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const std::string ns = "Qvist::XUL::";
    struct Case {
        const char* kind;
        RawPtr<Visible> owner;
        std::vector<std::string> expected;
    };
    SmartPtr<SubDialog> subDialog(new SubDialog(toolkit));
    const std::vector<Case> cases = {
        {"SubDialog", subDialog.get(),
         join({pair(ns + "HeadlessPeer::HeadlessPeer"), pair(ns + "HeadlessDialog::HeadlessDialog"),
               pair(ns + "HeadlessModalDialog::HeadlessModalDialog"),
               pair(ns + "HeadlessModalDialog::~HeadlessModalDialog"),
               pair(ns + "HeadlessDialog::~HeadlessDialog"), pair(ns + "HeadlessPeer::~HeadlessPeer")})},
        {"CheckBox", checkBox.get(),
         join({pair(ns + "HeadlessPeer::HeadlessPeer"), pair(ns + "HeadlessToggle::HeadlessToggle"),
               pair(ns + "HeadlessCheckBox::HeadlessCheckBox"),
               pair(ns + "HeadlessCheckBox::~HeadlessCheckBox"), pair(ns + "HeadlessToggle::~HeadlessToggle"),
               pair(ns + "HeadlessPeer::~HeadlessPeer")})},
        {"ColorPicker", picker.get(),
         join({pair(ns + "HeadlessPeer::HeadlessPeer"), pair(ns + "HeadlessButton::HeadlessButton"),
               pair(ns + "HeadlessColorPicker::HeadlessColorPicker"),
               pair(ns + "HeadlessButton::~HeadlessButton"), pair(ns + "HeadlessPeer::~HeadlessPeer")})},
        {"Description", description.get(),
         join({pair(ns + "HeadlessPeer::HeadlessPeer"), pair(ns + "HeadlessLabel::HeadlessLabel"),
               pair(ns + "HeadlessLabel::~HeadlessLabel"), pair(ns + "HeadlessPeer::~HeadlessPeer")})},
    };
    for (const Case& c : cases) {
        log->clear();
        // The returned pointer is deliberately not kept. The temporary dies at the end of this
        // statement and takes the peer with it, so the destructor lines are already in the log
        // when the next line compares it. Storing the result in a variable would lose them.
        build(c.kind, c.owner);
        EXPECT_EQ(c.expected, lines()) << c.kind;
    }
}

// Trace lines and value lines are filtered separately: "info" alone leaves the bare value, "trace"
// alone leaves the pair without the value, and "error" leaves nothing.
TEST_F(HeadlessPeerTest, TheTraceAndInfoBitsEachGovernTheirOwnLines) {
    SmartPtr<Panel> owner(new Panel(toolkit));
    SmartPtr<Peer> peer = build("Panel", owner.get());
    struct Case {
        const char* levels;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"info", {"position = 5, 6\n"}},
        {"trace", pair("Qvist::XUL::HeadlessPeer::setPosition")},
        {"error", {}},
    };
    for (const Case& c : cases) {
        // Replaces the logger under a peer that was built while the fixture's logger was active.
        // The cases hold only if the peer looks up the current logger at each call and does not
        // remember the one from its construction. A new capture starts empty, so no clear is
        // needed.
        log = QvTesting::CaptureLogger::install(c.levels);
        peer->setPosition(Position(5, 6));
        EXPECT_EQ(c.expected, lines()) << c.levels;
    }
}

// Stands in for a signal: postEvent() takes it together with an argument matching emit(). The flag
// is reached through a pointer, so running a copy of this object would still be noticed by the
// test.
struct FlagSignal {
    bool* ran;
    void emit(const int&) { *ran = true; }
};

// Posting reaches runLater, whose trace pair is expected, but the queued work is discarded. Code
// that relies on a posted event to finish something gets no callback from a headless peer.
TEST_F(HeadlessPeerTest, AnEventPostedToAPeerIsDroppedWithoutRunning) {
    SmartPtr<Panel> owner(new Panel(toolkit));
    SmartPtr<Peer> peer = build("Panel", owner.get());
    bool ran = false;
    FlagSignal signal{&ran};
    log->clear();
    peer->postEvent(signal, 1);
    // The flag is read straight after the post, so this shows that the signal was not emitted
    // during the call itself.
    EXPECT_FALSE(ran);
    EXPECT_EQ(pair("Qvist::XUL::HeadlessPeer::runLater"), lines());
}

// Goes through the widgets instead of calling the factory. Realising the panel also realises the
// button added beforehand, so the child has a peer without a realise call of its own.
TEST_F(HeadlessPeerTest, AHeadlessToolkitRealisesWidgetsOnHeadlessPeers) {
    SmartPtr<Panel> panel(new Panel(toolkit));
    SmartPtr<Button> button(new Button(toolkit, L"OK"));
    panel->addChild(button);
    panel->realise();
    // Converting to a SmartPtr of a more derived class gives null when the object is of another
    // type, so this tests the peer's class as well as its presence.
    EXPECT_TRUE(SmartPtr<HeadlessPanel>(panel->getPeer()));
    EXPECT_TRUE(SmartPtr<HeadlessButton>(button->getPeer()));
    // Exactly one line: the label given to the constructor must reach the peer on realising, and
    // must not be sent twice. The log has not been cleared, so the count covers the whole test.
    EXPECT_EQ(1u, log->count("label = OK\n"));
}

// Pairs a Button peer with a Panel as owner and with a parent from a different peer family. The
// headless factory has to accept both and still choose the class by the requested kind.
TEST_F(HeadlessPeerTest, OwnersAndParentsOfOtherKindsStillGiveAPeer) {
    SmartPtr<Panel> notAButton(new Panel(toolkit));
    SmartPtr<QvTesting::PeerLog> recorded(new QvTesting::PeerLog);
    SmartPtr<Peer> foreignParent(new QvTesting::RecordingPeer(recorded, "Panel", notAButton.get(), nullptr));
    SmartPtr<Peer> peer = toolkit->getPeerFactory()->construct("Button", notAButton.get(), foreignParent);
    EXPECT_TRUE(SmartPtr<HeadlessButton>(peer));
}

// For these kinds the factory returns null and writes no trace line, so callers must be ready for
// a missing peer, with nothing in the log to explain it.
TEST_F(HeadlessPeerTest, KindsWithoutAHeadlessPeerStaySilentAndUnrealised) {
    log->clear();
    for (const char* kind : {"MultiLineEditBox", "MultiListBox"})
        EXPECT_FALSE(toolkit->getPeerFactory()->construct(kind, nullptr, nullptr)) << kind;
    EXPECT_TRUE(lines().empty());
}

// Holds both when the windowed factory returns another kind of peer and when it returns null,
// since the conversion gives null in either case. It therefore does not show that a windowed peer
// could be created.
TEST_F(HeadlessPeerTest, AWindowedToolkitNeverBuildsAHeadlessPeer) {
    SmartPtr<Toolkit> windowed(new Toolkit(nullptr, false));
    SmartPtr<Panel> owner(new Panel(windowed));
    SmartPtr<Peer> peer = windowed->getPeerFactory()->construct("Panel", owner.get(), nullptr);
    EXPECT_FALSE(SmartPtr<HeadlessPeer>(peer));
}

// With no user to pick a file, show() has to return with the location as it was. An empty location
// is tried too, so that a default path filled in by the dialog would be noticed.
TEST_F(HeadlessPeerTest, ALoadDialogShownHeadlessKeepsItsLocation) {
    for (const std::wstring& before : {std::wstring(L"C:\\forms\\a.xml"), std::wstring()}) {
        SmartPtr<LoadDialog> dialog(new LoadDialog(toolkit, nullptr));
        dialog->setLocation(before);
        log->clear();
        dialog->show();
        EXPECT_EQ(before, dialog->getLocation());
        // The peer lives only for the duration of show(). The dialog is unrealised again
        // afterwards, and the single destructor line confirms that the peer was really released
        // and not just detached.
        EXPECT_FALSE(dialog->isRealised());
        EXPECT_EQ(1u, log->count("Entering Qvist::XUL::HeadlessLoadDialog::~HeadlessLoadDialog\n"));
    }
}

TEST_F(HeadlessPeerTest, TextBoxAndDialogOperationsWriteTheirValues) {
    SmartPtr<TextBox> textBox(new TextBox(toolkit));
    SmartPtr<ModalDialog> modal(new ModalDialog(toolkit));
    SmartPtr<ScrollBar> scrollBar(new ScrollBar(toolkit));
    SmartPtr<Spinner> spinner(new Spinner(toolkit));
    SmartPtr<StaticImage> picture(new StaticImage(toolkit));
    // The picture's name is what matters here, because the image lines log "logo" and nothing
    // about its pixels.
    SmartPtr<Image> logo = QvTesting::solidPicture(1, 1, 0, 0, 0, "logo");
    const std::string ns = "Qvist::XUL::";
    // Large numbers are cut to their low 32 bits: a maximum length of 0x1FFFFFFFF is logged as
    // 4294967295, and a scroll maximum of 0x100000005 as 5. A text box peer without an owner
    // cannot ask whether it holds a password, so its value is masked. The modal dialog has its own
    // show and close but takes hide and setTitle from HeadlessDialog. Missing pictures are written
    // "(nil)" here, unlike the "(none)" of a button image.
    const std::vector<PeerCall> cases = {
        {"TextBox", textBox.get(), [](Peer& p) { dynamic_cast<TextBoxPeer&>(p).setValue(L"Tray 2"); },
         traced(ns + "HeadlessTextBox::setValue", {"value = Tray 2\n"})},
        {"TextBox", textBox.get(), [](Peer& p) { dynamic_cast<TextBoxPeer&>(p).setSelection(3, 7); },
         traced(ns + "HeadlessTextBox::setSelection", {"Beginvalue = 3\n", "EndValue = 7\n"})},
        {"TextBox", textBox.get(), [](Peer& p) { dynamic_cast<TextBoxPeer&>(p).setMaxLen(0x1FFFFFFFFull); },
         traced(ns + "HeadlessTextBox::setMaxLen", {"max len = 4294967295\n"})},
        {"TextBox", nullptr, [](Peer& p) { dynamic_cast<TextBoxPeer&>(p).setValue(L"unknown owner"); },
         traced(ns + "HeadlessTextBox::setValue", {"value = ********\n"})},
        {"ModalDialog", modal.get(), [](Peer& p) { p.show(); }, pair(ns + "HeadlessModalDialog::show")},
        {"ModalDialog", modal.get(), [](Peer& p) { p.hide(); }, pair(ns + "HeadlessDialog::hide")},
        {"ModalDialog", modal.get(), [](Peer& p) { dynamic_cast<DialogPeer&>(p).close(); },
         pair(ns + "HeadlessModalDialog::close")},
        {"ModalDialog", modal.get(), [](Peer& p) { dynamic_cast<DialogPeer&>(p).setTitle(L"Paper"); },
         traced(ns + "HeadlessDialog::setTitle", {"title = Paper\n"})},
        {"ScrollBar", scrollBar.get(),
         [](Peer& p) { dynamic_cast<ScrollBarPeer&>(p).setMax(0x100000005ull); },
         traced(ns + "HeadlessScrollBar::setMax", {"max = 5\n"})},
        {"ScrollBar", scrollBar.get(),
         [](Peer& p) { dynamic_cast<ScrollBarPeer&>(p).setOrientation(Orientation::Vertical); },
         traced(ns + "HeadlessScrollBar::setOrientation", {"orient = 1\n"})},
        {"Spinner", spinner.get(),
         [](Peer& p) { dynamic_cast<SpinnerPeer&>(p).setOrientation(Orientation::Horizontal); },
         traced(ns + "HeadlessSpinner::setOrientation", {"orient = 0\n"})},
        {"StaticImage", picture.get(), [&](Peer& p) { dynamic_cast<ImagePeer&>(p).setImage(logo, nullptr); },
         traced(ns + "HeadlessImage::setImage", {"newimage = logo\n", "oldimage = (nil)\n"})},
        {"StaticImage", picture.get(), [&](Peer& p) { dynamic_cast<ImagePeer&>(p).setImage(nullptr, logo); },
         traced(ns + "HeadlessImage::setImage", {"newimage = (nil)\n", "oldimage = logo\n"})},
        {"PopupMenu", nullptr, [](Peer& p) { dynamic_cast<PopupMenuPeer&>(p).showMenu(nullptr, -4, 9); },
         traced(ns + "HeadlessPopupMenu::showMenu", {"show menu @ -4, 9\n"})},
        {"TabPage", nullptr, [](Peer& p) { dynamic_cast<TabPagePeer&>(p).setLabel(L"Layout"); },
         traced(ns + "HeadlessTabPage::setLabel", {"label = Layout\n"})},
        {"Dialog", modal.get(), [](Peer& p) { dynamic_cast<DialogPeer&>(p).disableMaximise(true); },
         traced(ns + "HeadlessDialog::disableMaximise", {"disable maximise = 1\n"})},
    };
    expectEach(cases);
}

// Most of the peers here are built with a null owner, which the list, picker and tab classes must
// tolerate for the calls in this table.
TEST_F(HeadlessPeerTest, ListPickerAndTabPanelOperationsWriteTheirValues) {
    const std::string ns = "Qvist::XUL::";
    // The log identifies an item by the second argument, "duplex", not by the capitalised first
    // one.
    DefaultListItem duplex(L"Duplex", L"duplex");
    // A list view logs the row's first argument directly followed by the index, so inserting at 7
    // gives "row7"; the other lists put an "@" between the two.
    DefaultListViewItem row(L"row", nullptr, {L"A4", L"Tray 1"});
    // Expected date lines are built with this object's own toString(), so the cases check which
    // value is logged and under which label, not how a date is formatted.
    DateTime newYear(638396640000000000ll, DateTimeKind::Utc);
    // A combo box has two hide operations: hide(uint64_t) acts on an item and logs its index,
    // while hide() called through Peer acts on the whole widget and is logged by HeadlessPeer. An
    // index of ~uint64_t(0) appears as -1. The point 12.7, -3.2 is logged as 12, -3, cut toward
    // zero and not rounded down to -4. In the setApply case the literal is split before
    // "bernehmen" because "b" is a hex digit and would join the escape.
    const std::vector<PeerCall> cases = {
        {"ComboBox", nullptr,
         [](Peer& p) { dynamic_cast<ComboBoxPeer&>(p).setDroppedSize(Dimension(80, 200)); },
         traced(ns + "HeadlessComboBox::setDroppedSize", {"dropped size = 80, 200\n"})},
        {"ComboBox", nullptr, [](Peer& p) { dynamic_cast<ComboBoxPeer&>(p).setDroppedHeight(6); },
         traced(ns + "HeadlessComboBox::setDroppedHeight", {"Visible Item count = 6\n"})},
        {"ComboBox", nullptr, [](Peer& p) { dynamic_cast<ComboBoxPeer&>(p).setSelectedIndex(2); },
         traced(ns + "HeadlessComboBox::setSelectedIndex", {"selectedIndex = 2\n"})},
        {"ComboBox", nullptr, [&](Peer& p) { dynamic_cast<ComboBoxPeer&>(p).insert(duplex, 3); },
         traced(ns + "HeadlessComboBox::insert", {"insert item = duplex@3\n"})},
        {"ComboBox", nullptr, [](Peer& p) { dynamic_cast<ComboBoxPeer&>(p).hide(uint64_t(4)); },
         traced(ns + "HeadlessComboBox::hide", {"hide item = 4\n"})},
        {"ComboBox", nullptr, [](Peer& p) { p.hide(); }, pair(ns + "HeadlessPeer::hide")},
        {"ComboBox", nullptr, [](Peer& p) { dynamic_cast<ComboBoxPeer&>(p).remove(5); },
         traced(ns + "HeadlessComboBox::remove", {"remove item = 5\n"})},
        {"ComboBox", nullptr, [](Peer& p) { dynamic_cast<ComboBoxPeer&>(p).update(6); },
         traced(ns + "HeadlessComboBox::update", {"update item = 6\n"})},
        {"ListBox", nullptr, [](Peer& p) { dynamic_cast<ListBoxPeer&>(p).setSelectedIndex(~uint64_t(0)); },
         traced(ns + "HeadlessListBox::setSelectedIndex", {"selected index = -1\n"})},
        {"ListBox", nullptr, [&](Peer& p) { dynamic_cast<ListBoxPeer&>(p).insert(duplex, 0); },
         traced(ns + "HeadlessListBox::insert", {"insert = duplex@0\n"})},
        {"ListBox", nullptr,
         [](Peer& p) { EXPECT_EQ(0u, dynamic_cast<ListBoxPeer&>(p).itemAt(Point(12.7f, -3.2f))); },
         traced(ns + "HeadlessListBox::itemAt", {"itemAt = 12, -3\n"})},
        {"ListBox", nullptr, [](Peer& p) { dynamic_cast<ListBoxPeer&>(p).createTooltip(true); },
         pair(ns + "HeadlessListBox::createTooltip")},
        {"ListBox", nullptr, [](Peer& p) { dynamic_cast<ListBoxPeer&>(p).remove(1); },
         traced(ns + "HeadlessListBox::remove", {"remove = 1\n"})},
        {"ListView", nullptr, [&](Peer& p) { dynamic_cast<ListViewPeer&>(p).insert(row, 7); },
         traced(ns + "HeadlessListView::insert", {"insert = row7\n"})},
        {"ListView", nullptr, [](Peer& p) { dynamic_cast<ListViewPeer&>(p).update(2); },
         traced(ns + "HeadlessListView::update", {"update = 2\n"})},
        {"RichList", nullptr, [&](Peer& p) { dynamic_cast<RichListPeer&>(p).insert(duplex, 1); },
         traced(ns + "HeadlessRichList::insert", {"insert = duplex@1\n"})},
        {"RichList", nullptr, [](Peer& p) { dynamic_cast<RichListPeer&>(p).setSelectedIndex(0); },
         traced(ns + "HeadlessRichList::setSelectedIndex", {"selected index = 0\n"})},
        {"DateTimePicker", nullptr,
         [](Peer& p) { dynamic_cast<DateTimePickerPeer&>(p).setFormat(L"dd.MM.yyyy"); },
         traced(ns + "HeadlessDateTimePicker::setFormat", {"format = dd.MM.yyyy\n"})},
        {"DateTimePicker", nullptr, [&](Peer& p) { dynamic_cast<DateTimePickerPeer&>(p).setValue(newYear); },
         traced(ns + "HeadlessDateTimePicker::setValue", {"value = " + newYear.toString() + "\n"})},
        {"DateTimePicker", nullptr,
         [&](Peer& p) { dynamic_cast<DateTimePickerPeer&>(p).setMinDisplayDate(newYear); },
         traced(ns + "HeadlessDateTimePicker::setMinDisplayDate", {"min = " + newYear.toString() + "\n"})},
        {"DateTimePicker", nullptr,
         [&](Peer& p) { dynamic_cast<DateTimePickerPeer&>(p).setMaxDisplayDate(newYear); },
         traced(ns + "HeadlessDateTimePicker::setMaxDisplayDate", {"max = " + newYear.toString() + "\n"})},
        {"TabPanel", nullptr, [](Peer& p) { dynamic_cast<TabPanelPeer&>(p).setSelectedPage(1); },
         traced(ns + "HeadlessTabPanel::setSelectedPage", {"selected page = 1\n"})},
        {"TabPanel", nullptr, [](Peer& p) { dynamic_cast<TabPanelPeer&>(p).setEnabledOkButton(false); },
         traced(ns + "HeadlessTabPanel::setEnabledOkButton", {"enable ok = 0\n"})},
        {"TabPanel", nullptr, [](Peer& p) { dynamic_cast<TabPanelPeer&>(p).setApply(L"\u00dcbernehmen"); },
         traced(ns + "HeadlessTabPanel::setApply", {"apply text ok = \xc3\x9c"
                                                    "bernehmen\n"})},
        {"TabPanel", nullptr, [](Peer& p) { dynamic_cast<TabPanelPeer&>(p).setOk(L"OK"); },
         traced(ns + "HeadlessTabPanel::setOk", {"ok text ok = OK\n"})},
        {"TabPanel", nullptr, [](Peer& p) { dynamic_cast<TabPanelPeer&>(p).setCancel(L"Cancel"); },
         traced(ns + "HeadlessTabPanel::setCancel", {"cancel text ok = Cancel\n"})},
        {"TabPanel", nullptr, [](Peer& p) { dynamic_cast<TabPanelPeer&>(p).setHelp(L"?"); },
         traced(ns + "HeadlessTabPanel::setHelp", {"help text ok = ?\n"})},
    };
    expectEach(cases);
}

// One widget of every kind the headless factory knows, realised, shown and destroyed: the whole
// log, pairs and values, is pinned in a golden file.
TEST_F(HeadlessPeerTest, ATreeOfEveryKindLeavesTheGoldenTrace) {
    {
        // The widgets live in an inner scope so that their peers are destroyed, and the destructor
        // lines logged, before the trace is collected below. Locals are released in reverse order
        // of declaration, so moving a declaration can reorder lines in the golden file.
        SmartPtr<Font> font(new Font());
        font->name() = "Sans";
        SmartPtr<Image> logo = QvTesting::solidPicture(1, 1, 0, 0, 0, "logo");
        SmartPtr<Dialog> root(new Dialog(toolkit, DialogCloseAction::Close));
        root->setId(L"root");
        root->setTitle(L"Printing preferences");
        SmartPtr<Panel> panel(new Panel(toolkit));
        panel->setBackgroundColour(Colour(0x12, 0x34, 0x56, 0xFF), false);
        panel->setForegroundColour(Colour(0xAB, 0x00, 0x0C, 0x01));
        panel->setFont(font);
        root->addChild(panel);
        SmartPtr<Button> button(new Button(toolkit, L"Apply"));
        // Needed by the tab-after setting of the text box below, which is logged with this id.
        button->setId(L"apply");
        SmartPtr<TextBox> text(new TextBox(toolkit, L"Tray 2"));
        text->setTabAfter(button.get());
        // The radio button needs a group to belong to; the group itself is not added to the tree.
        SmartPtr<RadioGroup> group(new RadioGroup);
        SmartPtr<GroupBox> box(new GroupBox(toolkit));
        box->addChild(new RadioButton(toolkit, L"Portrait", group));
        box->addChild(new CheckBox(toolkit, L"Duplex"));
        SmartPtr<ScrollPanel> scroll(new ScrollPanel(toolkit));
        scroll->addChild(new Spinner(toolkit));
        SmartPtr<TabPanel> tabs(new TabPanel(toolkit));
        SmartPtr<TabPage> page(new TabPage(toolkit));
        page->setLabel(L"Layout");
        tabs->addPage(page);
        SmartPtr<DefaultListViewData> rows(new DefaultListViewData);
        rows->addColumn(L"Size");
        rows->push_back(DefaultListViewItem(L"a4", nullptr, {L"A4"}));
        SmartPtr<DateTimePicker> date(new DateTimePicker(toolkit, 0));
        date->setMinDisplayDate(DateTime());
        // An explicit value instead of the current time, so that the logged date does not change
        // from run to run.
        date->setValue(DateTime(1735689600, DateTimeKind::Utc), false);
        const std::vector<std::pair<std::wstring, std::wstring>> trays = {{L"t1", L"Tray 1"},
                                                                          {L"t2", L"Tray 2"}};
        // The element type wraps each new widget in a SmartPtr at once, so those without a local
        // variable are owned first by this vector and then by the panel. Children are added in
        // list order; put a new kind where a changed trace is easy to compare.
        for (SmartPtr<Visible> child : std::vector<SmartPtr<Visible>>{
                 button,
                 new ColorPicker(toolkit),
                 new ComboBox(toolkit, trays),
                 date,
                 new Description(toolkit, L"Choose the paper"),
                 new Label(toolkit, L"Copies"),
                 new ListBox(toolkit, SmartPtr<ListData>(new DefaultListData(trays))),
                 new ListView(toolkit, rows),
                 new StaticImage(toolkit, logo),
                 box,
                 new ProgressBar(toolkit, 0, 100),
                 new RichList(toolkit, SmartPtr<ListData>(new DefaultListData(trays))),
                 new ScrollBar(toolkit),
                 scroll,
                 new Slider(toolkit),
                 new Separator(toolkit),
                 new Spacer(toolkit),
                 tabs,
                 text,
                 new ToggleButton(toolkit, L"Staple")})
            panel->addChild(child);
        // Shown once the tree is complete, so the children are realised together with their parent
        // and not one by one as they are added.
        root->show();

        SmartPtr<ModalDialog> modal(new ModalDialog(toolkit, root, L"Paper"));
        // Does not block: a headless modal dialog returns from show() at once, which lets the
        // remaining dialogs run in sequence without an event loop.
        modal->show();
        SmartPtr<MessagePopup> popup(new MessagePopup(toolkit, root, L"Out of paper", L"Printer",
                                                      MessageType::Warning, ButtonCombination::YesNo));
        // Realising is enough to get this popup's peer into the trace; the popup is not shown.
        popup->realise();
        SmartPtr<SubDialog> sub(new SubDialog(toolkit, root, L"Advanced"));
        sub->show();
        SmartPtr<LoadDialog> load(new LoadDialog(toolkit, root));
        load->show();
        SmartPtr<SaveDialog> save(new SaveDialog(toolkit, root));
        save->show();
        SmartPtr<PopupMenu> menu(new PopupMenu(toolkit, trays));
        menu->realise();
        menu->showMenu(button.get(), 4, 5);
    }
    // The lines still carry their newlines, so they are joined without a separator. Going through
    // lines() keeps time stamps out of the golden text.
    std::string trace;
    for (const std::string& line : lines())
        trace += line;
    // The whole text is compared, so a change to any traced constructor, method or value used
    // above requires the golden file to be updated with it.
    EXPECT_GOLDEN("sdk/tests/ui/golden/HeadlessTree.txt", trace);
}

// The password flag is set before realising, so the peer is already masking when it first appears.
// The value is then changed in two ways, through the setter and through the generic attribute,
// since both lead to the logged value.
TEST_F(HeadlessPeerTest, APasswordNeverReachesTheLog) {
    SmartPtr<TextBox> box(new TextBox(toolkit));
    box->setPassword(true);
    box->realise();
    // Without a peer nothing would be logged and the searches below would succeed without testing
    // anything, so the test stops here in that case.
    ASSERT_TRUE(box->isRealised());
    box->setValue(L"s3cret");
    box->setAttribute(L"value", L"hunter2");
    box->setAttribute(L"click", L"");
    // The complete raw log since SetUp, not just the lines of the last call, so a leak during
    // construction or realising is found as well.
    const std::string text = log->text();
    EXPECT_EQ(std::string::npos, text.find("s3cret"));
    EXPECT_EQ(std::string::npos, text.find("hunter2"));
    // Confirms that a value line was written in masked form. The two checks above would also pass
    // if the value had not been logged at all.
    EXPECT_NE(std::string::npos, text.find("value = ********\n"));
}

// No user can press a button, so show() must come back by itself with a result. A result set
// beforehand is kept; if none was set, the dialog reports 22.
TEST_F(HeadlessPeerTest, AModalDialogShownHeadlessReturnsAtOnceWithItsOwnResult) {
    for (uint32_t before : {0u, 1u}) {
        SmartPtr<ModalDialog> dialog(new ModalDialog(toolkit));
        // For 0 the setter is skipped, which leaves the dialog in its untouched state instead of
        // storing an explicit 0.
        if (before)
            dialog->setResult(before);
        dialog->show();
        // Unlike the load dialog, a modal dialog keeps its peer after show() returns.
        EXPECT_TRUE(dialog->isRealised());
        // The first pass has before = 0 and expects 22, the second has before = 1 and expects 1.
        EXPECT_EQ(before ? before : 22u, dialog->getResult());
    }
    SmartPtr<MessagePopup> popup(new MessagePopup(toolkit, nullptr, L"Out of paper", L"Printer",
                                                  MessageType::Warning, ButtonCombination::YesNo));
    // For a message popup realising alone already settles the result: 22 is read below without any
    // call to show().
    popup->realise();
    EXPECT_TRUE(SmartPtr<HeadlessMessagePopup>(popup->getPeer()));
    EXPECT_EQ(22u, popup->getResult());
}

} // namespace
