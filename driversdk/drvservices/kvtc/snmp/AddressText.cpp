#include "kvtc/snmp/AddressText.h"

#include "core/TextConv.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cwctype>

namespace Qvist {
namespace {

bool isDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : static_cast<char>(c);
    });
    return text;
}

bool parsesAsIPv6(const std::string& text) {
    in6_addr address;
    return inet_pton(AF_INET6, text.c_str(), &address) == 1;
}

// inet_addr's value in host order; false for a text it refuses or that gives 0.
bool nonZeroIPv4(const std::string& text, uint32_t& value) {
    const in_addr_t address = inet_addr(text.c_str());
    if (address == INADDR_NONE || address == 0)
        return false;
    value = ntohl(address);
    return true;
}

} // namespace

bool IsIpAddress(const std::wstring& text) {
    int parts = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t dot = text.find(L'.', start);
        if (dot == std::wstring::npos)
            dot = text.size();
        const std::wstring part = text.substr(start, dot - start);
        start = dot + 1;
        if (part.empty())
            continue;
        if (++parts > 4 || part.size() > 3 || !std::all_of(part.begin(), part.end(), isDigit) ||
            std::stoi(part) > 255)
            return false;
    }
    return parts >= 1;
}

bool IsIPV6Address(const std::wstring& text) {
    std::string narrowed = lowerAscii(narrow(text));
    const std::string suffix = narrow(kIPv6LiteralSuffix);
    if (const size_t at = narrowed.find(suffix); at != std::string::npos) {
        narrowed.resize(at);
        std::replace(narrowed.begin(), narrowed.end(), '-', ':');
    }
    return parsesAsIPv6(narrowed);
}

bool IsDottedPortName(const std::wstring& text) {
    if (text.size() < 6 || text.size() > 15)
        return false;
    int dots = 0;
    int run = 0;
    wchar_t previous = 0;
    for (size_t i = 0; i < text.size() && text[i] != L'_'; ++i) {
        const wchar_t c = text[i];
        if (isDigit(c)) {
            if (++run > 3)
                return false;
        } else if (c == L'.') {
            if (i == 0 || previous == L'.')
                return false;
            ++dots;
            run = 0;
        } else {
            return false;
        }
        previous = c;
    }
    return dots == 3;
}

bool IsHostNameText(const std::wstring& text) {
    static const std::wstring allowed = L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_-.";
    return !text.empty() && text.size() <= 63 && text.find_first_not_of(allowed) == std::wstring::npos;
}

bool IsLoopbackAddress(const std::wstring& text) {
    const std::string narrowed = narrow(text);
    if (IsIPV6Address(text))
        return !parsesAsIPv6(narrowed) || narrowed == "::1";
    uint32_t value = 0;
    uint32_t low = 0;
    uint32_t high = 0;
    if (!nonZeroIPv4(narrowed, value) || !nonZeroIPv4("127.0.0.1", low) ||
        !nonZeroIPv4("127.255.255.254", high))
        return false;
    return value >= low && value <= high;
}

void ConvertDashesToColons(std::wstring& text) {
    std::replace(text.begin(), text.end(), L'-', L':');
}

void copyToAddressBuffer(const std::wstring& text, wchar_t* out) {
    if (!out)
        return;
    const size_t n = std::min(text.size(), kAddressBufferLength - 1);
    std::copy_n(text.begin(), n, out);
    out[n] = L'\0';
}

} // namespace Qvist
