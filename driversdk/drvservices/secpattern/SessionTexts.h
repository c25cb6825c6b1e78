// Where the texts about the user's session come from: the date and time, the computer's address,
// the domain and the user name that security-pattern lines print. The built-in provider asks the
// system (pwdutils/SystemInfo.h); tests install a fixed one.
#pragma once
#include <string>

namespace Qvist {

class SessionTexts {
public:
    virtual ~SessionTexts();
    // Today's date in the user's short date format.
    virtual std::wstring getShortDate() const = 0;
    // The current time in the user's time format, in 24-hour form.
    virtual std::wstring get24HrFormatTime() const = 0;
    // The first IPv4 address of the local host in dotted form.
    virtual std::wstring getIPAddress() const = 0;
    virtual std::wstring getDomainName() const = 0;
    virtual std::wstring getWindowsUserName() const = 0;
};

// The installed provider, or the built-in one.
const SessionTexts& sessionTexts();
// What a security-pattern line of this kind prints from the session: "DateTime" (the short date,
// a space and the 24-hour time), "IPAddress", "Domain" and "UserName"; empty for any other kind.
std::wstring sessionLineText(const std::wstring& kind);
// Installs `texts`, which the caller keeps alive while it is installed; null puts the built-in
// provider back.
void setSessionTexts(const SessionTexts* texts);

} // namespace Qvist
