// A dialog that runs modally and keeps a numeric answer.
#pragma once
#include "ui/components/dialogs/Dialog.h"

#include <cstdint>

namespace Qvist::XUL {

// The answers a modal dialog reports.
namespace ModalResult {
constexpr uint32_t Ok = 1;
constexpr uint32_t Cancel = 2;
constexpr uint32_t Yes = 4;
constexpr uint32_t No = 8;
constexpr uint32_t None = 22; // no answer: ended some other way
} // namespace ModalResult

class ModalDialog : public Dialog {
public:
    explicit ModalDialog(SmartPtr<Toolkit> toolkit);
    ModalDialog(SmartPtr<Toolkit> toolkit, SmartPtr<Visible> parent, const std::wstring& title);

    // The peer realises the children when it makes the window.
    void realise() override;
    // Ends the dialog whatever the close action.
    void close() override;

    uint32_t getResult() const { return result; }
    void setResult(uint32_t value) { result = value; }

protected:
    uint32_t result = ModalResult::None;
};

} // namespace Qvist::XUL
