// A demo page's run: the printer's host opened in the document sheet, a scripted user made for
// that host clicking through it, and the user's verdict once the sheet closes.
#pragma once
#include "../DocumentSheet.h"

#include "core/Printer.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"

#include <qvplatform/PrintSystemSheet.h>
#include <qvplatform/Windows.h>

#include <utility>

// `User` is built as User(host, args...) and offers script() and ok().
template <class User, class... Args>
bool runScriptedDocumentSheet(const wchar_t* printer, const wchar_t* hostName, Args&&... args) {
    namespace Win = QvPlatform::Windows;
    Qvist::SmartPtr<Qvist::QvistObj> holder = Qvist::UIHost::acquire(Qvist::Printer(printer), hostName);
    Qvist::UIHost& host = *holder->get();
    Win::PrintSystemSheet sheet;
    runInDocumentSheet(host, sheet);
    User user(host, std::forward<Args>(args)...);
    Win::installScriptedUser(user.script());
    sheet.run();
    Win::installScriptedUser({});
    const bool ok = user.ok();
    Qvist::UIHost::relinquish(holder);
    return ok;
}
