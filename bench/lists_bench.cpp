// 10,000 entries pushed, relabelled and swapped for a second model through a realised list box
// with a recording peer, against the same edits on a std::vector with an unordered_map index,
// reported as the ratio of their times (above 1: the list box costs that many times the plain
// containers).
#include "testing/RecordingListPeers.h"
#include "ui/components/Toolkit.h"
#include "ui/components/base/Container.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/lists/ListBox.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;

namespace {

constexpr int kEntries = 10000;

std::wstring idOf(int i) {
    return L"E" + std::to_wstring(i);
}

// A realised list box: a box realised with the recording factory, the list added to it.
class RealisedList {
public:
    RealisedList() : factory_(new QvTesting::RecordingPeerFactory), toolkit_(new Toolkit(nullptr, factory_)) {
        factory_->addKind<QvTesting::RecordingPeer>("Box");
        root_ = new Root(toolkit_);
        root_->realiseNow();
        list_ = new ListBox(toolkit_);
        root_->addChild(list_);
    }
    ListBox& list() { return *list_; }
    void forget() { factory_->log().clear(); }

private:
    class Root : public Container {
    public:
        using Container::Container;
        void realise() override {
            peer = constructPeer("Box");
            Container::realise();
        }
        void realiseNow() { doRealise(); }
    };
    SmartPtr<QvTesting::RecordingPeerFactory> factory_;
    SmartPtr<Toolkit> toolkit_;
    SmartPtr<Root> root_;
    SmartPtr<ListBox> list_;
};

void BM_ListBox(benchmark::State& state) {
    for (auto _ : state) {
        RealisedList realised;
        SmartPtr<DefaultListData> data(new DefaultListData);
        realised.list().setData(data);
        for (int i = 0; i < kEntries; ++i)
            data->push_back(DefaultListItem(L"label", idOf(i)));
        for (int i = 0; i < kEntries; ++i)
            data->setLabel(idOf(i), L"changed");
        SmartPtr<DefaultListData> other(data->clone());
        realised.list().setData(other);
        benchmark::DoNotOptimize(other->size());
        realised.forget();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ListBox)->Unit(benchmark::kMillisecond);

struct Row {
    std::wstring id, label;
};

void BM_VectorWithIndex(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<Row> rows, shown;
        std::unordered_map<std::wstring, size_t> index;
        for (int i = 0; i < kEntries; ++i) {
            index.emplace(idOf(i), rows.size());
            rows.push_back(Row{idOf(i), L"label"});
            shown.push_back(rows.back());
        }
        for (int i = 0; i < kEntries; ++i) {
            size_t at = index.at(idOf(i));
            rows[at].label = L"changed";
            shown[at] = rows[at];
        }
        std::vector<Row> other = rows;
        shown.clear();
        shown = other;
        benchmark::DoNotOptimize(shown.data());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_VectorWithIndex)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("list box with a recording peer vs vector with an id index (time ratio)", "BM_ListBox",
                     "BM_VectorWithIndex");
    });
}
