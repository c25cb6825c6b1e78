/*
 * Registers a builder for each widget kind the headless toolkit can realise, so that a peer can
 * later be made from a kind name. The constructor calls add once per kind; add wraps the matching
 * create instantiation in a FuncPeerBuilder and hands it to addBuilder under that name. When
 * create runs, it narrows the owner and the parent to their concrete types and constructs the peer
 * from them. The wrapped functions keep no state, so a new peer depends only on the owner and
 * parent passed in.
 */
#include "ui/components/peers/headless/HeadlessPeerFactory.h"

#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/ColorPicker.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/buttons/ToggleButton.h"
#include "ui/components/containers/GroupBox.h"
#include "ui/components/containers/Panel.h"
#include "ui/components/containers/ScrollPanel.h"
#include "ui/components/dialogs/MessagePopup.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/peers/headless/HeadlessButtonPeers.h"
#include "ui/components/peers/headless/HeadlessDialogPeers.h"
#include "ui/components/peers/headless/HeadlessLabelPeers.h"
#include "ui/components/peers/headless/HeadlessListPeers.h"
#include "ui/components/peers/headless/HeadlessPickerPeers.h"
#include "ui/components/peers/headless/HeadlessPlainPeers.h"
#include "ui/components/peers/headless/HeadlessRangePeers.h"
#include "ui/components/peers/headless/HeadlessStaticPeers.h"
#include "ui/components/peers/headless/HeadlessTextBox.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/ListBox.h"
#include "ui/components/lists/ListView.h"
#include "ui/components/lists/PopupMenu.h"
#include "ui/components/lists/RichList.h"
#include "ui/components/pickers/DateTimePicker.h"
#include "ui/components/pickers/LoadDialog.h"
#include "ui/components/pickers/SaveDialog.h"
#include "ui/components/range/ProgressBar.h"
#include "ui/components/range/ScrollBar.h"
#include "ui/components/range/Slider.h"
#include "ui/components/range/Spinner.h"
#include "ui/components/statics/Description.h"
#include "ui/components/statics/Label.h"
#include "ui/components/statics/Separator.h"
#include "ui/components/statics/Spacer.h"
#include "ui/components/statics/StaticImage.h"
#include "ui/components/tabs/TabPage.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/components/text/TextBox.h"

namespace Qvist::XUL {

namespace {

// Makes the peer class `P` for an owner of widget class `M`. An owner of another class, or a
// parent that is not headless, is passed on as null; the peer is built all the same.
template <class P, class M> SmartPtr<Peer> create(RawPtr<Visible> owner, SmartPtr<Peer> parent) {
    SmartPtr<HeadlessPeer> headlessParent(parent);
    // The dynamic_cast needs the full definition of M, which is why the widget headers are
    // included above. A null owner gives a null model too.
    RawPtr<M> model(dynamic_cast<M*>(owner.get()));
    // P must derive from Peer and be constructible from a RawPtr<M> and a SmartPtr<HeadlessPeer>;
    // a class that lacks either fails to compile here. The new peer goes straight into the
    // SmartPtr that is returned.
    return SmartPtr<Peer>(static_cast<Peer*>(new P(model, headlessParent)));
}

// The compiler checks that P accepts an owner of class M, but kindName is plain text that it
// cannot compare with either class. A misspelt name still compiles and registers the builder under
// the wrong key.
template <class P, class M> void add(PeerFactory& factory, const char* kindName) {
    factory.addBuilder(kindName, SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<P, M>)));
}

} // namespace

// The PeerFactory base is already built when this body runs, so addBuilder can be called on *this.
// No entry relies on an earlier one.
HeadlessPeerFactory::HeadlessPeerFactory() {
    add<HeadlessButton, Button>(*this, "Button");
    add<HeadlessCheckBox, CheckBox>(*this, "CheckBox");
    add<HeadlessColorPicker, ColorPicker>(*this, "ColorPicker");
    add<HeadlessComboBox, ComboBox>(*this, "ComboBox");
    add<HeadlessDateTimePicker, DateTimePicker>(*this, "DateTimePicker");
    add<HeadlessDescription, Description>(*this, "Description");
    add<HeadlessDialog, Dialog>(*this, "Dialog");
    add<HeadlessModalDialog, ModalDialog>(*this, "ModalDialog");
    add<HeadlessMessagePopup, MessagePopup>(*this, "MessagePopup");
    add<HeadlessSubDialog, SubDialog>(*this, "SubDialog");
    add<HeadlessLabel, Label>(*this, "Label");
    add<HeadlessListBox, ListBox>(*this, "ListBox");
    add<HeadlessListView, ListView>(*this, "ListView");
    add<HeadlessLoadDialog, LoadDialog>(*this, "LoadDialog");
    // The one entry whose peer class is not "Headless" plus the kind name: the key is
    // "StaticImage", while the peer's log lines say HeadlessImage.
    add<HeadlessImage, StaticImage>(*this, "StaticImage");
    add<HeadlessGroupBox, GroupBox>(*this, "GroupBox");
    add<HeadlessPopupMenu, PopupMenu>(*this, "PopupMenu");
    add<HeadlessPanel, Panel>(*this, "Panel");
    add<HeadlessProgressBar, ProgressBar>(*this, "ProgressBar");
    add<HeadlessRadioButton, RadioButton>(*this, "RadioButton");
    add<HeadlessRichList, RichList>(*this, "RichList");
    add<HeadlessSaveDialog, SaveDialog>(*this, "SaveDialog");
    add<HeadlessScrollBar, ScrollBar>(*this, "ScrollBar");
    add<HeadlessScrollPanel, ScrollPanel>(*this, "ScrollPanel");
    add<HeadlessSpinner, Spinner>(*this, "Spinner");
    add<HeadlessSlider, Slider>(*this, "Slider");
    add<HeadlessSeparator, Separator>(*this, "Separator");
    add<HeadlessSpacer, Spacer>(*this, "Spacer");
    add<HeadlessTabPanel, TabPanel>(*this, "TabPanel");
    add<HeadlessTabPage, TabPage>(*this, "TabPage");
    add<HeadlessTextBox, TextBox>(*this, "TextBox");
    add<HeadlessToggleButton, ToggleButton>(*this, "ToggleButton");
}

HeadlessPeerFactory::~HeadlessPeerFactory() = default;

} // namespace Qvist::XUL
