// The tab's controls that follow the model family and the installed options, on the Win32
// peers: the model list against the family switches, option lists and check boxes against the
// rules, the LCF groups, the finisher's destination and stored device settings.
#include "tests/fixture/DevConfigFixture.h"

#include "model/ModelEnableTable.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/statics/Label.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qvist;

namespace {

// Connected behind the tab's own slot, this records the flag as that slot left it. The change is
// passed by reference, so a veto by an earlier slot is visible here.
class EnableRecorder : public SignalTarget {
public:
    void onEnable(ModelEnableChange& change) { seen.push_back(change.enabled); }
    std::vector<bool> seen;
};

// The tests drive the tab from the model's side: applyEnable() allows or forbids a value, change()
// selects one, and the controls or the model show how the tab answered. Some handlers are also
// called directly with a change made by hand, for notifications the model would not send in that
// form.
class OptionStates : public QvTesting::DevConfigFixture {
protected:
    // A printer set up before on "EX-VQ 2030", with every family switch on but those `off` names.
    void runSetUp(std::initializer_list<const char*> off = {}, const std::string& mode = "DevProp") {
        runHost(mode, [&](UIHost& h) {
            for (const ModelEnableRow& row : modelEnableTable())
                h.getConfig()[row.key] = true;
            // The key is removed and not set to false, so this covers a switch that does not exist
            // at all.
            for (const char* key : off)
                h.getConfig().remove(key);
            h.model()->toPropManager()["ModelNumber"] = "EX-VQ 2030";
        });
    }
    // Changes whether a value may be chosen, and leaves the chosen value alone. It goes straight
    // to the model.
    void applyEnable(const char* feature, const char* option, bool enabled) {
        SmartPtr<State::Transition> t(new State::Transition());
        t->addEnabledTransition(feature, option, enabled);
        host->model()->apply(t);
    }
    // Goes through the host, so that what the tab queues in answer, such as the destination of a
    // new finisher, has reached the model when this returns.
    void change(const char* feature, const char* value) {
        SmartPtr<State::Transition> t(new State::Transition(feature, PropertyValue(value)));
        host->doTransition(t, false, false);
    }
    XUL::ListItemState stateOf(const wchar_t* list, const wchar_t* item) {
        SmartPtr<XUL::DefaultListData> data(control<XUL::ComboBox>(list)->getData());
        // Finds the entry by its id, so the item must be in the list.
        return data->at(data->getIndex(item)).getState();
    }
};

TEST_F(OptionStates, AModelOfAnUnservedFamilyIsHiddenWhateverTheRulesSay) {
    // The switch of "EX-VQ 2035" is absent; that of "EX-VQ 2025" on.
    struct Case {
        const char* model;
        bool enabled;
        XUL::ListItemState state;
        // Whether the flag is still true for slots that run after the tab's. For "EX-VQ 2035" it
        // is false even when the rules enabled the model.
        bool laterSlotsSee;
    };
    const Case cases[] = {
        {"EX-VQ 2035", true, XUL::StateHidden, false},
        {"EX-VQ 2035", false, XUL::StateHidden, false},
        {"EX-VQ 2025", false, XUL::StateHidden, false},
        {"EX-VQ 2025", true, XUL::StateNormal, true},
        // A value of no row follows the notification; one the list lacks changes nothing.
        {"RQX", false, XUL::StateHidden, false},
        {"RQX", true, XUL::StateNormal, true},
    };
    runSetUp({"orvelle.model.2035.enable"});
    EnableRecorder later;
    // Connected after the set-up, so that the recorder runs behind the tab's slot; ahead of it, it
    // would see the flag unaltered.
    host->model()->onEnableChange("ModelNumber").connect(&later, &EnableRecorder::onEnable);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.enabled ? " enabled" : " disabled"));
        later.seen.clear();
        applyEnable("ModelNumber", c.model, c.enabled);
        EXPECT_EQ(stateOf(L"ModelNumber", widen(c.model).c_str()), c.state);
        // Compares the whole vector, which also requires exactly one notification per case.
        EXPECT_EQ(later.seen, std::vector<bool>{c.laterSlotsSee});
    }
    ModelEnableChange absent(*host->model(), "ModelNumber", "Not a model", true);
    plugin->onModelNumberEnableChange(absent);
    EXPECT_TRUE(absent.enabled);
}

