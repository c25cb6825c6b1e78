/*
 * Copies the settings of a record onto its page. A paper value of "None" is skipped, so the page
 * keeps what it has; the front-side setting differs, as "None" is written there like any other
 * known value.
 */
#include "PageRecord.h"

#include "CachePage.h"
#include "ValueMarker.h"

#include "properties/PropertyValue.h"

using namespace Qvist;

namespace {

// The page's own value of the setting, whatever it would inherit.
void setOwn(const SmartPtr<Dom::FixedPage>& page, const std::string& name, const std::string& value) {
    page->removeProperty(name, false, true);
    page->setProperty(name, PropertyValue(value), false);
}

// A paper setting and the marker of its value.
void setMarked(const SmartPtr<Dom::FixedPage>& page, const std::string& name, const std::string& value) {
    setOwn(page, name, value);
    Stock::setValueMarker(SmartPtr<Dom::ScopeNode>(page.get()), value);
}

} // namespace

void applyPageRecord(const PageRecord& record) {
    // Needs a record that holds a page, since the result is used below without a test for null.
    const SmartPtr<Dom::FixedPage> page = Stock::inflatedPage(record.page);
    if (record.paperSource != "None")
        setMarked(page, "PaperSource", record.paperSource);
    if (record.paperSize != "None")
        setOwn(page, "PaperSize", record.paperSize);
    if (record.paperType != "None")
        setMarked(page, "PaperType", record.paperType);
    if (record.orientation != "None")
        setMarked(page, "Orientation", record.orientation);
    // The default "None" therefore overwrites a value the page had, while an unknown text ends in
    // the removal below.
    const std::string& force = record.pageForceFrontSide;
    if (force == "None" || force == "ForceFrontSide" || force == "SelectionType")
        page->setProperty("PageForceFrontSide", PropertyValue(force), false);
    else
        page->removeProperty("PageForceFrontSide", false, true);
}
