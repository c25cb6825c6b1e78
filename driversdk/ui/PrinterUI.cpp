#include "PrinterUI.h"

#include "ComFrame.h"
#include "DeviceCapability.h"
#include "DeviceSheet.h"
#include "HostLock.h"
#include "DocumentSheet.h"

#include "core/Printer.h"
#include "devmode/Devmode.h"
#include "model/ConfigurationQueries.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "services/logger/Logger.h"

#include <winddiui.h>

#include <cstring>
#include <utility>

namespace Qvist {

namespace {

using Log = Services::Logger;

constexpr const char* kFile = __FILE_NAME__;

// The trace name of a method of the object.
#define QV_PRINTERUI_NAME(method) "Qvist::PrinterUI::" #method

// A method another part of the driver UI answers once it lands.
#define QV_PRINTERUI_NOT_YET(method) ComFrame::answer(QV_PRINTERUI_NAME(method), E_NOTIMPL)

void logInfo(const char* line) {
    SmartPtr<Log> log = Log::getInstance();
    log->print(Log::kInfo, line);
}

bool isInterfaceOfObject(const IID& iid) {
    return IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IPrintOemUI) ||
           IsEqualGUID(iid, IID_IPrintOemUI2);
}

HRESULT invalidParameter() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return E_FAIL;
}

// A sheet's three reasons; any other is refused after the sheet acquired its host, which stays
// listed: only a destruction relinquishes it.
template <class Sheet> HRESULT answerReason(Sheet& sheet, WORD reason) {
    switch (reason) {
    case PROPSHEETUI_REASON_INIT:
        return sheet.init();
    case PROPSHEETUI_REASON_SET_RESULT:
        return sheet.setResult();
    case PROPSHEETUI_REASON_DESTROY:
        return sheet.destroy();
    default:
        return invalidParameter();
    }
}

} // namespace

PrinterUI::PrinterUI() {
    Services::Trace::enter(QV_PRINTERUI_NAME(PrinterUI));
    Services::Trace::exit(QV_PRINTERUI_NAME(PrinterUI));
}

PrinterUI::~PrinterUI() {
    Services::Trace::enter(QV_PRINTERUI_NAME(~PrinterUI));
    if (coreHelper)
        coreHelper->Release();
    Services::Trace::exit(QV_PRINTERUI_NAME(~PrinterUI));
}

HRESULT PrinterUI::QueryInterface(const IID& iid, void** object) {
    return ComFrame::run(kFile, QV_PRINTERUI_NAME(QueryInterface), [&]() -> HRESULT {
        if (!object)
            return E_POINTER;
        if (!isInterfaceOfObject(iid)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IPrintOemUI2*>(this);
        AddRef();
        return S_OK;
    });
}

ULONG PrinterUI::AddRef() {
    Services::Trace::enter(QV_PRINTERUI_NAME(AddRef));
    const int32_t count = ++refCount;
    Services::Trace::exit(QV_PRINTERUI_NAME(AddRef), static_cast<long>(count));
    return static_cast<ULONG>(count);
}

ULONG PrinterUI::Release() {
    Services::Trace::enter(QV_PRINTERUI_NAME(Release));
    const int32_t count = --refCount;
    const ULONG left = count < 0 ? 0 : static_cast<ULONG>(count);
    Services::Trace::exit(QV_PRINTERUI_NAME(Release), static_cast<long>(left));
    if (count == 0)
        delete this;
    return left;
}

HRESULT PrinterUI::GetInfo(DWORD mode, PVOID buffer, DWORD size, PDWORD needed) {
    return ComFrame::run(kFile, QV_PRINTERUI_NAME(GetInfo), [&]() -> HRESULT {
        if (!buffer) {
            // The size query: every answer is one 32-bit value.
            if (needed)
                *needed = sizeof(DWORD);
            return S_OK;
        }
        if (size < sizeof(DWORD)) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return E_FAIL;
        }
        DWORD value = 0;
        switch (mode) {
        case OEMGI_GETSIGNATURE:
            value = kSignature;
            break;
        case OEMGI_GETVERSION:
            value = kVersion;
            break;
        case OEMGI_GETREQUESTEDHELPERINTERFACES:
            value = OEMPUBLISH_IPRINTCOREHELPER;
            break;
        default:
            return invalidParameter();
        }
        std::memcpy(buffer, &value, sizeof value);
        return S_OK;
    });
}

