#include "profiles/AppProcessName.h"

#include "core/TextConv.h"

#include "qvplatform/Immortal.h"
#include <windows.h>

#include <mutex>

namespace Qvist {

namespace {

struct AppNameState {
    std::mutex lock;
    std::optional<std::string> name;
};
AppNameState& state() {
    static QvPlatform::Immortal<AppNameState> s;
    return s.get();
}

} // namespace

std::string getAppProcessName() {
    {
        AppNameState& s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.name)
            return *s.name;
    }
    WCHAR path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring image(path, length < MAX_PATH ? length : 0);
    const size_t slash = image.find_last_of(L"\\/");
    return narrow(slash == std::wstring::npos ? image : image.substr(slash + 1));
}

void setAppProcessNameForTesting(std::optional<std::string> name) {
    AppNameState& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    s.name = std::move(name);
}

} // namespace Qvist