TEST_F(OptionStates, AnOptionListNeedsTwoAvailableValuesAndItsCaptionFollows) {
    runSetUp();
    // This finisher offers several hole punch values, so the list has something to choose from.
    change("FinisherModel", "InnerFinisher");
    EXPECT_TRUE(control(L"HolePunchUnit")->isEnabled());
    EXPECT_TRUE(control(L"lbl_hpu")->isEnabled());
    // Only "None" is left.
    change("FinisherModel", "None");
    EXPECT_FALSE(control(L"HolePunchUnit")->isEnabled());
    EXPECT_FALSE(control(L"lbl_hpu")->isEnabled());
    // Two values, one of them disabled and hidden: still one available.
    change("FinisherModel", "InnerFinisher");
    // From here the list's states are set by hand, behind the model's back. Entry 0 is left
    // available, those from 2 on are hidden and entry 1 is made unavailable, which leaves one.
    SmartPtr<XUL::DefaultListData> holes(control<XUL::ComboBox>(L"HolePunchUnit")->getData());
    for (uint64_t i = 2; i < holes->size(); ++i)
        holes->setState(i, XUL::StateHidden);
    holes->setState(1, XUL::StateHiddenDisabled);
    // Setting states sends no notification, so the handler is called to count again. The one
    // change object serves for each recount.
    ModelEnableChange refresh(*host->model(), "HolePunchUnit", "None", true);
    plugin->onOptionListEnableChange(refresh);
    EXPECT_FALSE(control(L"HolePunchUnit")->isEnabled());
    // Entries 0 and 1 are now available, and two are enough.
    holes->setState(1, XUL::StateNormal);
    plugin->onOptionListEnableChange(refresh);
    EXPECT_TRUE(control(L"HolePunchUnit")->isEnabled());
    // No value at all.
    for (uint64_t i = 0; i < holes->size(); ++i)
        holes->setState(i, XUL::StateHidden);
    plugin->onOptionListEnableChange(refresh);
    EXPECT_FALSE(control(L"HolePunchUnit")->isEnabled());
    EXPECT_FALSE(control(L"lbl_hpu")->isEnabled());
    // Checks that the disabled state of list and caption also arrives at the real windows.
    runSheet([&](HWND) {
        EXPECT_FALSE(IsWindowEnabled(windowOf(*control(L"HolePunchUnit"))));
        EXPECT_FALSE(IsWindowEnabled(windowOf(*control(L"lbl_hpu"))));
    });
}

TEST_F(OptionStates, ACheckBoxNeedsBothOfItsValuesAllowed) {
    // The values the model allows, and whether the control is enabled.
    struct Case {
        const char* feature;
        // Each row fills both values, and the loop reads them without testing.
        std::optional<bool> trueAllowed, falseAllowed;
        bool enabled;
    };
    const Case cases[] = {
        {"AutoDuplexingUnit", true, true, true},
        {"AutoDuplexingUnit", true, false, false},
        {"Harddisk", false, true, false},
        {"Harddisk", true, true, true},
        {"btn_DevStAccountSettings", false, false, false},
        {"btn_DevStAccountSettings", true, true, true},
    };
    runSetUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feature);
        // The values are announced one after the other and the control is checked after the
        // second. As each row sets both, it does not depend on the row before.
        applyEnable(c.feature, "True", *c.trueAllowed);
        applyEnable(c.feature, "False", *c.falseAllowed);
        EXPECT_EQ(control(widen(c.feature).c_str())->isEnabled(), c.enabled);
    }
    // The inserter follows the rules: it needs a saddle-stitch finisher.
    change("FinisherModel", "SaddleStitchFinisher_2Tray");
    // "True" is allowed only with the saddle-stitch finisher; the change to the inner one takes it
    // away and the box goes off.
    EXPECT_TRUE(control(L"InserterUnit")->isEnabled());
    change("FinisherModel", "InnerFinisher");
    EXPECT_FALSE(control(L"InserterUnit")->isEnabled());
    // A feature whose values the model does not track: both count as allowed.
    SmartPtr<XUL::Visible> folding = control(L"Folding");
    // Disabled first, so that finding it enabled afterwards proves that the handler did it,
    // although the notification's own flag is false.
    folding->disable();
    ModelEnableChange untracked(*host->model(), "Folding", "True", false);
    plugin->onOptionCheckBoxEnableChange(untracked);
    EXPECT_TRUE(folding->isEnabled());
}

