// The list of a printer's settings profiles as the profile combo box shows it. Nothing fills it
// yet: a new list is empty.
#pragma once
#include "core/RefCount.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Qvist {

class ProfileListData : public virtual RefCount {
public:
    ProfileListData() = default;

    size_t size() const { return names_.size(); }
    bool empty() const { return names_.empty(); }
    const std::vector<std::wstring>& names() const { return names_; }

private:
    std::vector<std::wstring> names_;
};

} // namespace Qvist
