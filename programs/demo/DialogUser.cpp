#include "DialogUser.h"

#include "WindowPicture.h"

#include "commonleftbox/SubDialogHelper.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/xul/GUI.h"

#include <qvplatform/Controls.h>

#include <utility>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

DialogUser::DialogUser(UIHost& host, SmartPtr<XUL::GUI> page, std::string pictures, std::wstring package,
                       std::map<std::wstring, std::wstring> packages)
    : host(host), page(std::move(page)), pictures_(std::move(pictures)), package_(std::move(package)),
      packages_(std::move(packages)) {}

void DialogUser::run(SubDialogHelper& dialog, const std::vector<Step>& steps) {
    run(steps, [&] { dialog.show(); });
}

void DialogUser::run(const std::vector<Step>& steps, const std::function<void()>& show) {
    Win::Script script;
    for (const Step& step : steps)
        script.then(step);
    Win::installScriptedUser(script);
    show();
    Win::installScriptedUser({});
}

std::wstring DialogUser::url(const std::wstring& document) const {
    const auto other = packages_.find(document);
    return L"chrome://" + (other == packages_.end() ? package_ : other->second) + L"/content/" + document +
           L".xul";
}

SmartPtr<XUL::GUI> DialogUser::gui(const DialogPath& dialog) const {
    SmartPtr<XUL::GUI> at = page;
    for (const std::wstring& document : dialog.documents)
        at = at ? at->findSubDialog(url(document)) : at;
    return at;
}

HWND DialogUser::windowOf(XUL::Visible& widget) {
    return dynamic_cast<XUL::Win32Peer&>(*widget.getPeer()).getHWND();
}

HWND DialogUser::window(const DialogPath& dialog, const std::wstring& id) const {
    return windowOf(*gui(dialog)->findComponent(id));
}

HWND DialogUser::rootWindow(const DialogPath& dialog) const {
    SmartPtr<XUL::GUI> shown = gui(dialog);
    SmartPtr<XUL::Visible> root = shown ? shown->getRoot() : SmartPtr<XUL::Visible>();
    auto* peer = root ? dynamic_cast<XUL::Win32Peer*>(root->getPeer().get()) : nullptr;
    return peer ? peer->getHWND() : nullptr;
}

DialogUser::Step DialogUser::type(DialogPath dialog, std::wstring id, std::wstring text) {
    return [=, this](const Win::LoopTurn&) {
        HWND box = window(dialog, id);
        SetFocus(box);
        Win::pump();
        SendMessageW(box, EM_SETSEL, 0, -1);
        Win::typeText(text);
    };
}

DialogUser::Step DialogUser::chooseDate(DialogPath dialog, std::wstring id, std::time_t when) {
    return [=, this](const Win::LoopTurn&) {
        std::tm local{};
        localtime_r(&when, &local);
        SYSTEMTIME st{};
        st.wYear = static_cast<WORD>(local.tm_year + 1900);
        st.wMonth = static_cast<WORD>(local.tm_mon + 1);
        st.wDay = static_cast<WORD>(local.tm_mday);
        st.wHour = static_cast<WORD>(local.tm_hour);
        st.wMinute = static_cast<WORD>(local.tm_min);
        Win::chooseDate(window(dialog, id), st);
    };
}

DialogUser::Step DialogUser::choose(DialogPath dialog, std::wstring id, int row) {
    return [=, this](const Win::LoopTurn&) { Win::chooseComboRow(window(dialog, id), row); };
}

DialogUser::Step DialogUser::click(DialogPath dialog, std::wstring id) {
    return [=, this](const Win::LoopTurn&) { Win::click(window(dialog, id)); };
}

DialogUser::Step DialogUser::picture(std::string name, std::string what) {
    return [=, this](const Win::LoopTurn& turn) { snapshot(turn.window, name, what); };
}

DialogUser::Step DialogUser::press(DialogPath dialog, bool accept) {
    return [=, this](const Win::LoopTurn&) {
        SmartPtr<XUL::SubDialog> root = gui(dialog)->getRoot();
        Win::click(windowOf(*(accept ? root->getOKButton() : root->getCancelButton())));
    };
}

void DialogUser::snapshot(HWND window, const std::string& name, const std::string& what) {
    ok = saveWindowPicture(window, pictures_ + "/" + name + ".png", name, what) && ok;
}
