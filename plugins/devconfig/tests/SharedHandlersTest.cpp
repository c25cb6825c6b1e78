// The tab's shared handlers on the Win32 peers: check boxes and list items follow the model, a
// choice becomes a transition only for an allowed option, the model list hides the families the
// configuration does not serve, completions posted from a worker run on the UI thread, the
// progress dialog's Cancel and the four settings buttons.
#include "tests/fixture/DevConfigFixture.h"

#include "model/ModelEnableTable.h"
#include "qvplatform/Controls.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/lists/DefaultListData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

// Changes go in through change() as real transitions of the host, so the plugin's handlers run as
// they would for the user. The results are read back from the widgets through listOf() and
// stateOf().
class SharedHandlers : public QvTesting::DevConfigFixture {
protected:
    void change(const char* feature, const char* value) {
        SmartPtr<State::Transition> t(new State::Transition(feature, PropertyValue(value)));
        host->doTransition(t, false, false);
    }
    SmartPtr<XUL::DefaultListData> listOf(const wchar_t* id) {
        return SmartPtr<XUL::DefaultListData>(control<XUL::ComboBox>(id)->getData());
    }
    // The item has to be in the list, because its index is used without a check. A hidden item is
    // still found, since hiding changes its state and not its place.
    XUL::ListItemState stateOf(const wchar_t* list, const wchar_t* item) {
        SmartPtr<XUL::DefaultListData> data = listOf(list);
        return data->at(data->getIndex(item)).getState();
    }
};

TEST_F(SharedHandlers, CheckBoxesFollowTheirFeatures) {
    runHost("DevProp");
    // The feature, and its values in turn with whether its box is checked after each.
    for (const char* feature : {"InserterUnit", "AutoDuplexingUnit", "Harddisk", "UpdateAutomatically"}) {
        SCOPED_TRACE(feature);
        // The inserter is tried with a finisher in place, while the other features are changed
        // directly.
        if (std::string(feature) == "InserterUnit")
            change("FinisherModel", "SaddleStitchFinisher_2Tray");
        SmartPtr<XUL::CheckBox> box = control<XUL::CheckBox>(widen(feature).c_str());
        change(feature, "True");
        EXPECT_TRUE(box->isChecked());
        change(feature, "False");
        EXPECT_FALSE(box->isChecked());
    }
    runSheet([&](HWND) {
        change("Harddisk", "True");
        // Asks the Win32 button itself, not the toolkit's object. The loop above left Harddisk at
        // "False", so this is a real change that has to reach the window.
        EXPECT_EQ(SendMessageW(windowOf(*control(L"Harddisk")), BM_GETCHECK, 0, 0), BST_CHECKED);
    });
}

TEST_F(SharedHandlers, ListItemsHideAndShowWithTheirOptionsEnabledState) {
    runHost("DevProp");
    const wchar_t* const holes[] = {L"_2Holes", L"_23Holes", L"_4FHoles", L"_4SHoles"};
    // Starting from a finisher that allows punching makes the later hiding a real change, and
    // setting it again shows that hidden items come back.
    change("FinisherModel", "InnerFinisher");
    for (const wchar_t* hole : holes)
        EXPECT_EQ(stateOf(L"HolePunchUnit", hole), XUL::StateNormal) << narrow(hole);
    change("FinisherModel", "None");
    for (const wchar_t* hole : holes)
        EXPECT_EQ(stateOf(L"HolePunchUnit", hole), XUL::StateHidden) << narrow(hole);
    // The choice of no hole punch stays visible without a finisher, so the list still has an entry
    // to offer.
    EXPECT_EQ(stateOf(L"HolePunchUnit", L"None"), XUL::StateNormal);
    change("FinisherModel", "InnerFinisher");
    for (const wchar_t* hole : holes)
        EXPECT_EQ(stateOf(L"HolePunchUnit", hole), XUL::StateNormal) << narrow(hole);
    // A feeder set of its own leaves no room for the external one.
    change("Drawers", "Drawer1_LCF");
    EXPECT_EQ(stateOf(L"ExternalLCF", L"ExternalLCF"), XUL::StateHidden);
    change("Drawers", "Drawer1_Drawer2");
    EXPECT_EQ(stateOf(L"ExternalLCF", L"ExternalLCF"), XUL::StateNormal);
}

