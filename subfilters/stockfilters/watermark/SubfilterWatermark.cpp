/*
 * Decides once per job whether to stamp, then reads the settings at job, document and page scope
 * in turn and adds one watermark Path to each page that qualifies. Values pass from scope to scope
 * through `remembered`, because each scope is masked right after it is read. startPage arms the
 * stamp, applyFilter places it and disarms it, and endPage closes the first-page state once a page
 * that is not blank has passed. The anchor is provisional until applyFilter knows the page size;
 * it then becomes part of the key under which the outline is requested and cached.
 */
#include "watermark/SubfilterWatermark.h"

#include "CachePage.h"
#include "SorterWeights.h"
#include "Trace.h"

#include "pdlsupport/JobSettingQueries.h"
#include "pdlsupport/SubfilterSorter_DriverCustom.h"

#include <algorithm>
#include <utility>

using namespace Qvist;

namespace {

// The settings masked at every scope once read, in this order.
const char* const kMasked[] = {
    "Watermark",
    "WatermarkText",
    "WatermarkText",
    "WatermarkTextColour",
    "WatermarkTextAngle",
    "WatermarkTextWidth",
    "WatermarkTextHeight",
    "WatermarkTextFontSize",
    "WatermarkTextTransparency",
    "WatermarkTextOutline",
    "WatermarkTextStyle",
    "WatermarkText",
    "WatermarkTextFont",
    "WatermarkTextScale",
    "WatermarkLayering",
    "FirstPageOnly",
    "WatermarkOccurance",
};

std::string textOf(const Property& property) {
    return std::string(property);
}

bool containsAny(const std::string& text, const char* letters) {
    return text.find_first_of(letters) != std::string::npos;
}

// A setting the scope holds is taken and kept; one it lacks is the kept value.
template <class T, class Read> T taken(bool present, T& kept, Read read) {
    // `read` runs only for a setting that is present. The kept value is overwritten, so a page's
    // own value also holds for later pages that lack the setting: a size of 40 on one page
    // replaces the default 72 from there on.
    if (present)
        kept = read();
    return kept;
}

// Children that are property elements ("FixedPage.Resources") stay first.
size_t firstContentIndex(const SmartPtr<Dom::FixedPage>& page) {
    size_t index = 0;
    // Stops at the first child without a dot in its name; when all have one, the result is the
    // child count, which means the end.
    while (index < page->getNumChildren() && page->getChild(index)->getName().find('.') != std::string::npos)
        ++index;
    return index;
}

} // namespace

SubfilterWatermark::SubfilterWatermark(SmartPtr<Controller> controller)
    : SubfilterCore("watermark", PRE_SPLIT, std::move(controller)) {}

SubfilterWatermark::~SubfilterWatermark() = default;

bool SubfilterWatermark::isActive() {
    // The answer has to be stored: once startJob has masked the job, "Watermark" can no longer be
    // read from it.
    if (!decided_) {
        active =
            textOf(getJob("Watermark")) == "Watermark" && int(getJob("WatermarkTextTransparency")) != 100;
        decided_ = true;
    }
    return active;
}

void SubfilterWatermark::startJob() {
    // Switched off first, so that the early return below leaves the filter disabled for a job
    // without a watermark.
    setEnabled(false);
    decided_ = false;
    getJob()->setProperty("ProcessedPageWatermark", PropertyValue(""), false);
    if (!isActive())
        return;
    setEnabled(true);
    // No page is known yet, so anchors placed at job and document scope are computed from a size
    // of 0; applyFilter sets the real size and has them placed again.
    x = y = pageWidth = pageHeight = 0;
    Scope job(getJob().get());
    // Reading must come before masking, which removes the very values that are read.
    readSettings(job);
    maskSettings(job);
}

void SubfilterWatermark::startDocument() {
    // Reset for each document, so that with first-page-only set every document gets its own first
    // page.
    firstPagePending = true;
    blankPage = false;
    if (!isActive())
        return;
    Scope document(getDocument().get());
    if (!document)
        return;
    readSettings(document);
    maskSettings(document);
}

// Arms one stamp for the page; stamp() clears the flag, so further caches of the same page add no
// second one.
void SubfilterWatermark::startPage() {
    if (isActive())
        stampPending = true;
}

void SubfilterWatermark::endPage() {
    // blankPage is set by applyFilter, so this relies on the page having been filtered before it
    // ends.
    if (!blankPage)
        firstPagePending = false;
}

