/*
 * Shows dialogs on recording peers and compares the calls that reached the peers, read by widget
 * id from a shared log, with the expected lists. For modal dialogs a test first hands log().script
 * a function, which runs while show() is in progress; button presses and close commands belong in
 * there, and results are read after show() returns. Helper classes add signals to the same log or
 * count and veto them. The last test checks which ids an embedded document offers.
 */
#include "sdk/tests/support/StoreText.h"
#include "sdk/tests/support/TestWidgets.h"
#include "testing/RecordingButtonPeers.h"
#include "testing/RecordingDialogPeers.h"
#include "ui/components/dialogs/DocumentRef.h"
#include "ui/components/dialogs/MessagePopup.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/layout/BoxLayout.h"
#include "ui/xul/GUI.h"
#include "ui/xul/XULDocLoader.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::peerOf;

namespace {

// Notes a widget's showing and shown in the peer log, so their order among peer calls shows.
class ShowNotes : public SignalTarget {
public:
    explicit ShowNotes(QvTesting::PeerLog& log) : log_(log) {}
    void listen(Visible& w) {
        w.showing.connect(this, &ShowNotes::onShowing);
        w.shown.connect(this, &ShowNotes::onShown);
    }

private:
    void onShowing(EventArg<Visible> a) { note(a, "showing"); }
    void onShown(EventArg<Visible> a) { note(a, "shown"); }
    // Files the signal as if it were a peer call, with "signal" in the place of the peer's class.
    // The log keeps one sequence, so "d signal showing" lands before or after "d Dialog show" just
    // as it happened.
    void note(EventArg<Visible>& a, const char* what) {
        log_.add(QvTesting::PeerCall{narrow(a.getSender().getId()), "signal", what, ""});
    }
    QvTesting::PeerLog& log_;
};

// Counts a sub-dialog's signals and vetoes the next `vetoes` accepts or cancels.
class SubDialogOwner : public SignalTarget {
public:
    int accepting = 0, cancelling = 0, help = 0, vetoes = 0;
    void listen(SubDialog& d) {
        d.accepting.connect(this, &SubDialogOwner::onAccepting);
        d.cancelling.connect(this, &SubDialogOwner::onCancelling);
        d.helpRequested.connect(this, &SubDialogOwner::onHelp);
    }

private:
    // The budget is shared by accept and cancel. With vetoes at 1 the first event is refused and
    // brings it to 0, and the next one passes. The handlers take the argument by reference so that
    // cancel() acts on the dialog's own event.
    void veto(SubDialogEventArg& arg) {
        if (vetoes > 0) {
            --vetoes;
            arg.cancel();
        }
    }
    void onAccepting(SubDialogEventArg& arg) {
        ++accepting;
        veto(arg);
    }
    void onCancelling(SubDialogEventArg& arg) {
        ++cancelling;
        veto(arg);
    }
    void onHelp(SubDialogEventArg&) { ++help; }
};

class Dialogs : public QvTesting::WidgetTest {
protected:
    Lines opsOf(const std::string& id) { return log().of(id); }
    size_t countOf(const std::string& id, const std::string& op) {
        Lines ops = opsOf(id);
        return size_t(std::count(ops.begin(), ops.end(), op));
    }
    // Offers all three labels whatever the buttons text says; setButton makes those the text
    // names. The getters of the others return null, hence the test before the id is set.
    SmartPtr<SubDialog> subDialog(const std::string& buttons) {
        SmartPtr<SubDialog> d(new SubDialog(toolkit));
        d->setId(L"sub");
        d->setButton(buttons, "buttonlabelaccept", L"OK");
        d->setButton(buttons, "buttonlabelcancel", L"Cancel");
        d->setButton(buttons, "buttonlabelhelp", L"Help");
        for (auto [button, id] :
             {std::pair{d->getOKButton(), L"ok"}, std::pair{d->getCancelButton(), L"cancel"},
              std::pair{d->getHelpButton(), L"help"}})
            if (button)
                button->setId(id);
        return d;
    }
    // Acts on the button's peer, which exists once the button is realised, so the calls stand
    // inside a script.
    static void press(SmartPtr<Button> button) {
        peerOf<QvTesting::RecordingButtonPeer>(*button).userClick();
    }
};

TEST_F(Dialogs, ShowRealisesLaysOutAtThePreferredSizeAndShowsBetweenTheSignals) {
    SmartPtr<Dialog> dialog(new Dialog(toolkit, DialogCloseAction::Close));
    dialog->setId(L"d");
    dialog->setLayout(new VBox(0));
    dialog->addChild(leaf("child"));
    log().setSizes("child", {30, 20}, {50, 40});
    ShowNotes notes(log());
    notes.listen(*dialog);
    EXPECT_EQ(dialog->getWindowState(), WindowState::Restored);
    dialog->show();
    // Size queries are filtered out: the order of the acting calls is fixed here, not how often
    // the layout asks for sizes.
    const Lines calls = log().texts([](const QvTesting::PeerCall& c) {
        return c.widget == "d" && c.op != "getMinimumSize" && c.op != "getPreferredSize";
    });
    EXPECT_EQ(calls, (Lines{"d Dialog create parent=none", "d Dialog setSize 50x40", "d Dialog setSize 50x40",
                            "d signal showing", "d Dialog show", "d signal shown"}));
    // The child's peer is created with d as its parent, so the dialog has to be realised before
    // its children.
    EXPECT_EQ(opsOf("child")[0], "create parent=d");
    EXPECT_EQ(dialog->getActualSize(), Dimension(50, 40));
}

// What closing a realised dialog does for each close action; the model keeps its state.
TEST_F(Dialogs, CloseDoesWhatTheCloseActionSays) {
    // Numbers stand in place of enum names so that odd values can be tried too: 4 closes just as 1
    // does, and 9 leads to no peer call.
    const std::pair<int, const char*> cases[] = {
        {1, "close"}, {2, "hide"}, {3, "minimise"}, {4, "close"}, {9, ""}};
    for (auto [action, op] : cases) {
        SCOPED_TRACE(action);
        log().clear();
        SmartPtr<Dialog> dialog(new Dialog(toolkit, static_cast<DialogCloseAction>(action)));
        dialog->setId(L"d");
        dialog->close(); // unrealised: nothing
        EXPECT_TRUE(opsOf("d").empty());
        dialog->show();
        // show() has logged calls of its own; remembering their number leaves just those made by
        // the close command.
        const size_t before = opsOf("d").size();
        peerOf<QvTesting::RecordingDialogPeer>(*dialog).userClose();
        const Lines all = opsOf("d");
        const Lines after(all.begin() + long(before), all.end());
        EXPECT_EQ(after, *op ? Lines{op} : Lines{});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->getWindowState(), WindowState::Restored);
    }
}

