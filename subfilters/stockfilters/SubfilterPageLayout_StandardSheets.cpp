// The standard layout's output side: the collected sheet or a generated one (cover, insert) turned
// into emitted pages, with the blank sides a sheet needs, interleave sheets and duplicates, each
// page's paper written on it and the one-sided marks of duplex jobs.
#include "SubfilterPageLayout_Standard.h"

#include "CachePage.h"
#include "NodeCreation.h"

#include "core/TextConv.h"
#include "properties/PropertyValue.h"

using namespace Qvist;

namespace {

// Wraps the page itself, without the clone that copyOf makes.
SmartPtr<PageElementCache> cacheOf(const SmartPtr<Dom::FixedPage>& page) {
    return SmartPtr<PageElementCache>(new PageElementCache(SmartPtr<Dom::INode>(page.get())));
}

// A new cache around a copy of the page: its tree and its own settings.
SmartPtr<PageElementCache> copyOf(const SmartPtr<Dom::FixedPage>& page) {
    SmartPtr<Dom::INode> clone = page->clone();
    SmartPtr<Dom::ScopeNode> scope(dynamic_cast<Dom::ScopeNode*>(clone.get()));
    page->copyScope(scope);
    return SmartPtr<PageElementCache>(new PageElementCache(clone));
}

} // namespace

// The default size is the media size that setUpFirstPage reads.
SmartPtr<Dom::FixedPage> SubfilterPageLayout_Standard::generatedPage() const {
    return generatedPage(pageWidth, pageHeight);
}

SmartPtr<Dom::FixedPage> SubfilterPageLayout_Standard::generatedPage(float width, float height) const {
    SmartPtr<Dom::FixedPage> page = newFixedPage();
    page->setWidth(width);
    page->setHeight(height);
    page->setLang("en-US");
    page->setProperty("NegativeImage", PropertyValue("None"), false);
    return page;
}

// Sends out the collected sheet and gets the collecting state ready for the next one. The next
// front is forced when this sheet had no back page, when a duplicate was made, or after a front
// cover that is not blank.
void SubfilterPageLayout_Standard::flushPending(bool interleaveFlag) {
    // Uses forceNextFront as the previous sheet left it, so this has to come before the flag is
    // worked out anew below.
    pendingFront.pageForceFrontSide = forceNextFront && oneSidedSheets ? "ForceFrontSide" : "None";
    outputSheet(pendingFront, pendingBack, pendingSource, pendingSize, pendingType, pendingOrientation,
                interleaveFlag);
    // An interleave sheet has emptied both records by now.
    forceNextFront =
        !pendingBack.holdsPage() || duplicateMade || (frontCover.enabled && frontCover.printStyle != 1);
    // The records are cleared only after outputSheet, because outputPageRecord reads pendingBack
    // itself to tell whether the sheet has a back.
    pendingFront.clear();
    pendingBack.clear();
    nextOnFront = true;
    pendingStyle = defaultSheetStyle;
    pendingSource = pendingSize = pendingType = pendingOrientation = "None";
    // A front cover governs a single sheet. It is switched off last, since both outputSheet and
    // the forceNextFront rule above still need it.
    frontCover.enabled = false;
}

// Sends a generated page straight to outputSheet without placing it in pendingFront. pendingBack
// still influences the one-sided mark, so applyInsertAtPage empties it before calling this for a
// page that was due on a back side. The overrides meant for the next collected sheet are reset at
// the end.
void SubfilterPageLayout_Standard::emitSheet(const std::string& source, const std::string& size,
                                             const std::string& type, const std::string& orientation,
                                             bool interleaveFlag) {
    SmartPtr<Dom::FixedPage> page = generatedPage();
    PageRecord sheet;
    sheet.page = cacheOf(page);
    sheet.paperSource = source;
    sheet.paperSize = size;
    sheet.paperType = type;
    sheet.orientation = orientation;
    sheet.pageForceFrontSide = oneSidedSheets && duplex ? "ForceFrontSide" : "None";
    page->setProperty("OverlayImage", PropertyValue("None"), false);
    if (size == "Custom")
        applyCustomPaperSize(page, source, SmartPtr<Dom::ScopeNode>(getDocument().get()));
    outputSheet(sheet, PageRecord(), source, size, type, orientation, interleaveFlag);
    nextOnFront = true;
    pendingStyle = defaultSheetStyle;
    pendingSource = pendingSize = pendingType = pendingOrientation = "None";
}

