// The headless peers of the combo box, list box, list view and rich list. A list box finds no
// row at any point: `itemAt` answers 0.
#pragma once
#include "ui/components/peers/ComboBoxPeer.h"
#include "ui/components/peers/ListBoxPeer.h"
#include "ui/components/peers/ListViewPeer.h"
#include "ui/components/peers/RichListPeer.h"
#include "ui/components/peers/headless/HeadlessKind.h"

namespace Qvist::XUL {

// Shares the row calls of four list peers through one template. HeadlessRows takes the peer
// interface, the widget class and two name tables as template arguments, and sits on HeadlessKind,
// which adds construction and destruction traces. A call such as remove picks its entry from the
// row table and passes it to row, which logs it through traceSigned. Each concrete class then adds
// what its interface needs beyond that, above all insert, whose item type and wording vary.
class ComboBox;
class ListBox;
class ListView;
class RichList;

// The trace names and value lines of the three row calls every list peer has.
struct HeadlessRowNames {
    // Pairs a trace name with its value line. The format must take exactly one int, because
    // traceSigned passes one; as it reaches info through a variable, the compiler cannot check it
    // there.
    struct Call {
        const char* name;
        const char* format;
    };
    Call setSelectedIndex;
    Call remove;
    Call update;
};

namespace HeadlessNames {
// A template argument by reference, like the row table after it; each list needs its own pair of
// tables, or its log lines would carry another list's names.
inline constexpr HeadlessPeer::LifeNames kComboBox{"Qvist::XUL::HeadlessComboBox::HeadlessComboBox",
                                                   "Qvist::XUL::HeadlessComboBox::~HeadlessComboBox"};
// The combo box words its lines differently from the other three lists ("remove item = 2" against
// "remove = 2"), so the tables cannot be merged.
inline constexpr HeadlessRowNames kComboBoxRows{
    {"Qvist::XUL::HeadlessComboBox::setSelectedIndex", "selectedIndex = %d\n"},
    {"Qvist::XUL::HeadlessComboBox::remove", "remove item = %d\n"},
    {"Qvist::XUL::HeadlessComboBox::update", "update item = %d\n"}};
inline constexpr HeadlessPeer::LifeNames kListBox{"Qvist::XUL::HeadlessListBox::HeadlessListBox",
                                                  "Qvist::XUL::HeadlessListBox::~HeadlessListBox"};
inline constexpr HeadlessRowNames kListBoxRows{
    {"Qvist::XUL::HeadlessListBox::setSelectedIndex", "selected index = %d\n"},
    {"Qvist::XUL::HeadlessListBox::remove", "remove = %d\n"},
    {"Qvist::XUL::HeadlessListBox::update", "update = %d\n"}};
inline constexpr HeadlessPeer::LifeNames kListView{"Qvist::XUL::HeadlessListView::HeadlessListView",
                                                   "Qvist::XUL::HeadlessListView::~HeadlessListView"};
inline constexpr HeadlessRowNames kListViewRows{
    {"Qvist::XUL::HeadlessListView::setSelectedIndex", "selected index = %d\n"},
    {"Qvist::XUL::HeadlessListView::remove", "remove = %d\n"},
    {"Qvist::XUL::HeadlessListView::update", "update = %d\n"}};
inline constexpr HeadlessPeer::LifeNames kRichList{"Qvist::XUL::HeadlessRichList::HeadlessRichList",
                                                   "Qvist::XUL::HeadlessRichList::~HeadlessRichList"};
inline constexpr HeadlessRowNames kRichListRows{
    {"Qvist::XUL::HeadlessRichList::setSelectedIndex", "selected index = %d\n"},
    {"Qvist::XUL::HeadlessRichList::remove", "remove = %d\n"},
    {"Qvist::XUL::HeadlessRichList::update", "update = %d\n"}};
} // namespace HeadlessNames

// A list peer: row indices are written from their low 32 bits, signed.
template <class Interface, class Widget, const HeadlessPeer::LifeNames& kLife, const HeadlessRowNames& kRows>
class HeadlessRows : public HeadlessKind<Interface, Widget, kLife> {
public:
    using HeadlessKind<Interface, Widget, kLife>::HeadlessKind;
    // Overrides the pure call of whichever Interface is given, so that interface must declare it
    // with this exact signature.
    void setSelectedIndex(uint64_t index) override { row(kRows.setSelectedIndex, index); }
    void remove(uint64_t index) override { row(kRows.remove, index); }
    void update(uint64_t index) override { row(kRows.update, index); }

private:
    static void row(const HeadlessRowNames::Call& call, uint64_t index) {
        // The HeadlessPeer:: prefix is needed: the base class depends on template parameters, so
        // an unqualified traceSigned would not be found. Index 4294967295 is logged as -1, and
        // 4294967296 as 0.
        HeadlessPeer::traceSigned(call.name, call.format, static_cast<int64_t>(index));
    }
};

class HeadlessComboBox final
    : public HeadlessRows<ComboBoxPeer, ComboBox, HeadlessNames::kComboBox, HeadlessNames::kComboBoxRows> {
public:
    using HeadlessPeer::hide;
    using HeadlessRows::HeadlessRows;
    void setDroppedSize(const Dimension& size) override;
    void setDroppedHeight(int height) override;
    void insert(const ListItem& item, uint64_t index) override;
    // Hides one row, not the widget. Declaring it would conceal the hide() without arguments
    // inherited from HeadlessPeer, which the using-declaration above brings back into scope.
    void hide(uint64_t index) override;
};

class HeadlessListBox final
    : public HeadlessRows<ListBoxPeer, ListBox, HeadlessNames::kListBox, HeadlessNames::kListBoxRows> {
public:
    using HeadlessRows::HeadlessRows;
    void insert(const ListItem& item, uint64_t index) override;
    // The answer does not depend on the point or on rows inserted before, since none are kept.
    uint64_t itemAt(Point point) override;
    void createTooltip(bool tooltip) override;
};

class HeadlessListView final
    : public HeadlessRows<ListViewPeer, ListView, HeadlessNames::kListView, HeadlessNames::kListViewRows> {
public:
    using HeadlessRows::HeadlessRows;
    // Takes a ListViewItem where the other lists take a ListItem, one reason insert is not part of
    // HeadlessRows.
    void insert(const ListViewItem& item, uint64_t index) override;
};

class HeadlessRichList final
    : public HeadlessRows<RichListPeer, RichList, HeadlessNames::kRichList, HeadlessNames::kRichListRows> {
public:
    using HeadlessRows::HeadlessRows;
    void insert(const ListItem& item, uint64_t index) override;
};

} // namespace Qvist::XUL
