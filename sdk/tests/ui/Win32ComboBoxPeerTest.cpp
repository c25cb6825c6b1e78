// The combo box peer on the window manager: the rows it shows and the entry each stands for,
// the user's choice reaching the widget, the width rule, type-ahead by first letter and by
// prefix, and pictures in one image list.
#include "qvplatform/Clock.h"
#include "qvplatform/Controls.h"
#include "qvplatform/Gdi.h"
#include "qvplatform/Libraries.h"
#include "sdk/tests/support/ChromePackage.h"
#include "sdk/tests/support/PeerPictures.h"
#include "sdk/tests/support/Win32Peers.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/xul/GUI.h"
#include "core/TextConv.h"

#include "commctrl.h"

#include <map>
#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;
using namespace QvPlatform::Windows;

namespace {

// Keeps the number sent with each onSelect, which is the index of the entry in the list data and
// not the row in the control. The two differ as soon as a hidden entry comes earlier.
struct Selections : SignalTarget {
    std::vector<uint64_t> seen;
    void onSelect(EventArg<ComboBox> arg) { seen.push_back(arg.getVarData()); }
};

// Fixture for one combo box at a time, with its data and the record of its selections. A test that
// builds several in a loop clears held before each new one, and clears selections too if it
// compares them.
class Win32Combo : public QvTesting::Win32PeerTest {
protected:
    void TearDown() override {
        // The widget and its peer go before the census is read.
        combo = nullptr;
        data = nullptr;
        QvTesting::Win32PeerTest::TearDown();
        // The measure table, the library settings and the tick count are shared by the whole
        // process, so they are put back after the widgets that used them are gone.
        QvPlatform::Libraries::reset();
        QvPlatform::Gdi::reset();
        QvPlatform::Clock::reset();
    }
    // Label and identifier are the same text, so a test can name an entry by getId() after its
    // index has moved.
    SmartPtr<DefaultListData> entries(const std::vector<std::wstring>& labels) {
        SmartPtr<DefaultListData> d(new DefaultListData);
        for (const std::wstring& label : labels)
            d->push_back(DefaultListItem(label, label));
        return d;
    }
    // Connects the recorder before the window exists, so no selection can be missed, and returns
    // the outer window. Entry states and measure tables that matter for the first layout have to
    // be set before this call.
    HWND realise(SmartPtr<DefaultListData> model, bool autoComplete = false) {
        data = model;
        combo = new ComboBox(toolkit, SmartPtr<ListData>(model.get()));
        combo->setAutoComplete(autoComplete);
        combo->onSelect.connect(&selections, &Selections::onSelect);
        QvTesting::TestBox& h = keep(host());
        h.addChild(combo);
        QvTesting::realise(h);
        return hwndOf(*combo);
    }
    // The outer window is a ComboBoxEx, which wraps an ordinary combo box. Keyboard focus and the
    // CB_ messages go to that inner window, the CBEM_ messages to the outer one.
    HWND inner() { return reinterpret_cast<HWND>(SendMessageW(hwndOf(*combo), CBEM_GETCOMBOCONTROL, 0, 0)); }
    std::vector<std::wstring> rowTexts() {
        std::vector<std::wstring> out;
        for (const ComboRow& r : comboRows(hwndOf(*combo)))
            out.push_back(r.text);
        return out;
    }
    // Takes a row as the user sees it, so hidden entries are not counted.
    void choose(int row) {
        chooseComboRow(hwndOf(*combo), row);
        pump();
    }
    void type(wchar_t c) {
        SetFocus(inner());
        typeText(std::wstring(1, c));
        pump();
    }

