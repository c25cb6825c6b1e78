#include "ui/components/peers/win32/Win32TabPage.h"

#include "ui/components/Toolkit.h"
#include "ui/components/peers/win32/Win32TabPanel.h"
#include "ui/components/tabs/TabPanel.h"

#include <algorithm>

namespace Qvist::XUL {

namespace {

constexpr int kSheetButtons[] = {IDOK, IDCANCEL, IDHELP, ID_APPLY_NOW};

// Moves a window by (dx, dy) in its parent's client area and grows it by (dw, dh).
void moveWindowBy(HWND window, int dx, int dy, int dw, int dh) {
    if (!window)
        return;
    RECT r{};
    GetWindowRect(window, &r);
    int width = r.right - r.left, height = r.bottom - r.top;
    if (dx || dy) {
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
        MoveWindow(window, r.left + dx, r.top + dy, width + dw, height + dh, TRUE);
    } else {
        SetWindowPos(window, nullptr, 0, 0, width + dw, height + dh, SWP_NOMOVE | SWP_NOZORDER);
    }
}

} // namespace

Win32TabPage::Win32TabPage(RawPtr<TabPage> page, SmartPtr<Win32Peer> parent)
    : tabPanelPeer(parent), tabPage(page) {
    pageTitle = tabPage->getToolkit()->getLocalise().localiseString(tabPage->getLabel());
    const Dimension size = tabPage->getActualSize();
    template_ =
        std::make_unique<DialogTemplate>(kTemplateStyle, 0, static_cast<int16_t>(size.width),
                                         static_cast<int16_t>(size.height), L"", DialogTemplate::Font{});
    propSheetPage.dwSize = sizeof propSheetPage;
    propSheetPage.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE | PSP_HASHELP;
    propSheetPage.pResource = template_->get();
    propSheetPage.pszTitle = pageTitle.c_str();
    propSheetPage.pfnDlgProc = &Win32TabPage::DlgProc;
    propSheetPage.lParam = reinterpret_cast<LPARAM>(static_cast<Win32Peer*>(this));
}

Win32TabPage::~Win32TabPage() = default;

RawPtr<Visible> Win32TabPage::getComponent() {
    return tabPage.get();
}

void Win32TabPage::setLabel(const std::wstring& text) {
    pageTitle = text;
    // The record points at the title, which may have moved.
    propSheetPage.pszTitle = pageTitle.c_str();
    SendMessageW(hwnd, PSM_SETHEADERTITLEW, 0, reinterpret_cast<LPARAM>(pageTitle.c_str()));
}

void Win32TabPage::doOnAccept() {}

INT_PTR CALLBACK Win32TabPage::DlgProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_INITDIALOG) {
        auto* record = reinterpret_cast<const PROPSHEETPAGEW*>(lparam);
        auto* candidate = record ? reinterpret_cast<Win32Peer*>(record->lParam) : nullptr;
        if (auto* page = isLivePeer(candidate) ? dynamic_cast<Win32TabPage*>(candidate) : nullptr)
            guardedProc(
                "Win32TabPage.cpp", "Qvist::XUL::Win32TabPage::DlgProc",
                [&] { return page->WmInitDialog(window, wparam, lparam); }, [] { return LRESULT(0); });
    }
    return StaticWndProc(window, msg, wparam, lparam);
}

LRESULT Win32TabPage::WmInitDialog(HWND window, WPARAM, LPARAM) {
    hwnd = window;
    tabPanelPeer->setHWND(window);
    setWndProc();
    realiseChildren();
    tabPage->setLabel(tabPage->getLabel());
    ++tabPanelPeer->createdPages;
    tabPage->initialised.emit(RawPtr<Visible>(tabPage.get()));
    LRESULT defaultId = SendMessageW(window, DM_GETDEFID, 0, 0);
    defaultButtonId = HIWORD(defaultId) == DC_HASDEFID ? LOWORD(defaultId) : 0;
    return TRUE;
}

void Win32TabPage::windowDestroyed() {
    // The page window goes with its sheet: the panel, if this was its window, forgets it too.
    if (tabPanelPeer->hwnd == hwnd)
        tabPanelPeer->hwnd = nullptr;
    Win32Peer::windowDestroyed();
}

