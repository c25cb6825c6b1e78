// The standard layout's first-page set-up: what the job asks of it (covers, interleave sheets,
// letterhead, duplex), read once at the job's first page, and the back cover completed at each
// document's end. The settings it consumes are hidden from every later look-up of the job.
#include "SubfilterPageLayout_Standard.h"

#include "pdlsupport/JobSettingQueries.h"
#include "properties/PropertyValue.h"

using namespace Qvist;

namespace {

// A print style keyword of a cover: "_1Side" on the front only, "_2Sides" on both sides, any
// other a blank cover.
void readPrintStyle(CoverSettings& cover, const std::string& style) {
    // In the last case only the style is set; printFront and printBack stay as the caller had
    // them.
    if (style == "_1Side") {
        cover.printStyle = 2;
        cover.printFront = true;
    } else if (style == "_2Sides") {
        cover.printStyle = 4;
        cover.printFront = cover.printBack = true;
    } else {
        cover.printStyle = 1;
    }
}

} // namespace

// Without a document the result is an empty Property, so the null check is kept here and not
// repeated by the readers below.
Property SubfilterPageLayout_Standard::documentSetting(const std::string& name) const {
    SmartPtr<Dom::DocumentNode> document = getDocument();
    return document ? document->getProperty(name) : Property();
}

bool SubfilterPageLayout_Standard::documentHas(const std::string& name) const {
    SmartPtr<Dom::DocumentNode> document = getDocument();
    return document && document->hasProperty(name, true);
}

// A setting has to be read before it is masked; the readers below first keep its value in a
// CoverSettings or a member.
void SubfilterPageLayout_Standard::mask(const std::string& name) const {
    if (SmartPtr<Dom::DocumentNode> document = getDocument())
        document->removeProperty(name, true, true);
}

// "Manual" is looked up under the name "Bypass". The result tells readInterleave whether to fall
// back on the job's own paper settings; the cover readers test size and type for being empty
// instead.
bool SubfilterPageLayout_Standard::lookUpDrawer(const std::string& source, std::string& size,
                                                std::string& type) const {
    return getDrawerPaperSizeAndMediaType(source == "Manual" ? "Bypass" : source,
                                          SmartPtr<Dom::ScopeNode>(getJob().get()), size, type);
}

// The mode comes from the page, but two-sidedness from the job: "LetterHeadEnhance" counts only
// when the job's _2SidePrinting is not "None", while "LetterHeadOn" counts regardless of it.
bool SubfilterPageLayout_Standard::isLetterHeadActive(const SmartPtr<Dom::FixedPage>& page) const {
    const Property mode = page->getProperty("LetterHeadPrintMode");
    if (is(mode, "LetterHeadOn"))
        return true;
    return is(mode, "LetterHeadEnhance") && !is(getJob("_2SidePrinting"), "None");
}