TEST_F(Dialogs, WindowStatesAndPermissionsReachARealisedPeer) {
    SmartPtr<Dialog> dialog(new Dialog(toolkit, DialogCloseAction::Close));
    dialog->setId(L"d");
    dialog->setMinimisable(false);
    dialog->setTitle(L"$title;");
    dialog->show();
    log().clear();
    // A value the dialog does not take changes neither the peer nor the stored state.
    dialog->setWindowState(static_cast<WindowState>(5));
    EXPECT_TRUE(opsOf("d").empty());
    EXPECT_EQ(dialog->getWindowState(), WindowState::Restored);
    dialog->setWindowState(WindowState::Minimised);
    dialog->setWindowState(WindowState::Maximised);
    // The peer's call has the opposite sense: taking the permission away arrives as
    // "disableMaximise true".
    dialog->setMaximisable(false);
    dialog->setTitle(L"Plain");
    EXPECT_EQ(opsOf("d"), (Lines{"minimise", "maximise", "disableMaximise true", "setTitle Plain"}));
    EXPECT_EQ(dialog->getWindowState(), WindowState::Maximised);
    EXPECT_FALSE(dialog->isMinimisable());
    EXPECT_TRUE(dialog->isModal());
}

TEST_F(Dialogs, AModalDialogsWindowTakesAClosePermissionSetBeforeAndRealisesTheChildren) {
    SmartPtr<ModalDialog> dialog(new ModalDialog(toolkit));
    dialog->setId(L"m");
    dialog->addChild(leaf("inside"));
    // Set while no window exists, so it cannot be passed on yet: it has to arrive after makeWindow
    // and before show, as the expected list says.
    dialog->setClosable(false);
    bool childRealisedDuringScript = false;
    log().script([&] { childRealisedDuringScript = dialog->getChildren()[0]->isRealised(); });
    dialog->show();
    EXPECT_TRUE(childRealisedDuringScript);
    Lines ops = opsOf("m");
    ops.erase(std::remove(ops.begin(), ops.end(), "setSize 0x0"), ops.end());
    EXPECT_EQ(ops, (Lines{"create parent=none", "makeWindow", "disableClose true", "show", "ended"}));
    EXPECT_EQ(dialog->getResult(), ModalResult::None);
    EXPECT_EQ(dialog->getCloseAction(), DialogCloseAction::Close);
}

