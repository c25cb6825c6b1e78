// The demo's pre-split subfilter: it holds every page of a document and emits them in reverse
// order at the document end, all at once.
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

#include <vector>

namespace {

using namespace Qvist;

class ReversePages : public SubfilterCore {
public:
    explicit ReversePages(SmartPtr<Controller> controller)
        : SubfilterCore("ReversePages", PRE_SPLIT, controller) {}

    void applyFilter(SmartPtr<PageElementCache> cache) override { held_.push_back(cache); }

    void endDocument() override {
        for (auto page = held_.rbegin(); page != held_.rend(); ++page)
            outputPage(*page);
        held_.clear();
        SubfilterCore::endDocument();
    }

private:
    std::vector<SmartPtr<PageElementCache>> held_;
};

} // namespace

extern "C" void RegisterSubfilter(SmartPtr<Controller> controller,
                                  std::vector<SmartPtr<SubfilterCore>>& out) {
    SmartPtr<SubfilterCore> filter(new ReversePages(controller));
    filter->setEnabled(true);
    out.push_back(filter);
}
