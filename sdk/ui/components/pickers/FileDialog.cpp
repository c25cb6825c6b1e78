#include "ui/components/pickers/FileDialog.h"

namespace Qvist::XUL {

FileDialog::FileDialog(SmartPtr<Toolkit> toolkit, std::string kind, const std::wstring& filterText,
                       const std::wstring& startFolder, const std::wstring& caption, SmartPtr<Visible> owner)
    : Dialog(toolkit, owner, DialogCloseAction::Close), filter(filterText), srcDir(startFolder),
      title(caption), kind_(std::move(kind)) {}

void FileDialog::show() {
    realise();
}

void FileDialog::realise() {
    constructPeer(kind_);
}

} // namespace Qvist::XUL
