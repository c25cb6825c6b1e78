// The Win32 peer factory's kinds: every kind the framework's widgets realise themselves with
// builds its own peer class for its model, and no other name builds anything.
#include "sdk/tests/support/PeerPictures.h"
#include "qvplatform/CommonDialogs.h"
#include "resources/RawImage.h"
#include "sdk/tests/support/Win32Peers.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/ColorPicker.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/buttons/RadioGroup.h"
#include "ui/components/buttons/ToggleButton.h"
#include "ui/components/containers/GroupBox.h"
#include "ui/components/containers/Panel.h"
#include "ui/components/containers/ScrollPanel.h"
#include "ui/components/dialogs/Dialog.h"
#include "ui/components/dialogs/MessagePopup.h"
#include "ui/components/dialogs/ModalDialog.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/lists/ListBox.h"
#include "ui/components/lists/ListView.h"
#include "ui/components/lists/ListViewData.h"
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
#include "ui/components/peers/win32/Win32ModalDialog.h"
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
#include "ui/components/tabs/TabPage.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/components/text/MultiLineEditBox.h"
#include "ui/components/text/TextBox.h"

#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;

namespace {

using Win32PeerFactoryRows = QvTesting::Win32PeerTest;

// A row of the factory: the kind, a model of its class and the peer class it must build.
struct Kind {
    std::string name;
    std::function<SmartPtr<Visible>()> model;
    const std::type_info& peer;
};

TEST_F(Win32PeerFactoryRows, EachOfTheThirtyFourKindsBuildsItsOwnPeerClass) {
    // The message popup runs its box and the file dialogs theirs while they are built.
    installUser([](const QvPlatform::Windows::LoopTurn& turn) {
        if (turn.loop == "MessageBox")
            QvPlatform::Windows::answerMessageBox(IDOK);
        else
            QvPlatform::CommonDialogs::cancelFile();
    });
    SmartPtr<Dialog> root(new Dialog(toolkit, DialogCloseAction::Close));
    const std::vector<std::pair<std::wstring, std::wstring>> entries = {{L"a", L"A"}};
    auto list = [&] { return SmartPtr<ListData>(new DefaultListData(entries)); };
    SmartPtr<RadioGroup> group(new RadioGroup);
    SmartPtr<Image> picture = QvTesting::solidPicture(1, 1, 0, 0, 0, "p");
    const std::vector<Kind> kinds = {
        {"Button", [&] { return SmartPtr<Visible>(new Button(toolkit, L"b")); }, typeid(Win32Button)},
        {"CheckBox", [&] { return SmartPtr<Visible>(new CheckBox(toolkit, L"c")); }, typeid(Win32CheckBox)},
        {"ColorPicker", [&] { return SmartPtr<Visible>(new ColorPicker(toolkit)); },
         typeid(Win32ColorPicker)},
        {"ComboBox", [&] { return SmartPtr<Visible>(new ComboBox(toolkit, entries)); },
         typeid(Win32ComboBox)},
        {"DateTimePicker", [&] { return SmartPtr<Visible>(new DateTimePicker(toolkit, 0)); },
         typeid(Win32DateTimePicker)},
        {"Description", [&] { return SmartPtr<Visible>(new Description(toolkit, L"d")); },
         typeid(Win32Description)},
        {"Dialog", [&] { return SmartPtr<Visible>(new Dialog(toolkit, DialogCloseAction::Close)); },
         typeid(Win32Dialog)},
        {"GroupBox", [&] { return SmartPtr<Visible>(new GroupBox(toolkit)); }, typeid(Win32GroupBox)},
        {"Label", [&] { return SmartPtr<Visible>(new Label(toolkit, L"l")); }, typeid(Win32Label)},
        {"ListBox", [&] { return SmartPtr<Visible>(new ListBox(toolkit, list())); }, typeid(Win32ListBox)},
        {"ListView",
         [&] {
             return SmartPtr<Visible>(
                 new ListView(toolkit, SmartPtr<DefaultListViewData>(new DefaultListViewData)));
         },
         typeid(Win32ListView)},
        {"LoadDialog", [&] { return SmartPtr<Visible>(new LoadDialog(toolkit, root)); },
         typeid(Win32LoadDialog)},
        {"MessagePopup",
         [&] {
             return SmartPtr<Visible>(
                 new MessagePopup(toolkit, root, L"m", L"t", MessageType::Warning, ButtonCombination::YesNo));
         },
         typeid(Win32MessagePopup)},
        {"ModalDialog", [&] { return SmartPtr<Visible>(new ModalDialog(toolkit, root, L"m")); },
         typeid(Win32ModalDialog)},
        {"MultiListBox", [&] { return SmartPtr<Visible>(new MultiSelectionListBox(toolkit)); },
         typeid(Win32MultiListBox)},
        {"Panel", [&] { return SmartPtr<Visible>(new Panel(toolkit)); }, typeid(Win32Panel)},
        {"PopupMenu", [&] { return SmartPtr<Visible>(new PopupMenu(toolkit, entries)); },
         typeid(Win32PopupMenu)},
        {"ProgressBar", [&] { return SmartPtr<Visible>(new ProgressBar(toolkit, 0, 100)); },
         typeid(Win32ProgressBar)},
        {"RadioButton", [&] { return SmartPtr<Visible>(new RadioButton(toolkit, L"r", group)); },
         typeid(Win32RadioButton)},
        {"RichList", [&] { return SmartPtr<Visible>(new RichList(toolkit, list())); }, typeid(Win32RichList)},
        {"SaveDialog", [&] { return SmartPtr<Visible>(new SaveDialog(toolkit, root)); },
         typeid(Win32SaveDialog)},
        {"ScrollBar", [&] { return SmartPtr<Visible>(new ScrollBar(toolkit)); }, typeid(Win32ScrollBar)},
        {"ScrollPanel", [&] { return SmartPtr<Visible>(new ScrollPanel(toolkit)); },
         typeid(Win32ScrollPanel)},
        {"Separator", [&] { return SmartPtr<Visible>(new Separator(toolkit)); }, typeid(Win32Separator)},
        {"Slider", [&] { return SmartPtr<Visible>(new Slider(toolkit)); }, typeid(Win32Slider)},
        {"Spacer", [&] { return SmartPtr<Visible>(new Spacer(toolkit)); }, typeid(Win32Spacer)},
        {"Spinner", [&] { return SmartPtr<Visible>(new Spinner(toolkit)); }, typeid(Win32Spinner)},
        {"StaticImage", [&] { return SmartPtr<Visible>(new StaticImage(toolkit, picture)); },
         typeid(Win32Image)},
        {"SubDialog", [&] { return SmartPtr<Visible>(new SubDialog(toolkit, root, L"s")); },
         typeid(Win32SubDialog)},
        {"TabPage", [&] { return SmartPtr<Visible>(new TabPage(toolkit)); }, typeid(Win32TabPage)},
        {"TabPanel", [&] { return SmartPtr<Visible>(new TabPanel(toolkit)); }, typeid(Win32TabPanel)},
        {"TextBox", [&] { return SmartPtr<Visible>(new TextBox(toolkit, L"t")); }, typeid(Win32TextBox)},
        {"MultiLineEditBox", [&] { return SmartPtr<Visible>(new MultiLineEditBox(toolkit)); },
         typeid(Win32MultiLineEditBox)},
        {"ToggleButton", [&] { return SmartPtr<Visible>(new ToggleButton(toolkit, L"t")); },
         typeid(Win32ToggleButton)},
    };
    std::set<std::string> names;
    for (const Kind& k : kinds)
        names.insert(k.name);
    ASSERT_EQ(names.size(), 34u);

    QvTesting::TestBox& h = keep(host());
    QvTesting::realise(h);
    SmartPtr<Peer> parent = h.getPeer();
    for (const Kind& k : kinds) {
        SmartPtr<Visible> model = k.model();
        SmartPtr<Peer> peer = factory->construct(k.name, model.get(), parent);
        ASSERT_NE(peer, nullptr) << k.name;
        EXPECT_TRUE(typeid(*peer.get()) == k.peer) << k.name << " built " << typeid(*peer.get()).name();
    }
    // Names compare exactly; the abstract toggle, the model class names and the headless names
    // are no kinds.
    for (const char* other :
         {"Image", "Toggle", "MultiSelectionListBox", "PopupMenuV3", "popupmenu", "Host2", ""})
        EXPECT_EQ(factory->construct(other, root.get(), parent), nullptr) << other;
}

} // namespace
