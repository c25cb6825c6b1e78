#include "CoreTicket.h"

#include <qvplatform/Text.h>

#include <cstddef>

namespace QvPrintSys {

namespace {

bool carries(const DEVMODEW& devmode, DWORD field, size_t end) {
    return (devmode.dmFields & field) && devmode.dmSize >= end;
}

const char* mediaSizeOf(short paper) {
    switch (paper) {
    case DMPAPER_LETTER:
        return "psk:NorthAmericaLetter";
    case 5:
        return "psk:NorthAmericaLegal";
    case DMPAPER_A3:
        return "psk:ISOA3";
    case DMPAPER_A4:
        return "psk:ISOA4";
    case DMPAPER_A5:
        return "psk:ISOA5";
    default:
        return nullptr;
    }
}

const char* inputBinOf(short source) {
    switch (source) {
    case 1:
        return "psk:Upper";
    case 2:
        return "psk:Lower";
    case 4:
        return "psk:Manual";
    case 7:
        return "psk:AutoSelect";
    default:
        return nullptr;
    }
}

std::string feature(const std::string& name, const std::string& option) {
    return "<psf:Feature name=\"" + name + "\"><psf:Option name=\"" + option + "\"/></psf:Feature>";
}

} // namespace

std::string coreTicketText(const DEVMODEW& devmode, const std::wstring& privateNamespace) {
    std::string text = "<psf:PrintTicket xmlns:psf=\"http://example.invalid/printschema/framework\" "
                       "xmlns:psk=\"http://example.invalid/printschema/keywords\" "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:ns0000=\"" +
                       QvPlatform::toUtf8(privateNamespace) + "\" version=\"1\">";
    const size_t through = offsetof(DEVMODEW, dmDefaultSource) + sizeof devmode.dmDefaultSource;
    if (carries(devmode, DM_ORIENTATION, offsetof(DEVMODEW, dmPaperSize)))
        text += feature("psk:PageOrientation",
                        devmode.dmOrientation == DMORIENT_LANDSCAPE ? "psk:Landscape" : "psk:Portrait");
    if (carries(devmode, DM_PAPERSIZE, offsetof(DEVMODEW, dmPaperLength)))
        if (const char* size = mediaSizeOf(devmode.dmPaperSize))
            text += feature("psk:PageMediaSize", size);
    if (carries(devmode, DM_DEFAULTSOURCE, through))
        if (const char* bin = inputBinOf(devmode.dmDefaultSource))
            text += feature("psk:JobInputBin", bin);
    if (carries(devmode, DM_COPIES, offsetof(DEVMODEW, dmDefaultSource)))
        text += "<psf:ParameterInit name=\"psk:JobCopiesAllDocuments\"><psf:Value xsi:type=\"xsd:integer\">" +
                std::to_string(devmode.dmCopies) + "</psf:Value></psf:ParameterInit>";
    return text + "</psf:PrintTicket>";
}

} // namespace QvPrintSys
