/*
 * Parses dotted decimal text into sub-identifiers, prints them back, and compares identifiers over
 * a chosen number of leading positions.
 */
#include "snmp/Oid.h"

#include <algorithm>

namespace {
constexpr size_t kMaxSubIds = 128;
}

Oid::Oid(const std::string& dotted) {
    size_t at = dotted.starts_with('.') ? 1 : 0;
    if (at >= dotted.size())
        return;
    std::vector<uint32_t> ids;
    while (true) {
        uint64_t value = 0;
        size_t digits = 0;
        while (at < dotted.size() && dotted[at] >= '0' && dotted[at] <= '9') {
            value = value * 10 + static_cast<uint64_t>(dotted[at] - '0');
            // Checking after each digit keeps value far below the 64-bit limit, however long the
            // digit run.
            if (value > UINT32_MAX)
                return;
            ++at;
            ++digits;
        }
        // Zero digits catches "1..3" and the trailing dot of "1.3."; the size test refuses a 129th
        // sub-identifier.
        if (digits == 0 || ids.size() == kMaxSubIds)
            return;
        ids.push_back(static_cast<uint32_t>(value));
        if (at == dotted.size())
            break;
        if (dotted[at] != '.')
            return;
        ++at;
    }
    // Stored only once the whole text has passed, so every early return leaves the identifier
    // empty.
    ids_ = std::move(ids);
}

std::string Oid::get_printable() const {
    std::string text;
    for (uint32_t id : ids_) {
        if (!text.empty())
            text += '.';
        text += std::to_string(id);
    }
    return text;
}

int Oid::nCompare(size_t n, const Oid& other) const {
    for (size_t i = 0; i < n; ++i) {
        // One side has run out: "1.3" against "1.3.6" gives -1 for n = 3, but 0 for n = 2, where
        // this point is never reached.
        if (i >= len() || i >= other.len()) {
            if (len() == other.len() || (i >= len() && i >= other.len()))
                return 0;
            return i >= len() ? -1 : 1;
        }
        if (ids_[i] != other.ids_[i])
            return ids_[i] < other.ids_[i] ? -1 : 1;
    }
    return 0;
}