TEST_F(OptionStates, EachListShowsItsValueAndTheDrawersChooseTheLcfGroup) {
    runSetUp();
    // The common group, then the two of the Lomaris family. Exactly one of the three may be
    // visible at a time.
    const wchar_t* const groups[] = {L"spc_LCF_PaperSize", L"spc_LCF_PaperSize_LomarisLCF1",
                                     L"spc_LCF_PaperSize_LomarisLCF2"};
    struct Case {
        const char* selection;
        const char* drawers;
        const wchar_t* shown;
    };
    // The Lomaris groups need both the family and an LCF: "Drawer1_LCF" shows the first and
    // "Drawer1_2_LCF" the second. The same "Drawer1_2_LCF" on Brevan shows the common group.
    const Case cases[] = {
        {"Lomaris", "Drawer1_2_LCF", L"spc_LCF_PaperSize_LomarisLCF2"},
        {"Lomaris", "Drawer1_LCF", L"spc_LCF_PaperSize_LomarisLCF1"},
        {"Lomaris", "Drawer1_Drawer2", L"spc_LCF_PaperSize"},
        {"Brevan", "Drawer1_2_LCF", L"spc_LCF_PaperSize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selection) + " " + c.drawers);
        // Set before the drawers, because it is the drawers' change that makes the tab choose the
        // group, by the family it then finds.
        modelValues()["ModelSelection"] = c.selection;
        change("Drawers", c.drawers);
        SmartPtr<XUL::DefaultListData> drawers(control<XUL::ComboBox>(L"Drawers")->getData());
        EXPECT_EQ(drawers->at(drawers->selectedIndex()).getId(), widen(c.drawers));
        for (const wchar_t* group : groups)
            EXPECT_EQ(control(group)->isVisible(), std::wstring(group) == c.shown) << narrow(group);
    }
}

TEST_F(OptionStates, ANewFinisherProposesItsOutputDestination) {
    struct Case {
        const char* finisher;
        const char* family;
        const char* destination;
    };
    // The destination can depend on the family: "OffSetStacker" proposes "SideExit" on Brevan and
    // "Inner" on Mervale.
    const Case cases[] = {
        {"SaddleStitchFinisher_2Tray", "Mervale", "Tray2"},
        {"InnerFinisher", "Mervale", "Tray2"},
        {"InnerFinisher_1Tray", "Mervale", "Tray1"},
        {"JobSeparator", "Mervale", "JobSeparatorLower"},
        {"OffSetStacker", "Brevan", "SideExit"},
        {"OffSetStacker", "Mervale", "Inner"},
        {"None", "EX-VQ", "SideExit"},
    };
    runSetUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.finisher) + " on " + c.family);
        // Moves to a different finisher first, so that the change under test is a real one even
        // when the previous case ended on the same finisher.
        change("FinisherModel", c.finisher == std::string("None") ? "InnerFinisher" : "None");
        // The family, destination and flag are set after that first move, which proposes a
        // destination of its own and would overwrite them.
        modelValues()["ModelSelection"] = c.family;
        modelValues()["Destination"] = "Tray1";
        modelValues().remove("DestinationUpdated");
        change("FinisherModel", c.finisher);
        EXPECT_EQ(modelValue("Destination"), c.destination);
        // The flag is checked as well because "InnerFinisher_1Tray" proposes the "Tray1" that is
        // already there, so the destination alone would prove nothing.
        EXPECT_TRUE(static_cast<bool>(modelValues()["DestinationUpdated"]));
    }
    // The model's refresh: equal values queue nothing and leave the flag alone.
    modelValues().remove("DestinationUpdated");
    modelValues()["Destination"] = "Tray1";
    // Old and new value are the same, which is how a refresh differs from a new choice.
    ModelSelectionChange refresh(*host->model(), "FinisherModel", PropertyValue("JobSeparator"),
                                 PropertyValue("JobSeparator"));
    plugin->onFinisherModelChange(refresh);
    // The handler was called outside a transition, so a proposal would still be waiting in the
    // queue. This unrelated change would carry it out and make it visible.
    change("Drawers", "Drawer1_2_Drawer3");
    EXPECT_EQ(modelValue("Destination"), "Tray1");
    EXPECT_FALSE(modelValues().exists("DestinationUpdated"));
    // A finisher the table does not list proposes nothing but is still noted.
    ModelSelectionChange unlisted(*host->model(), "FinisherModel", PropertyValue("None"),
                                  PropertyValue("RingBinder"));
    plugin->onFinisherModelChange(unlisted);
    // Again an unrelated change to empty the queue: the destination stays, but the flag arrives.
    change("Drawers", "Drawer1");
    EXPECT_EQ(modelValue("Destination"), "Tray1");
    EXPECT_TRUE(static_cast<bool>(modelValues()["DestinationUpdated"]));
}