TEST_F(SharedHandlers, AnEnableChangeWithoutAnItemOrAListChangesNothing) {
    runHost("DevProp");
    SmartPtr<XUL::DefaultListData> holes = listOf(L"HolePunchUnit");
    // A copy of the states from before the calls, so that the comparison afterwards covers the
    // whole list and not just the item named.
    std::vector<XUL::ListItemState> before;
    for (uint64_t i = 0; i < holes->size(); ++i)
        before.push_back(holes->at(i).getState());
    // The list exists but has no such item.
    ModelEnableChange unknownOption(*host->model(), "HolePunchUnit", "_6Holes", false);
    plugin->onOptionItemEnableChange(unknownOption);
    // Harddisk is a check box, so here the handler finds no combo box to change.
    ModelEnableChange noList(*host->model(), "Harddisk", "True", false);
    plugin->onOptionItemEnableChange(noList);
    for (uint64_t i = 0; i < holes->size(); ++i)
        EXPECT_EQ(holes->at(i).getState(), before[i]);
}

TEST_F(SharedHandlers, AChoiceBecomesTheFeaturesValueOnlyWhenTheOptionIsAllowed) {
    runHost("DevProp");
    change("FinisherModel", "InnerFinisher");
    change("FinisherModel", "None");
    SmartPtr<XUL::ComboBox> holes = control<XUL::ComboBox>(L"HolePunchUnit");
    // The item is hidden now but still has an index, so the handler receives a valid choice of an
    // option that is not allowed and has to refuse it itself.
    plugin->onOptionComboChanged(
        EventArg<XUL::ComboBox>(holes, listOf(L"HolePunchUnit")->getIndex(L"_2Holes")));
    EXPECT_EQ(modelValue("HolePunchUnit"), "None");
    // An index past the list changes nothing either.
    plugin->onOptionComboChanged(EventArg<XUL::ComboBox>(holes, 99));
    EXPECT_EQ(modelValue("HolePunchUnit"), "None");
    // The user's choice on the sheet.
    runSheet([&](HWND) {
        // Rows count from 0, so this is InnerFinisher, and row 2 below is _23Holes. The finisher
        // goes first, because the hole options are not allowed without it.
        Win::chooseComboRow(windowOf(*control(L"FinisherModel")), 1);
        // Lets the sheet handle what the choice caused before the model is read.
        Win::pump();
        EXPECT_EQ(modelValue("FinisherModel"), "InnerFinisher");
        Win::chooseComboRow(windowOf(*holes), 2);
        Win::pump();
        EXPECT_EQ(modelValue("HolePunchUnit"), "_23Holes");
    });
}

