/*
 * Collects property sheet pages through a callback and shows them as one sheet. The static
 * function turns the handle it gets back into the object and passes the request to call, which
 * logs it and acts on its code. Adding a page creates it and fills the room behind its record,
 * normally with the same callback, so whoever reads that can call back in. Finally, run hands the
 * collected pages to PropertySheetW; destroyPages serves pages that were not shown.
 */
#include "qvplatform/PrintSystemSheet.h"

#include "user/WindowManager.h"

#include <cstring>

namespace QvPlatform::Windows {

void PrintSystemSheet::destroyPages() {
    for (HPROPSHEETPAGE page : pages)
        DestroyPropertySheetPage(page);
    pages.clear();
}

LONG_PTR PrintSystemSheet::function(HANDLE sheet, UINT code, LPARAM first, LPARAM second) {
    return static_cast<PrintSystemSheet*>(sheet)->call(code, first, second);
}

INT_PTR PrintSystemSheet::run(const wchar_t* caption) {
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    header.pszCaption = caption;
    header.hwndParent = parent;
    header.nPages = static_cast<UINT>(pages.size());
    header.nStartPage = 0;
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i] == startPage)
            header.nStartPage = static_cast<UINT>(i);
    header.phpage = pages.data();
    INT_PTR result = PropertySheetW(&header);
    // A sheet that ran has already destroyed its pages, so just the handles are dropped;
    // destroyPages would destroy them a second time.
    pages.clear();
    return result;
}

LONG_PTR PrintSystemSheet::call(UINT code, LPARAM first, LPARAM second) {
    calls.emplace_back(code, first);
    if (code == kAddPage) {
        if (addsFail)
            return 0;
        HPROPSHEETPAGE page = CreatePropertySheetPageW(reinterpret_cast<LPCPROPSHEETPAGEW>(first));
        if (!page)
            return 0;
        pages.push_back(page);
        unsigned char bytes[sizeof(PSPINFO)];
        if (behind == Behind::Nothing) {
            std::memset(bytes, 0xCD, sizeof bytes); // what happens to lie there
        } else {
            PSPINFO info{};
            info.cbSize = behind == Behind::Record ? sizeof(PSPINFO) : 0;
            info.hComPropSheet = handle();
            info.hCPSUIPage = page;
            info.pfnComPropSheet = &PrintSystemSheet::function;
            std::memcpy(bytes, &info, sizeof info);
        }
        QvWin32::User::writeBehindPageRecord(page, bytes, sizeof bytes);
        return reinterpret_cast<LONG_PTR>(page);
    }
    if (code == kSetResult) {
        results.emplace_back(reinterpret_cast<HANDLE>(first), second);
        return 1;
    }
    if (code == kSetStartPage) {
        startPage = reinterpret_cast<HPROPSHEETPAGE>(first);
        startPageSet = true;
    }
    return 1;
}

} // namespace QvPlatform::Windows
