/*
 * Rows handed to a list peer are logged by id and position and then forgotten, so later calls
 * cannot depend on earlier inserts. The row calls with the same shape for each list live in the
 * HeadlessRows template; what remains here differs in arguments or wording.
 */
#include "ui/components/peers/headless/HeadlessListPeers.h"

#include "ui/components/lists/ListItem.h"
#include "ui/components/lists/ListViewItem.h"

namespace Qvist::XUL {

void HeadlessComboBox::setDroppedSize(const Dimension& size) {
    Trace trace("Qvist::XUL::HeadlessComboBox::setDroppedSize");
    // The casts make both arguments ints, as %d requires in a variadic call.
    info("dropped size = %d, %d\n", static_cast<int>(size.width), static_cast<int>(size.height));
}

void HeadlessComboBox::setDroppedHeight(int height) {
    // The log wording calls this number an item count, although the parameter is named height.
    traceSigned("Qvist::XUL::HeadlessComboBox::setDroppedHeight", "Visible Item count = %d\n", height);
}

void HeadlessComboBox::insert(const ListItem& item, uint64_t index) {
    traceInsert("Qvist::XUL::HeadlessComboBox::insert", "insert item = %s@%d\n", item.getId(), index);
}

void HeadlessComboBox::hide(uint64_t index) {
    traceSigned("Qvist::XUL::HeadlessComboBox::hide", "hide item = %d\n", static_cast<int64_t>(index));
}

void HeadlessListBox::insert(const ListItem& item, uint64_t index) {
    // For id "row" and index 3 the line reads "insert = row@3".
    traceInsert("Qvist::XUL::HeadlessListBox::insert", "insert = %s@%d\n", item.getId(), index);
}

uint64_t HeadlessListBox::itemAt(Point point) {
    Trace trace("Qvist::XUL::HeadlessListBox::itemAt");
    info("itemAt = %d, %d\n", static_cast<int>(point.x), static_cast<int>(point.y));
    return 0;
}

void HeadlessListBox::createTooltip(bool) {
    // The flag is ignored and does not appear in the log.
    traceCall("Qvist::XUL::HeadlessListBox::createTooltip");
}

// No separator between the id and the position, unlike the other lists.
void HeadlessListView::insert(const ListViewItem& item, uint64_t index) {
    traceInsert("Qvist::XUL::HeadlessListView::insert", "insert = %s%d\n", item.getId(), index);
}

void HeadlessRichList::insert(const ListItem& item, uint64_t index) {
    traceInsert("Qvist::XUL::HeadlessRichList::insert", "insert = %s@%d\n", item.getId(), index);
}

} // namespace Qvist::XUL