HRESULT PrinterUI::DevMode(DWORD mode, POEMDMPARAM param) {
    return ComFrame::run(kFile, QV_PRINTERUI_NAME(DevMode), [&]() -> HRESULT {
        if (!param || mode < OEMDM_SIZE || mode > OEMDM_MERGE)
            return invalidParameter();
        if (mode == OEMDM_SIZE) {
            param->cbBufSize = kPrivateDevmodeSize;
            return S_OK;
        }
        return devModeOnHost(mode, *param);
    });
}

HRESULT PrinterUI::devModeOnHost(DWORD mode, OEMDMPARAM& param) {
    logInfo(mode == OEMDM_DEFAULT   ? "OEMDM_DEFAULT\n"
            : mode == OEMDM_CONVERT ? "OEMDM_CONVERT\n"
                                    : "OEMDM_MERGE\n");
    Printer printer(param.hPrinter, false);
    SmartPtr<QvistObj> holder = UIHost::acquire(printer, L"");
    UIHost& host = *holder->get();
    Devmode& devmode = *host.devmode();
    auto* in = static_cast<KestDevMode*>(param.pOEMDMIn);
    auto* out = static_cast<KestDevMode*>(param.pOEMDMOut);
    // A request the DEVMODE handler could not carry out reports a failure, so that the print
    // core never takes an unconverted block for a good one.
    switch (mode) {
    case OEMDM_DEFAULT: {
        if (!devmode.defaultPrivate(out))
            return E_FAIL;
        const bool modified = configFlag(host.getConfig(), "orvelle.pdc.modified");
        devmode.defaultPublicV3(host.getInitialDevSettings(), SmartPtr<Model>(), param.pPublicDMIn,
                                host.getConfig(), modified);
        return S_OK;
    }
    case OEMDM_CONVERT:
        return devmode.convert(in, out) ? S_OK : E_FAIL;
    default:
        return devmode.merge(in, out) ? S_OK : E_FAIL;
    }
}

HRESULT PrinterUI::PublishDriverInterface(IUnknown* driverInterface) {
    return ComFrame::run(kFile, QV_PRINTERUI_NAME(PublishDriverInterface), [&]() -> HRESULT {
        if (coreHelper) {
            coreHelper->Release();
            coreHelper = nullptr;
        }
        void* helper = nullptr;
        if (!driverInterface || FAILED(driverInterface->QueryInterface(IID_IPrintCoreHelper, &helper)) ||
            !helper)
            return E_FAIL;
        coreHelper = static_cast<IPrintCoreHelper*>(helper);
        return S_OK;
    });
}

HRESULT PrinterUI::CommonUIProp(DWORD, POEMCUIPPARAM) {
    return QV_PRINTERUI_NOT_YET(CommonUIProp);
}

HRESULT PrinterUI::DocumentPropertySheets(PPROPSHEETUI_INFO info, LPARAM) {
    return ComFrame::run(kFile, QV_PRINTERUI_NAME(DocumentPropertySheets), [&]() -> HRESULT {
        if (!info || !info->lParamInit)
            return invalidParameter();
        DocumentSheet sheet(*info, *reinterpret_cast<OEMUIPSPARAM*>(info->lParamInit), coreHelper);
        return answerReason(sheet, info->Reason);
    });
}

HRESULT PrinterUI::DevicePropertySheets(PPROPSHEETUI_INFO info, LPARAM) {
    return ComFrame::run(kFile, QV_PRINTERUI_NAME(DevicePropertySheets), [&]() -> HRESULT {
        if (!info || !info->lParamInit)
            return invalidParameter();
        DeviceSheet sheet(*info, customisationCheckPending);
        return answerReason(sheet, info->Reason);
    });
}

HRESULT PrinterUI::DevQueryPrintEx(POEMUIOBJ, PDEVQUERYPRINT_INFO, PDEVMODEW, PVOID) {
    return QV_PRINTERUI_NOT_YET(DevQueryPrintEx);
}

