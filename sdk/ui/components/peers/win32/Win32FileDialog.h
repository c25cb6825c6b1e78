// The file open and save dialog peers: each runs the common dialog while it is made, from a
// request built of the model's filter, start folder, title and location, and writes the outcome
// into the model's location. They have no window of their own.
#pragma once
#include "ui/components/peers/LoadDialogPeer.h"
#include "ui/components/peers/SaveDialogPeer.h"
#include "ui/components/peers/win32/Win32Peer.h"

#include "commdlg.h"

#include <string>
#include <vector>

namespace Qvist::XUL {

class FileDialog;
class LoadDialog;
class SaveDialog;

// What the peers give the common dialog. The record points into the request itself, so a
// request is neither copied nor moved.
struct FileDialogRequest {
    // The file-name buffer, terminator included.
    static constexpr size_t kFileBuffer = 520;
    static constexpr DWORD kLoadFlags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    // A user saves to new files too: the file need not exist.
    static constexpr DWORD kSaveFlags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;

    FileDialogRequest(const std::wstring& filter, const std::wstring& srcDir, const std::wstring& title,
                      const std::wstring& location, HWND owner, bool save);
    FileDialogRequest(const FileDialogRequest&) = delete;
    FileDialogRequest& operator=(const FileDialogRequest&) = delete;

    // Descriptions and patterns, each ended by NUL, and one NUL more (the list's end).
    std::wstring filterList;
    std::wstring initialDir;
    std::wstring dialogTitle;
    std::wstring defaultExtension;
    std::vector<wchar_t> file;
    OPENFILENAMEW ofn{};
};

class Win32LoadDialog : public Win32Peer, public LoadDialogPeer {
public:
    Win32LoadDialog(RawPtr<LoadDialog> dialog, SmartPtr<Win32Peer> parent);
    ~Win32LoadDialog() override;
    RawPtr<Visible> getComponent() override;

private:
    RawPtr<LoadDialog> dialog;
    bool fileOpened = false;
    std::wstring chosenPath;
    HANDLE fileHandle = nullptr;
};

class Win32SaveDialog : public Win32Peer, public SaveDialogPeer {
public:
    Win32SaveDialog(RawPtr<SaveDialog> dialog, SmartPtr<Win32Peer> parent);
    RawPtr<Visible> getComponent() override;

private:
    RawPtr<SaveDialog> dialog;
    std::wstring chosenPath;
};

} // namespace Qvist::XUL
