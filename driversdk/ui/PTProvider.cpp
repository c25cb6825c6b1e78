#include "PTProvider.h"

#include "ComFrame.h"
#include "TicketConversion.h"

#include "ticket/PrivateNamespace.h"

namespace Qvist {

namespace {

constexpr const char* kFile = __FILE_NAME__;

constexpr DWORD kTicketInterfaceVersion = 1;

} // namespace

PTProvider::PTProvider()
    : mediaNameMap{{"ns0000:13x19inch", "ns0000:_13x19inch"},
                   {"ns0000:320x460mm", "ns0000:_320x460mm"},
                   {"ns0000:8_5Square", "ns0000:Square85"},
                   {"ns0000:8_5x13_5inch", "ns0000:Legal135"},
                   {"ns0000:3x5inch", "ns0000:IndexCard"}} {
    Services::Trace::enter(QV_PTPROVIDER_NAME(PTProvider));
    Services::Trace::exit(QV_PTPROVIDER_NAME(PTProvider));
}

PTProvider::~PTProvider() {
    Services::Trace::enter(QV_PTPROVIDER_NAME(~PTProvider));
    mediaNameMap.clear();
    SysFreeString(boundNamespace);
    if (coreHelper)
        coreHelper->Release();
    Services::Trace::exit(QV_PTPROVIDER_NAME(~PTProvider));
}

HRESULT PTProvider::QueryInterface(const IID& iid, void** object) {
    return ComFrame::run(kFile, QV_PTPROVIDER_NAME(QueryInterface), [&]() -> HRESULT {
        if (!object)
            return E_POINTER;
        if (!IsEqualGUID(iid, IID_IUnknown) && !IsEqualGUID(iid, IID_IPrintOemPrintTicketProvider)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IPrintOemPrintTicketProvider*>(this);
        AddRef();
        return S_OK;
    });
}

ULONG PTProvider::AddRef() {
    return static_cast<ULONG>(++refCount);
}

ULONG PTProvider::Release() {
    const int32_t count = --refCount;
    if (count == 0)
        delete this;
    return count < 0 ? 0 : static_cast<ULONG>(count);
}

HRESULT PTProvider::GetSupportedVersions(HANDLE, DWORD** versions, DWORD* count) {
    return ComFrame::run(kFile, QV_PTPROVIDER_NAME(GetSupportedVersions), [&]() -> HRESULT {
        if (!versions || !count)
            return E_POINTER;
        *count = 0;
        *versions = static_cast<DWORD*>(CoTaskMemAlloc(sizeof(DWORD)));
        if (!*versions)
            return E_OUTOFMEMORY;
        (*versions)[0] = kTicketInterfaceVersion;
        *count = 1;
        return S_OK;
    });
}

HRESULT PTProvider::BindPrinter(HANDLE handle, INT version, POEMPTOPTS options, INT* namespaceCount,
                                BSTR** namespaces) {
    return ComFrame::run(
        kFile, QV_PTPROVIDER_NAME(BindPrinter),
        [&]() -> HRESULT {
            if (!options || !namespaceCount || !namespaces || !handle)
                return E_POINTER;
            *namespaces = nullptr;
            *namespaceCount = 0;
            if (version != static_cast<INT>(kTicketInterfaceVersion))
                return E_VERSION_NOT_SUPPORTED;
            printer = Printer(handle, false);
            *options = OEMPT_DEFAULT;
            *namespaceCount = 1;
            *namespaces = static_cast<BSTR*>(CoTaskMemAlloc(sizeof(BSTR)));
            if (!*namespaces)
                return E_OUTOFMEMORY;
            (*namespaces)[0] = SysAllocString(boundNamespace);
            return S_OK;
        },
        ComFrame::ExitForm::Number);
}

HRESULT PTProvider::PublishPrintTicketHelperInterface(IUnknown* helper) {
    return ComFrame::run(
        kFile, QV_PTPROVIDER_NAME(PublishPrintTicketHelperInterface),
        [&]() -> HRESULT {
            if (!helper)
                return E_POINTER;
            if (coreHelper) {
                coreHelper->Release();
                coreHelper = nullptr;
            }
            void* core = nullptr;
            const HRESULT result = helper->QueryInterface(IID_IPrintCoreHelper, &core);
            if (SUCCEEDED(result))
                coreHelper = static_cast<IPrintCoreHelper*>(core);
            // A helper without the core's interface leaves the conversions without one.
            return result == E_NOINTERFACE ? S_OK : result;
        },
        ComFrame::ExitForm::Number);
}

HRESULT PTProvider::QueryDeviceDefaultNamespace(BSTR* namespaceUri) {
    return ComFrame::run(
        kFile, QV_PTPROVIDER_NAME(QueryDeviceDefaultNamespace),
        [&]() -> HRESULT {
            if (!namespaceUri)
                return E_POINTER;
            *namespaceUri = SysAllocString(kPrivateNamespaceUri);
            return *namespaceUri ? S_OK : E_POINTER;
        },
        ComFrame::ExitForm::Number);
}

HRESULT PTProvider::ExpandIntentOptions(IXMLDOMDocument2*) {
    return S_OK;
}

HRESULT PTProvider::ValidatePrintTicket(IXMLDOMDocument2*) {
    return S_PT_NO_CONFLICT;
}

} // namespace Qvist
