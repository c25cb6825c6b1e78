#include "forms/FormsDatabase.h"

#include "core/SpoolSSWrapper.h"

namespace Qvist::FormsDatabase {

std::vector<Record> enumerate(Printer printer) {
    SpoolSSWrapper* spooler = SpoolSSWrapper::getInstance();
    DWORD needed = 0, count = 0;
    spooler->EnumFormsW(printer, 1, nullptr, 0, &needed, &count);
    if (needed == 0)
        return {};
    std::vector<BYTE> buffer(needed, 0);
    if (!spooler->EnumFormsW(printer, 1, buffer.data(), needed, &needed, &count))
        return {};
    std::vector<Record> out;
    out.reserve(count);
    const auto* forms = reinterpret_cast<const FORM_INFO_1W*>(buffer.data());
    for (DWORD i = 0; i < count && (i + 1) * sizeof(FORM_INFO_1W) <= buffer.size(); ++i)
        out.push_back(
            {forms[i].pName ? forms[i].pName : L"", forms[i].Flags, forms[i].Size.cx, forms[i].Size.cy});
    return out;
}

} // namespace Qvist::FormsDatabase
