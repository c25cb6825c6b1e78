#include "ShownAsGiven.h"

namespace Qvist {

namespace {

const std::wstring kDollar = L"$IDS_DOLLAR_SIGN;";

std::wstring replaced(const std::wstring& text, const std::wstring& from, const std::wstring& to) {
    std::wstring out;
    size_t at = 0;
    for (size_t found; (found = text.find(from, at)) != std::wstring::npos; at = found + from.size())
        out.append(text, at, found - at).append(to);
    return out.append(text, at, std::wstring::npos);
}

} // namespace

std::wstring shownAsGiven(const std::wstring& text) {
    return replaced(text, L"$", kDollar);
}

std::wstring givenFromShown(const std::wstring& shown) {
    return replaced(shown, kDollar, L"$");
}

} // namespace Qvist
