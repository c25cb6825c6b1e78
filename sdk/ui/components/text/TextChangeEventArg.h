// The shared, cancellable argument of a text change: the proposed text and caret, which every
// slot of the change may read and rewrite, and a flag a slot sets by cancelling the change.
#pragma once
#include "core/EventArg.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "core/SuppressSignal.h"

#include <cstdint>
#include <string>

namespace Qvist::XUL {

class TextBox;
class MultiLineEditBox;

template <class Box> class BasicTextChangeEventArg : public EventArg<Box>, public RefCount {
public:
    BasicTextChangeEventArg(SmartPtr<Box> sender, const std::wstring& text, uint64_t caret)
        : EventArg<Box>(sender, 0), value(text), caratPos(caret) {}

    bool isCancelled() const { return cancelled; }
    // Ends the emission: the change is dropped and no later slot runs. Never returns.
    [[noreturn]] void cancel() {
        cancelled = true;
        throw SuppressSignal();
    }

    std::wstring value;
    uint64_t caratPos;
    bool cancelled = false;
};

class TextChangeEventArg : public BasicTextChangeEventArg<TextBox> {
public:
    using BasicTextChangeEventArg::BasicTextChangeEventArg;
};

class MultiLineEditTextChangeEventArg : public BasicTextChangeEventArg<MultiLineEditBox> {
public:
    using BasicTextChangeEventArg::BasicTextChangeEventArg;
};

} // namespace Qvist::XUL
