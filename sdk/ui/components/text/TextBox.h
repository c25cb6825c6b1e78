// A one-line text entry: a wide text and a caret, changed through the toolkit's cancellable
// text-change protocol (see TextChange.h).
#pragma once
#include "core/Signal.h"
#include "core/SmartPtr.h"
#include "ui/components/base/Visible.h"
#include "ui/components/peers/TextBoxPeer.h"
#include "ui/components/text/TextChangeEventArg.h"

#include <cstdint>
#include <string>

namespace Qvist::XUL {

class TextBox : public Visible {
public:
    Signal<SmartPtr<TextChangeEventArg>> onChange; // the committed change (editing ended)
    Signal<SmartPtr<TextChangeEventArg>> onInput;  // a change while the user types

    explicit TextBox(SmartPtr<Toolkit> toolkit);
    TextBox(SmartPtr<Toolkit> toolkit, const std::wstring& text);

    void realise() override;
    std::wstring getAttribute(const std::wstring& key) override;
    // "value" offers the text as a change; "click" offers the current text again.
    void setAttribute(const std::wstring& key, const std::wstring& value) override;

    // Stores the text without U+FFFE and U+FFFF and shows it; emits nothing.
    virtual void setValue(const std::wstring& text);
    virtual void setMaxLen(uint64_t length);

    // The proposed text while a change is being validated, otherwise the stored text.
    const std::wstring& getValue() const;
    // setValue without telling the peer.
    void updateValue(const std::wstring& text);
    void setPassword(bool value);
    void setReadonly(bool value);
    void setCaratPos(uint64_t position);
    // Only a realised box has a selection; otherwise nothing happens.
    void setSelection(int start, int end);
    uint64_t getMaxLen() const { return maxLen; }
    bool isPassword() const { return password; }
    bool isReadonly() const { return readonly; }
    uint64_t getCaratPos() const { return caratPos; }

    void startValidation(SmartPtr<TextChangeEventArg> arg);
    void endValidation();

protected:
    bool takesParentBackground() const override { return false; }
    SmartPtr<TextBoxPeer> textPeer() const { return peer; }

    std::wstring value;
    bool password = false;
    bool readonly = false;
    uint64_t caratPos = 0;
    uint64_t maxLen = 0; // 0: the control's own limit
    SmartPtr<TextChangeEventArg> validationArg;
};

// Removes every U+FFFE and U+FFFF, which a one-line box never holds.
std::wstring stripNonCharacters(std::wstring text);

} // namespace Qvist::XUL