void SubfilterWatermark::readSettings(const Scope& scope) {
    auto present = [&](const char* name) { return scope->hasProperty(name, true); };
    auto get = [&](const char* name) { return scope->getProperty(name); };

    passThrough = bool(get("orvelle.pspassthrough.enable"));
    getJobDPI(&resolutionX, &resolutionY, scope);
    // The remainder keeps the sign of the requested angle, so the result lies between -359 and
    // 359: 370 gives 10 and then -10, while -90 gives 90.
    angle = taken(present("WatermarkTextAngle"), remembered.angle,
                  [&] { return -(int(get("WatermarkTextAngle")) % 360); });
    float left = 0, right = 0, top = 0, bottom = 0;
    getDefMargin(&left, &right, &top, &bottom, scope);
    readAlignments(scope);
    placeAnchor(left, right, top, bottom);
    // readAlignment kept the anchor as it was before placing; with both settings given, the placed
    // one replaces it here.
    if (present("WatermarkTextHeight") && present("WatermarkTextWidth")) {
        remembered.x = x;
        remembered.y = y;
    }
    // The clamp applies to the value in use, not to the kept one: 500 is remembered as 500 and
    // used as 300.
    pointSize = std::clamp(taken(present("WatermarkTextFontSize"), remembered.pointSize,
                                 [&] { return int(get("WatermarkTextFontSize")); }),
                           6, 300);
    text = taken(present("WatermarkText"), remembered.text, [&] { return textOf(get("WatermarkText")); });
    style = taken(present("WatermarkTextStyle"), remembered.style,
                  [&] { return textOf(get("WatermarkTextStyle")); });
    // Both are substring tests, so "FontStyle_BoldItalic" sets both and "FontStyle_Regular"
    // neither.
    bold = style.find("Bold") != std::string::npos;
    italic = style.find("Italic") != std::string::npos;
    face = taken(present("WatermarkTextFont"), remembered.face,
                 [&] { return textOf(get("WatermarkTextFont")); });
    readLook(scope);
}

// A width or height setting: when its text holds any of the letters, its first character picks
// the alignment (another first character leaves it). Given, it keeps the anchor as it stands;
// absent, the anchor is the kept one.
void SubfilterWatermark::readAlignment(const Scope& scope, const char* name, const AlignmentLetters& letters,
                                       int32_t& alignment, bool& given, float& anchor, float& kept) {
    if (!scope->hasProperty(name, true)) {
        anchor = kept;
        return;
    }
    const std::string value = textOf(scope->getProperty(name));
    std::string known;
    for (const auto& [letter, code] : letters)
        known += letter;
    if (containsAny(value, known.c_str()))
        for (const auto& [letter, code] : letters)
            if (value[0] == letter)
                alignment = code;
    // Stays true for the scopes that follow, which keeps stamp() from moving the anchor to the
    // page centre.
    given = true;
    kept = anchor;
}

// The letter L differs by direction: left (0) for the width, bottom (8) for the height, where U is
// the top.
void SubfilterWatermark::readAlignments(const Scope& scope) {
    readAlignment(scope, "WatermarkTextWidth", {{'C', 6}, {'L', 0}, {'R', 2}}, horizontalAlignment,
                  widthGiven, x, remembered.x);
    readAlignment(scope, "WatermarkTextHeight", {{'C', 24}, {'L', 8}, {'U', 0}}, verticalAlignment,
                  heightGiven, y, remembered.y);
}

// Centring is between the margins: a page 4960 wide with margins of 100 left and 60 right gives
// (4960 - 160) * 0.5 + 100 = 2500. An alignment of -1 leaves its coordinate as it stands.
void SubfilterWatermark::placeAnchor(float left, float right, float top, float bottom) {
    switch (horizontalAlignment) {
    case 0:
        x = left;
        break;
    case 6:
        x = (pageWidth - left - right) * 0.5f + left;
        break;
    case 2:
        x = pageWidth - right;
        break;
    default:
        break;
    }
    switch (verticalAlignment) {
    case 0:
        y = top;
        break;
    case 24:
        y = (pageHeight - top - bottom) * 0.5f + top;
        break;
    case 8:
        y = pageHeight - bottom;
        break;
    default:
        break;
    }
}

