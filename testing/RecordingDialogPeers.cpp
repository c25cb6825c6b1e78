/*
 * Stands in for the native side of dialogs, popups and tabbed sheets: calls from the toolkit are
 * written to a shared peer log and nothing is drawn. Control comes back to the test through that
 * log, since a modal show, or the making of a popup, runs the next scripted action inside the call
 * and goes on when it returns. Such an action plays the user through methods such as userClose,
 * pressOk or activatePage, which drive the owning widget and raise its events. Queue the action
 * before the window is shown, because an empty script ends the show at once.
 */
#include "testing/RecordingDialogPeers.h"

#include "core/TextConv.h"
#include "ui/components/dialogs/ModalDialog.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/tabs/TabPanel.h"

#include <stdexcept>

using Qvist::EventArg;
using Qvist::SmartPtr;
using namespace Qvist::XUL;

namespace QvTesting {

void RecordingDialogPeer::setTitle(const std::wstring& title) {
    record("setTitle", Qvist::narrow(title));
}

void RecordingDialogPeer::minimise() {
    record("minimise");
}

void RecordingDialogPeer::maximise() {
    record("maximise");
}

void RecordingDialogPeer::restore() {
    record("restore");
}

void RecordingDialogPeer::close() {
    record("close");
}

void RecordingDialogPeer::disableClose(bool disabled) {
    record("disableClose", Qvist::stringify(disabled));
}

void RecordingDialogPeer::disableMinimise(bool disabled) {
    record("disableMinimise", Qvist::stringify(disabled));
}

void RecordingDialogPeer::disableMaximise(bool disabled) {
    record("disableMaximise", Qvist::stringify(disabled));
}

void RecordingDialogPeer::userClose() {
    ownerOf<Dialog>(*this).close();
}

void RecordingModalDialogPeer::makeWindow() {
    Dialog& dialog = ownerOf<Dialog>(*this);
    record("makeWindow");
    // The children are realised before the preferred size is asked for, and the tree is
    // invalidated after the size is set, so that validate lays it out at that size.
    dialog.Container::realise();
    dialog.setActualSize(dialog.getPreferredSize());
    dialog.invalidateTree();
    dialog.validate();
    if (!dialog.isCloseable())
        disableClose(true);
}

void RecordingModalDialogPeer::show() {
    makeWindow();
    record("show");
    // The action runs before show returns, so its calls land in the log between "show" and
    // "ended"; with nothing scripted the two stand side by side.
    log_->runScript();
    record("ended");
}

RecordingMessagePopupPeer::RecordingMessagePopupPeer(SmartPtr<PeerLog> log, std::string kind,
                                                     Qvist::RawPtr<Visible> owner, SmartPtr<Peer> parent)
    : RecordingDialogPeer(log, std::move(kind), owner, parent) {
    // The base constructor has already recorded "create". The answer is given inside this
    // constructor, so the code making the popup has not received the peer yet when the action
    // runs.
    record("ask");
    log_->runScript();
}

void RecordingSubDialogPeer::userClose() {
    SubDialog& dialog = ownerOf<SubDialog>(*this);
    if (!dialog.isCloseable())
        return;
    SubDialogEventArg arg{SmartPtr<SubDialog>(&dialog)};
    // The verdict is read from arg once the slots have run. A veto adds no record here, since only
    // close writes one.
    dialog.cancelling.emit(arg);
    if (!arg.isCancelled())
        close();
}

void RecordingTabPagePeer::setLabel(const std::wstring& label) {
    record("setLabel", Qvist::narrow(label));
}

void RecordingTabPagePeer::makeWindow() {
    if (window_)
        return;
    // Set before the children are realised and initialised is raised, so a slot that leads back
    // here returns at once instead of realising the page twice.
    window_ = true;
    TabPage& page = ownerOf<TabPage>(*this);
    record("makeWindow");
    page.Container::realise();
    page.initialised.emit(Qvist::RawPtr<Visible>(&page));
}

void RecordingTabPanelPeer::setSelectedPage(int page) {
    record("setSelectedPage", std::to_string(page));
}

void RecordingTabPanelPeer::setEnabledOkButton(bool enabled) {
    record("setEnabledOkButton", Qvist::stringify(enabled));
}

void RecordingTabPanelPeer::setApply(const std::wstring& text) {
    record("setApply", Qvist::narrow(text));
}

void RecordingTabPanelPeer::setOk(const std::wstring& text) {
    record("setOk", Qvist::narrow(text));
}

void RecordingTabPanelPeer::setCancel(const std::wstring& text) {
    record("setCancel", Qvist::narrow(text));
}

void RecordingTabPanelPeer::setHelp(const std::wstring& text) {
    record("setHelp", Qvist::narrow(text));
}

void RecordingTabPanelPeer::show() {
    TabPanel& panel = ownerOf<TabPanel>(*this);
    record("show");
    const int start = panel.getSelectedPage();
    // With three pages, a selection of 0 to 2 gets its window made, while -1 or 3 opens the sheet
    // without making one. A page whose peer is missing or of another kind is passed over.
    if (start >= 0 && static_cast<uint64_t>(start) < panel.getNumPages())
        if (SmartPtr<RecordingTabPagePeer> page = panel.getPages()[start]->getPeer())
            page->makeWindow();
    log_->runScript();
    record("ended");
}

// Asks the pages in order, then the panel, and raises accepted only when none of them cancels. The
// first refusal ends the round: if page 1 of three refuses, page 0 has already had its preAccept,
// while page 2 and the panel are not asked.
bool RecordingTabPanelPeer::accept(bool apply) {
    TabPanel& panel = ownerOf<TabPanel>(*this);
    if (apply)
        panel.setApplyButtonSelectedTabPanel();
    else
        panel.setOKButtonSelectedTabPanel();
    for (const SmartPtr<TabPage>& page : panel.getPages()) {
        SmartPtr<RecordingTabPagePeer> pagePeer = page->getPeer();
        // A page without a window has not been opened yet, so it has no say in the outcome.
        if (!pagePeer || !pagePeer->hasWindow())
            continue;
        SmartPtr<PreAcceptEventArg> arg(new PreAcceptEventArg(page));
        if (apply)
            arg->setApplyButtonSelected();
        page->preAccept.emit(arg);
        if (arg->isCancelled()) {
            record("refused", Qvist::narrow(page->getId()));
            return false;
        }
    }
    SmartPtr<PreAcceptPanel> arg(new PreAcceptPanel(SmartPtr<TabPanel>(&panel)));
    if (apply)
        arg->setApplyButtonSelected();
    panel.preAccept.emit(arg);
    if (arg->isCancelled()) {
        // A bare "refused" means the panel said no; one followed by an id names the page that did.
        record("refused");
        return false;
    }
    panel.accepted.emit(EventArg<TabPanel>(SmartPtr<TabPanel>(&panel)));
    return true;
}

bool RecordingTabPanelPeer::pressOk() {
    const bool accepted = accept(false);
    // Written after accepted has been raised, and left out on a refusal, when the sheet stays
    // open.
    if (accepted)
        record("close");
    return accepted;
}

bool RecordingTabPanelPeer::pressApply() {
    return accept(true);
}

void RecordingTabPanelPeer::pressCancel() {
    TabPanel& panel = ownerOf<TabPanel>(*this);
    panel.cancelling.emit(EventArg<TabPanel>(SmartPtr<TabPanel>(&panel)));
    record("close");
}

void RecordingTabPanelPeer::pressHelp() {
    TabPanel& panel = ownerOf<TabPanel>(*this);
    panel.helpRequested.emit(EventArg<TabPanel>(SmartPtr<TabPanel>(&panel)));
}

void RecordingTabPanelPeer::activatePage(int index) {
    TabPanel& panel = ownerOf<TabPanel>(*this);
    // The page is fetched first, then selected, given its window and told it is active. On a first
    // visit this puts initialised before activated; on a later one makeWindow returns at once and
    // only activated follows.
    SmartPtr<TabPage> page = panel.getPages().at(static_cast<size_t>(index));
    panel.setSelectedPage(index);
    if (SmartPtr<RecordingTabPagePeer> pagePeer = page->getPeer())
        pagePeer->makeWindow();
    page->activated.emit(EventArg<TabPage>(page));
}

void addDialogKinds(RecordingPeerFactory& factory) {
    factory.addKind<RecordingDialogPeer>("Dialog");
    factory.addKind<RecordingModalDialogPeer>("ModalDialog");
    factory.addKind<RecordingMessagePopupPeer>("MessagePopup");
    factory.addKind<RecordingSubDialogPeer>("SubDialog");
    factory.addKind<RecordingTabPanelPeer>("TabPanel");
    factory.addKind<RecordingTabPagePeer>("TabPage");
}

} // namespace QvTesting
