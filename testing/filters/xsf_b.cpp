// A test subfilter of the pre-split stage that holds its pages (on when the job sets
// "test.hold") and emits them, held as archives, at the document end.
#include "testing/filters/TestFilters.h"

namespace {

using namespace Qvist;

class Holder : public QvTesting::TestFilter {
public:
    explicit Holder(SmartPtr<Controller> c) : TestFilter("Holder", PRE_SPLIT, c) {}
    void applyFilter(SmartPtr<PageElementCache> cache) override {
        cache->deflate();
        held_.push_back(cache);
    }
    void endDocument() override {
        for (const SmartPtr<PageElementCache>& page : held_)
            outputPage(page);
        held_.clear();
        SubfilterCore::endDocument();
    }

private:
    PageList held_;
};

} // namespace

extern "C" void RegisterSubfilter(SmartPtr<Controller> controller,
                                  std::vector<SmartPtr<SubfilterCore>>& out) {
    SmartPtr<SubfilterCore> holder(new Holder(controller));
    holder->setEnabled(!QvTesting::jobSetting(controller->getJob(), "test.hold").empty());
    out.push_back(holder);
}
