#include "AddressChecks.h"

#include "core/TextConv.h"
#include "snmp/IpAddress.h"

#include <arpa/inet.h>

#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace Qvist {

namespace {

// The fields of the text between `separator`s, walked as the checks walk them: a field ends at
// the next separator or at the end, and the walk stops when the position reaches the end, so a
// single trailing separator adds no field.
std::vector<std::wstring> fields(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> out;
    size_t start = 0;
    while (start < text.size()) {
        const size_t next = text.find(separator, start);
        out.push_back(text.substr(start, next == std::wstring::npos ? std::wstring::npos : next - start));
        start = next == std::wstring::npos ? text.size() : next + 1;
    }
    return out;
}

bool allOf(const std::wstring& text, const wchar_t* allowed) {
    return text.find_first_not_of(allowed) == std::wstring::npos;
}

const wchar_t kHexDigits[] = L"0123456789abcdefABCDEF";

// The four octets of accepted IPv4 text (a trailing dot dropped), each field in decimal.
std::optional<std::array<uint8_t, 4>> octets(const std::wstring& text) {
    if (!isValidIPv4Address(text))
        return std::nullopt;
    std::string dotted = narrow(text);
    if (dotted.ends_with('.'))
        dotted.pop_back();
    return IpAddress::parseDottedDecimal(dotted);
}

} // namespace

bool isValidIPv4Address(const std::wstring& text) {
    if (text.empty())
        return false;
    const std::vector<std::wstring> parts = fields(text, L'.');
    if (parts.size() != 4)
        return false;
    for (const std::wstring& part : parts)
        if (part.empty() || part.size() > 3 || !allOf(part, L"0123456789") || std::stoi(part) > 255)
            return false;
    return true;
}

bool isValidIPv6Address(const std::wstring& text) {
    if (text.size() >= 48)
        return false;
    const bool colon = text.find(L':') != std::wstring::npos;
    if (!colon || text.find(L'-') != std::wstring::npos)
        return false;
    bool compressed = false;
    int count = 0;
    for (const std::wstring& field : fields(text, L':')) {
        if (field.empty()) {
            // An empty first field is the leading colon of "::" and counts without compressing.
            if (count > 0) {
                if (compressed)
                    return false;
                compressed = true;
            }
        } else if (field.size() > 4 || !allOf(field, kHexDigits)) {
            return false;
        }
        if (++count > 8)
            return false;
    }
    return count >= 2 && (compressed || count == 8);
}

bool isValidIPXAddress(const std::wstring& network, const std::wstring& node) {
    return network.size() == 8 && node.size() == 12 && allOf(network, kHexDigits) && allOf(node, kHexDigits);
}

bool isValidIPv4Range(const std::wstring& from, const std::wstring& to) {
    const auto low = octets(from);
    const auto high = octets(to);
    const auto usable = [](const std::optional<std::array<uint8_t, 4>>& address) {
        static constexpr std::array<uint8_t, 4> kNone{0, 0, 0, 0}, kAll{255, 255, 255, 255};
        return address && *address != kNone && *address != kAll;
    };
    return usable(low) && usable(high) && std::memcmp(low->data(), high->data(), 4) < 0;
}

bool isValidIPv6Range(const std::wstring& from, const std::wstring& to) {
    unsigned char low[16], high[16];
    return tap_inet_pton(AF_INET6, narrow(from).c_str(), low) > 0 &&
           tap_inet_pton(AF_INET6, narrow(to).c_str(), high) > 0 && std::memcmp(low, high, 16) < 0;
}

} // namespace Qvist