// Takes the records by value, so paper overrides made here do not reach the caller's records. An
// interleaved sheet leaves twice when duplicates are wanted, otherwise once with a blank sheet
// after it; a front cover gets neither. For example, a duplex sheet with both pages, interleaving
// without duplicates and oneSidedSheets true gives three pages: front, back and one blank.
void SubfilterPageLayout_Standard::outputSheet(PageRecord front, PageRecord back, const std::string& source,
                                               const std::string& size, const std::string& type,
                                               const std::string& orientation, bool interleaveFlag) {
    int copies = interleaveFlag && interleaveDuplicate && !frontCover.enabled ? 2 : 1;
    bool printFront = true, printBack = true;
    const SmartPtr<Dom::ScopeNode> job(getJob().get());

    // The blank page: the front of a sheet without one, or the interleave sheet after it.
    PageRecord blank;
    if (!front.holdsPage() || (interleaveFlag && !interleaveDuplicate)) {
        if (!front.holdsPage()) {
            blank.paperSize = text(documentSetting("PaperSize"));
            blank.paperSource = text(documentSetting("PaperSource"));
            blank.paperType = text(documentSetting("PaperType"));
            blank.orientation = text(documentSetting("Orientation"));
            blank.pageForceFrontSide = front.pageForceFrontSide;
        } else {
            // The interleave sheet starts with the front's paper and marks; only its page is
            // replaced, by the generated one below.
            blank = front;
        }
        SmartPtr<Dom::FixedPage> page = generatedPage();
        blank.page = cacheOf(page);
        if (size == "Custom")
            applyCustomPaperSize(page, source, job);
        if (!front.holdsPage())
            front = blank;
    }
    // Done before the overrides below, so the interleave paper follows the front record's own size
    // and type. The members are overwritten again for each such sheet.
    if (interleaveFlag) {
        if (interleavePaperSource == "Auto" || interleaveDuplicate)
            interleavePaperSize = front.paperSize;
        if (interleavePaperSource == "Auto")
            interleavePaperType = front.paperType;
    }
    applyOverrides(front, source, size, type, orientation);
    if (duplex && back.holdsPage())
        applyOverrides(back, source, size, type, orientation);

    // The front is fetched once, before the loop, and each pass copies it, so settings written on
    // the first copy do not carry over to the duplicate.
    const SmartPtr<Dom::FixedPage> frontPage = Stock::inflatedPage(front.page);
    const SmartPtr<Dom::FixedPage> backPage = back.holdsPage() ? Stock::inflatedPage(back.page) : nullptr;
    // A front cover takes precedence over a back cover when deciding which sides are printed.
    if (frontCover.enabled) {
        printFront = frontCover.printFront;
        printBack = frontCover.printBack;
    } else if (emittingBackCover) {
        printFront = backCover.printFront;
        printBack = backCover.printBack;
    }
    const bool overlayOn = !is(getDocument()->getProperty("Overlay", PropertyValue("None")), "None");

    for (int copy = 1; copy <= copies; ++copy) {
        front.page = copyOf(frontPage);
        if (!printFront)
            Stock::inflatedPage(front.page)->setProperty("OverlayImage", PropertyValue("None"), false);
        outputPageRecord(front);
        if (duplex) {
            if (!printBack && back.holdsPage())
                Stock::inflatedPage(back.page)->setProperty("Overlay", PropertyValue("None"), false);
            if (!back.holdsPage()) {
                // Without a back page the sheet gets a blank back, or it has been marked one-sided.
                // The back has the front's size: a sheet flushed by a change of size is the old one.
                if (!oneSidedAllowed)
                    outputBlankSheet(front.paperSource, front.paperType, front.paperSize,
                                     frontPage->getWidth(), frontPage->getHeight());
            } else {
                back.page = copyOf(backPage);
                outputPageRecord(back);
                if (!printBack)
                    Stock::inflatedPage(back.page)->setProperty(
                        "Overlay", PropertyValue(overlayOn ? "Overlay" : "None"), false);
            }
        }
        if (copy < copies) {
            // The duplicate of the sheet, on the interleave paper.
            applyInterleaveOverrides(front);
            // The duplicate is a sheet of its own, so it has to start on a front side whatever
            // mark the original carried.
            front.pageForceFrontSide = oneSidedSheets ? "ForceFrontSide" : "None";
            duplicateMade = true;
            if (duplex && back.holdsPage())
                applyInterleaveOverrides(back);
        }
    }

    if (interleaveFlag && !interleaveDuplicate && !frontCover.enabled) {
        const SmartPtr<Dom::FixedPage> blankPage = Stock::inflatedPage(blank.page);
        blankPage->setProperty("OverlayImage", PropertyValue("None"), false);
        applyOverrides(blank, interleavePaperSource, interleavePaperSize, interleavePaperType, orientation);
        // The custom dimensions are looked up again under the interleave source, which may name
        // another form than the sheet's source.
        if (interleavePaperSize == "Custom")
            applyCustomPaperSize(blankPage, interleavePaperSource, job);
        if (oneSidedSheets)
            blank.pageForceFrontSide = "ForceFrontSide";
        // outputPageRecord reads pendingBack: left filled from the sheet before, it would keep the
        // blank from being marked one-sided. The empty record also makes flushPending force the
        // next front.
        pendingFront.clear();
        pendingBack.clear();
        outputPageRecord(blank);
        // Where one-sided sheets are marked, the single blank is enough. Otherwise a second blank
        // fills the back, or the next page would land there.
        if (duplex && !oneSidedSheets) {
            // The interleave sheet's back: the same blank again, as a page of its own.
            applyOverrides(blank, interleavePaperSource, interleavePaperSize, interleavePaperType,
                           orientation);
            blank.page = copyOf(blankPage);
            outputPageRecord(blank);
        }
    }
}