HRESULT PrinterUI::DeviceCapabilitiesW(POEMUIOBJ, HANDLE printerHandle, PWSTR, WORD capability, PVOID output,
                                       PDEVMODEW, PVOID, DWORD previous, DWORD* result) {
    const char* const name = QV_PRINTERUI_NAME(DeviceCapabilitiesW);
    Services::Trace::enter(name);
    SmartPtr<Log> log = Log::getInstance();
    log->printf(Log::kInfo, "DeviceCapabilities wCapability=%d\n", capability);
    if (!result)
        return ComFrame::answer(name, invalidParameter());
    // The two sizes need no printer state: no host is acquired for them.
    if (capability == DC_SIZE || capability == DC_EXTRA) {
        *result = capability == DC_SIZE ? sizeof(DEVMODEW) : kPrivateDevmodeSize;
        return ComFrame::answer(name, S_OK);
    }
    const HRESULT code = ComFrame::guarded(kFile, name, E_FAIL, [&]() -> HRESULT {
        Printer printer(printerHandle, false);
        SmartPtr<QvistObj> holder = UIHost::acquire(printer, L"");
        UIHost& host = *holder->get();
        // The refresh and the answer under the host's lock: the settings the host shares with
        // other threads are rebuilt and read without interleaving.
        HostLock lock(host);
        if (refreshesDevSettings(capability, output == nullptr))
            initDevSettings(host, printer, false);
        return getDeviceCapability(host, capability, output, previous, result);
    });
    if (code == E_FAIL)
        return ComFrame::answer(name, code);
    Services::Trace::exit(name, static_cast<long>(code));
    return code;
}

HRESULT PrinterUI::UpgradePrinter(DWORD, PBYTE upgradeInfo) {
    // Both record forms begin with the printer's name. A host set-up that throws ends in the
    // frame: the print system's process must not see the exception.
    return ComFrame::run(kFile, QV_PRINTERUI_NAME(UpgradePrinter), [&]() -> HRESULT {
        const auto* record = reinterpret_cast<const DRIVER_UPGRADE_INFO_1W*>(upgradeInfo);
        if (!record || !record->pPrinterName)
            return invalidParameter();
        Printer printer(std::wstring(record->pPrinterName));
        SmartPtr<QvistObj> holder = UIHost::acquire(printer, L"");
        UIHost& host = *holder->get();
        HostLock lock(host);
        initDevSettings(host, printer, true);
        return S_OK;
    });
}

HRESULT PrinterUI::DriverEvent(DWORD, DWORD, LPBYTE, LPARAM) {
    return QV_PRINTERUI_NOT_YET(DriverEvent);
}

HRESULT PrinterUI::QueryColorProfile(HANDLE, POEMUIOBJ, PDEVMODEW, PVOID, ULONG, VOID*, ULONG*, FLONG*) {
    return QV_PRINTERUI_NOT_YET(QueryColorProfile);
}

HRESULT PrinterUI::FontInstallerDlgProc(HWND, UINT, WPARAM, LPARAM) {
    return QV_PRINTERUI_NOT_YET(FontInstallerDlgProc);
}

HRESULT PrinterUI::UpdateExternalFonts(HANDLE, HANDLE, PWSTR) {
    return QV_PRINTERUI_NOT_YET(UpdateExternalFonts);
}

HRESULT PrinterUI::QueryJobAttributes(HANDLE, PDEVMODEW, DWORD, LPBYTE) {
    return QV_PRINTERUI_NOT_YET(QueryJobAttributes);
}

HRESULT PrinterUI::HideStandardUI(DWORD) {
    // The print core shows no standard pages beside the driver's own.
    return ComFrame::run(kFile, QV_PRINTERUI_NAME(HideStandardUI), [] { return S_OK; });
}

void PrinterUI::initMFPStatus(UIHost& host, bool lookup) {
    host.initMFPStatus(lookup, QV_PRINTERUI_NAME(initMFPStatus));
}

void PrinterUI::initDevSettings(UIHost& host, Printer printer, bool force) {
    UIHost::DevSettingsRoad road;
    road.force = force;
    road.filePrefix = L"Qd6u";
    road.fillDeviceFeatures = true;
    road.logPrefix = "Qvist::PrinterUI::";
    host.initDevSettings(std::move(printer), road);
}

void PrinterUI::removeIEElevationPolicy(UIHost& host) {
    Qvist::removeIEElevationPolicy(host, QV_PRINTERUI_NAME(removeIEElevationPolicy));
}

KestDevMode* PrinterUI::findPrivateDevmode(DEVMODEW* devmode) {
    if (!devmode)
        return nullptr;
    return findKestBlock(devmode, size_t{devmode->dmSize} + devmode->dmDriverExtra, false);
}

} // namespace Qvist