LRESULT Win32TabPage::WmNotify(WPARAM, LPARAM lparam) {
    auto* notify = reinterpret_cast<const PSHNOTIFY*>(lparam);
    switch (notify->hdr.code) {
    case PSN_SETACTIVE: {
        WmTabResize();
        auto index = static_cast<int>(
            SendMessageW(notify->hdr.hwndFrom, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(hwnd), 0));
        if (auto* panel = dynamic_cast<TabPanel*>(tabPage->getParent().get()))
            panel->setSelectedPage(index);
        tabPage->activated.emit(EventArg<TabPage>(SmartPtr<TabPage>(tabPage.get())));
        return 1;
    }
    case PSN_APPLY:
        apply(notify->lParam == 0);
        return 1;
    case PSN_QUERYCANCEL:
    case PSN_HELP:
        tabPanelPeer->WmNotify(notify->hdr.code, false);
        return 1;
    default:
        return 0;
    }
}

void Win32TabPage::apply(bool applyButton) {
    SmartPtr<PreAcceptEventArg> arg(new PreAcceptEventArg(SmartPtr<TabPage>(tabPage.get())));
    TabPanel& panel = *tabPanelPeer->tabPanel;
    if (applyButton) {
        arg->setApplyButtonSelected();
        panel.setApplyButtonSelectedTabPanel();
    } else {
        panel.setOKButtonSelectedTabPanel();
    }
    tabPage->preAccept.emit(arg);
    if (arg->isCancelled()) {
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, PSNRET_INVALID);
        tabPanelPeer->WmNotify(0, arg->isApplyButton());
    } else {
        tabPanelPeer->WmNotify(PSN_APPLY, arg->isApplyButton());
    }
}

void Win32TabPage::WmTabResize() {
    RECT r{};
    GetClientRect(hwnd, &r);
    HWND sheet = GetParent(hwnd);
    if (r.right == 0 && r.bottom == 0)
        GetClientRect(reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)), &r);
    const Dimension client(static_cast<uint32_t>(r.right), static_cast<uint32_t>(r.bottom));
    const Dimension preferred = tabPage->getPreferredSize(), minimum = tabPage->getMinimumSize();
    const int needWidth = static_cast<int>(std::max(preferred.width, minimum.width));
    const int needHeight = static_cast<int>(std::max(preferred.height, minimum.height));
    int dx = std::max(0, needWidth - static_cast<int>(client.width));
    int dy = std::max(0, needHeight - static_cast<int>(client.height));
    if (dx == 0 && dy == 0) {
        tabPage->setActualSize(client);
    } else {
        HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
        for (HWND grown : {hwnd, sheet, tabs})
            moveWindowBy(grown, 0, 0, dx, dy);
        RECT at{};
        GetWindowRect(sheet, &at);
        SetWindowPos(sheet, nullptr, at.left > dx ? at.left - dx : at.left,
                     at.top > dy ? at.top - dy : at.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        for (int id : kSheetButtons)
            moveWindowBy(GetDlgItem(sheet, id), dx, dy, 0, 0);
        tabPage->setActualSize(Dimension(client.width + dx, client.height + dy));
        RECT now{};
        GetClientRect(hwnd, &now);
        if (now.bottom != static_cast<LONG>(client.height) + dy) {
            RECT page{}, outer{};
            GetWindowRect(hwnd, &page);
            GetWindowRect(sheet, &outer);
            dy += outer.bottom - page.bottom;
            for (HWND grown : {sheet, tabs})
                moveWindowBy(grown, 0, 0, dx, dy);
            for (int id : kSheetButtons)
                moveWindowBy(GetDlgItem(sheet, id), dx, dy, 0, 0);
            tabPage->setActualSize(Dimension(client.width + dx, client.height + dy));
        }
    }
    tabPage->invalidateTree();
    tabPage->validate();
}

LRESULT Win32TabPage::WmSize(WPARAM, uint16_t width, uint16_t height) {
    Dimension size = width == 0 && height == 0 ? tabPage->getActualSize() : Dimension(width, height);
    tabPage->setActualSize(size);
    tabPage->invalidateTree();
    tabPage->validate();
    return 0;
}

} // namespace Qvist::XUL
