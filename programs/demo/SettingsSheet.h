// The demo's settings sheet: a tab panel document from the two chrome packages of the settings
// dialog (the main part with three pages and the sub-dialog in one, an overlay with a fourth
// page in the other), whose pages hold every kind of control. What no element builds is added
// in code: the multi-selection list of trays and a link label. The buttons of the extras page
// open the sub-dialog, a message popup and the load and save dialogs, and the sheet keeps what
// came back from each. It runs on whichever peers the toolkit makes.
#pragma once
#include "core/EventArg.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "ui/components/Forward.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/range/ScrollBar.h"
#include "ui/components/statics/Label.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/GUI.h"

#include <cstdint>
#include <string>

class SettingsSheet : public Qvist::SignalTarget {
public:
    // `packages` is the platform folder (C:\...) that holds settings.zip and extras.zip.
    SettingsSheet(Qvist::SmartPtr<Qvist::XUL::Toolkit> toolkit, const std::wstring& packages);
    ~SettingsSheet() override;

    // Runs the sheet; returns when it closes.
    void show();

    Qvist::SmartPtr<Qvist::XUL::TabPanel> panel() const { return panel_; }
    // The widget of `id` in the sheet, or in the open sub-dialog; null when there is none.
    template <class W> Qvist::SmartPtr<W> find(const std::wstring& id) const {
        Qvist::SmartPtr<W> widget = gui_->findComponent(id);
        if (!widget && more_)
            widget = more_->findComponent(id);
        return widget;
    }

    // What the user's actions left behind.
    int accepts() const { return accepts_; }
    uint32_t popupAnswer() const { return popupAnswer_; }
    const std::wstring& comment() const { return comment_; }
    const std::wstring& loaded() const { return loaded_; }
    const std::wstring& saved() const { return saved_; }
    int toner() const { return toner_; }
    // Clicks of the image button, the link button and the link label.
    int logoClicks() const { return logoClicks_; }
    int helpClicks() const { return helpClicks_; }
    int notesClicks() const { return notesClicks_; }

private:
    void addCodeOnlyControls();
    void connectSlots();

    void onAccepted(Qvist::EventArg<Qvist::XUL::TabPanel> arg);
    void onMore(Qvist::EventArg<Qvist::XUL::Button> arg);
    void onMoreAccepting(Qvist::XUL::SubDialogEventArg& arg);
    void onAsk(Qvist::EventArg<Qvist::XUL::Button> arg);
    void onLoad(Qvist::EventArg<Qvist::XUL::Button> arg);
    void onSave(Qvist::EventArg<Qvist::XUL::Button> arg);
    void onLogo(Qvist::EventArg<Qvist::XUL::Button> arg);
    void onHelp(Qvist::EventArg<Qvist::XUL::Button> arg);
    void onNotes(Qvist::EventArg<Qvist::XUL::Label> arg);
    void onOffset(Qvist::EventArg<Qvist::XUL::ScrollBar> arg);
    void onStampDrag(Qvist::SmartPtr<Qvist::XUL::DragEventArg> arg);
    void onStampDrop(Qvist::SmartPtr<Qvist::XUL::DragEventArg> arg);

    Qvist::SmartPtr<Qvist::XUL::Toolkit> toolkit_;
    Qvist::SmartPtr<Qvist::XUL::GUI> gui_;
    Qvist::SmartPtr<Qvist::XUL::TabPanel> panel_;
    // The sub-dialog while it is open.
    Qvist::SmartPtr<Qvist::XUL::GUI> more_;
    int accepts_ = 0;
    uint32_t popupAnswer_ = 0;
    std::wstring comment_;
    std::wstring loaded_;
    std::wstring saved_;
    int toner_ = 0;
    int logoClicks_ = 0;
    int helpClicks_ = 0;
    int notesClicks_ = 0;
};