    SmartPtr<DefaultListData> data;
    SmartPtr<ComboBox> combo;
    Selections selections;
};

TEST_F(Win32Combo, HiddenEntriesAreLeftOutAndEveryRowMapsToItsOwnEntry) {
    SmartPtr<DefaultListData> d = entries({L"A", L"B", L"C"});
    d->setState(1, StateHidden);
    // C keeps its row and can still be chosen in this state; it is StateHidden on B that removes a
    // row. Row 1 therefore stands for entry 2.
    d->setState(2, StateHiddenDisabled);
    realise(d);
    EXPECT_EQ(rowTexts(), (std::vector<std::wstring>{L"A", L"C"}));

    choose(1);
    EXPECT_EQ(d->selectedIndex(), 2u);
    EXPECT_EQ(selections.seen, (std::vector<uint64_t>{2}));
    choose(1);
    EXPECT_EQ(selections.seen.size(), 1u) << "the row already selected emits nothing";

    // A new entry before the shown ones and a hidden entry removed: each row keeps its entry.
    d->insert(DefaultListItem(L"Z", L"Z"), 0);
    EXPECT_EQ(rowTexts(), (std::vector<std::wstring>{L"Z", L"A", L"C"}));
    // The entries are now Z, A, B, C, so row 1 is A at index 1. Once B is removed, row 2 is C at
    // index 2. The recorded 2, 1, 2 also shows that neither the insertion nor the removal sends a
    // selection of its own.
    choose(1);
    EXPECT_EQ(d->at(d->selectedIndex()).getId(), L"A");
    d->remove(2); // the hidden B
    choose(2);
    EXPECT_EQ(d->at(d->selectedIndex()).getId(), L"C");
    EXPECT_EQ(selections.seen, (std::vector<uint64_t>{2, 1, 2}));
}

TEST_F(Win32Combo, OneUnusuallyLongLabelWidensOnlyTheOpenedList) {
    struct Case {
        const char* name;
        std::vector<int> widths;
        uint32_t preferred;
        LRESULT dropped;
    } cases[] = {
        {"all within twice the spread", {40, 42, 45, 300}, 323, 323},
        {"one far outside",
         {40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 300},
         69,
         323},
        {"no entries", {}, 69, 23},
    };
    // A list needs its widest label plus 23. In the first case 300 counts, so both widths are 323.
    // In the second it is left out of the preferred width, where the remaining 40 + 23 = 63 is
    // raised to the least width of 69, while the opened list still gets 323. With no entries the
    // field keeps 69 and the opened list has the bare 23.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        held.clear();
        std::vector<std::wstring> labels;
        std::map<std::wstring, SIZE> extents;
        for (size_t i = 0; i < c.widths.size(); ++i) {
            // Numbered labels give each entry its own row in the measure table, even where many
            // share one width.
            labels.push_back(L"label" + std::to_wstring(i));
            extents[labels.back()] = SIZE{c.widths[i], 13};
        }
        QvPlatform::Gdi::setMeasureTable(extents);
        realise(entries(labels));
        Dimension preferred = combo->getPeer()->getPreferredSize();
        EXPECT_EQ(preferred.width, c.preferred);
        EXPECT_EQ(SendMessageW(inner(), CB_GETDROPPEDWIDTH, 0, 0), c.dropped);
        if (c.widths.empty()) {
            EXPECT_EQ(preferred.height, 23u);
        }
    }
}

// A row of drop-down lists built from a document and laid out at its minimum, as a sheet short
// of room lays out its page: each list still shows its widest entry whole (72 pixels and the
// 23 of the field), unless the document gives it a width narrower than that; a list never gets
// narrower than the peer's own least width.
TEST_F(Win32Combo, ARowShortOfRoomKeepsEachListWideEnoughForItsWidestEntry) {
    QvPlatform::Gdi::setMeasureTable({{L"A4", SIZE{12, 13}}, {L"A4 tab paper", SIZE{72, 13}}});
    // Hides the fixture's entries() inside this test; here it is the markup shared by the four
    // lists.
    const std::string entries =
        R"(<menuitem label="A4" value="A4"/><menuitem label="A4 tab paper" value="A4Tab"/>)";
    QvTesting::serveChromePackage(*toolkit, L"rows",
                                  {{"row.xul", "<hbox id=\"row\" gap=\"4\">"
                                               "<menulist id=\"free\">" +
                                                   entries +
                                                   "</menulist>"
                                                   "<menulist id=\"roomy\" width=\"150\">" +
                                                   entries +
                                                   "</menulist>"
                                                   "<menulist id=\"narrower\" width=\"80\">" +
                                                   entries +
                                                   "</menulist>"
                                                   "<menulist id=\"tiny\" width=\"40\">" +
                                                   entries +
                                                   "</menulist>"
                                                   "</hbox>"}});
    SmartPtr<GUI> gui(new GUI(toolkit, L"rows", nullptr));
    gui->addDocumentPart(L"chrome://rows/content/row.xul");
    gui->build();
    SmartPtr<Container> row = gui->getRoot();
    ASSERT_TRUE(row);
    QvTesting::TestBox& h = keep(host());
    h.addChild(row);
    QvTesting::realise(h);
    // Giving the row exactly its minimum leaves no spare room to share out, so each window ends up
    // at the least width its list asked for.
    row->setActualSize(row->getMinimumSize());
    row->doLayout();
    struct Case {
        const wchar_t* id;
        // The 95 a list needs is lowered by a smaller width in the document but not raised by a
        // larger one: 150 still gives 95 and 80 gives 80. The 40 of the last list falls below the
        // peer's least width and becomes 69.
        LONG width;
    } cases[] = {{L"free", 72 + 23}, {L"roomy", 72 + 23}, {L"narrower", 80}, {L"tiny", 69}};
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.id));
        SmartPtr<Visible> list = gui->findComponent(c.id);
        ASSERT_TRUE(list);
        RECT r{};
        GetWindowRect(hwndOf(*list), &r);
        EXPECT_EQ(r.right - r.left, c.width);
    }
}

TEST_F(Win32Combo, WithoutADroppedSizeTheWindowIsFifteenRowsHigh) {
    HWND outer = realise(entries({L"A"}));
    Dimension preferred = combo->getPeer()->getPreferredSize();
    combo->getPeer()->setSize(Dimension(120, preferred.height));
    RECT r{};
    GetWindowRect(outer, &r);
    EXPECT_EQ(r.right - r.left, 120);
    // The height passed in is that of the closed field, but a combo box window's height also takes
    // in its opened list. The peer therefore makes the window 15 times as high, while the width is
    // taken as given.
    EXPECT_EQ(static_cast<uint32_t>(r.bottom - r.top), preferred.height * 15);
}