TEST_F(Dialogs, APopupReportsTheAnswerOnceRealised) {
    struct Case {
        ButtonCombination buttons;
        std::optional<uint32_t> answer; // none: closed some other way
        uint32_t result;
    };
    // Answers are expected as raw numbers: No arrives as 8 and Cancel as 2. The last row's script
    // sets no answer, and a popup with yes, no and cancel then reports 22.
    const Case cases[] = {
        {ButtonCombination::YesNo, ModalResult::No, 8},
        {ButtonCombination::OkCancel, ModalResult::Cancel, 2},
        {ButtonCombination::YesNoCancel, std::nullopt, 22},
    };
    for (const Case& c : cases) {
        SmartPtr<MessagePopup> popup(new MessagePopup(toolkit, SmartPtr<Visible>(), L"Sure?", L"Ask",
                                                      MessageType::Warning, c.buttons));
        popup->setId(L"p");
        if (c.answer)
            log().script([&popup, &c] { popup->setResult(*c.answer); });
        else
            log().script([] {});
        popup->show();
        EXPECT_EQ(popup->getResult(), c.result);
        // Comes after the popup has been shown, so the title changes in the widget while no call
        // goes to the peer.
        popup->setTitle(L"Later");
        EXPECT_EQ(popup->getTitle(), L"Later");
    }
    EXPECT_EQ(countOf("p", "ask"), 3u);
    EXPECT_EQ(countOf("p", "setTitle Later"), 0u) << "a shown popup keeps its window";
}

// Which standard button each setButton call makes: "ok", "cancel", "help" or nothing.
TEST_F(Dialogs, SetButtonMakesOnlyTheButtonsBothArgumentsName) {
    struct Case {
        const char* buttons;
        const char* attribute;
        const char* made;
    };
    // A button needs both arguments: its word in the buttons text and its own label attribute. The
    // text is searched, not split into words, so "accepted" also makes the OK button, while ","
    // and an empty text make none.
    const Case cases[] = {
        {"accept,cancel", "buttonlabelaccept", "ok"},
        {"accept,cancel", "buttonlabelcancel", "cancel"},
        {"accept,cancel", "buttonlabelhelp", ""},
        {"accept", "buttonlabelcancel", ""},
        {",", "buttonlabelaccept", ""},
        {"", "buttonlabelaccept", ""},
        {"accepted", "buttonlabelaccept", "ok"},
        {"help", "buttonlabelhelp", "help"},
        {"accept,cancel,help", "label", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.buttons) + " " + c.attribute);
        SmartPtr<SubDialog> d(new SubDialog(toolkit));
        d->setButton(c.buttons, c.attribute, L"Text");
        // Reports the first button found, so a second one would go unseen here; the child count
        // below catches it.
        std::string made = d->getOKButton()       ? "ok"
                           : d->getCancelButton() ? "cancel"
                           : d->getHelpButton()   ? "help"
                                                  : "";
        EXPECT_EQ(made, c.made);
        EXPECT_EQ(d->getButtonPanel()->getNumChildren(), *c.made ? 1 : 0);
    }
    SmartPtr<SubDialog> d = subDialog("accept,cancel");
    ASSERT_EQ(d->getButtonPanel()->getNumChildren(), 2);
    EXPECT_EQ(SmartPtr<Button>(d->getButtonPanel()->getChildren()[0])->getType(), ButtonType::Accept);
    EXPECT_EQ(SmartPtr<Button>(d->getButtonPanel()->getChildren()[1])->getLabel(), L"Cancel");
}

