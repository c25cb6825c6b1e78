// Session texts with fixed values, installed for as long as the object lives.
#pragma once
#include "secpattern/SessionTexts.h"

#include <string>

namespace QvTesting {

// Answers the session queries from public strings, read anew on each call, so a test can change a
// value while the object is installed. The destructor installs null rather than an earlier object,
// so lifetimes must not overlap; copying is deleted because a copy's destructor would uninstall
// the original.
class FixedSessionTexts : public Qvist::SessionTexts {
public:
    FixedSessionTexts() { Qvist::setSessionTexts(this); }
    ~FixedSessionTexts() override { Qvist::setSessionTexts(nullptr); }
    FixedSessionTexts(const FixedSessionTexts&) = delete;
    FixedSessionTexts& operator=(const FixedSessionTexts&) = delete;

    std::wstring getShortDate() const override { return date; }
    std::wstring get24HrFormatTime() const override { return time; }
    std::wstring getIPAddress() const override { return address; }
    std::wstring getDomainName() const override { return domain; }
    std::wstring getWindowsUserName() const override { return user; }

    std::wstring date = L"27/12/2026";
    std::wstring time = L"16:05";
    std::wstring address = L"192.0.2.17";
    std::wstring domain = L"office.example";
    std::wstring user = L"mfrost";
};

} // namespace QvTesting
