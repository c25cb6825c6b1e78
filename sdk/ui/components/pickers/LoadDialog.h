// The model of the file-open dialog ("LoadDialog"); its location is stored as given.
#pragma once
#include "ui/components/pickers/FileDialog.h"

namespace Qvist::XUL {

class LoadDialog : public FileDialog {
public:
    LoadDialog(SmartPtr<Toolkit> toolkit, SmartPtr<Visible> parent);
    LoadDialog(SmartPtr<Toolkit> toolkit, const std::wstring& filter, const std::wstring& srcDir,
               const std::wstring& title, SmartPtr<Visible> parent);
};

} // namespace Qvist::XUL
