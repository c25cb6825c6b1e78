#include "previews/Win32TabPageDriver.h"

#include "model/MSPrintTechTabPanel.h"
#include "ui/components/tabs/TabPage.h"

#include <cstring>

namespace Qvist::XUL {

namespace {

constexpr int kSetActive = -200;

} // namespace

Win32TabPageDriver::Win32TabPageDriver(RawPtr<TabPage> page, SmartPtr<Win32Peer> parent)
    : Win32TabPage(page, parent) {}

Win32TabPageDriver::~Win32TabPageDriver() = default;

LRESULT Win32TabPageDriver::WmInitDialog(HWND window, WPARAM wparam, LPARAM lparam) {
    pageInfo = nullptr;
    auto* panel = dynamic_cast<MSPrintTechTabPanel*>(tabPanelPeer.get());
    const HANDLE sheet = panel ? panel->getPropSheetHandle() : nullptr;
    if (sheet && lparam) {
        const auto* record = reinterpret_cast<const unsigned char*>(lparam);
        DWORD size = 0;
        std::memcpy(&size, record, sizeof size);
        if (size >= sizeof(PROPSHEETPAGEW) && size <= kMaxPageRecord) {
            const auto* info = reinterpret_cast<const PSPINFO*>(record + size);
            if (info->cbSize == sizeof(PSPINFO) && info->hComPropSheet == sheet && info->pfnComPropSheet)
                pageInfo = info;
        }
    }
    return Win32TabPage::WmInitDialog(window, wparam, lparam);
}

LRESULT Win32TabPageDriver::WmNotify(WPARAM wparam, LPARAM lparam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lparam);
    if (header && static_cast<int32_t>(header->code) == kSetActive && hwnd) {
        RECT client{};
        GetClientRect(hwnd, &client);
        if (client.right == 0 && client.bottom == 0) {
            auto current =
                reinterpret_cast<HWND>(SendMessageW(GetParent(hwnd), PSM_GETCURRENTPAGEHWND, 0, 0));
            if (current)
                GetClientRect(current, &client);
        }
        if (RawPtr<Visible> page = getComponent())
            page->setPreferredSize(static_cast<unsigned>(client.right), static_cast<unsigned>(client.bottom));
    }
    return Win32TabPage::WmNotify(wparam, lparam);
}

void Win32TabPageDriver::doOnAccept() {
    if (pageInfo && pageInfo->cbSize != 0)
        pageInfo->pfnComPropSheet(pageInfo->hComPropSheet, CPSFUNC_SET_RESULT,
                                  reinterpret_cast<LPARAM>(pageInfo->hCPSUIPage), CPSUI_OK);
    Win32TabPage::doOnAccept();
}

void Win32TabPageDriver::windowDestroyed() {
    pageInfo = nullptr;
    Win32TabPage::windowDestroyed();
}

} // namespace Qvist::XUL
