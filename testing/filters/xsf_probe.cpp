// A test subfilter of the per-page stage that shows what the job-setting queries answer for each
// page (on when the job sets "test.probe"): it names the page "dpi X Y media W H page W H", the
// resolution and media size the queries give through its job scope, and the page's own size.
#include "testing/filters/TestFilters.h"

#include "pdlsupport/JobSettingQueries.h"

#include <cmath>

namespace {

using namespace Qvist;

class JobProbe : public QvTesting::TestFilter {
public:
    explicit JobProbe(SmartPtr<Controller> c) : TestFilter("JobProbe", PER_PAGE, c) {}
    void startJob() override { setEnabled(!QvTesting::jobSetting(getJob(), "test.probe").empty()); }
    void applyFilter(SmartPtr<PageElementCache> cache) override {
        SmartPtr<Dom::FixedPage> page = cache->getFixedPage();
        const SmartPtr<Dom::ScopeNode> scope(getJob().get());
        int x = 0, y = 0;
        float width = 0, height = 0;
        getJobDPI(&x, &y, scope);
        getPageMediaSizeWidthAndHeight(&width, &height, scope);
        auto whole = [](float v) { return std::to_string(std::lround(v)); };
        page->setAttr("Name", Dom::Attribute("dpi " + std::to_string(x) + " " + std::to_string(y) +
                                             " media " + whole(width) + " " + whole(height) + " page " +
                                             whole(page->getWidth()) + " " + whole(page->getHeight())));
        outputPage(cache);
    }
};

} // namespace

extern "C" void RegisterSubfilter(SmartPtr<Controller> controller,
                                  std::vector<SmartPtr<SubfilterCore>>& out) {
    out.push_back(SmartPtr<SubfilterCore>(new JobProbe(controller)));
}