TEST_F(Dialogs, AVetoedOkKeepsTheSubDialogOpenAndTheNextOkClosesItOnce) {
    SmartPtr<SubDialog> d = subDialog("accept,cancel,help");
    SubDialogOwner owner;
    owner.listen(*d);
    owner.vetoes = 1;
    // The first OK is vetoed, Help only raises its signal, and the second OK closes. The two
    // presses after that find the dialog closed and raise nothing, which leaves accepting at 2 and
    // cancelling at 0.
    log().script([&] {
        press(d->getOKButton());
        EXPECT_EQ(countOf("sub", "close"), 0u) << "vetoed";
        press(d->getHelpButton());
        press(d->getOKButton());
        press(d->getOKButton()); // closed already
        press(d->getCancelButton());
    });
    d->show();
    EXPECT_EQ(owner.accepting, 2);
    EXPECT_EQ(owner.help, 1);
    EXPECT_EQ(owner.cancelling, 0);
    EXPECT_EQ(countOf("sub", "close"), 1u);
    // Accepting leaves the modal result at None, so the owner learns the outcome from the signals.
    EXPECT_EQ(d->getResult(), ModalResult::None);
}

TEST_F(Dialogs, TheCloseCommandFollowsTheCancelButton) {
    SmartPtr<SubDialog> d = subDialog("accept,cancel");
    SubDialogOwner owner;
    owner.listen(*d);
    // While Cancel is disabled the close command is ignored and raises no signal. Once it is
    // enabled, the command acts as Cancel does: the first is vetoed, the second closes, so
    // cancelling is counted twice.
    log().script([&] {
        d->getCancelButton()->disable();
        peerOf<QvTesting::RecordingSubDialogPeer>(*d).userClose(); // not closeable now
        d->getCancelButton()->enable();
        owner.vetoes = 1;
        peerOf<QvTesting::RecordingSubDialogPeer>(*d).userClose();
        peerOf<QvTesting::RecordingSubDialogPeer>(*d).userClose();
    });
    d->show();
    const Lines ops = opsOf("sub");
    Lines permissions;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(permissions),
                 [](const std::string& op) { return op.rfind("disableClose", 0) == 0 || op == "close"; });
    // At realise, when the realised Cancel button is enabled, on disable and enable, then the
    // second close.
    EXPECT_EQ(permissions, (Lines{"disableClose false", "disableClose false", "disableClose true",
                                  "disableClose false", "close"}));
    EXPECT_EQ(owner.cancelling, 2);

    // Without a Cancel button a permission taken away before realise reaches the peer.
    SmartPtr<SubDialog> bare = subDialog("accept");
    bare->setId(L"bare");
    bare->setClosable(false);
    log().script([] {});
    bare->show();
    EXPECT_EQ(countOf("bare", "disableClose true"), 2u) << "at realise and when the window is made";
}

