// Recording peers of the list widgets. Each keeps a mirror of the rows and the selection it was
// told, the selection staying on its row across inserts and removals as native lists do, and
// offers the user's actions on the list.
#pragma once
#include "testing/RecordingPeers.h"
#include "ui/components/lists/ListItem.h"
#include "ui/components/peers/ComboBoxPeer.h"
#include "ui/components/peers/ListBoxPeer.h"
#include "ui/components/peers/ListViewPeer.h"
#include "ui/components/peers/MultiSelectionListBoxPeer.h"
#include "ui/components/peers/PopupMenuPeer.h"
#include "ui/components/peers/RichListPeer.h"

#include <functional>

#include <cstdint>
#include <string>
#include <vector>

namespace QvTesting {

// One row as the peer last read it from the model.
struct MirrorRow {
    std::wstring id;
    std::wstring label;
    Qvist::XUL::ListItemState state = Qvist::XUL::StateNormal;
    std::string image; // the picture's resource id, empty without one

    static MirrorRow of(const Qvist::XUL::ListItem& item);
    bool operator==(const MirrorRow&) const = default;
};

// The rows and selection a list peer was told, by model index.
class ListMirror {
public:
    void insert(const Qvist::XUL::ListItem& item, uint64_t index);
    void remove(uint64_t index);
    void update(uint64_t index, const Qvist::XUL::ListItem& item);
    void select(uint64_t index) { selected_ = index; }

    const std::vector<MirrorRow>& rows() const { return rows_; }
    uint64_t selected() const { return selected_; }
    // The ids of the rows a user sees (hidden ones taken out).
    std::vector<std::wstring> shownIds() const;

private:
    std::vector<MirrorRow> rows_;
    uint64_t selected_ = 0;
};

class RecordingListBoxPeer : public RecordingPeer, public Qvist::XUL::ListBoxPeer {
public:
    using RecordingPeer::RecordingPeer;

    void setSelectedIndex(uint64_t index) override;
    void insert(const Qvist::XUL::ListItem& item, uint64_t index) override;
    void remove(uint64_t index) override;
    void update(uint64_t index) override;
    // The row under the point: rows here are one pixel high, so its y coordinate.
    uint64_t itemAt(Qvist::Point point) override;
    void createTooltip(bool tooltip) override;

    const ListMirror& mirror() const { return mirror_; }
    // The user picks row `index`: the model's selection, then the widget's onSelect.
    void pick(uint64_t index);

private:
    ListMirror mirror_;
};

class RecordingComboBoxPeer : public RecordingPeer, public Qvist::XUL::ComboBoxPeer {
public:
    using RecordingPeer::hide;
    using RecordingPeer::RecordingPeer;

    void setDroppedSize(const Qvist::XUL::Dimension& size) override;
    void setDroppedHeight(int height) override;
    void setSelectedIndex(uint64_t index) override;
    void insert(const Qvist::XUL::ListItem& item, uint64_t index) override;
    void hide(uint64_t index) override;
    void remove(uint64_t index) override;
    void update(uint64_t index) override;

    const ListMirror& mirror() const { return mirror_; }
    // The user picks entry `index` from the opened list: the model's selection, then onSelect.
    void pick(uint64_t index);

private:
    ListMirror mirror_;
};

// The rows a mapping peer shows, each tagged with its model index: told model indexes, it
// shows a row unless its state is exactly StateHidden, and an update shows or hides it.
class MappedRows {
public:
    void insert(const Qvist::XUL::ListItem& item, uint64_t index);
    void remove(uint64_t index);
    // `item` is the model's entry at `index`.
    void update(uint64_t index, const Qvist::XUL::ListItem& item);

    struct Row {
        uint64_t index;
        MirrorRow row;
        bool operator==(const Row&) const = default;
    };
    const std::vector<Row>& rows() const { return rows_; }

private:
    std::vector<Row>::iterator find(uint64_t index);
    std::vector<Row> rows_;
};

class RecordingListViewPeer : public RecordingPeer, public Qvist::XUL::ListViewPeer {
public:
    using RecordingPeer::RecordingPeer;

    void setSelectedIndex(uint64_t index) override;
    void insert(const Qvist::XUL::ListViewItem& item, uint64_t index) override;
    void remove(uint64_t index) override;
    void update(uint64_t index) override;

    const ListMirror& mirror() const { return mirror_; }
    // The user clicks row `index`: the model's selection, then onSelect with the index.
    void click(uint64_t index);
    using RecordingPeer::click;

private:
    ListMirror mirror_;
};

class RecordingMultiListBoxPeer : public RecordingPeer, public Qvist::XUL::MultiSelectionListBoxPeer {
public:
    using RecordingPeer::RecordingPeer;

    void setSelected(const std::vector<uint64_t>& indices) override;
    void insert(const Qvist::XUL::ListItem& item, uint64_t index) override;
    void remove(uint64_t index) override;
    void update(uint64_t index) override;

    const MappedRows& shown() const { return rows_; }
    const std::vector<uint64_t>& selection() const { return selection_; }
    // The user selects these model rows: the model's selection, then onSelect.
    void select(const std::vector<uint64_t>& indices);

private:
    MappedRows rows_;
    std::vector<uint64_t> selection_;
};

class RecordingRichListPeer : public RecordingPeer, public Qvist::XUL::RichListPeer {
public:
    using RecordingPeer::RecordingPeer;

    void setSelectedIndex(uint64_t index) override;
    void insert(const Qvist::XUL::ListItem& item, uint64_t index) override;
    void remove(uint64_t index) override;
    void update(uint64_t index) override;

    const MappedRows& shown() const { return rows_; }
    // The user clicks the row of model index `index`: the model's selection, then onSelect.
    void click(uint64_t index);
    using RecordingPeer::click;
    // Draws the row of model index `index`: raises onRenderItem with the default colours and
    // records "paint <id> <background> <foreground>" with what the slots left.
    void draw(uint64_t index);

private:
    MappedRows rows_;
};

// Shows nothing: showMenu records the call and then plays the user's answer set beforehand,
// a path of item positions (the first in the top-level menu, the rest in sub-menus), or a
// dismissal when none was set.
class RecordingPopupMenuPeer : public RecordingPeer, public Qvist::XUL::PopupMenuPeer {
public:
    using RecordingPeer::RecordingPeer;

    void showMenu(Qvist::RawPtr<Qvist::XUL::Visible> component, int x, int y) override;
    void willChoose(std::vector<uint64_t> path) { path_ = std::move(path); }

private:
    std::vector<uint64_t> path_;
};

// Registers the list kinds with their recording peers (every RecordingPeerFactory does).
void addListKinds(RecordingPeerFactory& factory);

} // namespace QvTesting