TEST_F(SharedHandlers, TheModelListHidesTheFamiliesTheConfigurationDoesNotServe) {
    setUp();
    std::vector<std::pair<std::wstring, std::wstring>> entries;
    // The last two names, RQX and "Made up", are in no expected set, so they have to stay visible
    // even when no key is set.
    for (const char* id : {"Universal", "EX-VQ 2030", "EX-VQ 2030C", "Corlis 2540", "RQX", "Made up"})
        entries.emplace_back(widen(id), widen(id));
    struct Case {
        const char* name;
        std::function<void(PropertyManager&)> configure;
        std::set<std::wstring> hidden;
    };
    // Turns on each key of the table, so the cases built on it differ from the full configuration
    // by a single key.
    const auto everyKey = [](PropertyManager& c) {
        for (const ModelEnableRow& row : modelEnableTable())
            c[row.key] = true;
    };
    const Case cases[] = {
        {"every key on", everyKey, {}},
        {"the universal key off",
         [&](PropertyManager& c) {
             everyKey(c);
             c["orvelle.model.universal.enable"] = false;
         },
         {L"Universal"}},
        {"one key absent",
         [&](PropertyManager& c) {
             everyKey(c);
             // A missing key counts as off. This one governs two entries, so EX-VQ 2030 and EX-VQ
             // 2030C go together.
             c.remove("orvelle.model.2030.enable");
         },
         {L"EX-VQ 2030", L"EX-VQ 2030C"}},
        {"no key", [](PropertyManager&) {}, {L"Universal", L"EX-VQ 2030", L"EX-VQ 2030C", L"Corlis 2540"}},
    };
    SmartPtr<XUL::DeviceSettingsPlugin> plugin = makePlugin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyManager settings;
        c.configure(settings);
        // Built anew for each case, so that items hidden by one configuration do not carry over
        // into the next.
        SmartPtr<XUL::ComboBox> box(new XUL::ComboBox(host->getToolkit(), entries));
        plugin->hideDisabledModels(box, settings);
        SmartPtr<XUL::DefaultListData> list(box->getData());
        // Compared in both directions: an item hidden without being expected fails, as does one
        // expected but still shown.
        for (uint64_t i = 0; i < list->size(); ++i)
            EXPECT_EQ(list->at(i).isHidden(), c.hidden.count(list->at(i).getId()) == 1)
                << narrow(list->at(i).getId());
    }
}

