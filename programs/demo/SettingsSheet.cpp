/*
 * Builds a tabbed settings sheet from a document, adds the controls that have to be made in code,
 * and connects the buttons, scroll bar and drop target to slots. The constructor does all of this,
 * and show then runs the finished panel. Each slot leaves its result in a member, where the
 * accessors can read it after the sheet has closed. more_ is set only around the sub-dialog's run,
 * which lets both find and onMoreAccepting reach the controls inside it.
 */
#include "SettingsSheet.h"

#include "DemoDocument.h"

#include "core/TextConv.h"
#include "ui/components/Toolkit.h"
#include "ui/components/base/Container.h"
#include "ui/components/base/DragEventArg.h"
#include "ui/components/buttons/ToggleButton.h"
#include "ui/components/dialogs/MessagePopup.h"
#include "ui/components/lists/DefaultListItem.h"
#include "ui/components/lists/MultiSelectListData.h"
#include "ui/components/lists/MultiSelectionListBox.h"
#include "ui/components/pickers/DateTimePicker.h"
#include "ui/components/pickers/LoadDialog.h"
#include "ui/components/pickers/SaveDialog.h"
#include "ui/components/range/ProgressBar.h"
#include "ui/components/statics/StaticImage.h"
#include "ui/components/text/TextBox.h"

using namespace Qvist;
using namespace Qvist::XUL;

namespace {

constexpr const wchar_t* kMoreDialog = L"chrome://settings/content/more.xul";
constexpr const wchar_t* kFilter = L"Settings files,*.cfg,All files,*.*";
constexpr const wchar_t* kFolder = L"C:\\Users\\Public\\Documents\\";
constexpr const wchar_t* kDialogTitle = L"Demo Printer settings file";
// The date the keep-until picker starts from (1 January 2025, UTC), so the sheet looks the same
// on every run.
constexpr int64_t kKeepUntil = 1735689600;

// For controls the sheet cannot do without: a missing id and a widget of another type both throw,
// whereas the public find returns null.
template <class W> SmartPtr<W> need(const GUI& gui, const std::wstring& id) {
    SmartPtr<W> widget = gui.findComponent(id);
    if (!widget)
        throw Exception("SettingsSheet", "The settings sheet has no control \"" + narrow(id) + "\"");
    return widget;
}

} // namespace

SettingsSheet::SettingsSheet(SmartPtr<Toolkit> toolkit, const std::wstring& packages) : toolkit_(toolkit) {
    gui_ = buildDemoDocument(
        toolkit_, packages, L"sheet",
        {L"chrome://settings/content/sheet.xul", L"chrome://extras/content/sheetextras.xul"});
    panel_ = gui_->getRoot();
    // The document decides the type of its root, so a root that is no TabPanel ends here with a
    // clear message instead of a null panel_.
    if (!panel_)
        throw Exception("SettingsSheet", "The settings sheet's document is no tab panel");
    panel_->setTitle(L"$sheet.title;");
    panel_->setOk(L"$ok;");
    panel_->setCancel(L"$cancel;");
    panel_->setApply(L"$apply;");
    panel_->setHelp(L"$help;");
    SmartPtr<DateTimePicker> until = need<DateTimePicker>(*gui_, L"KeepUntil");
    until->setMinDisplayDate(DateTime());
    until->setValue(DateTime(kKeepUntil, DateTimeKind::Utc), false);
    // Has to come before connectSlots, which looks up "releaseNotes", a label made only in this
    // step; the other way round need would throw.
    addCodeOnlyControls();
    connectSlots();
}

SettingsSheet::~SettingsSheet() = default;

void SettingsSheet::show() {
    panel_->show();
}

// Each control made here goes through the same steps: an id, a place in a container of the
// document, and an entry in the document's id table. Without addId a lookup by id, such as the one
// for "releaseNotes" in connectSlots, has no entry to find.
void SettingsSheet::addCodeOnlyControls() {
    // The "togglebutton" element makes a radio button of no group: a push-like toggle is made
    // in code.
    SmartPtr<ToggleButton> booklet(new ToggleButton(toolkit_, L"$booklet;"));
    booklet->setId(L"Booklet");
    need<Container>(*gui_, L"paperToggles")->addChild(booklet);
    gui_->addId(L"Booklet", booklet.get());

    SmartPtr<MultiSelectionListBox> trays(new MultiSelectionListBox(toolkit_));
    trays->setId(L"Trays");
    trays->setPreferredSize(Dimension(80, 52));
    SmartPtr<DefaultMultiSelectListData> rows = trays->getData();
    // The same text serves as the row's id and its label.
    for (const wchar_t* tray : {L"Tray 1", L"Tray 2", L"Tray 3", L"Tray 4"})
        rows->push_back(DefaultListItem(tray, tray));
    need<Container>(*gui_, L"traysBox")->addChild(trays);
    gui_->addId(L"Trays", trays.get());

    SmartPtr<LabelV2> notes(new LabelV2(toolkit_, false));
    notes->setId(L"releaseNotes");
    notes->setLabel(L"Release notes");
    notes->setHref(L"notes");
    need<Container>(*gui_, L"filesGroup")->addChild(notes);
    gui_->addId(L"releaseNotes", notes.get());
}

