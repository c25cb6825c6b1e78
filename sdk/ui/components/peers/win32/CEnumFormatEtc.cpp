/*
 * Walks a private list of formats with a cursor that Next advances, Reset rewinds and Clone
 * carries over to a new enumerator.
 */
#include "ui/components/peers/win32/CEnumFormatEtc.h"

#include <new>

namespace Qvist::XUL {

CEnumFormatEtc::CEnumFormatEtc(std::vector<FORMATETC> list, size_t at)
    : ComObject(IID_IEnumFORMATETC, "CEnumFormatEtc"), formats(std::move(list)), current(at) {}

// Copies the structures the pointers refer to, so none may be null.
CEnumFormatEtc::CEnumFormatEtc(const std::vector<FORMATETC*>& list)
    : ComObject(IID_IEnumFORMATETC, "CEnumFormatEtc") {
    for (const FORMATETC* f : list)
        formats.push_back(*f);
}

HRESULT CEnumFormatEtc::Next(ULONG count, FORMATETC* out, ULONG* fetched) {
    if (fetched)
        *fetched = 0;
    // Without a fetched pointer the caller could not learn of a short read, so null is accepted
    // only for a count of one.
    if (count == 0 || !out || current >= formats.size() || (!fetched && count != 1))
        return S_FALSE;
    ULONG copied = 0;
    while (copied < count && current < formats.size())
        out[copied++] = formats[current++];
    if (fetched)
        *fetched = copied;
    // With three formats, the cursor at 2 and a count of 2, one is copied and S_FALSE returned.
    return copied == count ? S_OK : S_FALSE;
}

HRESULT CEnumFormatEtc::Skip(ULONG count) {
    if (current + count >= formats.size())
        return S_FALSE;
    current += count;
    return S_OK;
}

HRESULT CEnumFormatEtc::Reset() {
    current = 0;
    return S_OK;
}

HRESULT CEnumFormatEtc::Clone(IEnumFORMATETC** out) {
    if (!out)
        return E_POINTER;
    auto* copy = new (std::nothrow) CEnumFormatEtc(formats, current);
    *out = copy;
    if (!copy)
        return E_OUTOFMEMORY;
    copy->AddRef();
    return S_OK;
}

} // namespace Qvist::XUL
