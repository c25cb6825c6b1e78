/*
 * Checks a tab panel that behaves as a property sheet, from opening to accepting, cancelling and
 * removing pages. The user's actions are given to log().script before show; they run while the
 * sheet is open, when the peers exist. SheetOwner listens to the panel's signals, notes them in
 * order and can veto an accept. Pages get their windows only when they are first visited, and this
 * decides which pages are asked before an accept. The later tests cover the texts, which are
 * localised at different moments, and the order of signals and peer calls.
 */
#include "sdk/tests/support/SheetOwner.h"
#include "sdk/tests/support/StoreText.h"
#include "sdk/tests/support/TestWidgets.h"
#include "testing/RecordingDialogPeers.h"
#include "ui/components/tabs/TabPanel.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::peerOf;
using QvTesting::SheetOwner;

namespace {

class Sheets : public QvTesting::WidgetTest {
protected:
    // The panel already exists here, since member initialisers run before the constructor's body.
    // Each page gets a child so that tests can tell whether the page's contents were realised.
    Sheets() {
        panel->setId(L"sheet");
        for (std::string id : {"p0", "p1", "p2"}) {
            SmartPtr<TabPage> page(new TabPage(toolkit));
            page->setId(widen(id));
            page->setLabel(widen("Page " + id));
            page->addChild(leaf(id + "child"));
            panel->addPage(page);
        }
    }
    QvTesting::RecordingTabPanelPeer& sheet() { return peerOf<QvTesting::RecordingTabPanelPeer>(*panel); }
    // Counts exact matches of the whole call text, arguments included.
    size_t count(const std::string& id, const std::string& op) {
        const Lines ops = log().of(id);
        return size_t(std::count(ops.begin(), ops.end(), op));
    }

