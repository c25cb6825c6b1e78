#include "ComputerName.h"

#include <windows.h>

#include <vector>

namespace Qvist::XUL {

std::wstring shortDnsHostName() {
    DWORD size = 0;
    GetComputerNameExW(ComputerNameDnsHostname, nullptr, &size);
    if (size == 0)
        return std::wstring();
    std::vector<wchar_t> buffer(size + 1, L'\0');
    DWORD length = size + 1;
    if (!GetComputerNameExW(ComputerNameDnsHostname, buffer.data(), &length))
        return std::wstring();
    return std::wstring(buffer.data(), std::min<size_t>(length, 15));
}

} // namespace Qvist::XUL
