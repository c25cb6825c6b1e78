// The two ways a change reaches a text box, shared by the one-line and the multi-line box: a
// program setting the "value" attribute, and the peer reporting what the user typed. Both
// offer the proposed text to the box's slots first and store only what survives.
#pragma once
#include "core/Signal.h"
#include "core/SmartPtr.h"

#include <cstdint>
#include <string>

namespace Qvist::XUL {

// Keeps a change under validation for one scope: the box's getValue answers the proposed text
// until the scope ends, however it ends.
template <class Box, class Arg> class ValidationScope {
public:
    ValidationScope(Box& box, SmartPtr<Arg> arg) : box_(box) { box_.startValidation(arg); }
    ~ValidationScope() { box_.endValidation(); }
    ValidationScope(const ValidationScope&) = delete;
    ValidationScope& operator=(const ValidationScope&) = delete;

private:
    Box& box_;
};

// The attribute change: onInput, then onChange unless cancelled; the surviving text, when it
// differs from the stored one, is stored with the box's (virtual) setValue. The caret stays.
template <class Arg, class Box> void runAttributeChange(Box& box, const std::wstring& proposed) {
    SmartPtr<Arg> arg(new Arg(SmartPtr<Box>(&box), proposed, box.getCaratPos()));
    {
        ValidationScope<Box, Arg> scope(box, arg);
        box.onInput.emit(arg);
        if (!arg->isCancelled())
            box.onChange.emit(arg);
    }
    if (!arg->isCancelled() && arg->value != box.getAttribute(L"value"))
        box.setValue(arg->value);
}

// The typed change, as a peer reports it: one signal (the box's onInput while the user types,
// onChange when editing ends) with the control's text and caret. A cancelled change puts the
// old text and caret back. The result is stored with `store` (a one-line box's own setValue,
// never a subclass's) and the caret with setCaratPos, both reaching the peer. An exception
// other than a cancel leaves the box as it was.
template <class Arg, class Box, class Store>
void runTypedChange(Box& box, Signal<SmartPtr<Arg>>& signal, const std::wstring& text, uint64_t caret,
                    Store store) {
    const std::wstring oldText = box.getValue();
    const uint64_t oldCaret = box.getCaratPos();
    SmartPtr<Arg> arg(new Arg(SmartPtr<Box>(&box), text, caret));
    {
        ValidationScope<Box, Arg> scope(box, arg);
        signal.emit(arg);
        if (arg->isCancelled()) {
            arg->value = oldText;
            arg->caratPos = oldCaret;
        }
    }
    store(arg->value);
    box.setCaratPos(arg->caratPos);
}

} // namespace Qvist::XUL
