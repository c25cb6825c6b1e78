// A modal dialog with one message and a fixed set of buttons; its result tells which button
// ended it. The peer asks the user while it is made, so realise returns with the answer.
#pragma once
#include "ui/components/dialogs/ModalDialog.h"

#include <cstdint>
#include <string>

namespace Qvist::XUL {

enum class MessageType : int32_t {
    Plain = 0,
    Information = 1,
    Warning = 2,
    Error = 3,
};

enum class ButtonCombination : int32_t {
    Ok = 0,
    OkCancel = 1,
    YesNo = 2,
    YesNoCancel = 3,
};

class MessagePopup : public ModalDialog {
public:
    MessagePopup(SmartPtr<Toolkit> toolkit, SmartPtr<Visible> parent, const std::wstring& message,
                 const std::wstring& title, MessageType type, ButtonCombination buttons);

    void realise() override;

    // None of these reaches a shown popup: the peer reads them when it asks.
    std::wstring getMessage() const { return message; }
    void setMessage(const std::wstring& value) { message = value; }
    MessageType getType() const { return type; }
    void setType(MessageType value) { type = value; }
    ButtonCombination getButtons() const { return buttons; }
    void setButtons(ButtonCombination value) { buttons = value; }
    void setTitle(const std::wstring& value) { title = value; }

protected:
    std::wstring message;
    MessageType type;
    ButtonCombination buttons;
};

} // namespace Qvist::XUL
