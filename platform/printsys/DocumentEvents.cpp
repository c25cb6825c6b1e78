#include "DocumentEvents.h"

#include "core/Printer.h"
#include "core/SpoolSSWrapper.h"

#include <wingdi.h>
#include <winspool.h>

namespace QvPrintSys {

EventAnswer documentEvent(DriverUiEntry& entry, HDC dc, INT code, PVOID in, ULONG inSize, PVOID out,
                          ULONG outSize) {
    EventAnswer answer;
    answer.code = code;
    answer.eventResult = -1;
    answer.result =
        entry.ui().DocumentEvent(entry.printer(), dc, code, inSize, in, outSize, out, &answer.eventResult);
    return answer;
}

HDC xpsContext() {
    return reinterpret_cast<HDC>(static_cast<intptr_t>(-1));
}

namespace {

// The application's device context stands for itself only: the driver never draws on it.
HDC gdiContext() {
    return reinterpret_cast<HDC>(static_cast<intptr_t>(0x4D0C));
}

// The printer's full name behind the entry's handle.
std::wstring printerName(HANDLE handle) {
    Qvist::SpoolSSWrapper& spooler = *Qvist::SpoolSSWrapper::getInstance();
    const Qvist::Printer printer(handle, false);
    DWORD needed = 0;
    spooler.GetPrinterW(printer, 4, nullptr, 0, &needed);
    std::vector<uint8_t> buffer(needed ? needed : sizeof(PRINTER_INFO_4W));
    if (!spooler.GetPrinterW(printer, 4, buffer.data(), static_cast<DWORD>(buffer.size()), &needed))
        return {};
    const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    return info->pPrinterName ? info->pPrinterName : L"";
}

} // namespace

GdiDocumentRun printGdiDocument(DriverUiEntry& entry, const GdiDocument& document) {
    GdiDocumentRun run;
    const HDC dc = gdiContext();
    run.events.push_back(documentEvent(entry, dc, DOCUMENTEVENT_CREATEDCPRE, nullptr, 0));

    DOCINFOW info{};
    info.cbSize = sizeof info;
    info.lpszDocName = document.name.c_str();
    info.lpszOutput = document.output.empty() ? nullptr : document.output.c_str();
    DOCINFOW* infoPointer = &info;
    run.events.push_back(
        documentEvent(entry, dc, DOCUMENTEVENT_STARTDOCPRE, &infoPointer, sizeof infoPointer));

    std::wstring name = printerName(entry.printer());
    std::vector<uint8_t> devmode;
    if (document.devmode)
        devmode = const_cast<WholeDevmode*>(document.devmode)->bytes();
    PRINTER_DEFAULTSW defaults{
        nullptr, devmode.empty() ? nullptr : reinterpret_cast<DEVMODEW*>(devmode.data()), PRINTER_ACCESS_USE};
    Qvist::SpoolSSWrapper& spooler = *Qvist::SpoolSSWrapper::getInstance();
    HANDLE spool = nullptr;
    if (!spooler.OpenPrinterW(name.data(), &spool, &defaults))
        return run;
    const Qvist::Printer job(spool, false);
    std::wstring docName = document.name, output = document.output;
    DOC_INFO_1W info1{docName.data(), output.empty() ? nullptr : output.data(), nullptr};
    run.job = spooler.StartDocPrinterW(job, 1, reinterpret_cast<LPBYTE>(&info1));
    uint32_t id = run.job;
    run.events.push_back(documentEvent(entry, dc, DOCUMENTEVENT_STARTDOCPOST, &id, sizeof id));
    run.events.push_back(documentEvent(entry, dc, DOCUMENTEVENT_ENDDOCPRE, nullptr, 0));
    if (run.job)
        spooler.EndDocPrinter(job);
    spooler.ClosePrinter(spool);
    run.events.push_back(documentEvent(entry, dc, DOCUMENTEVENT_ENDDOCPOST, nullptr, 0));
    return run;
}

XpsProperties& XpsProperties::ticket(const std::string& bytes) {
    items_.push_back({L"PrintTicket", bytes, true, 0});
    return *this;
}

XpsProperties& XpsProperties::emptyTicket() {
    return ticket(std::string());
}

XpsProperties& XpsProperties::jobIdentifier(int32_t id) {
    return other(L"JobIdentifier", id);
}

XpsProperties& XpsProperties::other(const std::wstring& name, int32_t value) {
    items_.push_back({name, std::string(), false, value});
    return *this;
}

PrintPropertiesCollection* XpsProperties::collection() {
    names_.clear();
    properties_.clear();
    for (const Item& item : items_)
        names_.push_back(item.name);
    for (size_t i = 0; i < items_.size(); ++i) {
        PrintNamedProperty property{};
        property.propertyName = names_[i].data();
        if (items_[i].buffer) {
            property.propertyValue.ePropertyType = kPropertyTypeBuffer;
            property.propertyValue.value.propertyBlob.cbBuf = static_cast<DWORD>(items_[i].bytes.size());
            property.propertyValue.value.propertyBlob.pBuf =
                items_[i].bytes.empty() ? nullptr : items_[i].bytes.data();
        } else {
            property.propertyValue.ePropertyType = kPropertyTypeInt32;
            property.propertyValue.value.propertyInt32 = items_[i].value;
        }
        properties_.push_back(property);
    }
    collection_.numberOfProperties = static_cast<ULONG>(properties_.size());
    collection_.propertiesCollection = properties_.data();
    return &collection_;
}

EventAnswer xpsSequenceTicket(DriverUiEntry& entry, XpsProperties& properties) {
    PrintPropertiesCollection* collection = properties.collection();
    return documentEvent(entry, xpsContext(), DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTSEQUENCEPRINTTICKETPRE,
                         collection, sizeof *collection);
}

} // namespace QvPrintSys
