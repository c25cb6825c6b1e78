#include "secpattern/SessionTexts.h"

#include <atomic>

namespace Qvist {

SessionTexts::~SessionTexts() = default;

namespace {

class EmptySessionTexts : public SessionTexts {
public:
    std::wstring getShortDate() const override { return {}; }
    std::wstring get24HrFormatTime() const override { return {}; }
    std::wstring getIPAddress() const override { return {}; }
    std::wstring getDomainName() const override { return {}; }
    std::wstring getWindowsUserName() const override { return {}; }
};

const EmptySessionTexts kEmptyTexts;
std::atomic<const SessionTexts*> installed{nullptr};

} // namespace

const SessionTexts& sessionTexts() {
    const SessionTexts* texts = installed.load();
    return texts ? *texts : kEmptyTexts;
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
