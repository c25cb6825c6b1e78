// Support for testing the list models and widgets: a recorder of a model's events, models built
// from short texts, and a fixture whose toolkit knows the list kinds.
#pragma once
#include "sdk/tests/support/TestWidgets.h"
#include "testing/RecordingListPeers.h"
#include "ui/components/lists/DefaultListData.h"

#include <cwctype>
#include <string>
#include <vector>

namespace QvTesting {

// Notes each event of a list model as "sel N", "ins N", "rem N" or "upd N", in order.
class ListEvents : public Qvist::SignalTarget {
public:
    explicit ListEvents(Qvist::XUL::ListData& data) {
        data.onSelectionChange.connect(this, &ListEvents::note);
        data.onContentChange.connect(this, &ListEvents::note);
    }
    std::vector<std::string> take() { return std::move(events_); }

private:
    void note(Qvist::XUL::ListDataEventArg arg) {
        static const char* const names[] = {"ins", "rem", "upd", "sel"};
        events_.push_back(std::string(names[arg.type]) + " " + std::to_string(arg.index));
    }
    std::vector<std::string> events_;
};

// A model of one entry per id, each labelled with its id in lower case.
inline Qvist::SmartPtr<Qvist::XUL::DefaultListData> listOf(const std::vector<std::wstring>& ids) {
    Qvist::SmartPtr<Qvist::XUL::DefaultListData> data(new Qvist::XUL::DefaultListData);
    for (const std::wstring& id : ids) {
        std::wstring label = id;
        for (wchar_t& c : label)
            c = static_cast<wchar_t>(std::towlower(c));
        data->push_back(Qvist::XUL::DefaultListItem(label, id));
    }
    return data;
}

// The ids of a model's entries, in order.
inline std::vector<std::wstring> idsOf(Qvist::XUL::ListData& data) {
    std::vector<std::wstring> ids;
    for (uint64_t i = 0; i < data.size(); ++i)
        ids.push_back(data.at(i).getId());
    return ids;
}

// The rows a mapping peer should show for a model: every entry not exactly hidden, by index.
template <class M> std::vector<MappedRows::Row> shownRowsOf(M& data) {
    std::vector<MappedRows::Row> out;
    for (uint64_t i = 0; i < data.size(); ++i)
        if (data.at(i).getState() != Qvist::XUL::StateHidden)
            out.push_back({i, MirrorRow::of(data.at(i))});
    return out;
}

// The recording factory knows the list kinds already.
class ListWidgetTest : public WidgetTest {
protected:
    template <class P, class W> P& peerOf(W& widget) {
        auto* p = dynamic_cast<P*>(widget.getPeer().get());
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // Realises the widget by adding it to a realised box.
    template <class W> void realise(Qvist::SmartPtr<W> widget) {
        if (!root_) {
            root_ = box("root");
            root_->doRealise();
        }
        root_->addChild(widget);
    }

private:
    Qvist::SmartPtr<TestBox> root_;
};

} // namespace QvTesting
