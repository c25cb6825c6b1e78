#include "ui/components/peers/win32/Win32FileDialog.h"

#include "ui/components/pickers/LoadDialog.h"
#include "ui/components/pickers/SaveDialog.h"

#include "fileapi.h"
#include "handleapi.h"

#include <algorithm>

namespace Qvist::XUL {

namespace {

constexpr size_t kExtensionLength = 3;

HWND windowOf(const SmartPtr<Win32Peer>& parent) {
    return parent ? parent->getHWND() : nullptr;
}

} // namespace

FileDialogRequest::FileDialogRequest(const std::wstring& filter, const std::wstring& srcDir,
                                     const std::wstring& title, const std::wstring& location, HWND owner,
                                     bool save)
    : filterList(filter), initialDir(srcDir), dialogTitle(title), file(kFileBuffer, 0) {
    // An empty filter is an empty list: the end NUL alone.
    std::replace(filterList.begin(), filterList.end(), L',', L'\0');
    filterList.push_back(L'\0');
    if (!location.empty()) {
        const size_t slash = location.rfind(L'\\');
        initialDir = location.substr(0, slash);
        // A proposed name that does not fit the buffer is not proposed; the folder still is.
        if (slash != std::wstring::npos && location.size() - slash - 1 < kFileBuffer)
            std::copy(location.begin() + static_cast<std::ptrdiff_t>(slash + 1), location.end(),
                      file.begin());
    }
    ofn.lStructSize = sizeof(OPENFILENAMEW);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filterList.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(kFileBuffer);
    ofn.lpstrInitialDir = initialDir.c_str();
    ofn.lpstrTitle = dialogTitle.c_str();
    ofn.Flags = save ? kSaveFlags : kLoadFlags;
    if (save) {
        // The three characters after the first "." of the list (a description's dot too), or
        // its first three; a NUL ends them early.
        const size_t dot = filterList.find(L'.');
        defaultExtension = filterList.substr(dot == std::wstring::npos ? 0 : dot + 1, kExtensionLength);
        defaultExtension = defaultExtension.substr(0, defaultExtension.find(L'\0'));
        ofn.lpstrDefExt = defaultExtension.c_str();
    }
}

Win32LoadDialog::Win32LoadDialog(RawPtr<LoadDialog> model, SmartPtr<Win32Peer> parent) : dialog(model) {
    FileDialogRequest request(dialog->getFilter(), dialog->getSrcDir(), dialog->getTitle(),
                              dialog->getLocation(), windowOf(parent), false);
    if (!GetOpenFileNameW(&request.ofn)) {
        dialog->setLocation(L"");
        return;
    }
    // The chosen file is held open, unshared, until the peer goes: a file another program has
    // open is refused.
    std::wstring path(request.file.data());
    HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        dialog->setLocation(L"");
        return;
    }
    fileHandle = handle;
    fileOpened = true;
    chosenPath = path;
    dialog->setLocation(chosenPath);
}

Win32LoadDialog::~Win32LoadDialog() {
    if (fileOpened)
        CloseHandle(fileHandle);
}

RawPtr<Visible> Win32LoadDialog::getComponent() {
    return dialog.get();
}

Win32SaveDialog::Win32SaveDialog(RawPtr<SaveDialog> model, SmartPtr<Win32Peer> parent) : dialog(model) {
    FileDialogRequest request(dialog->getFilter(), dialog->getSrcDir(), dialog->getTitle(),
                              dialog->getLocation(), windowOf(parent), true);
    if (!GetSaveFileNameW(&request.ofn)) {
        dialog->setLocation(L"");
        return;
    }
    chosenPath = request.file.data();
    dialog->setLocation(chosenPath);
}

RawPtr<Visible> Win32SaveDialog::getComponent() {
    return dialog.get();
}

} // namespace Qvist::XUL