TEST_F(Dialogs, ChildrenLandInTheContentAreaAboveACentredButtonRow) {
    SmartPtr<SubDialog> d = subDialog("accept,cancel");
    SmartPtr<QvTesting::TestLeaf> content = leaf("content");
    d->addChild(content);
    EXPECT_EQ(content->getParent().get(), d->getContentPanel().get());
    EXPECT_EQ(d->getNumChildren(), 2) << "the two panels only";
    d->getContentPanel()->setId(L"contentPanel");
    d->getButtonPanel()->setId(L"row");
    log().setSizes("content", {100, 50}, {100, 50});
    log().setSizes("ok", {40, 20}, {40, 20});
    log().setSizes("cancel", {40, 20}, {40, 20});
    log().script([] {});
    d->show();
    // Padding 11 round a 100-wide column: the row's 86 pixels (40 + 6 + 40) centred in it.
    const std::pair<const char*, const char*> golden[] = {
        {"sub", "setSize 122x92"},
        {"contentPanel", "setPosition 11,11"},
        {"contentPanel", "setSize 100x50"},
        {"row", "setPosition 11,61"},
        {"row", "setSize 100x20"},
        {"ok", "setPosition 7,0"},
        {"ok", "setSize 40x20"},
        {"cancel", "setPosition 53,0"},
        {"cancel", "setSize 40x20"},
        {"content", "setPosition 0,0"},
        {"content", "setSize 100x50"},
    };
    // The numbers follow from the sizes set above: height 92 is 11 + 50 + 20 + 11, the row starts
    // at 11 + 50 = 61, OK at (100 - 86) / 2 = 7 and Cancel at 7 + 40 + 6 = 53. A call has to occur
    // somewhere among the widget's calls; order and repeats are not checked.
    for (auto [id, op] : golden) {
        SCOPED_TRACE(std::string(id) + " " + op);
        const Lines ops = opsOf(id);
        EXPECT_NE(std::find(ops.begin(), ops.end(), op), ops.end()) << testing::PrintToString(ops);
    }
}

// Builder for the test element box. addId makes the box known under its id in the document being
// built, which is where findComponent looks.
SmartPtr<Visible> idBox(SmartPtr<Services::XULDocLoader> loader, SmartPtr<Dom::INode> element) {
    const std::string id = element->getAttr("id").toString();
    SmartPtr<Visible> box(new QvTesting::TestBox(loader->getToolkit(), id));
    loader->addId(widen(id), box.get());
    return box;
}

TEST_F(Dialogs, ADocumentReferenceFindsOnlyTheEmbeddedDocumentsIds) {
    toolkit->getElementBuilder().addElementType("box", new Services::FreeFuncBuilder(idBox));
    SmartPtr<GUI> outer(new GUI(toolkit, L"root_document", nullptr));
    outer->addDocumentPart(QvTesting::storeWithText("<box id=\"outside\"/>"));
    outer->build();
    SmartPtr<GUI> inner(new GUI(toolkit, L"embedded", nullptr));
    inner->addDocumentPart(QvTesting::storeWithText("<box id=\"inside\"/>"));
    // Both documents share one toolkit, so it is the reference's own scope that keeps "outside"
    // from being found.
    inner->build();
    SmartPtr<DocumentRef> ref(new DocumentRef(toolkit, inner));
    ASSERT_EQ(ref->getNumChildren(), 1);
    EXPECT_EQ(ref->getChildren()[0].get(), inner->getRoot().get());
    EXPECT_EQ(ref->findComponent(L"inside").get(), inner->getRoot().get());
    EXPECT_FALSE(ref->findComponent(L"outside"));

    // A document without parts builds with no root; the reference then stays empty.
    SmartPtr<GUI> empty(new GUI(toolkit, L"empty", nullptr));
    empty->build();
    EXPECT_EQ(SmartPtr<DocumentRef>(new DocumentRef(toolkit, empty))->getNumChildren(), 0) << "no null child";
}

} // namespace