void SubfilterWatermark::readLook(const Scope& scope) {
    auto present = [&](const char* name) { return scope->hasProperty(name, true); };
    auto get = [&](const char* name) { return scope->getProperty(name); };
    if (present("WatermarkTextOutline")) {
        remembered.outline = outline = bool(get("WatermarkTextOutline"));
        // Outline and fill are set as opposites, so hollow text is never filled as well.
        remembered.fill = fill = !outline;
    } else {
        outline = remembered.outline;
        fill = remembered.fill;
    }
    // The colour is taken only from a job that names its colour mode.
    if (present("Color")) {
        // Black-White forces black whatever colour is named. In other modes a missing colour
        // leaves the current one, which the field itself carries between scopes.
        if (textOf(get("Color")) == "Black-White")
            colour = Colour(0, 0, 0, 255);
        else if (present("WatermarkTextColour"))
            colour = Colour(textOf(get("WatermarkTextColour")));
    }
    transparency = taken(present("WatermarkTextTransparency"), remembered.transparency,
                         [&] { return int(get("WatermarkTextTransparency")); });
    underlay = taken(present("WatermarkLayering"), remembered.underlay,
                     [&] { return textOf(get("WatermarkLayering")) == "Underlay"; });
    if (present("FirstPageOnly")) {
        // A false one below a true one does not clear it.
        if (bool(get("FirstPageOnly")))
            remembered.firstPageOnly = true;
        // Reached only where the setting is present; a scope without it leaves the flag unchanged.
        firstPageOnly = remembered.firstPageOnly;
    }
}

// Masked up the whole scope chain: the job's own scope and those above it, so that neither a
// later subfilter nor a writer finds a value.
void SubfilterWatermark::maskSettings(const Scope& scope) {
    for (const char* name : kMasked)
        scope->removeProperty(name, true, true);
}

// Works from the job's settings, not from the filter's fields. It has to run before startJob,
// which masks "WatermarkOccurance" on a stamped job.
void SubfilterWatermark::configureSorter(SmartPtr<Controller> controller, SubfilterSorter* sorter) {
    if (!controller || !controller->getJob())
        return;
    Scope job(controller->getJob().get());
    if (textOf(job->getProperty("WatermarkOccurance")) != "None")
        return;
    auto* driverSorter = dynamic_cast<SubfilterSorter_DriverCustom*>(sorter);
    if (!driverSorter)
        return;
    Custom_EntryComparator& comparator = driverSorter->getComparator();
    auto W = [&](const char* name) { return Stock::weightOf(comparator, name); };
    // The presence test keeps a missing pages-per-sheet setting from counting as a number other
    // than 1.
    const bool imposed =
        textOf(job->getProperty("_2SidePrinting")) == "Booklet" ||
        (job->hasProperty("Nin1PagesPerSheet", true) && int(job->getProperty("Nin1PagesPerSheet")) != 1);
    if (imposed && W("pagelayout.booklet") != 0)
        comparator.addWeight("watermark", W("pagelayout.booklet") + 50);
    // Comes after the watermark's weight may have been raised, since that new weight is the base:
    // 1450 + 75 = 1525.
    if (textOf(job->getProperty("CustomMargin")) == "CustomMargin" && W("pagelayout.nup") != 0)
        comparator.addWeight("pagescale", W("watermark") + 75);
}

void SubfilterWatermark::applyFilter(SmartPtr<PageElementCache> cache) {
    Stock::traceApplyFilter("SubfilterWatermark::applyFilter");
    SmartPtr<Dom::FixedPage> page = Stock::inflatedPage(cache);
    // Each way out of this method passes the cache on, so a page that is not stamped still reaches
    // the output.
    if (!page) {
        outputPage(cache);
        return;
    }
    Scope scope(page.get());
    if (textOf(scope->getProperty("PageStyle")) == "Blank") {
        // A blank page returns before its settings are read, so they are neither remembered nor
        // masked.
        blankPage = true;
        outputPage(cache);
        return;
    }
    blankPage = false;
    // The size must be set before readSettings, which places centred, right and bottom anchors
    // from it.
    pageWidth = page->getWidth();
    pageHeight = page->getHeight();
    readSettings(scope);
    maskSettings(scope);
    if ((!firstPageOnly || firstPagePending) && stampPending)
        stamp(page);
    outputPage(cache);
}

void SubfilterWatermark::stamp(const SmartPtr<Dom::FixedPage>& page) {
    // Without a width setting the text goes to the middle of the whole page, margins ignored.
    if (!widthGiven)
        x = pageWidth * 0.5f;
    if (!heightGiven)
        y = pageHeight * 0.5f;
    // Kept because readAlignment restores the anchor from here when a later scope lacks the
    // setting.
    remembered.x = x;
    remembered.y = y;
    // Needs the final anchor, as x and y are part of the request. Nothing in the record may change
    // between this call and cachedOutline, which builds the key again to find the entry.
    prepareOutline();
    SmartPtr<Dom::PathElement> path = buildWatermarkPath(cachedOutline());
    SmartPtr<Dom::INode> node(path.get());
    // Underlay goes before the first content child, so the content is drawn over it, but after the
    // leading property elements.
    if (underlay)
        page->addChild(node, firstContentIndex(page));
    else
        page->addChild(node);
    stampPending = false;
}
