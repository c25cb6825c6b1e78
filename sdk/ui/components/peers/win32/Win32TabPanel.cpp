#include "ui/components/peers/win32/Win32TabPanel.h"

#include "ui/components/Toolkit.h"
#include "ui/components/peers/win32/Win32TabPage.h"
#include "ui/components/tabs/TabPanel.h"

#include "commctrl.h"

namespace Qvist::XUL {

Win32TabPanel::Win32TabPanel(RawPtr<TabPanel> model, SmartPtr<Win32Peer> parent)
    : tabPanel(model), parentPeer(parent) {}

Win32TabPanel::~Win32TabPanel() {
    // The window is the first page's: its page peer unmarks and destroys it, and a sheet that
    // somebody else runs keeps its page meanwhile.
    hwnd = nullptr;
}

RawPtr<Visible> Win32TabPanel::getComponent() {
    return tabPanel.get();
}

std::vector<Win32TabPage*> Win32TabPanel::pagePeers() {
    std::vector<Win32TabPage*> out;
    for (const SmartPtr<TabPage>& page : tabPanel->getPages())
        out.push_back(dynamic_cast<Win32TabPage*>(page->getPeer().get()));
    return out;
}

void Win32TabPanel::show() {
    init();
}

void Win32TabPanel::beginSheet() {
    // A new sheet has made no page yet.
    createdPages = 0;
    approvals = 0;
    currentPage = -1;
}

void Win32TabPanel::init() {
    beginSheet();
    std::vector<HPROPSHEETPAGE> handles;
    for (Win32TabPage* page : pagePeers())
        if (page)
            handles.push_back(CreatePropertySheetPageW(page->getPropSheetPtr()));
    const std::wstring caption = tabPanel->getTitle();
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    header.dwFlags = tabPanel->isApplyNowButtonHidden() ? PSH_NOAPPLYNOW : 0;
    header.hwndParent = parentPeer ? parentPeer->getHWND() : nullptr;
    header.pszCaption = caption.c_str();
    header.nPages = static_cast<UINT>(handles.size());
    header.nStartPage = static_cast<UINT>(tabPanel->getSelectedPage());
    header.phpage = handles.data();
    // The handles and the pages' templates stay valid until the sheet has closed.
    PropertySheetW(&header);
    // The page windows are gone, and with them the controls on them.
    for (Win32TabPage* page : pagePeers())
        if (page)
            page->releaseRetiredPeers();
}

void Win32TabPanel::setHWND(HWND window) {
    if (!hwnd)
        hwnd = window;
}

void Win32TabPanel::setSelectedPage(int index) {
    if (index == currentPage)
        return;
    currentPage = index;
    SendMessageW(hwnd, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    Services::Localise& localise = tabPanel->getToolkit()->getLocalise();
    // Copies: each setter stores its text in the member read here.
    const std::wstring ok = tabPanel->getLabelok(), apply = tabPanel->getLabelapply(),
                       cancel = tabPanel->getLabelcancel(), help = tabPanel->getLabelhelp();
    tabPanel->setOk(localise.localiseString(ok));
    tabPanel->setApply(localise.localiseString(apply));
    tabPanel->setCancel(localise.localiseString(cancel));
    tabPanel->setHelp(localise.localiseString(help));
}

HWND Win32TabPanel::sheetButton(int id) {
    return hwnd ? GetDlgItem(GetParent(hwnd), id) : nullptr;
}

void Win32TabPanel::setEnabledOkButton(bool enabled) {
    if (HWND ok = sheetButton(IDOK))
        EnableWindow(ok, enabled ? TRUE : FALSE);
}

void Win32TabPanel::setButtonText(int id, const std::wstring& text) {
    if (HWND button = sheetButton(id))
        SendMessageW(button, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Win32TabPanel::setOk(const std::wstring& text) {
    setButtonText(IDOK, text);
}

void Win32TabPanel::setApply(const std::wstring& text) {
    setButtonText(ID_APPLY_NOW, text);
}

void Win32TabPanel::setCancel(const std::wstring& text) {
    setButtonText(IDCANCEL, text);
}

void Win32TabPanel::setHelp(const std::wstring& text) {
    setButtonText(IDHELP, text);
}

void Win32TabPanel::setTitle(const std::wstring& text) {
    SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT Win32TabPanel::WmNotify(unsigned code, bool applyButton) {
    switch (code) {
    case 0:
        approvals = 0;
        break;
    case PSN_QUERYCANCEL:
        tabPanel->cancelling.emit(EventArg<TabPanel>(SmartPtr<TabPanel>(tabPanel.get())));
        approvals = 0;
        break;
    case PSN_HELP:
        tabPanel->helpRequested.emit(EventArg<TabPanel>(SmartPtr<TabPanel>(tabPanel.get())));
        approvals = 0;
        break;
    case PSN_APPLY: {
        if (++approvals != createdPages)
            break;
        SmartPtr<PreAcceptPanel> arg(new PreAcceptPanel(SmartPtr<TabPanel>(tabPanel.get())));
        if (applyButton)
            arg->setApplyButtonSelected();
        tabPanel->preAccept.emit(arg);
        approvals = 0;
        std::vector<Win32TabPage*> pages = pagePeers();
        if (arg->isCancelled()) {
            for (Win32TabPage* page : pages)
                if (page && page->getHWND())
                    SetWindowLongPtrW(page->getHWND(), DWLP_MSGRESULT, PSNRET_INVALID_NOCHANGEPAGE);
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, PSNRET_INVALID);
            break;
        }
        // Only pages whose windows exist took part in the accept.
        for (Win32TabPage* page : pages)
            if (page && page->getHWND())
                page->doOnAccept();
        tabPanel->accepted.emit(EventArg<TabPanel>(SmartPtr<TabPanel>(tabPanel.get())));
        break;
    }
    default:
        break;
    }
    return 0;
}

} // namespace Qvist::XUL
