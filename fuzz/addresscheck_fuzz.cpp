// Any text through the five checks of typed printer addresses, differential against inet_pton
// where both must agree: four decimal fields without leading zeros (IPv4), eight full groups of
// four digits (IPv6). The text is split at its first NUL for the ranges' and IPX's two parts.
#include "AddressChecks.h"
#include "core/TextConv.h"

#include <arpa/inet.h>

#include <cstddef>
#include <cstdint>
#include <cctype>
#include <cstdlib>
#include <string>

namespace {

bool decimalWithoutLeadingZeros(const std::string& text) {
    int fields = 0;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t dot = text.find('.', at);
        const std::string field = text.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
        if (field.empty() || field.size() > 3 || field.find_first_not_of("0123456789") != std::string::npos ||
            (field.size() > 1 && field[0] == '0'))
            return false;
        ++fields;
        if (dot == std::string::npos)
            break;
        at = dot + 1;
    }
    return fields == 4;
}

bool eightFullGroups(const std::string& text) {
    if (text.size() != 39)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if ((i % 5 == 4) != (text[i] == ':') ||
            (text[i] != ':' && !std::isxdigit(static_cast<unsigned char>(text[i]))))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string first = input.substr(0, nul);
    const std::string second = nul == std::string::npos ? std::string() : input.substr(nul + 1);
    const std::wstring a = Qvist::widen(first);
    const std::wstring b = Qvist::widen(second);

    const bool ipv4 = Qvist::isValidIPv4Address(a);
    const bool ipv6 = Qvist::isValidIPv6Address(a);
    Qvist::isValidIPXAddress(a, b);
    Qvist::isValidIPv4Range(a, b);
    Qvist::isValidIPv6Range(a, b);

    unsigned char out[16];
    if (decimalWithoutLeadingZeros(first) && ipv4 != (inet_pton(AF_INET, first.c_str(), out) == 1))
        std::abort();
    if (eightFullGroups(first) && ipv6 != (inet_pton(AF_INET6, first.c_str(), out) == 1))
        std::abort();
    return 0;
}
