/*
 * Keeps a drag's data as two parallel lists, where formats[i] describes media[i], along with a
 * framework payload and number. SetData appends to both lists, GetData hands out copies, and the
 * destructor releases the stored media. Framework code gets the payload through frameworkDragData,
 * which asks QueryInterface for the private interface.
 */
#include "ui/components/peers/win32/CIDataObject.h"

#include "ui/components/peers/win32/CEnumFormatEtc.h"

#include <cwchar>
#include <new>

namespace Qvist::XUL {

const IID IID_IFrameworkData = {0x5D1A8C3E, 0x47B2, 0x4E0F, {0x9C, 0x61, 0x2B, 0x7E, 0x13, 0xA4, 0x58, 0xD0}};

// An index of -1 marks a drag created without a number.
CIDataObject::CIDataObject(CIDropSource* source, SmartPtr<RefCount> object)
    : CIDataObject(source, object, -1) {}

CIDataObject::CIDataObject(CIDropSource* source, SmartPtr<RefCount> object, int number)
    : ComObject(IID_IDataObject, "CIDataObject"), dropSource(source), payload(object), index(number) {}

CIDataObject::~CIDataObject() {
    for (STGMEDIUM& medium : media)
        ReleaseStgMedium(&medium);
}

HRESULT CIDataObject::QueryInterface(const IID& iid, void** out) {
    // The private interface is answered here, as the ComObject base is only given IID_IDataObject.
    // The cast selects the IFrameworkData part of the object, which has its own address.
    if (out && IsEqualGUID(iid, IID_IFrameworkData)) {
        *out = static_cast<IFrameworkData*>(this);
        AddRef();
        return S_OK;
    }
    return ComObject::QueryInterface(iid, out);
}

void CIDataObject::CopyMedium(STGMEDIUM* destination, const STGMEDIUM* source, const FORMATETC* format) {
    switch (source->tymed) {
    case TYMED_HGLOBAL:
    case TYMED_GDI:
    case TYMED_MFPICT:
    case TYMED_ENHMF:
        destination->hGlobal = OleDuplicateData(source->hGlobal, format->cfFormat, 0);
        break;
    case TYMED_FILE:
        // A file medium carries a name, not a handle.
        destination->lpszFileName = nullptr;
        if (source->lpszFileName) {
            // The extra unit is for the terminator: "a.txt" needs 6 units, or 12 bytes.
            size_t units = std::wcslen(source->lpszFileName) + 1;
            auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc(units * sizeof(WCHAR)));
            if (copy)
                std::wmemcpy(copy, source->lpszFileName, units);
            destination->lpszFileName = copy;
        }
        break;
    case TYMED_ISTREAM:
        destination->pstm = source->pstm;
        if (destination->pstm)
            destination->pstm->AddRef();
        break;
    case TYMED_ISTORAGE:
        destination->pstg = source->pstg;
        if (destination->pstg)
            destination->pstg->AddRef();
        break;
    default:
        break;
    }
    destination->tymed = source->tymed;
    destination->pUnkForRelease = source->pUnkForRelease;
    if (destination->pUnkForRelease)
        destination->pUnkForRelease->AddRef();
}

HRESULT CIDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) {
    if (!format || !medium)
        return E_INVALIDARG;
    STGMEDIUM stored{};
    // With release set, the medium itself is taken over and the destructor will release it;
    // otherwise a copy is stored and the caller keeps its own.
    if (release)
        stored = *medium;
    else
        CopyMedium(&stored, medium, format);
    try {
        formats.push_back(*format);
        media.push_back(stored);
    } catch (const std::bad_alloc&) {
        // If the second push_back fails, the format just added is removed so that the two lists
        // stay the same length.
        if (formats.size() > media.size())
            formats.pop_back();
        // Only the copy made here is released; a medium passed with release set still belongs to
        // the caller when the call fails.
        if (!release)
            ReleaseStgMedium(&stored);
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CIDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (!format || !medium)
        return E_INVALIDARG;
    // The medium types are bit sets, so one shared bit is enough: a request for TYMED_HGLOBAL |
    // TYMED_ISTREAM (5) matches a stored TYMED_HGLOBAL (1). The first match wins, even if the same
    // format was stored again later.
    for (size_t i = 0; i < formats.size(); ++i)
        if ((formats[i].tymed & format->tymed) && formats[i].dwAspect == format->dwAspect &&
            formats[i].cfFormat == format->cfFormat) {
            // The caller gets its own copy to release, and the stored medium stays available for
            // further requests.
            CopyMedium(medium, &media[i], &formats[i]);
            return S_OK;
        }
    return DV_E_FORMATETC;
}

HRESULT CIDataObject::GetDataHere(FORMATETC*, STGMEDIUM*) {
    return E_NOTIMPL;
}

HRESULT CIDataObject::QueryGetData(FORMATETC* format) {
    if (!format)
        return E_INVALIDARG;
    if (!(format->dwAspect & DVASPECT_CONTENT))
        return DV_E_DVASPECT;
    if (formats.empty())
        return DV_E_TYMED;
    bool mediumMatched = false;
    for (const FORMATETC& stored : formats) {
        mediumMatched = (stored.tymed & format->tymed) != 0;
        if (mediumMatched && stored.cfFormat == format->cfFormat)
            return S_OK;
    }
    return mediumMatched ? DV_E_CLIPFORMAT : DV_E_TYMED;
}

HRESULT CIDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
    return out ? DATA_S_SAMEFORMATETC : E_INVALIDARG;
}

HRESULT CIDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    // The enumerator receives a copy of the list, so a later SetData does not change a walk in
    // progress.
    auto* enumerator = new (std::nothrow) CEnumFormatEtc(formats);
    if (!enumerator)
        return E_OUTOFMEMORY;
    enumerator->AddRef();
    *out = enumerator;
    return S_OK;
}

HRESULT CIDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) {
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT CIDataObject::DUnadvise(DWORD) {
    return E_NOTIMPL;
}

HRESULT CIDataObject::EnumDAdvise(IEnumSTATDATA**) {
    return OLE_E_ADVISENOTSUPPORTED;
}

// On false, payload and index are left untouched.
bool frameworkDragData(IDataObject* data, SmartPtr<RefCount>& payload, int32_t& index) {
    IFrameworkData* own = nullptr;
    if (!data || data->QueryInterface(IID_IFrameworkData, reinterpret_cast<void**>(&own)) != S_OK || !own)
        return false;
    payload = own->GetDataObject();
    index = own->GetIndex();
    // Gives back the reference QueryInterface added, after the last use of own, since this may be
    // the last reference.
    own->Release();
    return true;
}

} // namespace Qvist::XUL
