// The Win32 peer of a driver tab page: a Win32 tab page that keeps the print system's page record
// (PSPINFO) found behind its PROPSHEETPAGEW, takes the sheet's page size when it becomes active,
// and reports CPSUI_OK for its page when the sheet is accepted.
#pragma once
#include "ui/components/peers/win32/Win32TabPage.h"

#include "compstui.h"

namespace Qvist::XUL {

class Win32TabPageDriver : public Win32TabPage {
public:
    // Records of a larger size than this are not taken for page records.
    static constexpr DWORD kMaxPageRecord = 64 * 1024;

    Win32TabPageDriver(RawPtr<TabPage> page, SmartPtr<Win32Peer> parent);
    ~Win32TabPageDriver() override;

    // Reports the page's result, when the print system gave the page its record.
    void doOnAccept() override;

protected:
    // Keeps the record behind the page's PROPSHEETPAGEW only when it is the record of the sheet
    // the panel adds its pages to (its cbSize, sheet handle and callback all agree).
    LRESULT WmInitDialog(HWND window, WPARAM wparam, LPARAM lparam) override;
    // PSN_SETACTIVE: the page widget takes the page's client size (the sheet's current page's,
    // while the page has none) as its preferred size.
    LRESULT WmNotify(WPARAM wparam, LPARAM lparam) override;
    // The record belongs to the sheet, which goes with the page window.
    void windowDestroyed() override;

private:
    const PSPINFO* pageInfo = nullptr;
};

} // namespace Qvist::XUL
