// Document events: the event filter, the output name, the start of GDI and XPS documents (the
// printer's shared host brought to the job's settings, then the pre-print step) and the focus
// repair after a document.
#include "ComFrame.h"
#include "HostLock.h"
#include "JobSettings.h"
#include "PrinterUI.h"
#include "XmlParserPrefix.h"

#include "core/BackingStore.h"
#include "devmode/Devmode.h"
#include "devmode/PrivateDevmode.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"
#include "services/logger/Trace.h"
#include "ticket/PTtoProperty.h"

#include <winddiui.h>
#include <windows.h>

#include <cstring>
#include <string>

namespace Qvist {

namespace {

using Log = Services::Logger;

constexpr const char* kFile = __FILE_NAME__;
constexpr const char* kName = "Qvist::PrinterUI::DocumentEvent";

// What the driver wants to hear of a document, in this order.
constexpr DWORD kWantedEvents[] = {DOCUMENTEVENT_CREATEDCPRE,  DOCUMENTEVENT_ENDDOCPRE,
                                   DOCUMENTEVENT_STARTDOCPOST, DOCUMENTEVENT_ENDPAGE,
                                   DOCUMENTEVENT_ENDDOCPOST,   DOCUMENTEVENT_STARTDOCPRE};

// The print system tells the events of XPS documents with this device context.
bool isXpsContext(HDC dc) {
    return reinterpret_cast<intptr_t>(dc) == -1;
}

std::string textOf(const Property& settings, const char* name) {
    return settings.exists(name) ? settingText(settings[name]) : std::string();
}

// The focus of this process's foreground window is taken away and given back, so that the window
// shows it again after the print system's dialogs.
void repairFocus() {
    HWND foreground = GetForegroundWindow();
    if (!foreground)
        return;
    DWORD process = 0;
    const DWORD owner = GetWindowThreadProcessId(foreground, &process);
    if (process != GetCurrentProcessId())
        return;
    const DWORD self = GetCurrentThreadId();
    const bool attached = owner != self && AttachThreadInput(self, owner, TRUE);
    if (HWND focus = GetFocus()) {
        SetFocus(nullptr);
        SetFocus(focus);
    }
    if (attached)
        AttachThreadInput(self, owner, FALSE);
}

} // namespace

HRESULT PrinterUI::DocumentEvent(HANDLE printer, HDC dc, INT code, ULONG inSize, PVOID in, ULONG outSize,
                                 PVOID out, PINT result) {
    Services::Trace::enter(kName);
    int answer = DOCUMENTEVENT_UNSUPPORTED;
    const HRESULT outcome = ComFrame::guarded(kFile, kName, E_FAIL, [&]() -> HRESULT {
        answer = documentEvent(printer, dc, static_cast<uint32_t>(code), inSize, in, outSize, out);
        return S_OK;
    });
    if (outcome != S_OK)
        answer = DOCUMENTEVENT_UNSUPPORTED;
    if (result)
        *result = answer;
    return ComFrame::answer(kName, S_OK);
}

int PrinterUI::documentEvent(HANDLE printer, HDC dc, uint32_t code, ULONG inSize, PVOID in, ULONG outSize,
                             PVOID out) {
    if (code == DOCUMENTEVENT_QUERYFILTER)
        return queryDocumentEventFilter(in, inSize, out, outSize);
    if (isXpsContext(dc)) {
        if (code != DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTSEQUENCEPRINTTICKETPRE)
            return DOCUMENTEVENT_SUCCESS;
        return startDocument(printer, true, inSize, in, outSize, out);
    }
    switch (code) {
    case DOCUMENTEVENT_CREATEDCPRE:
    case DOCUMENTEVENT_ENDDOCPRE:
        return DOCUMENTEVENT_SUCCESS;
    case DOCUMENTEVENT_STARTDOCPRE: {
        outputFileName.clear();
        const DOCINFOW* info = in ? *static_cast<DOCINFOW* const*>(in) : nullptr;
        if (info && info->lpszOutput)
            outputFileName = info->lpszOutput;
        return DOCUMENTEVENT_SUCCESS;
    }
    case DOCUMENTEVENT_ENDDOCPOST:
        repairFocus();
        return DOCUMENTEVENT_SUCCESS;
    case DOCUMENTEVENT_STARTDOCPOST:
        return startDocument(printer, false, inSize, in, outSize, out);
    default:
        return DOCUMENTEVENT_UNSUPPORTED;
    }
}

int PrinterUI::queryDocumentEventFilter(PVOID, ULONG, PVOID out, ULONG) {
    if (!out)
        return 0;
    auto* filter = static_cast<DOCEVENT_FILTER*>(out);
    constexpr UINT kCount = sizeof kWantedEvents / sizeof kWantedEvents[0];
    if (filter->cElementsAllocated >= kCount) {
        std::memcpy(filter->aDocEventCall, kWantedEvents, sizeof kWantedEvents);
        filter->cElementsReturned = kCount;
    } else {
        filter->cElementsNeeded = kCount;
    }
    return 1;
}

int PrinterUI::startDocument(HANDLE printerHandle, bool xps, ULONG inSize, PVOID in, ULONG outSize,
                             PVOID out) {
    Printer printer(printerHandle, false);
    SmartPtr<QvistObj> holder = UIHost::acquire(printer, L"");
    UIHost& host = *holder->get();
    if (!xps) {
        HostLock lock(host);
        initDevSettings(host, printer, false);
    }
    PropertyManager& config = host.getConfig();
    if (!settingIs(config["ShipmentCultureInited"], "True")) {
        SmartPtr<State::Transition> culture(new State::Transition());
        host.initShipmentCulture(culture);
        host.doTransition(culture, false, true);
        config["ShipmentCultureInited"] = "True";
    }
    host.setDefaultModel(host.model()->toPropManager());
    initMFPStatus(host, true);
    if (xps)
        return doXpsStartDoc(printer, static_cast<PrintPropertiesCollection*>(in), inSize, out, outSize,
                             host);
    return doStartDoc(printer, in, inSize, out, outSize, host);
}

int PrinterUI::doStartDoc(Printer printer, PVOID in, ULONG, PVOID, ULONG, UIHost& host) {
    Services::PerformanceScope scope(Log::getInstance(), "Qvist::PrinterUI::doStartDoc");
    int32_t jobId = 0;
    if (in)
        std::memcpy(&jobId, in, sizeof jobId);
    HostLock lock(host);
    jobSettings = host.model()->toPropManager();
    Printer job(printer.getPrinterName());
    std::vector<uint8_t> devmode = getJobConfigurationFromJob(job, jobId);
    if (!devmode.empty()) {
        // A private area too small for the driver's block is not read: the model's values stay.
        auto* publicPart = reinterpret_cast<DEVMODEW*>(devmode.data());
        if (KestDevMode* block = findPrivateDevmode(publicPart))
            host.devmode()->readFrom(publicPart, block, coreHelper, jobSettings);
    } else {
        Log::getInstance()->print(Log::kInfo, "fail get job devmode");
        host.devmode()->getPrivateDevmode()->readProperties(jobSettings);
    }
    PropertyManager& config = host.getConfig();
    const std::wstring uiMode = settingTextW(config["UIMode"]);
    config["UIMode"] = "PrePrint";
    scope.note("pre doStartDoc initJobTrans\n");
    host.doTransition(settingsTransition(jobSettings), false, true);
    scope.note("post doStartDoc initJobTrans\n");
    SmartPtr<State::Transition> tabPaper(new State::Transition());
    for (const char* name : {"TabPaperExtension", "TabPaperShift"})
        if (jobSettings.exists(name))
            tabPaper->addValueTransition(name, std::as_const(jobSettings)[name]);
    host.doTransition(tabPaper, false, true);
    const int result = dialogPopups(jobId, job, host);
    config["UIMode"] = uiMode;
    return result;
}

int PrinterUI::doXpsStartDoc(Printer printer, PrintPropertiesCollection* properties, ULONG, PVOID out,
                             ULONG outSize, UIHost& host) {
    Services::PerformanceScope scope(Log::getInstance(), "Qvist::PrinterUI::doXpsStartDoc");
    int32_t jobId = 0;
    HostLock lock(host);
    jobSettings = host.model()->toPropManager();
    bool ticketRead = false;
    const ULONG count = properties ? properties->numberOfProperties : 0;
    for (ULONG i = 0; i < count && properties->propertiesCollection; ++i) {
        const PrintNamedProperty& property = properties->propertiesCollection[i];
        if (!property.propertyName)
            continue;
        const std::wstring name = property.propertyName;
        if (name == L"JobIdentifier") {
            jobId = property.propertyValue.value.propertyInt32;
            continue;
        }
        // An empty ticket is passed over: a job identifier after it still counts.
        const auto& blob = property.propertyValue.value.propertyBlob;
        if (name != L"PrintTicket" || !blob.pBuf || blob.cbBuf == 0)
            continue;
        SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
        store->write(static_cast<const char*>(blob.pBuf), blob.cbBuf);
        store->seekStart(0);
        XmlParserPrefix parser;
        parser.parse(store, static_cast<int>(blob.cbBuf));
        SmartPtr<Dom::INode> root = parser.detachRoot();
        const std::string community = textOf(jobSettings, "JobSNMPCommunication");
        host.createPlugins();
        PropertyManager settings;
        PTtoProperty(host).convertPTtoPM(root, settings);
        settings["JobSNMPCommunication"] = community;
        jobSettings.merge(settings);
        host.doTransition(settingsTransition(settings), false, true);
        ticketRead = true;
    }
    if (ticketRead)
        return dialogPopups(jobId, Printer(printer.getPrinterName()), host);
    return doStartDoc(printer, &jobId, sizeof jobId, out, outSize, host);
}

} // namespace Qvist
