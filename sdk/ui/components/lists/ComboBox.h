// The drop-down list: a closed field showing the selected entry of a list model, opening a list
// of the entries to pick from. Like the list box it only mirrors the model into its peer.
#pragma once
#include "ui/components/lists/ListWidget.h"
#include "ui/components/peers/ComboBoxPeer.h"

#include <utility>
#include <vector>

namespace Qvist::XUL {

class ComboBox : public ListWidget<ComboBoxPeer> {
public:
    // Picked by the user or the "click" attribute; the var data is the entry's index.
    Signal<EventArg<ComboBox>> onSelect;

    explicit ComboBox(SmartPtr<Toolkit> toolkit);
    // Each pair is (id, label).
    ComboBox(SmartPtr<Toolkit> toolkit, const std::vector<std::pair<std::wstring, std::wstring>>& entries);
    ComboBox(SmartPtr<Toolkit> toolkit, SmartPtr<ListData> data);
    ~ComboBox() override;

    void realise() override;
    // Never narrower than the widest entry, nor, where a width is given, than that width when it
    // is narrower: a layout short of room does not cut the entries' texts.
    Dimension getMinimumSize() override;
    void setAttribute(const std::wstring& key, const std::wstring& value) override;

    // Rows the opened list shows; 0 or less leaves the peer's default.
    void setDroppedHeight(int rows);
    // Reaches the peer only through a call made while realised.
    void setDroppedSize(const Dimension& size);
    int getDroppedHeight() const { return droppedHeight; }
    const Dimension& getDroppedSize() const { return droppedSize; }
    // Read by the peer when it is created: set it before realising.
    void setAutoComplete(bool value) { autoComplete = value; }
    bool hasAutoComplete() const { return autoComplete; }

protected:
    Dimension droppedSize;
    int32_t droppedHeight = 0;
    bool autoComplete = false;
};

} // namespace Qvist::XUL
