#include "ui/components/pickers/LoadDialog.h"

namespace Qvist::XUL {

LoadDialog::LoadDialog(SmartPtr<Toolkit> toolkit, SmartPtr<Visible> owner)
    : LoadDialog(toolkit, std::wstring(), std::wstring(), L"Load File", owner) {}

LoadDialog::LoadDialog(SmartPtr<Toolkit> toolkit, const std::wstring& filterText,
                       const std::wstring& startFolder, const std::wstring& caption, SmartPtr<Visible> owner)
    : FileDialog(toolkit, "LoadDialog", filterText, startFolder, caption, owner) {}

} // namespace Qvist::XUL
