// A top-level window that holds other widgets: a title, a window state, what the user may do
// to the window (close, minimise, maximise) and what closing it does.
#pragma once
#include "ui/components/base/Container.h"

#include <cstdint>
#include <string>

namespace Qvist::XUL {

enum class DialogCloseAction : int32_t {
    Exit = 1, // close, and end the thread's message loop once the window is gone
    Hide = 2,
    Minimise = 3,
    Close = 4,
};

enum class WindowState : int32_t {
    Minimised = 0,
    Maximised = 1,
    Restored = 2,
};

class Dialog : public Container {
public:
    Dialog(SmartPtr<Toolkit> toolkit, DialogCloseAction action);
    Dialog(SmartPtr<Toolkit> toolkit, SmartPtr<Visible> parent, DialogCloseAction action);

    // Realises, lays the dialog out at its preferred size, then shows it (a modal peer returns
    // when the dialog has ended).
    void show() override;
    void realise() override;
    // What the close action says, on a realised dialog; the model's state stays as it is.
    virtual void close();

    std::wstring getTitle() const { return title; }
    void setTitle(const std::wstring& value);
    DialogCloseAction getCloseAction() const { return closeAction; }
    void setCloseAction(DialogCloseAction action) { closeAction = action; }
    void minimise();
    void maximise();
    void restore();
    WindowState getWindowState() const { return windowState; }
    // An unknown state does nothing.
    void setWindowState(WindowState state);
    // Before realise these only store; the window takes them when it is made.
    void setClosable(bool value);
    void setMinimisable(bool value);
    void setMaximisable(bool value);
    bool isCloseable() const { return closeable; }
    bool isMinimisable() const { return minimisable; }
    bool isMaximisable() const { return maximisable; }
    bool isModal() const { return true; }

protected:
    // Makes this dialog the parent of `dialog`.
    void setSubDialog(RawPtr<Dialog> dialog) { dialog->setParent(this); }

    std::wstring title;
    bool minimisable = true;
    bool maximisable = true;
    bool closeable = true;
    DialogCloseAction closeAction;
    // Restored, so that a dialog first appears as it was laid out.
    WindowState windowState = WindowState::Restored;
};

} // namespace Qvist::XUL
