// What the UI host's profile signals carry: the name of the profile saved or loaded.
#pragma once
#include <string>

namespace Qvist {

struct SaveProfileEventArg {
    std::wstring name;
};

struct LoadProfileEventArg {
    std::wstring name;
};

} // namespace Qvist
