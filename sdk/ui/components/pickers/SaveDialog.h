// The model of the file-save dialog ("SaveDialog"): a chosen name gets the extension of the
// filter's last pattern when it does not end in it already.
#pragma once
#include "ui/components/pickers/FileDialog.h"

namespace Qvist::XUL {

class SaveDialog : public FileDialog {
public:
    SaveDialog(SmartPtr<Toolkit> toolkit, SmartPtr<Visible> parent);
    SaveDialog(SmartPtr<Toolkit> toolkit, const std::wstring& filter, const std::wstring& srcDir,
               const std::wstring& title, SmartPtr<Visible> parent);

    // Appends the last pattern's extension unless the path already has it (in any case), the
    // pattern's extension is a wildcard, or the filter or the path is empty.
    void setLocation(const std::wstring& path) override;
};

} // namespace Qvist::XUL
