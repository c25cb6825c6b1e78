#include "secpattern/SessionTexts.h"

#include "pwdutils/SystemInfo.h"

#include <atomic>

namespace Qvist {

SessionTexts::~SessionTexts() = default;

namespace {

// The system's own answers.
class SystemSessionTexts : public SessionTexts {
public:
    std::wstring getShortDate() const override { return Qvist::getShortDate(); }
    std::wstring get24HrFormatTime() const override { return Qvist::get24HrFormatTime(); }
    std::wstring getIPAddress() const override { return Qvist::getIPAddress(); }
    std::wstring getDomainName() const override { return Qvist::getDomainName(); }
    std::wstring getWindowsUserName() const override { return Qvist::getWindowsUserName(); }
};

const SystemSessionTexts kSystemTexts;
std::atomic<const SessionTexts*> installed{nullptr};

} // namespace

const SessionTexts& sessionTexts() {
    const SessionTexts* texts = installed.load();
    return texts ? *texts : kSystemTexts;
}

void setSessionTexts(const SessionTexts* texts) {
    installed.store(texts);
}

} // namespace Qvist

namespace Qvist {

std::wstring sessionLineText(const std::wstring& kind) {
    const SessionTexts& session = sessionTexts();
    if (kind == L"DateTime")
        return session.getShortDate() + L" " + session.get24HrFormatTime();
    if (kind == L"IPAddress")
        return session.getIPAddress();
    if (kind == L"Domain")
        return session.getDomainName();
    if (kind == L"UserName")
        return session.getWindowsUserName();
    return {};
}

} // namespace Qvist