TEST_F(Win32Combo, FirstLetterTypingCyclesThroughTheSelectableEntries) {
    // Version 5 leaves the search to the peer, which skips the disabled entry; the newer control
    // searches itself.
    setCommonControlsVersion(5);
    SmartPtr<DefaultListData> d = entries({L"Apple", L"banana", L"Bad", L"Berry"});
    d->setState(2, StateDisabled);
    realise(d);
    // From no selection "b" finds banana (1), then steps over the disabled Bad (2) to Berry (3),
    // and then wraps round to banana. Upper and lower case match alike.
    for (uint64_t expected : {1u, 3u, 1u}) {
        type(L'b');
        EXPECT_EQ(d->selectedIndex(), expected);
    }
    EXPECT_EQ(selections.seen, (std::vector<uint64_t>{1, 3, 1}));
    EXPECT_EQ(SendMessageW(inner(), CB_GETCURSEL, 0, 0), 1) << "the control shows the choice";
}

TEST_F(Win32Combo, AnOldOrMissingLibraryAndTheNewControlAllSearchByFirstLetter) {
    struct Case {
        const char* name;
        DWORD version;
        bool missing;
    } cases[] = {{"version 6", 6, false}, {"version 5", 5, false}, {"no library", 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        held.clear();
        selections.seen.clear();
        // The reset comes first so that settings of the previous case do not carry over, and the
        // new ones are in place before realise() creates the control.
        QvPlatform::Libraries::reset();
        setCommonControlsVersion(c.version);
        if (c.missing)
            QvPlatform::Libraries::setMissing(L"COMCTL32.DLL");
        SmartPtr<DefaultListData> d = entries({L"Apple", L"banana", L"Berry"});
        realise(d);
        for (uint64_t expected : {1u, 2u, 1u}) {
            type(L'b');
            EXPECT_EQ(d->selectedIndex(), expected);
        }
        EXPECT_EQ(selections.seen, (std::vector<uint64_t>{1, 2, 1}));
    }
}

TEST_F(Win32Combo, APrefixTypedWithinTwoSecondsSelectsByTheWholePrefix) {
    SmartPtr<DefaultListData> d = entries({L"Apple", L"banana", L"Berry"});
    realise(d, true);
    QvPlatform::Clock::setTickCount(100000);
    type(L'b');
    EXPECT_EQ(d->selectedIndex(), 1u);
    // 1500 ms after the first key, so the letters join to "be", which banana no longer matches.
    QvPlatform::Clock::setTickCount(101500);
    type(L'e');
    EXPECT_EQ(d->selectedIndex(), 2u) << "\"be\" within two seconds";
    // Exactly 2000 ms after the last key, which already counts as too late. Joined to the earlier
    // letters the prefix would be "bea", which no entry starts with.
    QvPlatform::Clock::setTickCount(103500);
    type(L'a');
    EXPECT_EQ(d->selectedIndex(), 0u) << "after two seconds \"a\" starts again";
    EXPECT_EQ(selections.seen, (std::vector<uint64_t>{1, 2, 0}));
}

TEST_F(Win32Combo, ALargerPictureRebuildsTheListAndEveryPictureKeepsItsOwnIndex) {
    SmartPtr<DefaultListData> d(new DefaultListData);
    d->push_back(DefaultListItem(QvTesting::solidPicture(16, 16, 255, 0, 0, "red"), L"red"));
    d->push_back(DefaultListItem(QvTesting::solidPicture(16, 16, 0, 0, 255, "blue"), L"blue"));
    // The larger picture comes last on purpose: the image list has one icon size, so the two 16
    // pixel pictures already seen must be carried over into a list of 32 pixel icons.
    d->push_back(DefaultListItem(QvTesting::solidPicture(32, 32, 0, 255, 0, "green"), L"green"));
    HWND outer = realise(d);
    auto list = reinterpret_cast<HIMAGELIST>(SendMessageW(outer, CBEM_GETIMAGELIST, 0, 0));
    ASSERT_NE(list, nullptr);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    EXPECT_EQ(cx, 32);
    // Three images for three pictures, so a rebuild must not leave earlier copies behind in the
    // list.
    EXPECT_EQ(imageListCount(list), 3);
    const uint32_t colours[] = {0xFF0000, 0x0000FF, 0x00FF00};
    std::vector<ComboRow> rows = comboRows(outer);
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].image, rows[i].selectedImage);
        // Compares the colour and not the index number, since what matters is that a row still
        // points to its own picture after the rebuild.
        EXPECT_EQ(imageListPicture(list, rows[i].image).at(0, 0), colours[i]);
    }
    EXPECT_EQ(combo->getPeer()->getPreferredSize().height, 42u) << "the icon and 10";
}

} // namespace
