// The colour chooser and the file open and save dialogs: each checks its record, runs a modal
// loop in which the scripted user reads the request and answers, and fills the record the way
// the system's dialogs do, including their checks of the chosen name against the file system.
#include "user/WindowManager.h"

#include "qvplatform/CommonDialogs.h"
#include "qvplatform/Immortal.h"
#include "qvplatform/Paths.h"

#include "commdlg.h"

#include <filesystem>
#include <mutex>

namespace {

using QvPlatform::CommonDialogs::ColourRequest;
using QvPlatform::CommonDialogs::FileRequest;

// One running dialog, held on the stack of the function that shows it. Whichever of `colour` or
// `file` is set tells its kind, and the scripted user's calls for the other kind leave it alone.
// `done` with no chosen value means the user cancelled.
struct Open {
    std::optional<ColourRequest> colour;
    std::optional<FileRequest> file;
    std::optional<COLORREF> chosenColour;
    std::optional<std::wstring> chosenPath;
    std::vector<std::wstring> refused;
    bool done = false;
};

// The pointers lead to records on the stacks of ChooseColorW and fileDialog, so an entry is good
// only between the push and the pop in run().
struct Dialogs {
    std::mutex lock;
    std::vector<Open*> open; // innermost last
};

Dialogs& dialogs() {
    static QvPlatform::Immortal<Dialogs> state;
    return state.get();
}

// Each dialog call sets this to 0 first, so after a FALSE result 0 means cancelled and any other
// value means the call itself failed. Being per thread, it must be read on the thread that showed
// the dialog.
thread_local DWORD lastError = 0;

// Runs the dialog's loop with `open` as the innermost dialog; without a scripted user nobody
// answers and the dialog counts as cancelled.
void run(const char* loop, HWND owner, Open& open) {
    {
        // Held for the push only. The scripted user's functions take the same non-recursive mutex
        // while the loop runs, so keeping it through modalLoop would lock them out and `done`
        // would never be set.
        std::lock_guard<std::mutex> hold(dialogs().lock);
        dialogs().open.push_back(&open);
    }
    if (QvPlatform::Windows::hasScriptedUser())
        QvPlatform::Windows::modalLoop(loop, owner, [&] { return open.done; });
    std::lock_guard<std::mutex> hold(dialogs().lock);
    // Removes the last entry without looking at it, which relies on dialogs ending in the reverse
    // order of their opening, as nested modal loops do.
    dialogs().open.pop_back();
}

// The caller holds the lock, and must keep it for as long as it uses the pointer, because run()
// pops the record under that lock.
Open* innermost() {
    Dialogs& d = dialogs();
    return d.open.empty() ? nullptr : d.open.back();
}

// The strings of a double-NUL list.
std::vector<std::wstring> splitList(const wchar_t* list) {
    std::vector<std::wstring> out;
    if (!list)
        return out;
    // Steps over the string just added and its NUL, so "Text\0*.txt\0\0" gives "Text" and "*.txt",
    // and the empty string after them ends the loop.
    for (const wchar_t* at = list; *at; at += out.back().size() + 1)
        out.emplace_back(at);
    return out;
}

bool exists(const std::wstring& windowsPath) {
    // With an error code the query doesn't throw. A path that can't be examined counts as missing.
    std::error_code ignored;
    return std::filesystem::exists(QvPlatform::Paths::toHost(windowsPath), ignored);
}

// "C:\docs\a.txt" gives "C:\docs"; a bare "a.txt" gives ".", the current folder.
std::wstring folderOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

// Why the dialog would refuse the name, or nothing.
bool refuses(const FileRequest& r, const std::wstring& path) {
    // Both checks depend on flags the program passed; with neither flag, any name is accepted.
    if ((r.flags & OFN_PATHMUSTEXIST) && !exists(folderOf(path)))
        return true;
    return (r.flags & OFN_FILEMUSTEXIST) && !exists(path);
}

BOOL fileDialog(LPOPENFILENAMEW request, bool save) {
    lastError = 0;
    if (!request || request->lStructSize != sizeof(OPENFILENAMEW)) {
        lastError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    Open open;
    FileRequest r;
    r.save = save;
    r.owner = request->hwndOwner;
    r.filter = splitList(request->lpstrFilter);
    r.folder = request->lpstrInitialDir ? request->lpstrInitialDir : L"";
    // The length is bounded by nMaxFile, so a buffer without a terminator isn't read past its end.
    if (request->lpstrFile && request->nMaxFile > 0)
        r.proposed.assign(request->lpstrFile, wcsnlen(request->lpstrFile, request->nMaxFile));
    r.title = request->lpstrTitle ? request->lpstrTitle : L"";
    r.flags = request->Flags;
    r.defaultExtension = request->lpstrDefExt ? request->lpstrDefExt : L"";
    r.bufferSize = request->nMaxFile;
    open.file = r;
    run(save ? "GetSaveFileNameW" : "GetOpenFileNameW", request->hwndOwner, open);
    if (!open.chosenPath)
        return FALSE;
    const std::wstring& path = *open.chosenPath;
    // The extra unit is for the terminator: a path of 12 units needs nMaxFile of 13 or more. With
    // 12, the call fails and the first unit is set to 13, capped at 0xFFFF.
    if (!request->lpstrFile || path.size() + 1 > request->nMaxFile) {
        // The first unit of the buffer says how many it needs.
        if (request->lpstrFile && request->nMaxFile > 0)
            request->lpstrFile[0] = static_cast<wchar_t>(std::min<size_t>(path.size() + 1, 0xFFFF));
        lastError = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    path.copy(request->lpstrFile, path.size());
    request->lpstrFile[path.size()] = 0;
    size_t slash = path.find_last_of(L"\\/");
    // For "C:\docs\a.txt" the name starts at 8 and the extension at 10. A dot before the name, as
    // in "C:\v1.2\readme", or at its very start, as in ".profile", is no extension and gives 0.
    size_t name = slash == std::wstring::npos ? 0 : slash + 1;
    request->nFileOffset = static_cast<WORD>(name);
    size_t dot = path.find_last_of(L'.');
    request->nFileExtension = static_cast<WORD>(dot != std::wstring::npos && dot > name ? dot + 1 : 0);
    return TRUE;
}

} // namespace

extern "C" BOOL ChooseColorW(LPCHOOSECOLORW choose) {
    lastError = 0;
    if (!choose || choose->lStructSize != sizeof(CHOOSECOLORW) || !choose->lpCustColors) {
        lastError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    Open open;
    ColourRequest r;
    r.owner = choose->hwndOwner;
    // Without CC_RGBINIT the record's rgbResult is not read and the request starts from 0, black.
    r.initial = (choose->Flags & CC_RGBINIT) ? choose->rgbResult : 0;
    r.flags = choose->Flags;
    std::copy_n(choose->lpCustColors, 16, r.custom.begin());
    // From here the copy in `open` is the live one: setCustomColour edits it, so the custom
    // colours are read back from there and not from `r`.
    open.colour = r;
    run("ChooseColorW", choose->hwndOwner, open);
    // The custom colours the user set stay, whatever the answer.
    std::copy_n(open.colour->custom.begin(), 16, choose->lpCustColors);
    if (!open.chosenColour)
        return FALSE;
    choose->rgbResult = *open.chosenColour;
    return TRUE;
}

extern "C" BOOL GetOpenFileNameW(LPOPENFILENAMEW request) {
    return fileDialog(request, false);
}

extern "C" BOOL GetSaveFileNameW(LPOPENFILENAMEW request) {
    return fileDialog(request, true);
}

extern "C" DWORD CommDlgExtendedError(void) {
    return lastError;
}

namespace QvPlatform::CommonDialogs {

std::optional<ColourRequest> colourRequest() {
    std::lock_guard<std::mutex> hold(dialogs().lock);
    Open* o = innermost();
    return o ? o->colour : std::nullopt;
}

// Doesn't end the dialog. An index outside 0 to 15 is ignored.
void setCustomColour(int index, COLORREF colour) {
    std::lock_guard<std::mutex> hold(dialogs().lock);
    Open* o = innermost();
    if (o && o->colour && index >= 0 && index < 16)
        o->colour->custom[static_cast<size_t>(index)] = colour;
}

void chooseColour(COLORREF colour) {
    std::lock_guard<std::mutex> hold(dialogs().lock);
    if (Open* o = innermost(); o && o->colour) {
        o->chosenColour = colour;
        o->done = true;
    }
}

void cancelColour() {
    std::lock_guard<std::mutex> hold(dialogs().lock);
    if (Open* o = innermost(); o && o->colour)
        o->done = true;
}

std::optional<FileRequest> fileRequest() {
    std::lock_guard<std::mutex> hold(dialogs().lock);
    Open* o = innermost();
    return o ? o->file : std::nullopt;
}

// False means either that no file dialog is innermost or that the name was refused. A refusal is
// noted and leaves the dialog open, so the scripted user can try another name or cancel.
bool chooseFile(const std::wstring& path) {
    std::lock_guard<std::mutex> hold(dialogs().lock);
    Open* o = innermost();
    if (!o || !o->file)
        return false;
    if (refuses(*o->file, path)) {
        o->refused.push_back(path);
        return false;
    }
    o->chosenPath = path;
    o->done = true;
    return true;
}

void cancelFile() {
    std::lock_guard<std::mutex> hold(dialogs().lock);
    if (Open* o = innermost(); o && o->file)
        o->done = true;
}

// The list belongs to the open dialog and goes with it, so read it before the dialog is answered.
std::vector<std::wstring> refusedNames() {
    std::lock_guard<std::mutex> hold(dialogs().lock);
    Open* o = innermost();
    return o ? o->refused : std::vector<std::wstring>();
}

} // namespace QvPlatform::CommonDialogs
