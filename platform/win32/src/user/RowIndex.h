// A row number that a control keeps beside its table of rows (its selection, anchor or mark),
// moved along when a row is inserted or deleted; -1 is no row.
#pragma once

namespace QvWin32::User {

// Row `at` was inserted: a row at or after it moved down by one.
inline void followInsert(int& row, int at) {
    if (row >= at)
        ++row;
}

// Row `at` was deleted: that row is gone, a later one moved up by one.
inline void followDelete(int& row, int at) {
    if (row == at)
        row = -1;
    else if (row > at)
        --row;
}

} // namespace QvWin32::User
