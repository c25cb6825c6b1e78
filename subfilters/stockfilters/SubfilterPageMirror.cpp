/*
 * Mirrors pages by wrapping their content in a canvas with a mirror transform, when the job's
 * MirrorImage setting asks for it. startJob keeps the mode and enables the filter; applyFilter
 * combines it with each page's orientation and media size. The setting is removed from job,
 * document and mirrored page along the way.
 */
#include "SubfilterPageMirror.h"

#include "CachePage.h"
#include "NodeCreation.h"
#include "PageWrap.h"
#include "Trace.h"

#include "pdlsupport/JobSettingQueries.h"

#include <utility>

using namespace Qvist;

SubfilterPageMirror::SubfilterPageMirror(SmartPtr<Controller> controller)
    : SubfilterCore("pagemirror", PER_PAGE, std::move(controller)) {}

SubfilterPageMirror::~SubfilterPageMirror() = default;

void SubfilterPageMirror::startJob() {
    mirrorMode = std::string(getJob("MirrorImage"));
    setEnabled(mirrorMode == "MirrorImage");
    // Removed only after mirrorMode has taken the value, which applyFilter still needs.
    if (enabled())
        getJob()->removeProperty("MirrorImage", false, true);
}

void SubfilterPageMirror::startDocument() {
    if (SmartPtr<Dom::DocumentNode> document = getDocument())
        document->removeProperty("MirrorImage", false, true);
}

void SubfilterPageMirror::applyFilter(SmartPtr<PageElementCache> cache) {
    Stock::traceApplyFilter("SubfilterPageMirror::applyFilter");
    SmartPtr<Dom::FixedPage> page = Stock::inflatedPage(cache);
    if (!page) {
        outputPage(cache);
        return;
    }
    const std::string orientation = std::string(page->getProperty("Orientation"));
    float w = 0, h = 0;
    getPageMediaSizeWidthAndHeight(&w, &h, SmartPtr<Dom::ScopeNode>(page.get()));
    SmartPtr<Dom::Canvas> canvas = createCanvasNode();
    canvas->setRenderTransform(getMirrorTransform(mirrorMode, orientation, w, h));
    Stock::wrapPageContent(page, canvas);
    page->removeProperty("MirrorImage", false, true);

    // The changed page leaves in a new cache, so the job and document elements, where present,
    // have to be carried over from the old one.
    SmartPtr<PageElementCache> rebuilt(new PageElementCache(SmartPtr<Dom::INode>(page.get())));
    for (SmartPtr<Dom::INode> scope : {cache->getJob(), cache->getDocument()})
        if (scope)
            rebuilt->addPageElement(scope);
    outputPage(rebuilt);
}
