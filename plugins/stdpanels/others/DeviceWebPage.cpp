#include "others/DeviceWebPage.h"

#include "kvtc/snmp/AddressText.h"

#include <algorithm>
#include <cwctype>

namespace Qvist {

namespace {

const wchar_t* const kPortAndPage = L":8080/?MAIN=DEVICE";
// A host name is at most 253 characters.
constexpr size_t kMaxHostName = 253;

bool onlyOf(const std::wstring& text, const wchar_t* allowed) {
    return !text.empty() && text.find_first_not_of(allowed) == std::wstring::npos;
}

// The IPv6 address an IPv6 text stands for: a literal name cut before its domain, its "-"
// written ":"; any other text lower-cased as it is.
std::wstring ipv6Literal(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](wchar_t c) { return c < 0x80 ? static_cast<wchar_t>(std::towlower(c)) : c; });
    const std::wstring suffix = kIPv6LiteralSuffix;
    if (text.size() > suffix.size() &&
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0) {
        text.resize(text.size() - suffix.size());
        ConvertDashesToColons(text);
    }
    return text;
}

} // namespace

std::optional<std::wstring> deviceWebPageUrl(const std::wstring& address) {
    if (IsIPV6Address(address)) {
        const std::wstring literal = ipv6Literal(address);
        // What parsed as IPv6 may still carry a zone; only hex digits, ":" and "." go between
        // the brackets.
        if (!onlyOf(literal, L"0123456789abcdef:."))
            return std::nullopt;
        return L"http://[" + literal + L"]" + kPortAndPage;
    }
    if (address.size() > kMaxHostName ||
        !onlyOf(address, L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.-"))
        return std::nullopt;
    return L"http://" + address + kPortAndPage;
}

} // namespace Qvist
