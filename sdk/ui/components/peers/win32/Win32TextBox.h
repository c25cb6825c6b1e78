// The peers of the one-line and the multi-line text box: EDIT controls whose edit notifications
// run the box's typed-change protocol, so that every keystroke and every loss of focus is
// offered to the box's slots and what survives is written back into the control.
#pragma once
#include "ui/components/peers/MultiLineEditBoxPeer.h"
#include "ui/components/peers/TextBoxPeer.h"
#include "ui/components/peers/win32/Win32Peer.h"

namespace Qvist::XUL {

class MultiLineEditBox;
class TextBox;

// What both boxes share: the control, the text written while `updating` is raised (the
// notifications that causes are ignored) and the handling of EN_UPDATE and EN_KILLFOCUS.
template <class Box, class BoxPeer> class Win32EditBox : public Win32Peer, public BoxPeer {
public:
    RawPtr<Visible> getComponent() override;
    void setValue(const std::wstring& text) override;
    void setMaxLen(uint64_t length) override;
    void setCarat(uint64_t position) override;
    // Moves the keyboard focus into the box first.
    void setSelection(int start, int end) override;
    LRESULT WmCommand(WPARAM wparam, LPARAM lparam) override;

protected:
    Win32EditBox(RawPtr<Box> model, SmartPtr<Win32Peer> parent, DWORD style);
    // Stores the text a typed change ends with.
    virtual void store(const std::wstring& text) = 0;

    RawPtr<Box> model;
    int updating = 0;
};

extern template class Win32EditBox<TextBox, TextBoxPeer>;
extern template class Win32EditBox<MultiLineEditBox, MultiLineEditBoxPeer>;

class Win32TextBox : public Win32EditBox<TextBox, TextBoxPeer> {
public:
    static constexpr wchar_t kPasswordChar = 0x25CF;

    Win32TextBox(RawPtr<TextBox> model, SmartPtr<Win32Peer> parent);

    Dimension getMinimumSize() override;
    Dimension getPreferredSize() override;
    void setPassword(bool password) override;
    void setReadonly(bool readonly) override;
    LRESULT WmColour(WPARAM hdc, LPARAM control) override;

protected:
    void store(const std::wstring& text) override;

private:
    // "X" repeated `letters` times, measured, then widened and raised to the box's height.
    Dimension sizeOfLetters(size_t letters);
};

class Win32MultiLineEditBox : public Win32EditBox<MultiLineEditBox, MultiLineEditBoxPeer> {
public:
    Win32MultiLineEditBox(RawPtr<MultiLineEditBox> model, SmartPtr<Win32Peer> parent);

    Dimension getMinimumSize() override;
    LRESULT WmColour(WPARAM hdc, LPARAM control) override;

protected:
    void store(const std::wstring& text) override;
};

} // namespace Qvist::XUL
