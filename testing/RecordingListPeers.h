// Recording peers of the list widgets. Each keeps a mirror of the rows and the selection it was
// told, the selection staying on its row across inserts and removals as native lists do, and
// offers the user's actions on the list.
#pragma once
#include "testing/RecordingPeers.h"
#include "ui/components/lists/ListItem.h"
#include "ui/components/peers/ComboBoxPeer.h"
#include "ui/components/peers/ListBoxPeer.h"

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

// Registers the list kinds with their recording peers.
void addListKinds(RecordingPeerFactory& factory);

} // namespace QvTesting
