// The print system's side of a driver property sheet: the callback a driver adds its pages
// through. It records every call as (function code, first parameter), answers code 1 with a page
// made by CreatePropertySheetPageW (or a null handle when told to), notes code 7's start page,
// and can then run PropertySheetW over the pages it holds, as the print system does.
#pragma once
#include "commctrl.h"
#include "windows.h"

#include <utility>
#include <vector>

namespace QvTesting {

class PropSheetCallback {
public:
    static constexpr UINT kAddPage = 1;
    static constexpr UINT kSetStartPage = 7;

    PropSheetCallback() = default;
    PropSheetCallback(const PropSheetCallback&) = delete;
    PropSheetCallback& operator=(const PropSheetCallback&) = delete;
    ~PropSheetCallback() { destroyPages(); }

    // Frees the pages never handed to a sheet; a page's record points into its driver's page, so
    // this comes before the driver's pages go.
    void destroyPages() {
        for (HPROPSHEETPAGE page : pages)
            DestroyPropertySheetPage(page);
        pages.clear();
    }

    // The handle and function a driver is given; the handle leads back to this recorder.
    HANDLE handle() { return this; }
    static LONG_PTR function(HANDLE sheet, UINT code, LPARAM first, LPARAM) {
        return static_cast<PropSheetCallback*>(sheet)->call(code, first);
    }

    // Adds answer null from now on.
    void failAdds() { addsFail = true; }

    // Runs the sheet over the pages added (the sheet frees them) and returns its result.
    INT_PTR run(const wchar_t* caption = L"Document Properties") {
        PROPSHEETHEADERW header{};
        header.dwSize = sizeof header;
        header.pszCaption = caption;
        header.nPages = static_cast<UINT>(pages.size());
        header.nStartPage = 0;
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i] == startPage)
                header.nStartPage = static_cast<UINT>(i);
        header.phpage = pages.data();
        INT_PTR result = PropertySheetW(&header);
        pages.clear();
        return result;
    }

    std::vector<std::pair<UINT, LPARAM>> calls;
    std::vector<HPROPSHEETPAGE> pages;
    HPROPSHEETPAGE startPage = nullptr;
    bool startPageSet = false;

private:
    LONG_PTR call(UINT code, LPARAM first) {
        calls.emplace_back(code, first);
        if (code == kAddPage) {
            if (addsFail)
                return 0;
            HPROPSHEETPAGE page = CreatePropertySheetPageW(reinterpret_cast<LPCPROPSHEETPAGEW>(first));
            if (page)
                pages.push_back(page);
            return reinterpret_cast<LONG_PTR>(page);
        }
        if (code == kSetStartPage) {
            startPage = reinterpret_cast<HPROPSHEETPAGE>(first);
            startPageSet = true;
        }
        return 1;
    }

    bool addsFail = false;
};

} // namespace QvTesting
