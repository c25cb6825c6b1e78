#include "TrayBalloon.h"

#include "qvplatform/Threads.h"
#include "rpc.h"
#include "shellapi.h"
#include "windows.h"

#include <cwchar>

namespace Qvist::Traynote {

namespace {

constexpr DWORD kLingerMs = 6000;

bool isHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// Copies `text` into a field of `size` units (the terminator included), cut at a code point.
template <size_t N> void copyInto(WCHAR (&field)[N], const std::wstring& text) {
    const std::wstring cut = cutAtCodePoint(text, N - 1);
    std::wmemcpy(field, cut.c_str(), cut.size() + 1);
}

// The program's icon record: the hidden window's icon 0 and the GUID, which only a legacy shell
// is told to go by.
NOTIFYICONDATAW iconRecord(HWND owner, const GUID& guid, bool legacy, UINT flags) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = owner;
    data.uID = 0;
    data.uFlags = flags | (legacy ? NIF_GUID : 0);
    data.guidItem = guid;
    return data;
}

} // namespace

std::wstring cutAtCodePoint(const std::wstring& text, size_t units) {
    if (text.size() <= units)
        return text;
    size_t end = units;
    if (end > 0 && isHighSurrogate(text[end - 1]))
        --end;
    return text.substr(0, end);
}

int showBalloon(const wchar_t* commandLine) {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExW(&version);
    const bool legacy =
        version.dwMajorVersion < 6 || (version.dwMajorVersion == 6 && version.dwMinorVersion < 2);
    const bool beforeWindows10 = version.dwMajorVersion < 10;

    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(commandLine, &count);
    if (!arguments || count < 5) {
        if (arguments)
            LocalFree(arguments);
        return 1;
    }
    // An unreadable GUID leaves it all zero: it matters only on a legacy shell.
    GUID guid{};
    UuidFromStringW(arguments[4], &guid);
    WCHAR title[kTitleUnits + 1];
    WCHAR message[kMessageUnits + 1];
    WCHAR iconPath[kIconPathUnits + 1];
    copyInto(title, arguments[1]);
    copyInto(message, arguments[2]);
    copyInto(iconPath, arguments[3]);

    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
    windowClass.lpszClassName = L"Toaster";
    RegisterClassW(&windowClass);
    // The icon's owner only: never shown, and it ends with the process.
    HWND owner = CreateWindowExW(0, L"Toaster", title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);

    NOTIFYICONDATAW remove = iconRecord(owner, guid, legacy, 0);
    Shell_NotifyIconW(NIM_DELETE, &remove);

    NOTIFYICONDATAW add = iconRecord(owner, guid, legacy, NIF_ICON | NIF_INFO);
    add.hIcon = static_cast<HICON>(LoadImageW(nullptr, iconPath, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON),
                                              LR_SHARED | LR_DEFAULTSIZE | LR_LOADFROMFILE));
    copyInto(add.szInfoTitle, title);
    copyInto(add.szInfo, message);
    add.dwInfoFlags = NIIF_NONE;
    Shell_NotifyIconW(NIM_ADD, &add);

    NOTIFYICONDATAW versioned = add;
    versioned.uVersion = NOTIFYICON_VERSION_4;
    Shell_NotifyIconW(NIM_SETVERSION, &versioned);

    NOTIFYICONDATAW show = iconRecord(owner, guid, legacy, NIF_INFO);
    show.dwInfoFlags = NIIF_INFO;
    copyInto(show.szInfoTitle, title);
    copyInto(show.szInfo, message);
    Shell_NotifyIconW(NIM_MODIFY, &show);

    if (legacy || beforeWindows10) {
        Sleep(QvPlatform::scaledTimeout(kLingerMs));
        if (!legacy)
            Shell_NotifyIconW(NIM_DELETE, &remove);
    }
    LocalFree(arguments);
    return 0;
}

} // namespace Qvist::Traynote
