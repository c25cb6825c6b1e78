// "blankpage", the blank page subfilter of the pre-split stage: a one-sided job printed in the
// letterhead mode "LetterHeadEnhance" becomes a two-sided one in which every page is followed by
// a blank back, so that each page lands on the front of its own sheet. Each page and its blank
// carry the binding edge of the page's orientation as their "_2SidePrinting".
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "pipeline/SubfilterCore.h"

#include <string>

class SubfilterBlankPage : public Qvist::SubfilterCore {
public:
    explicit SubfilterBlankPage(Qvist::SmartPtr<Qvist::Controller> controller);
    ~SubfilterBlankPage() override;

    // "LongEdge" for "Portrait" and "ReversePortrait", "ShortEdge" for any other text.
    static std::string bindingEdge(const std::string& orientation);

    // On for a one-sided "LetterHeadEnhance" job; an XPS job becomes two-sided for the later
    // subfilters and the writer.
    void startJob() override;
    // Emits the page, then its blank back.
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> cache) override;
};
