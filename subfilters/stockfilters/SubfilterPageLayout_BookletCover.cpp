// The booklet layout's front cover and the paper written on its sheet sides.
#include "SubfilterPageLayout_Booklet.h"

#include "NodeCreation.h"
#include "ValueMarker.h"

#include "pdlsupport/JobSettingQueries.h"
#include "properties/PropertyValue.h"

#include <locale>
#include <sstream>

using namespace Qvist;

namespace {

// The text a default output string stream writes for the float: 6 significant digits.
std::string floatToString(float value) {
    std::ostringstream out;
    // The classic locale keeps the decimal point a point and leaves out digit grouping, whatever
    // the global locale is: 215.9 gives "215.9", 1234567 gives "1.23457e+06".
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// Empty and "None" both count as no choice, and the sheet then keeps what it reads through its
// scope.
bool isSet(const std::string& value) {
    return !value.empty() && value != "None";
}

// A missing setting reads as 0, which writePaperSize takes as an unknown length.
float floatOr0(const SmartPtr<Dom::ScopeNode>& node, const char* name) {
    PropertyValue value;
    return node->tryGetProperty(name, value) ? float(double(value)) : 0.0f;
}

} // namespace

// Each of the three settings is written on its own, so a cover may change the tray and leave size
// and type alone. The sheet must already have its scope parent, as SheetPlan::make gives it,
// because the media size is looked up through it.
void SubfilterPageLayout_Booklet::applySheetPaper(const std::string& source, const std::string& size,
                                                  const std::string& type, const Page& sheet) {
    SmartPtr<Dom::ScopeNode> node(sheet.get());
    if (isSet(source)) {
        sheet->setProperty("PaperSource", PropertyValue(source), false);
        Stock::setValueMarker(node, source);
    }
    if (isSet(size))
        writePaperSize(sheet, size, floatOr0(node, "MediaSizeWidth"), floatOr0(node, "MediaSizeHeight"));
    if (isSet(type)) {
        sheet->setProperty("PaperType", PropertyValue(type), false);
        Stock::setValueMarker(node, type);
    }
}

void SubfilterPageLayout_Booklet::writePaperSize(const Page& sheet, const std::string& size, float mediaWidth,
                                                 float mediaHeight) {
    sheet->setProperty("PaperSize", PropertyValue(size), false);
    Stock::setValueMarker(SmartPtr<Dom::ScopeNode>(sheet.get()), size);
    // The size is part of the property name: "A4" gives "A4_MediaSizeWidth" and
    // "A4_MediaSizeHeight". With one length unknown neither is written, so a sheet never carries
    // half a size.
    if (mediaWidth != 0 && mediaHeight != 0) {
        sheet->setProperty(size + "_MediaSizeWidth", PropertyValue(floatToString(mediaWidth)), false);
        sheet->setProperty(size + "_MediaSizeHeight", PropertyValue(floatToString(mediaHeight)), false);
    }
}

SmartPtr<SubfilterPageLayout_Booklet::SideSheet> SubfilterPageLayout_Booklet::sideSheet() {
    // A cover's sheet takes the cover's paper instead, once made.
    const bool jobPaper = !frontCoverPending && isSet(jobPaperSize);
    SheetPlan plan{getDocument(), jobPaper ? jobPaperSize : std::string(), 0, 0, sheetWidth, sheetHeight,
                   sheetOrientation};
    // What the sheet, filed under the document and holding no settings yet, reads.
    if (jobPaper && plan.document) {
        // The lengths are read while the side is emitted and stored in the plan, so a sheet made
        // later does not depend on what the document says by then.
        const SmartPtr<Dom::ScopeNode> scope(plan.document.get());
        plan.mediaWidth = floatOr0(scope, "MediaSizeWidth");
        plan.mediaHeight = floatOr0(scope, "MediaSizeHeight");
    }
    // A changed plan gets a new object instead of being written into the old one, because sides
    // still held may share that and make their sheets from it. The cast compares the plan part
    // alone, without the reference count.
    if (!sideSheet_ || !(static_cast<const SheetPlan&>(*sideSheet_) == plan))
        sideSheet_ = new SideSheet(std::move(plan));
    return sideSheet_;
}

// Each call makes a new page and leaves the plan untouched, so one plan can serve many sides.
SubfilterPageLayout_Booklet::Page SubfilterPageLayout_Booklet::SheetPlan::make() const {
    Page sheet = newFixedPage();
    // Filed under the document at once, so that the paper settings see the document's.
    if (document)
        sheet->setScopeParent(SmartPtr<Dom::ScopeNode>(document.get()));
    if (!paperSize.empty())
        writePaperSize(sheet, paperSize, mediaWidth, mediaHeight);
    sheet->setWidth(width);
    sheet->setHeight(height);
    sheet->setLang("en-US");
    sheet->setProperty("Orientation", PropertyValue(orientation), false);
    return sheet;
}

void SubfilterPageLayout_Booklet::readFrontCoverSettings() {
    SmartPtr<Dom::DocumentNode> document = getDocument();
    // Without a document there is no cover, and the lambda below can use the pointer untested.
    frontCoverPending = document && document->getProperty("FrontCover") == PropertyValue("FrontCover");
    // A cover's paper is looked up afresh for each document: none of an earlier one stays.
    coverPaperSize.clear();
    coverPaperType.clear();
    if (!frontCoverPending) {
        coverPrintStyle.clear();
        coverPaperSource.clear();
        return;
    }
    auto text = [&](const char* name) { return std::string(document->getProperty(name)); };
    // For this job type a missing setting falls back to "Blank" and "Auto". In the other branch
    // the text is taken as it is read, with no default put in its place.
    if (getJob("morwick.output.jobtype") == PropertyValue("XPS")) {
        PropertyValue value;
        coverPrintStyle =
            document->tryGetProperty("FrontCoverPrintStyle", value) ? std::string(value) : "Blank";
        coverPaperSource =
            document->tryGetProperty("FrontCoverPaperSource", value) ? std::string(value) : "Auto";
    } else {
        coverPrintStyle = text("FrontCoverPrintStyle");
        coverPaperSource = text("FrontCoverPaperSource");
    }
    if (coverPaperSource == "Auto") {
        coverPaperSize = text("PaperSize");
        coverPaperType = text("PaperType");
    } else {
        // Only the lookup uses the name "Bypass"; coverPaperSource stays "Manual", which the last
        // test of this method and the sheet's PaperSource rely on.
        const std::string drawer = coverPaperSource == "Manual" ? "Bypass" : coverPaperSource;
        getDrawerPaperSizeAndMediaType(drawer, SmartPtr<Dom::ScopeNode>(getJob().get()), coverPaperSize,
                                       coverPaperType);
        // What the drawer lookup leaves empty comes from the document's own cover setting, which
        // is then removed from the document. Size and type are handled separately, so one can come
        // from the drawer and the other from the document.
        if (coverPaperType.empty()) {
            coverPaperType = text("FrontCoverPaperType");
            document->removeProperty("FrontCoverPaperType", true, true);
        }
        if (coverPaperSize.empty()) {
            coverPaperSize = text("FrontCoverPaperSize");
            document->removeProperty("FrontCoverPaperSize", true, true);
        }
    }
    // This overrides the size found above. A drawer's size therefore lasts only for a blank cover
    // that is not fed manually; a "_2Sides" cover takes the document's size even when its drawer
    // reports another.
    if (coverPrintStyle != "Blank" || coverPaperSource == "Manual")
        coverPaperSize = text("PaperSize");
}

void SubfilterPageLayout_Booklet::startFrontCover(const WaitingPage* page) {
    if (coverPrintStyle == "Blank") {
        // Cleared before the content sheets are emitted, so that the first of them gets the
        // ordinary paper: the cover paper is used up by the blank sheet.
        frontCoverPending = false;
        emitBlankCoverSheet(coverPaperSource, coverPaperSize, coverPaperType);
    } else if (coverPrintStyle == "_2Sides" && page) {
        getController()->getJob()->setProperty("Orientation", PropertyValue(sheetOrientation), false);
    }
}

void SubfilterPageLayout_Booklet::emitBlankCoverSheet(const std::string& source, const std::string& size,
                                                      const std::string& type) {
    Page front = newFixedPage(), back = newFixedPage();
    // Unlike applySheetPaper, this writes the three paper settings even when they are empty or
    // "None".
    for (const Page& page : {front, back}) {
        page->setLang("en-US");
        page->setProperty("PaperSource", PropertyValue(source), false);
        page->setProperty("PaperSize", PropertyValue(size), false);
        page->setProperty("PaperType", PropertyValue(type), false);
        page->setProperty("PageStyle", PropertyValue("Blank"), false);
    }
    // The page's settings are read through the document's scope.
    if (SmartPtr<Dom::DocumentNode> document = getDocument())
        front->setScopeParent(SmartPtr<Dom::ScopeNode>(document.get()));
    // The size is asked of the front page alone and used for both. The query has to follow the
    // paper settings and the scope parent above, since it is made on that page's scope.
    float w = 0, h = 0;
    getPageMediaSizeWidthAndHeight(&w, &h, SmartPtr<Dom::ScopeNode>(front.get()));
    // Both lengths must be positive; if either is not, the pair is dropped and the booklet's sheet
    // size is used, so the two sources are never mixed.
    const bool sized = w > 0 && h > 0;
    for (const Page& page : {front, back}) {
        if (sideBySide) {
            page->setWidth(sized ? w : sheetWidth);
            page->setHeight(sized ? h : sheetHeight);
        } else {
            page->setWidth(sized ? h : sheetHeight);
            page->setHeight(sized ? w : sheetWidth);
        }
        page->setProperty("OverlayImage", PropertyValue("None"), false);
    }
    // An inserter feeds a ready sheet: no back page is sent. Cover pages are never held deflated.
    outputPage(SmartPtr<PageElementCache>(new PageElementCache(SmartPtr<Dom::INode>(front.get()))));
    if (source != "Inserter")
        outputPage(SmartPtr<PageElementCache>(new PageElementCache(SmartPtr<Dom::INode>(back.get()))));
}
