// The peer of a combo box: an extended combo box ("ComboBoxEx32") in drop-down-list style whose
// rows show the model's entries that are not hidden, each with its label and picture; the user's
// choice goes to the model and the widget's onSelect. Type-ahead by first letter (the control's
// own, or the peer's with old common controls) or by a prefix typed in quick succession; sizes
// measured from the labels so that one unusually long label does not widen the closed field.
#pragma once
#include "ui/components/Dimension.h"
#include "ui/components/peers/ComboBoxPeer.h"
#include "ui/components/peers/win32/ShownRows.h"
#include "ui/components/peers/win32/Win32Peer.h"

#include "commctrl.h"

#include <map>
#include <string>

namespace Qvist::XUL {

class ComboBox;
class ListItem;

class Win32ComboBox : public Win32Peer, public ComboBoxPeer {
public:
    Win32ComboBox(RawPtr<ComboBox> owner, SmartPtr<Win32Peer> parent);
    ~Win32ComboBox() override;

    RawPtr<Visible> getComponent() override;
    LRESULT WmCommand(WPARAM wparam, LPARAM lparam) override;
    // An entry already shown takes its current label and picture.
    virtual void refresh(const ListItem& item, uint64_t index);

    void setSize(const Dimension& size) override;
    Dimension getMinimumSize() override;
    Dimension getPreferredSize() override;
    // The icon column, the widest label and 23 pixels: the opened list's width.
    uint32_t getWidestEntryWidth() override;

    void setDroppedSize(const Dimension& size) override;
    void setDroppedHeight(int rows) override;
    void setSelectedIndex(uint64_t index) override;
    // A new entry of the model at `index`: the later entries' rows move on to their new positions.
    void insert(const ListItem& item, uint64_t index) override;
    using Win32Peer::hide; // the peer's own hide() stays callable beside the row's
    void hide(uint64_t index) override;
    // The entry at `index` is about to leave the model; the later entries' rows keep their entries.
    void remove(uint64_t index) override;
    void update(uint64_t index) override;

private:
    // Adds the row of an entry not shown yet, at its place in model order.
    void showEntry(const ListItem& item, uint64_t index);
    // The text of an entry's row: its label localised, without access-key markers.
    std::wstring rowText(const ListItem& item);
    COMBOBOXEXITEMW rowRecord(const ListItem& item, size_t row, std::wstring& text);
    void doLayout();
    int imageIndexOf(const ListItem& item);
    bool startsWithChar(ListItem& item, wchar_t c);
    bool startsWithStr(ListItem& item, std::wstring prefix);
    void setDropWidth(const Dimension& size);
    void recreateImageList();
    // Selects model entry `index` as the user's choice and tells onSelect.
    void selectByTyping(uint64_t index);
    // The first entry after the selected one, wrapping round, that `matches`; the selected entry
    // itself is never tried.
    template <class Match> std::optional<uint64_t> nextMatch(Match matches);

    static LRESULT CALLBACK SubclassComboWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK SubclassComboAutoCompleteWndProc(HWND hwnd, UINT msg, WPARAM wparam,
                                                             LPARAM lparam);

    RawPtr<ComboBox> owner;
    HWND comboWnd = nullptr;
    WNDPROC oldComboProc = nullptr;
    std::map<std::string, int32_t> imageIndices;
    HIMAGELIST imageList = nullptr;
    ShownRows shownIndices;
    bool layoutValid = false;
    Dimension minimumSize;
    Dimension preferredSize;
    Dimension droppedSize;
    uint32_t widestEntryWidth = 0;
    int32_t droppedHeight = 0;
    int32_t lastKeyTime = 0;
    std::wstring typedPrefix;
    bool selEndOk = false;
    bool typedSelection = false;
};

} // namespace Qvist::XUL
