// What the UI host's profile-save signal carries: the names of the top-level settings a stored
// profile leaves out. Every copy refers to the same list, so a handler's additions reach the
// store.
#pragma once
#include "core/RefCount.h"

#include <list>
#include <string>

namespace Qvist {

class SaveProfileEventArg : public RefCount {
public:
    explicit SaveProfileEventArg(std::list<std::string>& excluded) : excluded(excluded) {}
    SaveProfileEventArg(const SaveProfileEventArg& other) = default;
    ~SaveProfileEventArg() override = default;

    std::list<std::string>& excluded;
};

} // namespace Qvist
