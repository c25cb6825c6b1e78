// What the drag signals tell, shared by every slot of one emission so that slots can set the
// effect the drop target reports.
#pragma once
#include "core/EventArg.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "ui/components/Forward.h"

#include <cstdint>

namespace Qvist::XUL {

class DragEventArg : public EventArg<Visible>, public RefCount {
public:
    explicit DragEventArg(SmartPtr<Visible> sender);
    ~DragEventArg() override;

    uint32_t allowedEffects = 0; // the effects the source allows (0 in dragEnd)
    int32_t x = -1;              // cursor, screen coordinates
    int32_t y = -1;
    uint32_t keyState = 0;
    uint32_t effect = 0; // dragEnter and dragOver slots set it: non-zero accepts
    // From the source's data object, when the drag was started by this framework.
    int32_t sourceIndex = 0;
    SmartPtr<RefCount> payload;
};

} // namespace Qvist::XUL
