// The print system's core driver as plug-ins reach it: feature and option keywords read and
// set on the core driver's DEVMODE (the PostScript core also answers for IPrintCoreHelperPS),
// and the interfaces of the OEM plug-ins it loads: the UI plug-in and the print-ticket provider.
#pragma once
#include "objbase.h"
#include "oleauto.h"
#include "winspool.h"

typedef struct _PRINT_FEATURE_OPTION {
    LPCSTR pszFeature;
    LPCSTR pszOption;
} PRINT_FEATURE_OPTION, *PPRINT_FEATURE_OPTION;

extern "C" const IID IID_IPrintCoreHelper;
extern "C" const IID IID_IPrintCoreHelperPS;

struct IPrintCoreHelper : public IUnknown {
    // The selected option of a feature; the text stays the core's. `devmode` null means the
    // core's current DEVMODE.
    virtual HRESULT GetOption(const DEVMODEW* devmode, DWORD size, LPCSTR feature, LPCSTR* option) = 0;
    virtual HRESULT SetOptions(const DEVMODEW* devmode, DWORD size, BOOL resolveConflicts,
                               const PRINT_FEATURE_OPTION* pairs, DWORD count, DWORD* written,
                               DWORD* result) = 0;

protected:
    ~IPrintCoreHelper() = default;
};

struct IPrintCoreHelperPS : public IPrintCoreHelper {
protected:
    ~IPrintCoreHelperPS() = default;
};

// ---- The OEM UI plug-in interfaces the print core calls, in the print core's slot order ----

// Records of calls that later parts of the driver UI fill in: declared, laid out where used.
struct _OEMCUIPPARAM;
typedef struct _OEMCUIPPARAM* POEMCUIPPARAM;
struct _PROPSHEETUI_INFO;
typedef struct _PROPSHEETUI_INFO* PPROPSHEETUI_INFO;
struct _DEVQUERYPRINT_INFO;
typedef struct _DEVQUERYPRINT_INFO* PDEVQUERYPRINT_INFO;
struct _OEMUIOBJ;
typedef struct _OEMUIOBJ* POEMUIOBJ;
typedef ULONG FLONG;

// GetInfo modes.
#define OEMGI_GETSIGNATURE 1
#define OEMGI_GETINTERFACEVERSION 2
#define OEMGI_GETVERSION 3
#define OEMGI_GETPUBLISHERINFO 4
#define OEMGI_GETREQUESTEDHELPERINTERFACES 5
// The helper interfaces a plug-in may ask the core to publish (mode 5's answer).
#define OEMPUBLISH_DEFAULT 0
#define OEMPUBLISH_IPRINTCOREHELPER 1

// DevMode modes.
#define OEMDM_SIZE 1
#define OEMDM_DEFAULT 2
#define OEMDM_CONVERT 3
#define OEMDM_MERGE 4

// What the print core hands a plug-in with a DevMode call: the printer, the public DEVMODEs and
// the plug-in's own private blocks, and the private block's size (the answer of OEMDM_SIZE).
typedef struct _OEMDMPARAM {
    DWORD cbSize;
    PVOID pdriverobj;
    HANDLE hPrinter;
    HANDLE hModule;
    PDEVMODEW pPublicDMIn;
    PDEVMODEW pPublicDMOut;
    PVOID pOEMDMIn;
    PVOID pOEMDMOut;
    DWORD cbBufSize;
} OEMDMPARAM, *POEMDMPARAM;

extern "C" const IID IID_IPrintOemUI;
extern "C" const IID IID_IPrintOemUI2;
extern "C" const IID IID_IPrintOemPrintTicketProvider;

// Never answered on its own: the common slots of the UI plug-in interfaces.
struct IPrintOemCommon : public IUnknown {
    virtual HRESULT GetInfo(DWORD mode, PVOID buffer, DWORD size, PDWORD needed) = 0;
    virtual HRESULT DevMode(DWORD mode, POEMDMPARAM param) = 0;

protected:
    ~IPrintOemCommon() = default;
};

