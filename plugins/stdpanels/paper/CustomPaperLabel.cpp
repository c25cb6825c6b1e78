#include "paper/CustomPaperLabel.h"

#include "core/TextConv.h"

#include <cstdio>

namespace Qvist {

std::wstring customPaperLabel(const Form& form, bool millimetres) {
    char size[96];
    if (millimetres)
        std::snprintf(size, sizeof size, " (%.1f x %.1fmm)", form.width / 1000.0, form.height / 1000.0);
    else
        std::snprintf(size, sizeof size, " (%.2f x %.2finch)", form.width / 25400.0, form.height / 25400.0);
    return form.name + widen(std::string(size));
}

} // namespace Qvist
