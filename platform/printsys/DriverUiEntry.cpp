#include "DriverUiEntry.h"

#include "CoreTicket.h"

#include <libloaderapi.h>
#include <objbase.h>
#include <ole2.h>
#include <qvplatform/Bstr.h>
#include <qvplatform/XmlDom.h>
#include <winddiui.h>

#include <cstdio>

namespace QvPrintSys {

namespace {

// The class id under which the print system asks for a driver's OEM UI plug-in.
const CLSID kOemUiClass = {0xABCE80D7, 0x9F46, 0x11D1, {0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}};
constexpr INT kTicketInterfaceVersion = 1;

typedef HRESULT (*GetClassObjectFunction)(REFCLSID, REFIID, void**);

[[noreturn]] void fail(const char* step, HRESULT result) {
    char text[128];
    std::snprintf(text, sizeof text, "%s failed: 0x%08X", step, static_cast<unsigned>(result));
    throw LoadError(text);
}

void check(const char* step, HRESULT result) {
    if (FAILED(result))
        fail(step, result);
}

} // namespace

DriverUiEntry::DriverUiEntry(const std::wstring& fileName, HANDLE printer, QvPlatform::PrintCore* core)
    : printer_(printer) {
    module_ = LoadLibraryW(fileName.c_str());
    if (!module_)
        fail("LoadLibraryW", HRESULT_FROM_WIN32(GetLastError()));
    try {
        setUp(core);
    } catch (...) {
        release();
        throw;
    }
}

DriverUiEntry::~DriverUiEntry() {
    release();
}

void DriverUiEntry::setUp(QvPlatform::PrintCore* core) {
    auto getClassObject =
        reinterpret_cast<GetClassObjectFunction>(GetProcAddress(module_, "DllGetClassObject"));
    if (!getClassObject)
        fail("GetProcAddress(DllGetClassObject)", HRESULT_FROM_WIN32(GetLastError()));
    IClassFactory* factory = nullptr;
    check("DllGetClassObject",
          getClassObject(kOemUiClass, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
    const HRESULT ui = factory->CreateInstance(nullptr, IID_IPrintOemUI2, reinterpret_cast<void**>(&ui_));
    const HRESULT provider = factory->CreateInstance(nullptr, IID_IPrintOemPrintTicketProvider,
                                                     reinterpret_cast<void**>(&provider_));
    factory->Release();
    check("CreateInstance(IPrintOemUI2)", ui);
    check("CreateInstance(IPrintOemPrintTicketProvider)", provider);

    check("PublishDriverInterface", ui_->PublishDriverInterface(core));
    check("GetInfo(OEMGI_GETSIGNATURE)",
          ui_->GetInfo(OEMGI_GETSIGNATURE, &signature_, sizeof signature_, nullptr));
    check("GetInfo(OEMGI_GETVERSION)", ui_->GetInfo(OEMGI_GETVERSION, &version_, sizeof version_, nullptr));
    OEMDMPARAM size{};
    size.cbSize = sizeof size;
    size.hPrinter = printer_;
    check("DevMode(OEMDM_SIZE)", ui_->DevMode(OEMDM_SIZE, &size));
    privateSize_ = size.cbBufSize;

    check("PublishPrintTicketHelperInterface", provider_->PublishPrintTicketHelperInterface(core));
    OEMPTOPTS options = OEMPT_DEFAULT;
    INT count = 0;
    BSTR* namespaces = nullptr;
    check("BindPrinter",
          provider_->BindPrinter(printer_, kTicketInterfaceVersion, &options, &count, &namespaces));
    for (INT i = 0; namespaces && i < count; ++i)
        SysFreeString(namespaces[i]);
    CoTaskMemFree(namespaces);
}

void DriverUiEntry::release() {
    if (provider_)
        provider_->Release();
    if (ui_)
        ui_->Release();
    provider_ = nullptr;
    ui_ = nullptr;
    if (module_)
        FreeLibrary(module_);
    module_ = nullptr;
}

WholeDevmode DriverUiEntry::newDevmode(const std::wstring& deviceName) const {
    return WholeDevmode(deviceName, privateSize_);
}

HRESULT DriverUiEntry::devMode(DWORD mode, WholeDevmode* in, WholeDevmode* out) {
    OEMDMPARAM param{};
    param.cbSize = sizeof param;
    param.hPrinter = printer_;
    param.hModule = module_;
    param.pPublicDMIn = in ? in->publicPart() : nullptr;
    param.pPublicDMOut = out ? out->publicPart() : nullptr;
    param.pOEMDMIn = in ? in->privateBlock() : nullptr;
    param.pOEMDMOut = out ? out->privateBlock() : nullptr;
    param.cbBufSize = out ? out->privateSize() : 0;
    return ui_->DevMode(mode, &param);
}

HRESULT DriverUiEntry::defaultDevmode(WholeDevmode& devmode) {
    // The core driver has its own part default in place: the request reads and writes one DEVMODE.
    return devMode(OEMDM_DEFAULT, &devmode, &devmode);
}

HRESULT DriverUiEntry::convertDevmode(WholeDevmode& in, WholeDevmode& out) {
    return devMode(OEMDM_CONVERT, &in, &out);
}

HRESULT DriverUiEntry::mergeDevmode(WholeDevmode& in, WholeDevmode& out) {
    return devMode(OEMDM_MERGE, &in, &out);
}

HRESULT DriverUiEntry::devmodeToTicket(WholeDevmode& devmode, QvPlatform::ComRef<IXMLDOMDocument2>& ticket) {
    QvPlatform::Bstr privateNamespace;
    check("QueryDeviceDefaultNamespace", provider_->QueryDeviceDefaultNamespace(privateNamespace.out()));
    ticket = QvPlatform::ComRef<IXMLDOMDocument2>(
        QvPlatform::XmlDom::loadDocument(coreTicketText(*devmode.publicPart(), privateNamespace.text())));
    return provider_->ConvertDevModeToPrintTicket(devmode.publicPart()->dmSize, devmode.publicPart(),
                                                  devmode.privateSize(), devmode.privateBlock(),
                                                  ticket.get());
}

HRESULT DriverUiEntry::ticketToDevmode(IXMLDOMDocument2* ticket, WholeDevmode& devmode) {
    return provider_->ConvertPrintTicketToDevMode(ticket, devmode.publicPart()->dmSize, devmode.publicPart(),
                                                  devmode.privateSize(), devmode.privateBlock());
}

HRESULT DriverUiEntry::completeCapabilities(IXMLDOMDocument2* ticket,
                                            QvPlatform::ComRef<IXMLDOMDocument2>& capabilities) {
    QvPlatform::Bstr privateNamespace;
    check("QueryDeviceDefaultNamespace", provider_->QueryDeviceDefaultNamespace(privateNamespace.out()));
    capabilities = QvPlatform::ComRef<IXMLDOMDocument2>(
        QvPlatform::XmlDom::loadDocument(coreCapabilitiesText(privateNamespace.text())));
    return provider_->CompletePrintCapabilities(ticket, capabilities.get());
}

HRESULT DriverUiEntry::deviceCapabilities(WORD capability, void* output, DWORD previous, DWORD* result) {
    return ui_->DeviceCapabilitiesW(nullptr, printer_, nullptr, capability, output, nullptr, nullptr,
                                    previous, result);
}

HRESULT DriverUiEntry::printerEvent(const std::wstring& printerName, INT event) {
    std::wstring name = printerName;
    return ui_->PrinterEvent(name.data(), event, 0, 0);
}

HRESULT DriverUiEntry::upgradePrinter(DWORD level, const std::wstring& printerName) {
    std::wstring name = printerName;
    std::wstring folder = L"C:\\drivers\\old";
    DRIVER_UPGRADE_INFO_1W first{name.data(), folder.data()};
    DRIVER_UPGRADE_INFO_2W second{};
    second.pPrinterName = name.data();
    second.pOldDriverDirectory = folder.data();
    second.cVersion = 3;
    LPBYTE record = level == 2 ? reinterpret_cast<LPBYTE>(&second) : reinterpret_cast<LPBYTE>(&first);
    return ui_->UpgradePrinter(level, record);
}

} // namespace QvPrintSys
