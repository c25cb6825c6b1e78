// One entry of a list model: an id, a shown label, an optional picture with a transparent mask
// colour, and a state that hides it, disables it, both or neither.
#pragma once
#include "core/Base.h"
#include "core/Colour.h"
#include "core/SmartPtr.h"
#include "resources/Image.h"

#include <cstdint>
#include <string>

namespace Qvist::XUL {

// Bit 0: not selectable by the user; bit 1: not shown.
enum ListItemState : int32_t {
    StateNormal = 0,
    StateDisabled = 1,
    StateHidden = 2,
    StateHiddenDisabled = 3,
};

class ListItem : public virtual Base {
public:
    virtual ~ListItem();
    virtual const std::wstring& getId() const = 0;
    // Null when the entry has no picture.
    virtual SmartPtr<Image> getImage() const = 0;
    virtual bool hasMask() const = 0;
    virtual Colour getMask() const = 0;
    virtual const std::wstring& getLabel() const = 0;
    virtual ListItemState getState() const = 0;

    bool isHidden() const { return (getState() & StateHidden) != 0; }
    // Only a fully normal entry counts: a hidden one is not enabled even without bit 0.
    bool isEnabled() const { return getState() == StateNormal; }
};

} // namespace Qvist::XUL
