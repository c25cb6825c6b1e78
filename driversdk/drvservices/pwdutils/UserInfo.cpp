// Who the user is and where: the network user name, the domain, the computer's address, the
// user's date and time, and new GUIDs.
#include "pwdutils/SystemInfo.h"

#include "core/TextConv.h"

#include <windows.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstring>
#include <functional>
#include <vector>

namespace Qvist {

namespace {

constexpr DWORD kTextUnits = 256;

// The text with its environment variables expanded; the text itself when that fails.
std::wstring expand(const wchar_t* text) {
    wchar_t buffer[kTextUnits] = {};
    const DWORD units = ExpandEnvironmentStringsW(text, buffer, kTextUnits);
    if (units == 0 || units > kTextUnits)
        return text;
    return buffer;
}

// Asks `format` for the length it needs, then for the text; empty when the length query gives 0.
std::wstring formatted(const std::function<int(LPWSTR, int)>& format) {
    const int units = format(nullptr, 0);
    if (units <= 0)
        return {};
    std::vector<wchar_t> buffer(static_cast<size_t>(units), L'\0');
    const int written = format(buffer.data(), units);
    return written > 0 ? std::wstring(buffer.data(), static_cast<size_t>(written - 1)) : std::wstring();
}

// Starts the socket library for the life of the object.
class WinsockSession {
public:
    WinsockSession() {
        WSADATA data{};
        started_ = WSAStartup(MAKEWORD(2, 0), &data) == 0;
    }
    ~WinsockSession() {
        if (started_)
            WSACleanup();
    }
    WinsockSession(const WinsockSession&) = delete;
    WinsockSession& operator=(const WinsockSession&) = delete;
    bool started() const { return started_; }

private:
    bool started_ = false;
};

template <class F> F* socketEntry(HMODULE library, const char* name) {
    return library ? reinterpret_cast<F*>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)))
                   : nullptr;
}

} // namespace

std::wstring getWindowsUserName() {
    wchar_t name[kTextUnits] = {};
    DWORD length = kTextUnits;
    if (WNetGetUserW(nullptr, name, &length) != NO_ERROR)
        return {};
    return name;
}

bool getDomainName(std::wstring& domain) {
    domain.clear();
    const std::wstring dnsDomain = expand(L"%USERDNSDOMAIN%");
    if (dnsDomain != L"%USERDNSDOMAIN%") {
        domain = dnsDomain;
        return true;
    }
    const std::wstring computer = expand(L"%COMPUTERNAME%");
    const std::wstring userDomain = expand(L"%USERDOMAIN%");
    // A local account's domain is the computer itself.
    if (userDomain == L"%USERDOMAIN%" || userDomain == computer)
        return false;
    domain = userDomain;
    return true;
}

std::wstring getDomainName() {
    std::wstring domain;
    getDomainName(domain);
    return domain;
}

std::wstring getIPAddress() {
    WinsockSession session;
    if (!session.started())
        return {};
    HMODULE library = LoadLibraryW(L"ws2_32.dll");
    auto* lookup = socketEntry<std::remove_pointer_t<LPFN_GETHOSTBYNAME>>(library, "gethostbyname");
    auto* toText = socketEntry<std::remove_pointer_t<LPFN_INET_NTOA>>(library, "inet_ntoa");
    std::wstring address;
    if (lookup && toText) {
        PHOSTENT host = lookup("");
        if (host && host->h_addrtype == AF_INET && host->h_addr_list && host->h_addr_list[0]) {
            in_addr first{};
            std::memcpy(&first, host->h_addr_list[0], sizeof first);
            if (const char* text = toText(first))
                address = widen(std::string(text));
        }
    }
    if (library)
        FreeLibrary(library);
    return address;
}

std::wstring getShortDate() {
    return formatted([](LPWSTR buffer, int units) {
        return GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, buffer, units);
    });
}

std::wstring get24HrFormatTime() {
    return formatted([](LPWSTR buffer, int units) {
        return GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_FORCE24HOURFORMAT, nullptr, nullptr, buffer, units);
    });
}

std::wstring getGUID() {
    GUID guid{};
    if (FAILED(CoCreateGuid(&guid)))
        guid = GUID{};
    wchar_t text[260] = {};
    const int units = StringFromGUID2(guid, text, 260);
    return units > 0 ? std::wstring(text) : std::wstring();
}

} // namespace Qvist