// Emits one page, which outputSheet uses as the missing back of a sheet. It goes directly to
// outputPage, past the PageDuplex handling in outputPageRecord. Empty values, and a type of
// "None", are not written.
void SubfilterPageLayout_Standard::outputBlankSheet(const std::string& source, const std::string& type,
                                                    const std::string& size, float width, float height) {
    SmartPtr<Dom::FixedPage> page = generatedPage(width, height);
    page->setProperty("PageForceFrontSide", PropertyValue("None"), false);
    if (!source.empty())
        page->setProperty("PaperSource", PropertyValue(source), false);
    if (!type.empty() && type != "None")
        page->setProperty("PaperType", PropertyValue(type), false);
    if (!size.empty())
        page->setProperty("PaperSize", PropertyValue(size), false);
    if (size == "Custom")
        applyCustomPaperSize(page, source, SmartPtr<Dom::ScopeNode>(getJob().get()));
    outputPage(cacheOf(page));
}

// "None" keeps the record's value; other values replace it, "Auto" and "Automatic" included. With
// source "Drawer3" and size "None", a record of A4 from Drawer1 becomes A4 from Drawer3.
void SubfilterPageLayout_Standard::applyOverrides(PageRecord& record, const std::string& source,
                                                  const std::string& size, const std::string& type,
                                                  const std::string& orientation) {
    if (source != "None")
        record.paperSource = source;
    if (size != "None")
        record.paperSize = size;
    if (type != "None")
        record.paperType = type;
    if (orientation != "None")
        record.orientation = orientation;
}

// Passing "None" as orientation lets the duplicate keep that of the original.
void SubfilterPageLayout_Standard::applyInterleaveOverrides(PageRecord& record) const {
    applyOverrides(record, interleavePaperSource, interleavePaperSize, interleavePaperType, "None");
}

// The test below looks at the member pendingBack and not at the record passed in, so callers must
// have that member match the sheet being sent. When the mark does not apply, a PageDuplex already
// on the page is removed.
void SubfilterPageLayout_Standard::outputPageRecord(const PageRecord& record) {
    applyPageRecord(record);
    const SmartPtr<Dom::FixedPage> page = Stock::inflatedPage(record.page);
    // A sheet leaving without a back page in a duplex job that marks one-sided sheets is printed
    // one-sided; at a document's end only when the next front is forced.
    if ((forceNextFront || !documentEnded) && oneSidedSheets && !pendingBack.holdsPage() && duplex &&
        oneSidedAllowed)
        page->setProperty("PageDuplex", PropertyValue("ForceOneSided"), false);
    else
        page->removeProperty("PageDuplex", false, true);
    outputPage(record.page);
}

// The setting's name is built from the source, so "Drawer2" reads "CustomDrawer2_PaperSize", and
// its value is the name of a form of the job's printer. The first form of that name gives the
// dimensions; without a scope or a match the page is left unchanged.
void SubfilterPageLayout_Standard::applyCustomPaperSize(const SmartPtr<Dom::FixedPage>& page,
                                                        const std::string& source,
                                                        const SmartPtr<Dom::ScopeNode>& scope) {
    if (!scope)
        return;
    const std::wstring name = widen(text(scope->getProperty("Custom" + source + "_PaperSize")));
    for (const Form& form : customForms_.forms(text(getJob("orvelle.printer.name")))) {
        if (form.name == name) {
            page->setProperty("CustomPaperSizeWidth", PropertyValue(int(form.width)), false);
            page->setProperty("CustomPaperSizeHeight", PropertyValue(int(form.height)), false);
            return;
        }
    }
}