// Every lookup goes through need, so a document that lacks one of these controls fails at
// construction and not at the first click.
void SettingsSheet::connectSlots() {
    panel_->accepted.connect(this, &SettingsSheet::onAccepted);
    need<Button>(*gui_, L"moreButton")->onClick.connect(this, &SettingsSheet::onMore);
    need<Button>(*gui_, L"askButton")->onClick.connect(this, &SettingsSheet::onAsk);
    need<Button>(*gui_, L"loadButton")->onClick.connect(this, &SettingsSheet::onLoad);
    need<Button>(*gui_, L"saveButton")->onClick.connect(this, &SettingsSheet::onSave);
    need<Button>(*gui_, L"logoButton")->onClick.connect(this, &SettingsSheet::onLogo);
    need<Button>(*gui_, L"helpLink")->onClick.connect(this, &SettingsSheet::onHelp);
    need<Label>(*gui_, L"releaseNotes")->onClick.connect(this, &SettingsSheet::onNotes);
    need<ScrollBar>(*gui_, L"Offset")->onChange.connect(this, &SettingsSheet::onOffset);
    SmartPtr<StaticImage> stamp = need<StaticImage>(*gui_, L"Stamp");
    // Entering and moving over the stamp share one slot, because the answer to the drag source is
    // the same for both.
    stamp->dragEnter.connect(this, &SettingsSheet::onStampDrag);
    stamp->dragOver.connect(this, &SettingsSheet::onStampDrag);
    stamp->drop.connect(this, &SettingsSheet::onStampDrop);
}

void SettingsSheet::onAccepted(EventArg<TabPanel>) {
    ++accepts_;
}

void SettingsSheet::onMore(EventArg<Button>) {
    // Kept in a member, not a local, because onMoreAccepting and find use it while show is
    // running.
    more_ = gui_->openSubDialog(kMoreDialog);
    SmartPtr<SubDialog> dialog = more_->getRoot();
    if (dialog) {
        dialog->accepting.connect(this, &SettingsSheet::onMoreAccepting);
        dialog->show();
    }
    // The sub-dialog's controls are out of find's reach from here on; only the comment copied in
    // onMoreAccepting remains.
    more_ = nullptr;
}

void SettingsSheet::onMoreAccepting(SubDialogEventArg&) {
    // The text is copied while the dialog is still open. If the document has no such box, the
    // earlier comment stays.
    if (SmartPtr<TextBox> comment = more_->findComponent(L"Comment"))
        comment_ = comment->getValue();
}

void SettingsSheet::onAsk(EventArg<Button>) {
    SmartPtr<MessagePopup> popup(new MessagePopup(toolkit_, panel_.get(),
                                                  L"Reset every setting of this sheet?", L"$sheet.title;",
                                                  MessageType::Warning, ButtonCombination::YesNo));
    popup->show();
    // The answer is read once show has returned. Until the first popup, popupAnswer_ is 0.
    popupAnswer_ = popup->getResult();
}

void SettingsSheet::onLoad(EventArg<Button>) {
    SmartPtr<LoadDialog> dialog(new LoadDialog(toolkit_, kFilter, kFolder, kDialogTitle, panel_.get()));
    dialog->show();
    // An empty location leaves the earlier file and its label as they were. Only the path is kept
    // and shown; the file itself is not opened here.
    if (!dialog->getLocation().empty()) {
        loaded_ = dialog->getLocation();
        need<Label>(*gui_, L"loadedFile")->setLabel(loaded_);
    }
}

void SettingsSheet::onSave(EventArg<Button>) {
    SmartPtr<SaveDialog> dialog(new SaveDialog(toolkit_, kFilter, kFolder, kDialogTitle, panel_.get()));
    // Gives the dialog a starting name, sheet.cfg in the public documents folder. As with loading,
    // the slot records the path and writes no file.
    dialog->setLocation(std::wstring(kFolder) + L"sheet.cfg");
    dialog->show();
    if (!dialog->getLocation().empty()) {
        saved_ = dialog->getLocation();
        need<Label>(*gui_, L"savedFile")->setLabel(saved_);
    }
}

void SettingsSheet::onLogo(EventArg<Button>) {
    ++logoClicks_;
}

void SettingsSheet::onHelp(EventArg<Button>) {
    ++helpClicks_;
}

void SettingsSheet::onNotes(EventArg<Label>) {
    ++notesClicks_;
}

// The toner level shown follows the offset: five percent a step.
void SettingsSheet::onOffset(EventArg<ScrollBar> arg) {
    // Position 4 gives 20. toner_ keeps the computed number, so toner() does not depend on what
    // the progress bar makes of it.
    toner_ = static_cast<int>(arg.getSender().getPos()) * 5;
    need<ProgressBar>(*gui_, L"Toner")->setValue(toner_);
}

void SettingsSheet::onStampDrag(SmartPtr<DragEventArg> arg) {
    // Accepts whatever the drag source offers, so the stamp itself never turns a drag away.
    arg->effect = arg->allowedEffects;
}

void SettingsSheet::onStampDrop(SmartPtr<DragEventArg> arg) {
    // The slot passes the payload to the image's own doDrop, which does the actual taking over of
    // the picture.
    need<StaticImage>(*gui_, L"Stamp")->doDrop(arg->payload);
}
