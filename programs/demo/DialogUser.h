// The user of the driver's dialogs in the demo: works a dialog's widgets through the Win32 peers,
// one step at each turn of the loops the dialog opens, and writes a picture of each dialog and
// message it is shown. A dialog is named by its path of documents from the GUI it opens over:
// "dlg_ovlprint", or {"dlg_ovlprint", "dlg_overlaynameerror"} for a message that dialog raises.
#pragma once
#include "core/SmartPtr.h"

#include <windows.h>

#include <qvplatform/PrintSystemSheet.h>
#include <qvplatform/Windows.h>

#include <ctime>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace Qvist {
class SubDialogHelper;
class UIHost;
namespace XUL {
class GUI;
class Visible;
} // namespace XUL
} // namespace Qvist

// The documents from the GUI a dialog opens over to the dialog, each by its name without
// ".xul".
struct DialogPath {
    DialogPath(const wchar_t* document) : documents{document} {}
    DialogPath(std::wstring document) : documents{std::move(document)} {}
    DialogPath(std::initializer_list<std::wstring> path) : documents(path) {}
    std::vector<std::wstring> documents;
};

class DialogUser {
public:
    using Step = QvPlatform::Windows::ScriptedUser;

    // The documents are those of the chrome package `package`, except the ones `packages` names
    // another package for (a document name to its package).
    DialogUser(Qvist::UIHost& host, Qvist::SmartPtr<Qvist::XUL::GUI> page, std::string pictures,
               std::wstring package = L"base", std::map<std::wstring, std::wstring> packages = {});

    Qvist::UIHost& host;
    // The GUI the dialogs open over.
    Qvist::SmartPtr<Qvist::XUL::GUI> page;
    // False once a picture could not be written or a step not taken.
    bool ok = true;

    // Shows the dialog with the steps as its user, each at one turn of the loops it opens.
    void run(Qvist::SubDialogHelper& dialog, const std::vector<Step>& steps);
    // Runs `show` (which shows a dialog) with the steps as the user; the user is removed after.
    void run(const std::vector<Step>& steps, const std::function<void()>& show);

    Qvist::SmartPtr<Qvist::XUL::GUI> gui(const DialogPath& dialog) const;
    static HWND windowOf(Qvist::XUL::Visible& widget);
    HWND window(const DialogPath& dialog, const std::wstring& id) const;
    // The window of the dialog's root, null while the dialog is not shown.
    HWND rootWindow(const DialogPath& dialog) const;

    // The steps.
    Step type(DialogPath dialog, std::wstring id, std::wstring text);
    Step chooseDate(DialogPath dialog, std::wstring id, std::time_t when);
    Step choose(DialogPath dialog, std::wstring id, int row);
    Step click(DialogPath dialog, std::wstring id);
    // A picture of the window of the loop's turn, "<name>.png".
    Step picture(std::string name, std::string what);
    // Presses OK (or Cancel) of the dialog.
    Step press(DialogPath dialog, bool accept);

    // A picture of `window` as it is now, "<name>.png".
    void snapshot(HWND window, const std::string& name, const std::string& what);

private:
    std::wstring url(const std::wstring& document) const;

    std::string pictures_;
    std::wstring package_;
    std::map<std::wstring, std::wstring> packages_;
};

// Runs the print system's sheet with each of `users` working its dialogs over `user` at the
// sheet's first turn, one after another, then cancels the sheet.
template <class User>
void runUsersInSheet(QvPlatform::Windows::PrintSystemSheet& sheet, User& user,
                     const std::vector<std::function<void(User&)>>& users) {
    namespace Win = QvPlatform::Windows;
    Win::Script script;
    script.then([&](const Win::LoopTurn&) {
        for (const auto& steps : users) {
            steps(user);
            Win::installScriptedUser(script);
        }
    });
    script.then([](const Win::LoopTurn& turn) { Win::pressSheetButton(turn.window, IDCANCEL); });
    Win::installScriptedUser(script);
    sheet.run();
    Win::installScriptedUser({});
}
