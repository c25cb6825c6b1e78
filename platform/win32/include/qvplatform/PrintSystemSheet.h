// The print system's side of a printer driver's property sheet, for tests and the demo: the
// callback a driver adds its pages through (the common property-sheet interface of printer
// drivers). It records every call as (function code, first parameter), answers code 1 with a
// page made by CreatePropertySheetPageW (or a null handle when told to), notes code 7's start
// page, records code 9's page results, and then runs PropertySheetW over the pages it holds, as
// the print system does. Each page it makes finds, right behind its own copy of the page record,
// a PSPINFO naming this sheet, that page's handle and the callback; switches give a page no
// record there (bytes that are no PSPINFO) or one whose cbSize is 0.
#pragma once
#include "commctrl.h"
#include "compstui.h"
#include "windows.h"

#include <utility>
#include <vector>

namespace QvPlatform::Windows {

class PrintSystemSheet {
public:
    static constexpr UINT kAddPage = 1;
    static constexpr UINT kSetStartPage = 7;
    static constexpr UINT kSetResult = 9;

    // What the next pages added find behind their record.
    enum class Behind { Record, Nothing, EmptyRecord };

    PrintSystemSheet() = default;
    PrintSystemSheet(const PrintSystemSheet&) = delete;
    PrintSystemSheet& operator=(const PrintSystemSheet&) = delete;
    ~PrintSystemSheet() { destroyPages(); }

    // Frees the pages never handed to a sheet; a page's record points into its driver's page, so
    // this comes before the driver's pages go.
    void destroyPages();

    // The handle and function a driver is given; the handle leads back to this object.
    HANDLE handle() { return this; }
    static LONG_PTR function(HANDLE sheet, UINT code, LPARAM first, LPARAM second);

    // Adds answer null from now on.
    void failAdds() { addsFail = true; }
    // What the pages added from now on find behind their record.
    void putBehindPages(Behind what) { behind = what; }

    // Runs the sheet over the pages added, from the start page (the sheet frees them), and
    // returns its result.
    INT_PTR run(const wchar_t* caption = L"Document Properties");

    // The window the sheet is opened over (its owner), as an application's or the control
    // panel's window; null for none.
    HWND parent = nullptr;
    std::vector<std::pair<UINT, LPARAM>> calls;
    std::vector<HPROPSHEETPAGE> pages;
    HPROPSHEETPAGE startPage = nullptr;
    bool startPageSet = false;
    // The page results reported (code 9): the page's handle and the result.
    std::vector<std::pair<HANDLE, LPARAM>> results;

private:
    LONG_PTR call(UINT code, LPARAM first, LPARAM second);

    bool addsFail = false;
    Behind behind = Behind::Record;
};

} // namespace QvPlatform::Windows
