// DevLocalDiscovery's address helpers: IPv4 order and the full form of IPv6 text.
#include "DevLocalDiscovery.h"

#include "snmp/IpAddress.h"

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

namespace Qvist {

namespace {

constexpr size_t kLongestText = 60;
constexpr size_t kFullForm = 39;
constexpr int kGroups = 8;

// The first octet in which the two IPv4 addresses differ: below 0 when a is lower.
int compareIPv4(const IpAddress& a, const IpAddress& b) {
    for (int i = 0; i < 4; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

bool DevLocalDiscovery::isAddressLessOrEqual(const IpAddress& a, const IpAddress& b) {
    return compareIPv4(a, b) <= 0;
}

bool DevLocalDiscovery::isAddressGreaterOrEqual(const IpAddress& a, const IpAddress& b) {
    return compareIPv4(a, b) >= 0;
}

// The groups are counted first, so a text that writes out more than eight groups, or that
// leaves none for its "::" to stand for, is refused and nothing is written beyond eight groups.
bool DevLocalDiscovery::expandIPv6Address(const char* text, char* out) {
    if (!text || std::strlen(text) > kLongestText || ended())
        return false;
    std::string address = text;
    address.erase(0, address.find_first_not_of(' ') == std::string::npos ? address.size()
                                                                         : address.find_first_not_of(' '));
    address.resize(std::min(address.size(), address.find(' ')));
    if (address.size() > kFullForm)
        return false;
    if (address.empty()) {
        out[0] = '\0';
        return true;
    }
    const size_t gap = address.find("::");
    if (gap != std::string::npos && address.find("::", gap + 1) != std::string::npos)
        return false;

    // The groups the text writes out, each one to four hexadecimal digits.
    std::vector<unsigned> before, after;
    std::vector<unsigned>* groups = &before;
    std::string digits;
    const auto endGroup = [&]() {
        if (!digits.empty())
            groups->push_back(static_cast<unsigned>(std::stoul(digits, nullptr, 16)));
        digits.clear();
    };
    for (size_t i = 0; i < address.size(); ++i) {
        if (ended())
            return false;
        const char c = address[i];
        if (c == ':') {
            endGroup();
            if (i == gap) {
                groups = &after;
                ++i;
            }
            continue;
        }
        if (!isHex(c) || digits.size() == 4)
            return false;
        digits += c;
    }
    endGroup();
    const size_t written = before.size() + after.size();
    if (written > kGroups || (gap != std::string::npos && written == kGroups) ||
        (gap == std::string::npos && written != kGroups && written != 0))
        return false;
    std::vector<unsigned> all = before;
    if (gap != std::string::npos)
        all.insert(all.end(), kGroups - written, 0);
    all.insert(all.end(), after.begin(), after.end());

    char full[kFullForm + 1] = {};
    size_t at = 0;
    for (size_t g = 0; g < all.size(); ++g)
        at += static_cast<size_t>(
            std::snprintf(full + at, sizeof full - at, g + 1 < all.size() ? "%04x:" : "%04x", all[g]));
    std::memcpy(out, full, at + 1);
    return true;
}

} // namespace Qvist
