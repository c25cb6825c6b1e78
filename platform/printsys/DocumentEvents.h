// Documents as the print system tells a driver's user interface about them: the event filter, a
// GDI document's events around its spooler job, and the print ticket event of an XPS document
// with its property collection.
#pragma once
#include "DriverUiEntry.h"

#include <winddiui.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QvPrintSys {

// One event told and its answer.
struct EventAnswer {
    INT code = 0;
    HRESULT result = S_OK;
    int eventResult = 0;
};

// The event as the print system calls it; the event result preset to -1.
EventAnswer documentEvent(DriverUiEntry& entry, HDC dc, INT code, PVOID in, ULONG inSize, PVOID out = nullptr,
                          ULONG outSize = 0);

// The device context the print system tells XPS document events with.
HDC xpsContext();

struct GdiDocument {
    std::wstring name = L"Document";
    // The output file StartDoc names (empty: none, the printer's port).
    std::wstring output;
    // The DEVMODE the application's device context was made with (none: the printer's default).
    const WholeDevmode* devmode = nullptr;
};

struct GdiDocumentRun {
    uint32_t job = 0;
    std::vector<EventAnswer> events; // CREATEDCPRE, STARTDOCPRE, STARTDOCPOST, ENDDOCPRE, ENDDOCPOST
};

// CREATEDCPRE; STARTDOCPRE with the document's DOCINFOW; the spooler job started on a handle
// opened with the DEVMODE; STARTDOCPOST with the job's id; ENDDOCPRE; the job ended; ENDDOCPOST.
GdiDocumentRun printGdiDocument(DriverUiEntry& entry, const GdiDocument& document);

// The property collection of an XPS document's print ticket event, in the order added.
class XpsProperties {
public:
    XpsProperties& ticket(const std::string& bytes);
    // A "PrintTicket" property with no buffer.
    XpsProperties& emptyTicket();
    XpsProperties& jobIdentifier(int32_t id);
    XpsProperties& other(const std::wstring& name, int32_t value);
    PrintPropertiesCollection* collection();

private:
    struct Item {
        std::wstring name;
        std::string bytes;
        bool buffer = false;
        int32_t value = 0;
    };
    std::vector<Item> items_;
    std::vector<std::wstring> names_;
    std::vector<PrintNamedProperty> properties_;
    PrintPropertiesCollection collection_{};
};

// DOCUMENTEVENT_XPS_ADDFIXEDDOCUMENTSEQUENCEPRINTTICKETPRE with the collection.
EventAnswer xpsSequenceTicket(DriverUiEntry& entry, XpsProperties& properties);

} // namespace QvPrintSys
