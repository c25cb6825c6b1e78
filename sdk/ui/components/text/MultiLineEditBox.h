// A text entry of several lines, with the same change protocol as the one-line box but
// neither masking nor a read-only setting, and keeping every character it is given.
#pragma once
#include "core/Signal.h"
#include "core/SmartPtr.h"
#include "ui/components/base/Visible.h"
#include "ui/components/peers/MultiLineEditBoxPeer.h"
#include "ui/components/text/TextChangeEventArg.h"

#include <cstdint>
#include <string>

namespace Qvist::XUL {

class MultiLineEditBox : public Visible {
public:
    Signal<SmartPtr<MultiLineEditTextChangeEventArg>> onChange;
    Signal<SmartPtr<MultiLineEditTextChangeEventArg>> onInput;

    explicit MultiLineEditBox(SmartPtr<Toolkit> toolkit);
    MultiLineEditBox(SmartPtr<Toolkit> toolkit, const std::wstring& text);

    void realise() override;
    std::wstring getAttribute(const std::wstring& key) override;
    void setAttribute(const std::wstring& key, const std::wstring& value) override;

    const std::wstring& getValue() const;
    void setValue(const std::wstring& text);
    void setMaxLen(uint64_t length);
    void setCaratPos(uint64_t position);
    void setSelection(int start, int end);
    uint64_t getMaxLen() const { return maxLen; }
    uint64_t getCaratPos() const { return caratPos; }

    void startValidation(SmartPtr<MultiLineEditTextChangeEventArg> arg);
    void endValidation();

    uint64_t rows = 2; // the text lines the box asks room for

protected:
    SmartPtr<MultiLineEditBoxPeer> editPeer() const { return peer; }

    std::wstring value;
    uint64_t caratPos = 0;
    uint64_t maxLen = 0;
    SmartPtr<MultiLineEditTextChangeEventArg> validationArg;
};

} // namespace Qvist::XUL
