#include "fennick/DownloadCommandLine.h"

#include "core/TextConv.h"

#include <cwctype>

namespace Qvist {
namespace {

// The first fault of a value, or the empty text.
std::string faultOf(const char* what, const std::wstring& value) {
    if (value.empty())
        return std::string(what) + " is empty";
    for (wchar_t c : value) {
        if (c == L'"')
            return std::string(what) + " holds a double quote";
        if (c < 0x20 || c == 0x7f)
            return std::string(what) + " holds a control character";
    }
    return {};
}

bool isWebAddress(const std::wstring& address) {
    auto startsWith = [&](const wchar_t* scheme) {
        std::wstring s(scheme);
        if (address.size() <= s.size())
            return false;
        for (size_t i = 0; i < s.size(); ++i)
            if (static_cast<wchar_t>(std::towlower(address[i])) != s[i])
                return false;
        return true;
    };
    return startsWith(L"http://") || startsWith(L"https://");
}

} // namespace

std::wstring quoteCommandLineArgument(const std::wstring& text) {
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : text) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are literal unless a quote follows: then each is doubled and the quote
        // escaped.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

std::wstring quoteArgument(const std::wstring& text) {
    return quoteCommandLineArgument(text);
}

DownloadCommandLine buildDownloadCommandLine(const std::wstring& program, const std::wstring& address,
                                             const std::wstring& userFolder, const std::wstring& printer) {
    std::string fault = faultOf("the program path", program);
    if (fault.empty())
        fault = faultOf("the download-service address", address);
    if (fault.empty() && !isWebAddress(address))
        fault = "the download-service address is not an http or https URL: " + narrow(address);
    if (fault.empty())
        fault = faultOf("the user folder", userFolder);
    if (fault.empty())
        fault = faultOf("the printer name", printer);
    if (!fault.empty())
        return {L"", fault};
    return {quoteArgument(program) + L" /remote=" + quoteArgument(address) + L" /local=" +
                quoteArgument(userFolder) + L" /printer=" + quoteArgument(printer),
            {}};
}

} // namespace Qvist
