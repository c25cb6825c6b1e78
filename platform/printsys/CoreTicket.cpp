/*
 * Builds print schema XML by joining strings, for a ticket taken from a DEVMODE and for a fixed
 * set of capabilities. Both begin with the root element's name, let schemaHead finish that start
 * tag, append features and properties from the small helpers, and close the root themselves. The
 * helpers insert their arguments as they stand, so names and texts must already be fit for XML. No
 * state is kept between calls.
 */
#include "CoreTicket.h"

#include "ticket/PrintSchemaNamespaces.h"

#include <qvplatform/Text.h>

#include <cstddef>

namespace QvPrintSys {

namespace {

// A field counts only if its bit is set in dmFields and the structure is long enough to contain
// it; end is the offset just past the field. A shorter DEVMODE is thus never read beyond its
// stated size.
bool carries(const DEVMODEW& devmode, DWORD field, size_t end) {
    return (devmode.dmFields & field) && devmode.dmSize >= end;
}

// Null means that there is no keyword for the paper, and the ticket then says nothing about media
// size.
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

// As with papers, null leaves the input bin out of the ticket.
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

namespace {

// The namespace declarations of a ticket's or capabilities' root, the private one last.
std::string schemaHead(const std::wstring& privateNamespace) {
    // Each declaration ends with a space, so that they can be chained without separators.
    auto declare = [](const char* prefix, const wchar_t* uri) {
        return std::string("xmlns:") + prefix + "=\"" + QvPlatform::toUtf8(uri) + "\" ";
    };
    // The closing bracket ends the root's start tag, so the caller must have opened it with the
    // element name and a space.
    return declare("psf", Qvist::kFrameworkNamespaceUri) + declare("psk", Qvist::kKeywordsNamespaceUri) +
           declare("xsi", Qvist::kSchemaInstanceNamespaceUri) + declare("xsd", Qvist::kSchemaNamespaceUri) +
           "xmlns:ns0000=\"" + QvPlatform::toUtf8(privateNamespace) + "\" version=\"1\">";
}

std::string value(const char* type, const std::string& text) {
    return std::string("<psf:Value xsi:type=\"") + type + "\">" + text + "</psf:Value>";
}

// The inner text is finished markup, which lets properties be nested; the element name serves for
// both the opening and the closing tag.
std::string property(const char* element, const std::string& name, const std::string& inner) {
    return std::string("<psf:") + element + " name=\"" + name + "\">" + inner + "</psf:" + element + ">";
}

std::string pickOne() {
    return property("Property", "psf:SelectionType", value("xsd:QName", "psk:PickOne"));
}

// For example, Letter is 8.5 inches wide, and 8.5 * 25400 = 215900.
struct CoreMediaSize {
    const char* name;
    const char* display;
    int width, height; // micrometres
};

} // namespace

// Apart from the private namespace the text is the same on each call. Sizes are given as scored
// properties of their option, while media types carry only a display name.
std::string coreCapabilitiesText(const std::wstring& privateNamespace) {
    static const CoreMediaSize kSizes[] = {{"psk:NorthAmericaLetter", "Letter", 215900, 279400},
                                           {"psk:NorthAmericaLegal", "Legal", 215900, 355600},
                                           {"psk:ISOA3", "A3", 297000, 420000},
                                           {"psk:ISOA4", "A4", 210000, 297000},
                                           {"psk:ISOA5", "A5", 148000, 210000}};
    // First the schema keyword, then the name shown to the user.
    static const char* const kTypes[][2] = {
        {"psk:Plain", "Plain"}, {"psk:Transparency", "Transparency"}, {"psk:EnvelopePlain", "Envelope"}};
    std::string text = "<psf:PrintCapabilities " + schemaHead(privateNamespace);
    text += "<psf:Feature name=\"psk:PageMediaSize\">" + pickOne();
    for (const CoreMediaSize& size : kSizes)
        text += std::string("<psf:Option name=\"") + size.name + "\">" +
                property("Property", "psk:DisplayName", value("xsd:string", size.display)) +
                property("ScoredProperty", "psk:MediaSizeWidth",
                         value("xsd:integer", std::to_string(size.width))) +
                property("ScoredProperty", "psk:MediaSizeHeight",
                         value("xsd:integer", std::to_string(size.height))) +
                "</psf:Option>";
    text += "</psf:Feature><psf:Feature name=\"psk:PageMediaType\">" + pickOne();
    for (const auto& type : kTypes)
        text += std::string("<psf:Option name=\"") + type[0] + "\">" +
                property("Property", "psk:DisplayName", value("xsd:string", type[1])) + "</psf:Option>";
    auto integer = [](const char* name, int n) {
        return property("Property", name, value("xsd:integer", std::to_string(n)));
    };
    // The first piece closes the media type feature that is still open from the loop above.
    text +=
        "</psf:Feature>" +
        property("Property", "psk:PageImageableSize",
                 integer("psk:ImageableSizeWidth", 210000) + integer("psk:ImageableSizeHeight", 297000) +
                     property("Property", "psk:ImageableArea",
                              integer("psk:OriginWidth", 0) + integer("psk:OriginHeight", 0) +
                                  integer("psk:ExtentWidth", 210000) + integer("psk:ExtentHeight", 297000)));
    return text + "</psf:PrintCapabilities>";
}

// Each entry is added on its own, so a DEVMODE with no usable field still gives a complete ticket
// with an empty root.
std::string coreTicketText(const DEVMODEW& devmode, const std::wstring& privateNamespace) {
    std::string text = "<psf:PrintTicket " + schemaHead(privateNamespace);
    // The input bin is the last field read here, and its end is worked out from its own size. The
    // other checks use the offset of the member that follows: dmPaperSize starts at byte 78, so a
    // dmSize of 78 carries the orientation but not yet the paper size.
    const size_t through = offsetof(DEVMODEW, dmDefaultSource) + sizeof devmode.dmDefaultSource;
    // Any orientation other than landscape is written as portrait.
    if (carries(devmode, DM_ORIENTATION, offsetof(DEVMODEW, dmPaperSize)))
        text += feature("psk:PageOrientation",
                        devmode.dmOrientation == DMORIENT_LANDSCAPE ? "psk:Landscape" : "psk:Portrait");
    if (carries(devmode, DM_PAPERSIZE, offsetof(DEVMODEW, dmPaperLength)))
        if (const char* size = mediaSizeOf(devmode.dmPaperSize))
            text += feature("psk:PageMediaSize", size);
    if (carries(devmode, DM_DEFAULTSOURCE, through))
        if (const char* bin = inputBinOf(devmode.dmDefaultSource))
            text += feature("psk:JobInputBin", bin);
    // The number of copies is passed on as it stands, without a range check.
    if (carries(devmode, DM_COPIES, offsetof(DEVMODEW, dmDefaultSource)))
        text += "<psf:ParameterInit name=\"psk:JobCopiesAllDocuments\"><psf:Value xsi:type=\"xsd:integer\">" +
                std::to_string(devmode.dmCopies) + "</psf:Value></psf:ParameterInit>";
    return text + "</psf:PrintTicket>";
}

} // namespace QvPrintSys