TEST_F(OptionStates, StoredDeviceSettingsComeBackInOneTransition) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> stored;
        const char* snmpForAll;
        std::vector<std::pair<const char*, const char*>> expected;
    };
    // The family is derived from the stored model, "Corlis 3045" giving "Corlis" and a model
    // without a family "Universal". Without a stored model the family stays at the "Brevan" set
    // below.
    const Case cases[] = {
        {"a model brings its family",
         {{"ModelNumber", "Corlis 3045"}},
         "True",
         {{"ModelNumber", "Corlis 3045"}, {"ModelSelection", "Corlis"}}},
        {"an unknown model is generic",
         {{"ModelNumber", "RQX"}},
         "True",
         {{"ModelNumber", "RQX"}, {"ModelSelection", "Universal"}}},
        {"no automatic update without SNMP",
         {{"UpdateAutomatically", "True"}, {"Harddisk", "True"}},
         "False",
         {{"UpdateAutomatically", "False"}, {"Harddisk", "True"}, {"ModelSelection", "Brevan"}}},
        {"automatic update with SNMP",
         {{"UpdateAutomatically", "True"}},
         "True",
         {{"UpdateAutomatically", "True"}}},
        {"none of the tab's settings",
         {{"PaperSize", "A3"}, {"Copies", "3"}},
         "True",
         {{"ModelNumber", "EX-VQ 2030"}, {"ModelSelection", "Brevan"}, {"UpdateAutomatically", "False"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runSetUp();
        // Decides whether a stored "True" for automatic update is accepted; with "False" here it
        // comes back as "False", while the other stored values are still applied.
        modelValues()["SNMPForAll"] = c.snmpForAll;
        modelValues()["ModelSelection"] = "Brevan";
        modelValues()["UpdateAutomatically"] = "False";
        // Holds just the settings of the case. The last row has none of the tab's own, and the
        // model, family and update must then be as they were.
        PropertyManager stored;
        for (const auto& [name, value] : c.stored)
            stored[name] = value;
        plugin->applyStoredDeviceSettings(stored);
        // Checks the listed features and no others, so a value a row leaves out is not covered by
        // it.
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(modelValue(name), value) << name;
    }
}

} // namespace
