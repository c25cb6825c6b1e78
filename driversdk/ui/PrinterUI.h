// The driver UI object: the OEM UI plug-in object the print system holds for the driver's user
// interface. The print core publishes its helper to it, asks it for its signature, version and
// private DEVMODE size, and calls it for DEVMODE events, property sheets, device capabilities,
// printer events and document events.
#pragma once
#include "core/Printer.h"
#include "devmode/KestDevMode.h"
#include "properties/PropertyManager.h"

#include <prcomoem.h>
#include <winddiui.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace Qvist {

class UIHost;

class PrinterUI : public IPrintOemUI2 {
public:
    // The OEM signature: "QVST", first character in the most significant byte.
    static constexpr DWORD kSignature = KestBlock::kSignature;
    static constexpr DWORD kVersion = 4835;
    static constexpr DWORD kPrivateDevmodeSize = KestBlock::kSize;

    // Reference count 1.
    PrinterUI();

    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override;
    // Deletes the object at the last reference.
    ULONG Release() override;

    HRESULT GetInfo(DWORD mode, PVOID buffer, DWORD size, PDWORD needed) override;
    HRESULT DevMode(DWORD mode, POEMDMPARAM param) override;
    HRESULT PublishDriverInterface(IUnknown* driverInterface) override;
    HRESULT CommonUIProp(DWORD mode, POEMCUIPPARAM param) override;
    HRESULT DocumentPropertySheets(PPROPSHEETUI_INFO info, LPARAM param) override;
    HRESULT DevicePropertySheets(PPROPSHEETUI_INFO info, LPARAM param) override;
    HRESULT DevQueryPrintEx(POEMUIOBJ object, PDEVQUERYPRINT_INFO info, PDEVMODEW publicDevmode,
                            PVOID privateDevmode) override;
    HRESULT DeviceCapabilitiesW(POEMUIOBJ object, HANDLE printer, PWSTR deviceName, WORD capability,
                                PVOID output, PDEVMODEW publicDevmode, PVOID privateDevmode, DWORD previous,
                                DWORD* result) override;
    HRESULT UpgradePrinter(DWORD level, PBYTE upgradeInfo) override;
    HRESULT PrinterEvent(PWSTR printerName, INT event, DWORD flags, LPARAM param) override;
    HRESULT DriverEvent(DWORD event, DWORD level, LPBYTE driverInfo, LPARAM param) override;
    HRESULT QueryColorProfile(HANDLE printer, POEMUIOBJ object, PDEVMODEW publicDevmode, PVOID privateDevmode,
                              ULONG queryMode, VOID* profileData, ULONG* profileSize,
                              FLONG* profileFlags) override;
    HRESULT FontInstallerDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT UpdateExternalFonts(HANDLE printer, HANDLE heap, PWSTR cartridges) override;
    HRESULT QueryJobAttributes(HANDLE printer, PDEVMODEW devmode, DWORD level, LPBYTE attributes) override;
    HRESULT HideStandardUI(DWORD mode) override;
    HRESULT DocumentEvent(HANDLE printer, HDC dc, INT code, ULONG inSize, PVOID in, ULONG outSize, PVOID out,
                          PINT result) override;

    // Releases the core helper.
    virtual ~PrinterUI();

    // This driver's block in a whole DEVMODE as the print system hands it out (public part, the
    // core driver's part, the block), or null when the DEVMODE holds none that is whole.
    static KestDevMode* findPrivateDevmode(DEVMODEW* devmode);

    // The host's device status object made, or made again for a changed device address, with
    // its SNMP settings in the model (the host's own routine, traced under this object's name).
    static void initMFPStatus(UIHost& host, bool lookup);
    // The host's device settings brought up to date: from the printer's stored copy, or (first,
    // or with `force`) from the device-settings file "Qd6udevSettings.xml", the customisation and
    // the device, stored again as the printer's defaults. Throws nothing.
    static void initDevSettings(UIHost& host, Printer printer, bool force);
    // Takes the overlay assistant of the host's driver folder out of the browser's elevation
    // policy. Throws nothing.
    static void removeIEElevationPolicy(UIHost& host);

    // Whether more than one local printer uses one of the family's universal drivers.
    static bool isUniversalDriverShared();

    // The pre-print step of a document, under the host's lock: the host brought to the device's
    // state, the user's credentials merged, the plug-ins' print-time pop-ups run on their own
    // thread, and the job-time settings stored in the job (or its fallback file). 1 on every path.
    int dialogPopups(int32_t jobId, Printer printer, UIHost& host);

private:
    // Document events (DocumentEvents.cpp): the event result of one event.
    int documentEvent(HANDLE printer, HDC dc, uint32_t code, ULONG inSize, PVOID in, ULONG outSize,
                      PVOID out);
    static int queryDocumentEventFilter(PVOID in, ULONG inSize, PVOID out, ULONG outSize);
    // The start of a GDI (job id at `in`) or XPS (properties at `in`) document on the printer's
    // shared host; the pre-print step's result.
    int startDocument(HANDLE printer, bool xps, ULONG inSize, PVOID in, ULONG outSize, PVOID out);
    int doStartDoc(Printer printer, PVOID in, ULONG inSize, PVOID out, ULONG outSize, UIHost& host);
    int doXpsStartDoc(Printer printer, PrintPropertiesCollection* properties, ULONG inSize, PVOID out,
                      ULONG outSize, UIHost& host);

    // The settings every job takes to the rendering side, from the model into the job-time settings.
    void addFixedJobSettings(const Property& model, Property& jobTime, const std::string& requestedJobType,
                             bool jobTypeForced, bool jobTypeWasEmpty, const Property& config) const;
    // The default, convert and merge requests, on the printer's shared host.
    HRESULT devModeOnHost(DWORD mode, OEMDMPARAM& param);

    std::atomic<int32_t> refCount{1};
    // Kept from PublishDriverInterface until the next one or the object's end: the print core
    // may AddRef and Release the object in between.
    IPrintCoreHelper* coreHelper = nullptr;
    PropertyManager jobSettings;
    bool customisationCheckPending = false;
    std::wstring outputFileName;
};

} // namespace Qvist