// Resets the state, then reads the settings in an order that matters. duplex comes before the
// covers and inserts, because both reduce styles 3 and 4 to 2 in a one-sided job; oneSidedSheets
// comes last, because it depends on covers, inserts and interleaving together.
void SubfilterPageLayout_Standard::setUpFirstPage(const SmartPtr<Dom::FixedPage>& page) {
    firstPageSeen = true;
    // With letterhead every one-sided sheet of a duplex job gets an explicit blank back.
    oneSidedAllowed = !isLetterHeadActive(page);
    lastShortSide = lastLongSide = -1.0f;
    sizeChanged = false;
    frontCover.enabled = backCover.enabled = false;
    emittingBackCover = false;
    hasInserts = false;
    interleave = interleaveDuplicate = false;
    interleavePaperType = interleavePaperSize = interleavePaperSource = "None";
    nextOnFront = true;
    duplex = false;
    oneSidedSheets = false;
    pendingFront.clear();
    pendingBack.clear();
    inserts.clear();
    // The reset above runs for an inactive subfilter too, so no cover, insert or interleave state
    // stays set from before.
    if (!active)
        return;

    if (page->hasProperty("Nin1", true))
        page->setProperty("Nin1Counter", PropertyValue(1), false);
    // Generated sheets take this size by default, so without it the subfilter switches itself off.
    if (!getPageMediaSizeWidthAndHeight(&pageWidth, &pageHeight, SmartPtr<Dom::ScopeNode>(getJob().get()))) {
        active = false;
        return;
    }
    pageCount = 0;
    duplex = is(page->getProperty("_2SidePrinting"), "LongEdge") ||
             is(page->getProperty("_2SidePrinting"), "ShortEdge");
    // Style 4 prints both sides, style 2 the front only. flushPending and emitSheet return to
    // defaultSheetStyle after each sheet.
    pendingStyle = defaultSheetStyle = duplex ? 4 : 2;
    frontCover = readFrontCover(page);
    backCover = readBackCover(page);
    readInterleave();
    if (page->hasProperty("Insert", true) && is(page->getProperty("Insert"), "Insert") &&
        page->hasProperty("InsertPaperString", true))
        parseInsertOptions(text(page->getProperty("InsertPaperString")));

    auto marksOneSided = [](const CoverSettings& cover) {
        return cover.enabled && (cover.printStyle == 1 || cover.printStyle == 2);
    };
    // For example, a "_1Side" front cover in a duplex job has style 2, so oneSidedSheets becomes
    // true and outputPageRecord can mark sheets without a back. With letterhead active it stays
    // false, and outputSheet adds blank backs instead.
    if (duplex && oneSidedAllowed)
        oneSidedSheets =
            interleave || !inserts.empty() || marksOneSided(frontCover) || marksOneSided(backCover);
    // Nothing for this subfilter to do (a one-sided letterhead job, for one).
    if (!oneSidedSheets && !duplex && !frontCover.enabled && !backCover.enabled && !hasInserts && !interleave)
        active = false;
}

// Needs duplex to be set already. The drawer's paper type and size come first; the cover's own
// settings fill in only what the drawer leaves empty, each on its own.
CoverSettings SubfilterPageLayout_Standard::readFrontCover(const SmartPtr<Dom::FixedPage>& page) {
    CoverSettings r;
    r.enabled = is(documentSetting("FrontCover"), "FrontCover");
    if (!r.enabled)
        return r;
    // Without a print style the cover is blank and the request stays visible.
    if (documentHas("FrontCoverPrintStyle")) {
        readPrintStyle(r, text(documentSetting("FrontCoverPrintStyle")));
        mask("FrontCover");
    }
    r.paperSize = text(documentSetting("PaperSize"));
    r.paperSource = text(documentSetting("FrontCoverPaperSource"));
    if (int(getJob("Nin1PagesPerSheet")) != 1 && is(getJob("morwick.output.jobtype"), "XPS"))
        r.orientation = text(page->getProperty("Orientation"));
    std::string size, type;
    if (r.paperSource != "Auto") {
        lookUpDrawer(r.paperSource, size, type);
        if (type.empty()) {
            type = text(documentSetting("FrontCoverPaperType"));
            mask("FrontCoverPaperType");
        }
        if (size.empty()) {
            size = text(documentSetting("FrontCoverPaperSize"));
            mask("FrontCoverPaperSize");
        }
        r.paperType = type;
        // Renamed before the size test below, which leaves out "Manual": a blank cover from the
        // bypass keeps the document's PaperSize.
        if (r.paperSource == "Bypass")
            r.paperSource = "Manual";
    }
    mask("FrontCoverPaperSource");
    // A blank cover takes the drawer's paper; a printed one keeps the job's paper size.
    if (r.printStyle == 1 && r.paperSource != "Auto" && r.paperSource != "Manual")
        r.paperSize = size;
    // printBack may still be true after this reduction; outputSheet acts on it only in a duplex
    // job.
    if (!duplex && (r.printStyle == 3 || r.printStyle == 4))
        r.printStyle = 2;
    // A cover has to name a source, since applyOverrides takes "None" to mean that a record keeps
    // its own.
    if (r.paperSource == "None")
        r.paperSource = "Auto";
    return r;
}

