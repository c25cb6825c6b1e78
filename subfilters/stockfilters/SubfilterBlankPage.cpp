/*
 * Decides once per job, from the job's settings, whether blank backs are wanted, and then emits
 * two caches for each page that comes in. The job's two-sided value and the pages' both come from
 * bindingEdge, but the job's follows the job's orientation and a page's follows its own, so the
 * two can differ in a job of mixed orientations.
 */
#include "SubfilterBlankPage.h"

#include "CachePage.h"
#include "NodeCreation.h"
#include "Trace.h"

#include "properties/PropertyValue.h"
#include "properties/SettingText.h"

#include <utility>

using namespace Qvist;

namespace {

std::string text(const Property& setting) {
    return static_cast<std::string>(setting);
}

} // namespace

SubfilterBlankPage::SubfilterBlankPage(SmartPtr<Controller> controller)
    : SubfilterCore("blankpage", PRE_SPLIT, std::move(controller)) {}

SubfilterBlankPage::~SubfilterBlankPage() = default;

std::string SubfilterBlankPage::bindingEdge(const std::string& orientation) {
    return orientation == "Portrait" || orientation == "ReversePortrait" ? "LongEdge" : "ShortEdge";
}

void SubfilterBlankPage::startJob() {
    SmartPtr<Dom::JobNode> controllerJob = getController()->getJob();
    if (!settingIs(controllerJob->getProperty("_2SidePrinting"), "None") ||
        !settingIs(getJob("LetterHeadPrintMode"), "LetterHeadEnhance")) {
        // Set on both outcomes, so the choice made for an earlier job does not carry over.
        setEnabled(false);
        return;
    }
    // For other job types the job's own setting stays as it is, and only the pages carry the
    // binding edge.
    if (text(getJob("morwick.output.jobtype")) == "XPS")
        getJob()->setProperty("_2SidePrinting",
                              PropertyValue(bindingEdge(text(controllerJob->getProperty("Orientation")))),
                              false);
    setEnabled(true);
}

void SubfilterBlankPage::applyFilter(SmartPtr<PageElementCache> cache) {
    Stock::traceApplyFilter("SubfilterBlankPage::applyFilter");
    const SmartPtr<Dom::FixedPage> page = Stock::inflatedPage(cache);
    // Without a page there is no size or paper to copy, so the cache goes on with no blank after
    // it.
    if (!page) {
        outputPage(cache);
        return;
    }
    const std::string orientation = text(page->getProperty("Orientation"));
    const std::string edge = bindingEdge(orientation);
    page->setProperty("_2SidePrinting", PropertyValue(edge), false);
    // Emitted before the blank is built, which keeps the order front, back; `page` holds the node
    // for the reads that follow.
    outputPage(cache);

    // The blank back: the page's size and paper, and nothing on it.
    SmartPtr<Dom::FixedPage> blank = newFixedPage();
    blank->setWidth(page->getWidth());
    blank->setHeight(page->getHeight());
    blank->setLang("en-US");
    blank->setProperty("PageForceFrontSide", PropertyValue("None"), false);
    // The blank is a new node with none of the page's settings, so paper, orientation and edge are
    // each written on it.
    for (const char* name : {"PaperSource", "PaperType", "PaperSize"})
        blank->setProperty(name, PropertyValue(text(page->getProperty(name))), false);
    blank->setProperty("Orientation", PropertyValue(orientation), false);
    blank->setProperty("_2SidePrinting", PropertyValue(edge), false);
    outputPage(SmartPtr<PageElementCache>(new PageElementCache(SmartPtr<Dom::INode>(blank.get()))));
}
