// The data of a drag started by the framework: the formats and media stored with SetData, and a
// framework object with a number that only framework drop targets can read, through the private
// interface IFrameworkData (a C++ cast of a foreign data object, which may be a proxy, would be
// wrong).
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "ui/components/peers/win32/ComObject.h"

#include <vector>

namespace Qvist::XUL {

class CIDropSource;

struct IFrameworkData : IUnknown {
    virtual SmartPtr<RefCount> GetDataObject() = 0;
    virtual int GetIndex() = 0;

protected:
    ~IFrameworkData() = default;
};
extern const IID IID_IFrameworkData;

class CIDataObject : public ComObject<IDataObject>, public IFrameworkData {
public:
    CIDataObject(CIDropSource* source, SmartPtr<RefCount> payload);
    CIDataObject(CIDropSource* source, SmartPtr<RefCount> payload, int index);
    ~CIDataObject() override;

    HRESULT QueryInterface(const IID& iid, void** out) override;
    ULONG AddRef() override { return ComObject::AddRef(); }
    ULONG Release() override { return ComObject::Release(); }

    SmartPtr<RefCount> GetDataObject() override { return payload; }
    int GetIndex() override { return index; }

    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT QueryGetData(FORMATETC* format) override;
    HRESULT GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
    HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;
    HRESULT DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
    HRESULT DUnadvise(DWORD connection) override;
    HRESULT EnumDAdvise(IEnumSTATDATA** out) override;

    // Fills `destination` with a copy of `source`: handles duplicated, a file name copied,
    // streams and storages shared with one more reference; the release object is shared too.
    static void CopyMedium(STGMEDIUM* destination, const STGMEDIUM* source, const FORMATETC* format);

private:
    [[maybe_unused]] CIDropSource* dropSource; // the drag's source, kept as given
    std::vector<FORMATETC> formats;
    std::vector<STGMEDIUM> media;
    SmartPtr<RefCount> payload;
    int index;
};

// The framework's own data of a drag, read through IFrameworkData; false for any other data
// object.
bool frameworkDragData(IDataObject* data, SmartPtr<RefCount>& payload, int32_t& index);

} // namespace Qvist::XUL