struct IPrintOemUI : public IPrintOemCommon {
    virtual HRESULT PublishDriverInterface(IUnknown* driverInterface) = 0;
    virtual HRESULT CommonUIProp(DWORD mode, POEMCUIPPARAM param) = 0;
    virtual HRESULT DocumentPropertySheets(PPROPSHEETUI_INFO info, LPARAM param) = 0;
    virtual HRESULT DevicePropertySheets(PPROPSHEETUI_INFO info, LPARAM param) = 0;
    virtual HRESULT DevQueryPrintEx(POEMUIOBJ object, PDEVQUERYPRINT_INFO info, PDEVMODEW publicDevmode,
                                    PVOID privateDevmode) = 0;
    virtual HRESULT DeviceCapabilitiesW(POEMUIOBJ object, HANDLE printer, PWSTR deviceName, WORD capability,
                                        PVOID output, PDEVMODEW publicDevmode, PVOID privateDevmode,
                                        DWORD previous, DWORD* result) = 0;
    virtual HRESULT UpgradePrinter(DWORD level, PBYTE upgradeInfo) = 0;
    virtual HRESULT PrinterEvent(PWSTR printerName, INT event, DWORD flags, LPARAM param) = 0;
    virtual HRESULT DriverEvent(DWORD event, DWORD level, LPBYTE driverInfo, LPARAM param) = 0;
    virtual HRESULT QueryColorProfile(HANDLE printer, POEMUIOBJ object, PDEVMODEW publicDevmode,
                                      PVOID privateDevmode, ULONG queryMode, VOID* profileData,
                                      ULONG* profileSize, FLONG* profileFlags) = 0;
    virtual HRESULT FontInstallerDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual HRESULT UpdateExternalFonts(HANDLE printer, HANDLE heap, PWSTR cartridges) = 0;

protected:
    ~IPrintOemUI() = default;
};

struct IPrintOemUI2 : public IPrintOemUI {
    virtual HRESULT QueryJobAttributes(HANDLE printer, PDEVMODEW devmode, DWORD level, LPBYTE attributes) = 0;
    virtual HRESULT HideStandardUI(DWORD mode) = 0;
    virtual HRESULT DocumentEvent(HANDLE printer, HDC dc, INT code, ULONG inSize, PVOID in, ULONG outSize,
                                  PVOID out, PINT result) = 0;

protected:
    ~IPrintOemUI2() = default;
};

// ---- The print-ticket provider the core driver calls ----

// The print system's XML document; its interface is declared where documents are used.
struct IXMLDOMDocument2;

typedef DWORD OEMPTOPTS, *POEMPTOPTS;
#define OEMPT_DEFAULT 0

#define E_VERSION_NOT_SUPPORTED ((HRESULT)0x80040001L)
#define S_PT_NO_CONFLICT ((HRESULT)0x00040001L)

struct IPrintOemPrintTicketProvider : public IUnknown {
    virtual HRESULT GetSupportedVersions(HANDLE printer, DWORD** versions, DWORD* count) = 0;
    virtual HRESULT BindPrinter(HANDLE printer, INT version, POEMPTOPTS options, INT* namespaceCount,
                                BSTR** namespaces) = 0;
    virtual HRESULT PublishPrintTicketHelperInterface(IUnknown* helper) = 0;
    virtual HRESULT QueryDeviceDefaultNamespace(BSTR* namespaceUri) = 0;
    virtual HRESULT ConvertPrintTicketToDevMode(IXMLDOMDocument2* ticket, ULONG devmodeSize,
                                                PDEVMODEW devmode, ULONG privateSize,
                                                PVOID privateDevmode) = 0;
    virtual HRESULT ConvertDevModeToPrintTicket(ULONG devmodeSize, PDEVMODEW devmode, ULONG privateSize,
                                                PVOID privateDevmode, IXMLDOMDocument2* ticket) = 0;
    virtual HRESULT CompletePrintCapabilities(IXMLDOMDocument2* ticket, IXMLDOMDocument2* capabilities) = 0;
    virtual HRESULT ExpandIntentOptions(IXMLDOMDocument2* ticket) = 0;
    virtual HRESULT ValidatePrintTicket(IXMLDOMDocument2* baseTicket) = 0;

protected:
    ~IPrintOemPrintTicketProvider() = default;
};
