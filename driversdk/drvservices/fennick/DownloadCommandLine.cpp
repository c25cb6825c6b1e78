#include "fennick/DownloadCommandLine.h"

#include "core/TextConv.h"

#include <cwctype>

namespace Qvist {
namespace {

// The first fault of a value, or the empty text.
std::string faultOf(const char* what, const std::wstring& value) {
    if (value.empty())
        return std::string(what) + " is empty";
    if (const char* fault = QvPlatform::Processes::argumentFault(value))
        return std::string(what) + " " + fault;
    return {};
}

} // namespace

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