// Records the number each event carries and the thread it was handled on, so that a test can check
// order and thread separately.
class Completions : public SignalTarget {
public:
    void onCompletion(EventArg<XUL::Visible> event) {
        order.push_back(event.getVarData());
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<size_t> order;
    std::vector<std::thread::id> threads;
};

TEST_F(SharedHandlers, CompletionsPostedFromAWorkerRunOnTheUiThreadInPostingOrder) {
    runHost("DevProp");
    Completions completions;
    Signal<EventArg<XUL::Visible>> done;
    done.connect(&completions, &Completions::onCompletion);
    runSheet([&](HWND) {
        SmartPtr<XUL::Visible> button = control(L"btn_UpdateNow");
        XUL::Peer& peer = *button->getPeer();
        std::thread worker([&] {
            // The numbers 1 to 3 travel as the events' data and show the posting order on arrival.
            for (size_t i = 1; i <= 3; ++i)
                peer.postEvent(done, EventArg<XUL::Visible>(button, i));
        });
        // Joined before the lists are read, so all three events are posted by then and the worker
        // can no longer touch anything.
        worker.join();
        // Nothing ran inside the calls.
        EXPECT_TRUE(completions.order.empty());
        // The handlers run in here, on the thread that pumps, which is the test's own.
        Win::pump();
        EXPECT_EQ(completions.order, (std::vector<size_t>{1, 2, 3}));
        for (std::thread::id id : completions.threads)
            EXPECT_EQ(id, std::this_thread::get_id());
    });
}

TEST_F(SharedHandlers, TheSettingsButtonsOpenTheirDialogsForTheHostTheTabAndThePluginsSettings) {
    dialogs.script.enabledPlugins = std::list<std::string>{"basic", "devicesettings"};
    runHost("DevProp", [](UIHost& h) { h.getConfig()["orvelle.usertypesetting.support"] = "true"; });
    Win::Script user;
    for (const wchar_t* id : {L"btn_DevStDrawerSettings", L"btn_DevStAccountSettings",
                              L"btn_DevStUserPaperTypeSettings", L"btn_DevStCustomisation"})
        user.then([this, id](const Win::LoopTurn&) {
            // Looked up when the step runs, once the sheet is up, and not while the script is
            // being put together.
            SmartPtr<XUL::Visible> button = control(id);
            // The device may not support user paper types: the button is the user's here.
            button->enable();
            Win::click(windowOf(*button));
        });
    // The last step, after the four dialogs have returned, so that sheet.run() ends.
    user.then([](const Win::LoopTurn& turn) { Win::pressSheetButton(turn.window, IDCANCEL); });
    Win::installScriptedUser(user);
    sheet.run();
    const std::vector<std::string> expected = {"DevDrawerSettings", "DevAccountSettings",
                                               "DevUserPaperTypeSettings", "DevCustomisation"};
    // An ASSERT, because the loop below indexes the calls by the expected count.
    ASSERT_EQ(dialogs.script.calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        const QvTesting::DeviceDialogCall& call = dialogs.script.calls[i];
        EXPECT_EQ(call.dialog, expected[i]);
        EXPECT_EQ(call.host, host.get());
        EXPECT_EQ(call.gui, plugin->m_gui.get());
        // Compares addresses: the dialogs work on the plugin's own settings, not on a copy whose
        // changes would be lost.
        EXPECT_EQ(call.settings, &plugin->getSettings());
    }
    // The list scripted at the start has reached the plugin through the dialogs.
    EXPECT_EQ(plugin->m_enabledPlugins, (std::list<std::string>{"basic", "devicesettings"}));
}

// The library's own network search offer and local discovery stand for the product; the dialogs
// it does not have decline.
TEST_F(SharedHandlers, TheProductsDialogsAskAndTheOthersDecline) {
    // An empty maker takes the scripted dialogs away, so make() gives the library's own.
    DeviceDialogs::setMaker({});
    std::unique_ptr<DeviceDialogs> defaults = DeviceDialogs::make();
    runHost("DevProp");
    PropertyManager settings;
    std::vector<std::wstring> shown;
    // Cancels the document at the end of `path` (or presses its OK).
    const auto press = [&](std::vector<std::wstring> path, bool accept) {
        // The path and the choice are captured by value, because the step runs after press() has
        // returned. `shown` outlives the script and is captured by reference.
        return [&shown, this, path, accept](const QvPlatform::Windows::LoopTurn&) {
            SmartPtr<XUL::GUI> gui = plugin->m_gui;
            // Each name is looked up inside the document before it, so the failure message must be
            // open as a child of the dialog that was declined.
            for (const std::wstring& document : path)
                gui = gui->findSubDialog(L"chrome://devicesettings/content/" + document + L".xul");
            shown.push_back(path.back());
            SmartPtr<XUL::SubDialog> root(gui->getRoot());
            QvPlatform::Windows::click(
                dynamic_cast<XUL::Win32Peer&>(
                    *(accept ? root->getOKButton() : root->getCancelButton())->getPeer())
                    .getHWND());
        };
    };
    QvPlatform::Windows::Script script;
    // Each dialog takes two steps: Cancel on the question, then OK on the failure message that
    // follows. The first pair serves devLdpopup() and the second devLocalDiscovery(), and both
    // report false.
    script.then(press({L"dlg_ldpopup"}, false))
        .then(press({L"dlg_ldpopup", L"dlg_retrievalfail"}, true))
        .then(press({L"dlg_localdiscovery"}, false))
        .then(press({L"dlg_localdiscovery", L"dlg_retrievalfail"}, true));
    QvPlatform::Windows::installScriptedUser(script);
    EXPECT_FALSE(defaults->devLdpopup(*host, plugin->m_gui, settings));
    EXPECT_FALSE(defaults->devLocalDiscovery(*host, plugin->m_gui, settings));
    // Removes the steps, which refer to locals of this test.
    QvPlatform::Windows::installScriptedUser({});
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"dlg_ldpopup", L"dlg_retrievalfail", L"dlg_localdiscovery",
                                                L"dlg_retrievalfail"}));
    // The customisation dialog is the product's too (CustomisationDialogTest.cpp).
}

TEST_F(SharedHandlers, CancellingTheSheetReturnsTheModelToItsMark) {
    runHost("DevProp");
    const std::string before = modelValue("Harddisk");
    // The mark is set before the change, so it holds the value the cancel has to bring back.
    modelValues().mark();
    // Takes the opposite of the present value, so the model really changes whatever the fixture
    // starts with.
    change("Harddisk", before == "True" ? "False" : "True");
    runSheet([](HWND) {}, IDCANCEL);
    EXPECT_EQ(modelValue("Harddisk"), before);
}

} // namespace
