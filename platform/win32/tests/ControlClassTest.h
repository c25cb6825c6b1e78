// The fixture of the control class tests: a top-level parent that notes what its controls tell
// it: each WM_COMMAND's notification code and sender, each WM_DRAWITEM, and each WM_MEASUREITEM,
// answered by `onMeasure` when a test sets it.
#pragma once
#include "testing/UiTest.h"

#include <functional>
#include <optional>
#include <vector>

namespace QvTesting {

class ControlClassTest : public UiTest {
protected:
    HWND parent() {
        return makeTopLevel(L"Top", [this](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
            if (m == WM_COMMAND) {
                codes.push_back(HIWORD(w));
                senders.push_back(reinterpret_cast<HWND>(l));
                if (onCommand)
                    onCommand();
                return 0;
            }
            if (m == WM_MEASUREITEM && onMeasure) {
                onMeasure(*reinterpret_cast<MEASUREITEMSTRUCT*>(l));
                return TRUE;
            }
            if (m == WM_DRAWITEM) {
                draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(l));
                return TRUE;
            }
            return std::nullopt;
        });
    }

    std::vector<WORD> codes;
    std::vector<HWND> senders;
    std::vector<DRAWITEMSTRUCT> draws;
    std::function<void()> onCommand;
    std::function<void(MEASUREITEMSTRUCT&)> onMeasure;
};

} // namespace QvTesting
