// Random edits of a model that a realised list box and combo box both show: after every step
// each peer's rows and selection equal the model's.
#include "sdk/tests/support/PeerPictures.h"
#include "sdk/tests/support/ListWidgets.h"
#include "ui/components/lists/ComboBox.h"
#include "resources/RawImage.h"
#include "ui/components/lists/ListBox.h"

#include <gtest/gtest.h>

#include <random>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::MirrorRow;

namespace {

class ListMirroring : public QvTesting::ListWidgetTest {
protected:
    std::vector<MirrorRow> modelRows(ListData& data) {
        std::vector<MirrorRow> rows;
        for (uint64_t i = 0; i < data.size(); ++i)
            rows.push_back(MirrorRow::of(data.at(i)));
        return rows;
    }
    void expectMirrors(const QvTesting::ListMirror& mirror, ListData& data, int step, const char* which) {
        ASSERT_EQ(mirror.rows(), modelRows(data)) << which << " at step " << step;
        ASSERT_EQ(mirror.selected(), data.selectedIndex()) << which << " at step " << step;
    }
};

TEST_F(ListMirroring, PeersFollowTenThousandRandomEdits) {
    SmartPtr<DefaultListData> data = QvTesting::listOf({L"A", L"B", L"C"});
    SmartPtr<ListBoxV2> list(new ListBoxV2(toolkit, data));
    SmartPtr<ComboBox> combo(new ComboBox(toolkit, data));
    realise(list);
    realise(combo);
    auto& listPeer = peerOf<QvTesting::RecordingListBoxPeer>(*list);
    auto& comboPeer = peerOf<QvTesting::RecordingComboBoxPeer>(*combo);
    SmartPtr<Image> picture = QvTesting::rawPicture(
        1, 1, Gray, [](int32_t, int32_t) { return std::vector<uint8_t>{0}; }, "pic");

    std::mt19937 random(20261227);
    auto below = [&](uint64_t n) { return std::uniform_int_distribution<uint64_t>(0, n)(random); };
    int made = 0;
    for (int step = 0; step < 10000; ++step) {
        const uint64_t n = data->size();
        switch (below(10)) {
        case 0:
        case 1:
            data->insert(DefaultListItem(L"e", L"E" + std::to_wstring(made++)), below(n + 1));
            break;
        case 2:
            data->push_back(std::wstring(L"P") + std::to_wstring(made++));
            break;
        case 3:
        case 4:
        case 5:
            data->remove(below(n));
            break;
        case 6:
            data->setLabel(below(n), L"L" + std::to_wstring(step));
            break;
        case 7:
            data->setState(below(n), static_cast<ListItemState>(below(3)));
            break;
        case 8:
            data->setHidden(below(n), below(1) == 1);
            break;
        case 9:
            data->setSelectedIndex(below(n));
            break;
        default:
            data->setImage(below(n), below(1) ? picture : SmartPtr<Image>());
            break;
        }
        expectMirrors(listPeer.mirror(), *data, step, "list box");
        expectMirrors(comboPeer.mirror(), *data, step, "combo box");
        if (HasFatalFailure())
            return;
        if (step % 1000 == 0)
            log().clear();
    }
}

} // namespace
