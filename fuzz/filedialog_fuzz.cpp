// Builds the file dialogs' request from a filter, a location and a title made of arbitrary
// UTF-16 units (split at 0xFFFF units): the filter list always ends with two NUL characters, the
// proposed name fits the buffer and ends with a NUL inside it, and the default extension has at
// most three characters.
#include "fuzz/support/FuzzSupport.h"
#include "ui/components/peers/win32/Win32FileDialog.h"

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const bool save = data[0] & 1;
    std::wstring parts[3];
    std::wstring units = QvFuzz::utf16Units(data + 1, size - 1);
    size_t part = 0;
    for (wchar_t unit : units) {
        if (unit == L'\xFFFF' && part < 2)
            ++part;
        else
            parts[part].push_back(unit);
    }
    Qvist::XUL::FileDialogRequest request(parts[0], L"C:\\start", parts[2], parts[1], nullptr, save);
    const std::wstring& list = request.filterList;
    QvFuzz::check(!list.empty() && list.back() == L'\0' && request.ofn.lpstrFilter[list.size()] == L'\0');
    QvFuzz::check(request.file.size() == Qvist::XUL::FileDialogRequest::kFileBuffer);
    QvFuzz::check(std::wmemchr(request.file.data(), L'\0', request.file.size()) != nullptr);
    QvFuzz::check(request.ofn.nMaxFile == request.file.size() &&
                  request.ofn.lpstrFile == request.file.data());
    QvFuzz::check(request.defaultExtension.size() <= 3);
    QvFuzz::check(request.ofn.lStructSize == sizeof(OPENFILENAMEW));
    return 0;
}