    SmartPtr<TabPanel> panel = new TabPanel(toolkit);
    SheetOwner owner;
};

TEST_F(Sheets, ASheetOpensOnTheSelectedPageAndMakesOtherPagesWindowsWhenVisited) {
    owner.listen(*panel);
    // Chosen before show, so the sheet opens on p2 and never visits p1.
    panel->setSelectedPage(2);
    log().script([&] {
        EXPECT_FALSE(panel->getPages()[0]->getChildren()[0]->isRealised()) << "no window yet";
        sheet().activatePage(0);
        // The second visit to p2 only activates it. It has been initialised, and the single
        // makeWindow counted below shows that no new window is made.
        sheet().activatePage(2);
    });
    panel->show();
    // The start page is initialised without an "activated" line; that signal comes only with a
    // change of page.
    EXPECT_EQ(owner.seen, (Lines{"initialised p2 with children", "initialised p0 with children",
                                 "activated p0", "activated p2"}));
    EXPECT_EQ(log().of("p1child"), Lines{}) << "a page never visited keeps its children unrealised";
    // The unvisited page itself is created under the sheet; it is only its children that wait for
    // a visit.
    EXPECT_EQ(log().of("p1")[0], "create parent=sheet");
    EXPECT_EQ(count("p2", "makeWindow"), 1u);
    EXPECT_EQ(panel->getSelectedPage(), 2);
    const Lines ops = log().of("sheet");
    EXPECT_EQ(Lines(ops.begin(), ops.begin() + 2), (Lines{"create parent=none", "show"}));
}

// OK and Apply Now through the sheet: which signals are raised, and whether the sheet closes.
TEST_F(Sheets, AVetoStopsTheAcceptWhereItIsRaised) {
    struct Case {
        const char* what;
        bool apply;
        const char* vetoPage;
        bool vetoPanel;
        Lines seen;
        bool closes;
    };
    // Visited pages are asked first, in page order, then the panel, and "accepted" follows only if
    // nobody refuses. A refusal ends the sequence at once, so its line is the last one seen. Apply
    // runs the same steps but leaves the sheet open.
    const Case cases[] = {
        {"ok", false, "", false, {"preAccept p0", "preAccept p1", "panel preAccept", "accepted"}, true},
        {"apply",
         true,
         "",
         false,
         {"preAccept p0 apply", "preAccept p1 apply", "panel preAccept apply", "accepted apply"},
         false},
        {"a page refuses", false, "p0", false, {"preAccept p0"}, false},
        {"the later page refuses", true, "p1", false, {"preAccept p0 apply", "preAccept p1 apply"}, false},
        {"the panel refuses", false, "", true, {"preAccept p0", "preAccept p1", "panel preAccept"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own owner and sheet, so vetoes and visited pages do not carry over to
        // the next one.
        SheetOwner o;
        o.vetoPage = c.vetoPage;
        o.vetoPanel = c.vetoPanel;
        SmartPtr<TabPanel> p(new TabPanel(toolkit));
        p->setId(L"s");
        for (std::string id : {"p0", "p1", "p2"}) {
            SmartPtr<TabPage> page(new TabPage(toolkit));
            page->setId(widen(id));
            p->addPage(page);
        }
        o.listen(*p);
        // The sheets all share the id "s", so the log is emptied to keep an earlier case's close
        // out of the count.
        log().clear();
        bool went = false;
        log().script([&] {
            auto& s = peerOf<QvTesting::RecordingTabPanelPeer>(*p);
            s.activatePage(1); // p0 is the start page; p2 never gets a window
            // Drops the lines from opening and visiting pages, leaving only those the button
            // causes.
            o.seen.clear();
            went = c.apply ? s.pressApply() : s.pressOk();
        });
        p->show();
        EXPECT_EQ(o.seen, c.seen);
        // A rfind from position 0 that returns 0 means "starts with", which covers both "accepted"
        // and "accepted apply". The press must report success exactly when the sequence got that
        // far.
        EXPECT_EQ(went, c.seen.back().rfind("accepted", 0) == 0);
        EXPECT_EQ(count("s", "close"), c.closes ? 1u : 0u);
    }
}

TEST_F(Sheets, TheApplyFlagTellsTheLastAcceptsButton) {
    owner.listen(*panel);
    log().script([&] {
        // The flag starts out false, is set by Apply and is cleared again by OK, so a slot can ask
        // which button the latest accept came from.
        EXPECT_FALSE(panel->isApplyButtonTabPanel());
        sheet().pressApply();
        EXPECT_TRUE(panel->isApplyButtonTabPanel());
        sheet().pressOk();
        EXPECT_FALSE(panel->isApplyButtonTabPanel());
        sheet().pressHelp();
        sheet().pressCancel();
    });
    panel->show();
    // Only p0 was visited, so it is the only page asked in either accept. Cancel raises its own
    // signal and asks no page.
    EXPECT_EQ(owner.seen,
              (Lines{"initialised p0 with children", "preAccept p0 apply", "panel preAccept apply",
                     "accepted apply", "preAccept p0", "panel preAccept", "accepted", "help", "cancelling"}));
}

TEST_F(Sheets, TitlesAreLocalisedOnlyWhenTheyStartWithTheMarker) {
    toolkit->getLocalise().load(QvTesting::storeWithText("<!ENTITY props \"Properties\">\n"));
    // The marker counts only as the first character, so "Printer $props;" stays as it is. An
    // entity nobody defined is stored unchanged.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"$props;", L"Properties"},
        {L"Printer $props;", L"Printer $props;"},
        {L"", L""},
        {L"$unknown;", L"$unknown;"},
    };
    for (auto [given, stored] : cases) {
        panel->setTitle(given);
        // The title is stored after localising, so the getter returns the translated text, unlike
        // the button texts in the next test.
        EXPECT_EQ(panel->getTitle(), stored);
    }
}

TEST_F(Sheets, ButtonTextsAreKeptRawAndReachARealisedSheetLocalised) {
    toolkit->getLocalise().load(QvTesting::storeWithText("<!ENTITY ok \"Fine\">\n"));
    // Set while there is no peer. The values are kept but not sent on when the sheet is realised,
    // as the checks below confirm.
    panel->setOk(L"$ok;");
    panel->setEnabledOkButton(false);
    panel->setSelectedPage(1);
    panel->realise(); // as show does
    EXPECT_EQ(count("sheet", "setOk Fine"), 0u) << "not pushed at realise";
    EXPECT_EQ(log().of("p0"), (Lines{"create parent=sheet"})) << "page labels wait for a later setLabel";
    // The same text again, now with a peer: it arrives localised, while getLabelok still returns
    // it raw.
    panel->setOk(L"$ok;");
    panel->setApply(L"Apply");
    panel->setEnabledOkButton(true);
    panel->setSelectedPage(2);
    EXPECT_EQ(panel->getLabelok(), L"$ok;");
    Lines ops = log().of("sheet");
    // Leaves out the creation and expects just the four calls made after realising, so the earlier
    // setEnabledOkButton and setSelectedPage(1) were not sent either.
    EXPECT_EQ(Lines(ops.begin() + 1, ops.end()),
              (Lines{"setOk Fine", "setApply Apply", "setEnabledOkButton true", "setSelectedPage 2"}));
    panel->getPages()[0]->setLabel(L"$ok;");
    EXPECT_EQ(log().of("p0").back(), "setLabel Fine");
}

TEST_F(Sheets, ARemovedPageLeavesTheListAndForgetsThePanel) {
    // Two pages now share the id p1, at positions 1 and 3, to show which one a removal by id
    // takes.
    SmartPtr<TabPage> twin(new TabPage(toolkit));
    twin->setId(L"p1");
    panel->addPage(twin);
    // Holds a reference so that the page can still be examined once the panel has let go of it.
    SmartPtr<TabPage> first = panel->getPages()[1];
    // Removes only the first match, leaving p0, p2 and the twin. The unknown id on the next line
    // changes nothing.
    panel->removePage(L"p1");
    panel->removePage(L"none");
    ASSERT_EQ(panel->getNumPages(), 3u);
    EXPECT_EQ(panel->getPages()[1]->getId(), L"p2");
    EXPECT_EQ(panel->getPages()[2].get(), twin.get());
    EXPECT_FALSE(first->getParent());
    EXPECT_EQ(twin->getParent().get(), panel.get());
    // Without a parent the page is the root of its own layout again.
    EXPECT_TRUE(first->isLayoutRoot());
}

TEST_F(Sheets, AnEmptySheetShowsAndRaisesBothSignalsFirst) {
    SmartPtr<TabPanel> empty(new TabPanel(toolkit));
    empty->setId(L"empty");
    struct Notes : SignalTarget {
        QvTesting::PeerLog* log;
        // Writes the signal into the peers' own log, which makes its place among the peer calls
        // comparable.
        void onShown(EventArg<Visible>) { log->add(QvTesting::PeerCall{"empty", "signal", "shown", ""}); }
    } notes;
    notes.log = &log();
    empty->shown.connect(&notes, &Notes::onShown);
    // An empty script: the sheet opens and ends without any user action.
    log().script([] {});
    empty->show();
    // The signal falls between the creation and the peer's show, so slots run when the peer exists
    // but has not yet been shown.
    EXPECT_EQ(log().texts([](const QvTesting::PeerCall& c) { return c.widget == "empty"; }),
              (Lines{"empty TabPanel create parent=none", "empty signal shown", "empty TabPanel show",
                     "empty TabPanel ended"}));
    // Still true after the peer has logged its end, so isVisible does not tell whether the sheet
    // is open at this moment.
    EXPECT_TRUE(empty->isVisible());
}

} // namespace
