// What a mouse signal tells: where the pointer was, which button, and whether it went down.
#pragma once
#include "core/EventArg.h"
#include "ui/components/Forward.h"

#include <cstdint>

namespace Qvist::XUL {

enum class MouseButton : int32_t {
    None = 0,
    Left = 1,
    Right = 2,
    Middle = 3,
};

class MouseEventArg : public EventArg<Visible> {
public:
    // The widget as sender; everything else at its initial value.
    explicit MouseEventArg(SmartPtr<Visible> sender);
    MouseEventArg(const MouseEventArg&);
    MouseEventArg& operator=(const MouseEventArg&);
    ~MouseEventArg() override;

    int32_t x = -1; // client coordinates of the control
    int32_t y = -1;
    int32_t reservedX = -1;
    int32_t reservedY = -1;
    MouseButton button = MouseButton::None;
    bool pressed = false; // button down and double click
};

} // namespace Qvist::XUL