CoverSettings SubfilterPageLayout_Standard::readBackCover(const SmartPtr<Dom::FixedPage>&) {
    // The drawer is looked up at the document's end (resolveBackCover).
    CoverSettings r;
    r.enabled = is(documentSetting("BackCover"), "BackCover");
    if (documentHas("BackCoverPrintStyle")) {
        readPrintStyle(r, text(documentSetting("BackCoverPrintStyle")));
        mask("BackCover");
    }
    // These are read and masked even when no back cover is asked for. From here on the values live
    // only in the returned record, which is where resolveBackCover takes them from.
    r.paperSource = text(documentSetting("BackCoverPaperSource"));
    r.paperType = text(documentSetting("BackCoverPaperType"));
    r.paperSize = text(documentSetting("BackCoverPaperSize"));
    for (const char* name : {"BackCoverPaperSource", "BackCoverPaperType", "BackCoverPaperSize"})
        mask(name);
    return r;
}

// Works on a copy, so backCover keeps the values as first read and another call starts from them
// again. PaperSize and PaperType are looked up at the time of the call.
CoverSettings SubfilterPageLayout_Standard::resolveBackCover() {
    CoverSettings r = backCover;
    if (!r.enabled)
        return r;
    // Put aside because both fields now take the document's paper. They come back only for a
    // source other than "Auto", and only where the drawer gives nothing.
    const std::string givenSize = r.paperSize, givenType = r.paperType;
    r.paperSize = text(documentSetting("PaperSize"));
    r.paperType = text(documentSetting("PaperType"));
    // The sides follow the style as requested, before a one-sided job reduces it below.
    if (r.printStyle == 2 || r.printStyle == 4)
        r.printFront = true;
    if (r.printStyle == 3 || r.printStyle == 4)
        r.printBack = true;
    std::string size, type;
    if (r.paperSource != "Auto") {
        lookUpDrawer(r.paperSource, size, type);
        if (type.empty())
            type = givenType;
        if (size.empty())
            size = givenSize;
        r.paperType = type;
        if (r.paperSource == "Bypass")
            r.paperSource = "Manual";
    }
    if (r.printStyle == 1 && r.paperSource != "Auto" && r.paperSource != "Manual")
        r.paperSize = size;
    if (!duplex && (r.printStyle == 3 || r.printStyle == 4))
        r.printStyle = 2;
    if (r.paperSource == "None")
        r.paperSource = "Auto";
    return r;
}

void SubfilterPageLayout_Standard::readInterleave() {
    interleave = documentHas("Interleave") && is(documentSetting("Interleave"), "Interleave");
    if (!interleave)
        return;
    interleavePaperSource =
        documentHas("InterleavePaperSource") ? text(documentSetting("InterleavePaperSource")) : "Auto";
    interleaveDuplicate = documentHas("InterleaveDuplicate") &&
                          is(documentSetting("InterleaveDuplicate"), "InterleaveDuplicate");
    if (interleavePaperSource != "Auto") {
        // Unlike the covers, which fill type and size separately, a failed look-up here replaces
        // both with the job's interleave settings.
        if (!lookUpDrawer(interleavePaperSource, interleavePaperSize, interleavePaperType)) {
            interleavePaperType = text(documentSetting("InterleavePaperType"));
            mask("InterleavePaperType");
            interleavePaperSize = text(documentSetting("InterleavePaperSize"));
            mask("InterleavePaperSize");
        }
        if (interleavePaperSource == "Bypass") {
            interleavePaperSource = "Manual";
            interleavePaperSize = text(documentSetting("PaperSize"));
        }
    }
    mask("InterleavePaperSource");
    // With source "Auto" or with duplicates this is only a starting value, as outputSheet puts in
    // the front page's size for each interleaved sheet. With "Automatic" from a named drawer the
    // document's size stays in use.
    if ((interleavePaperSize == "Automatic" || interleaveDuplicate || interleavePaperSource == "Auto") &&
        documentHas("PaperSize"))
        interleavePaperSize = text(documentSetting("PaperSize"));
    mask("Interleave");
    mask("InterleaveDuplicate");
}
