#include "host/VersionText.h"

#include <algorithm>
#include <cerrno>
#include <cwchar>
#include <limits>

namespace Qvist {

namespace {

// Leading blanks and a sign are taken; a part without digits, or beyond an int, reads as 0.
int readNumber(const std::wstring& part) {
    const wchar_t* start = part.c_str();
    wchar_t* end = nullptr;
    errno = 0;
    const long value = std::wcstol(start, &end, 10);
    if (end == start || errno == ERANGE || value > std::numeric_limits<int>::max() ||
        value < std::numeric_limits<int>::min())
        return 0;
    return static_cast<int>(value);
}

bool startsWithNumber(const std::wstring& part) {
    size_t at = part.find_first_not_of(L" \t");
    if (at != std::wstring::npos && (part[at] == L'+' || part[at] == L'-'))
        ++at;
    return at < part.size() && part[at] >= L'0' && part[at] <= L'9';
}

} // namespace

bool parseDottedVersion(const std::wstring& text, std::array<int, 4>& numbers) {
    numbers = {0, 0, 0, 0};
    size_t filled = 0;
    for (size_t start = 0; start <= text.size() && filled < numbers.size();) {
        const size_t end = std::min(text.find(L'.', start), text.size());
        const std::wstring part = text.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        if (!startsWithNumber(part)) {
            numbers = {0, 0, 0, 0};
            return false;
        }
        numbers[filled++] = readNumber(part);
    }
    return filled > 0;
}

bool parseVersion(const std::wstring& text, std::array<int, 4>& numbers) {
    numbers = {0, 0, 0, 0};
    wchar_t separator;
    if (text.find(L'.') != std::wstring::npos)
        separator = L'.';
    else if (text.find(L',') != std::wstring::npos)
        separator = L',';
    else
        return false;
    size_t start = 0;
    for (size_t i = 0; i < numbers.size(); ++i) {
        size_t end = text.find(separator, start);
        numbers[i] =
            readNumber(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    return true;
}

int compareVersions(const std::wstring& a, const std::wstring& b) {
    std::array<int, 4> left, right;
    if (!parseVersion(a, left) || !parseVersion(b, right))
        return 3;
    for (size_t i = 0; i < left.size(); ++i) {
        if (left[i] > right[i])
            return 1;
        if (left[i] < right[i])
            return 2;
    }
    return 3;
}

} // namespace Qvist
