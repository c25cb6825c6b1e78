#include "ui/components/peers/win32/Win32PeerFactory.h"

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
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/ListBox.h"
#include "ui/components/lists/ListView.h"
#include "ui/components/lists/MultiSelectionListBox.h"
#include "ui/components/lists/PopupMenu.h"
#include "ui/components/lists/RichList.h"
#include "ui/components/peers/win32/Win32Button.h"
#include "ui/components/peers/win32/Win32ColorPicker.h"
#include "ui/components/peers/win32/Win32ComboBox.h"
#include "ui/components/peers/win32/Win32DateTimePicker.h"
#include "ui/components/peers/win32/Win32Description.h"
#include "ui/components/peers/win32/Win32Dialog.h"
#include "ui/components/peers/win32/Win32FileDialog.h"
#include "ui/components/peers/win32/Win32GroupBox.h"
#include "ui/components/peers/win32/Win32Image.h"
#include "ui/components/peers/win32/Win32Label.h"
#include "ui/components/peers/win32/Win32ListBox.h"
#include "ui/components/peers/win32/Win32ListView.h"
#include "ui/components/peers/win32/Win32MessagePopup.h"
#include "ui/components/peers/win32/Win32MultiListBox.h"
#include "ui/components/peers/win32/Win32Panel.h"
#include "ui/components/peers/win32/Win32PopupMenu.h"
#include "ui/components/peers/win32/Win32RadioButton.h"
#include "ui/components/peers/win32/Win32RangePeers.h"
#include "ui/components/peers/win32/Win32RichList.h"
#include "ui/components/peers/win32/Win32ScrollPanel.h"
#include "ui/components/peers/win32/Win32Separator.h"
#include "ui/components/peers/win32/Win32Spacer.h"
#include "ui/components/peers/win32/Win32SubDialog.h"
#include "ui/components/peers/win32/Win32TabPage.h"
#include "ui/components/peers/win32/Win32TabPanel.h"
#include "ui/components/peers/win32/Win32TextBox.h"
#include "ui/components/peers/win32/Win32Toggle.h"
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
#include "ui/components/tabs/TabPanel.h"
#include "ui/components/text/MultiLineEditBox.h"
#include "ui/components/text/TextBox.h"

namespace Qvist::XUL {

namespace {

// Makes the peer class `P` of model class `M`; an owner of another class gets no peer.
template <class P, class M> SmartPtr<Peer> create(RawPtr<Visible> owner, SmartPtr<Peer> parent) {
    auto* model = dynamic_cast<M*>(owner.get());
    if (!model)
        return nullptr;
    SmartPtr<Win32Peer> win32Parent(parent);
    SmartPtr<Peer> peer(static_cast<Peer*>(new P(model, win32Parent)));
    return peer;
}

} // namespace

Win32PeerFactory::Win32PeerFactory() {
    // One row per kind the framework's widgets realise themselves with.
    addBuilder("Button", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32Button, Button>)));
    addBuilder("CheckBox", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32CheckBox, CheckBox>)));
    addBuilder("ColorPicker",
               SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32ColorPicker, ColorPicker>)));
    addBuilder("ComboBox", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32ComboBox, ComboBox>)));
    addBuilder("DateTimePicker",
               SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32DateTimePicker, DateTimePicker>)));
    addBuilder("Description",
               SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32Description, Description>)));
    addBuilder("Dialog", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32Dialog, Dialog>)));
    addBuilder("GroupBox", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32GroupBox, GroupBox>)));
    addBuilder("Label", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32Label, Label>)));
    addBuilder("ListBox", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32ListBox, ListBox>)));
    addBuilder("ListView", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32ListView, ListView>)));
    addBuilder("LoadDialog",
               SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32LoadDialog, LoadDialog>)));
    addBuilder("MessagePopup",
               SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32MessagePopup, MessagePopup>)));
    addBuilder("ModalDialog",
               SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32ModalDialog, ModalDialog>)));
    addBuilder("MultiListBox",
               SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32MultiListBox, MultiSelectionListBox>)));
    addBuilder("Panel", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32Panel, Panel>)));
    addBuilder("PopupMenu", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32PopupMenu, PopupMenu>)));
    addBuilder("ProgressBar",
               SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32ProgressBar, ProgressBar>)));
    addBuilder("RadioButton",
               SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32RadioButton, RadioButton>)));
    addBuilder("RichList", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32RichList, RichList>)));
    addBuilder("SaveDialog",
               SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32SaveDialog, SaveDialog>)));
    addBuilder("ScrollBar", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32ScrollBar, ScrollBar>)));
    addBuilder("ScrollPanel",
               SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32ScrollPanel, ScrollPanel>)));
    addBuilder("Separator", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32Separator, Separator>)));
    addBuilder("Slider", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32Slider, Slider>)));
    addBuilder("Spacer", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32Spacer, Spacer>)));
    addBuilder("Spinner", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32Spinner, Spinner>)));
    addBuilder("StaticImage", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32Image, StaticImage>)));
    addBuilder("SubDialog", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32SubDialog, SubDialog>)));
    addBuilder("TabPage", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32TabPage, TabPage>)));
    addBuilder("TabPanel", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32TabPanel, TabPanel>)));
    addBuilder("TextBox", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32TextBox, TextBox>)));
    addBuilder("MultiLineEditBox",
               SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32MultiLineEditBox, MultiLineEditBox>)));
    addBuilder("ToggleButton",
               SmartPtr<PeerBuilder>(new FuncPeerBuilder(&create<Win32ToggleButton, ToggleButton>)));
}

Win32PeerFactory::~Win32PeerFactory() = default;

} // namespace Qvist::XUL
