// The library's export builds the device settings plug-in by its exact name and nothing else,
// and the device settings package gives a host that plug-in with its tab and every control the
// tab's handlers look up, of its kind.
#include "tests/fixture/DevConfigFixture.h"

#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/statics/Label.h"
#include "model/ModelIdentifiers.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/tabs/TabPage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qvist;

namespace {

class PluginEntry : public QvTesting::DevConfigFixture {};

// Each name is near the right one in one way: other capitals, a letter short, a trailing blank, or
// empty. A lookup that ignored case, trimmed blanks or matched a prefix would build a plug-in for
// one of them and fail here.
TEST_F(PluginEntry, OnlyTheExactNameBuildsThePlugin) {
    // The name, and whether it builds the plug-in.
    const std::pair<const char*, bool> cases[] = {
        {"devicesettings", true}, {"DeviceSettings", false},  {"DEVICESETTINGS", false},
        {"devicesetting", false}, {"devicesettings ", false}, {"", false},
    };
    setUp();
    SmartPtr<Services::Library> library = package();
    for (const auto& [name, builds] : cases) {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        PropertyManager settings;
        settings["helpid"] = "4000";
        // Taken anew for each name, so that a reference leaked by one case shows in that case and
        // does not spoil the counts of the next.
        const uint64_t before = library->getRefCount();
        IPlugin* made = createPlugin(*host, settings, name, "1.0", library);
        if (!builds) {
            EXPECT_EQ(made, nullptr);
            // The export's own copies of the settings and the package reference are gone.
            EXPECT_EQ(library->getRefCount(), before);
            continue;
        }
        // Must stop the test on null, because the lines below call through the pointer.
        ASSERT_NE(made, nullptr);
        SmartPtr<IPlugin> plugin(made);
        // From here on `plugin` is the holder that counts: clearing it at the end of the case must
        // destroy the object, which is what brings the library's count back to `before`.
        plugin->dropSelfReference();
        ASSERT_TRUE(dynamic_cast<XUL::DeviceSettingsPlugin*>(made));
        EXPECT_EQ(plugin->getName(), "devicesettings");
        EXPECT_EQ(plugin->getConstraint().getName(), "devicesettings");
        // The living plug-in holds exactly one reference to its library. None would let the
        // library go while its code is in use, and two would leave one behind after the release
        // below.
        EXPECT_EQ(library->getRefCount(), before + 1);
        EXPECT_EQ(settingText(plugin->getSettings()["helpid"]), "4000");
        plugin = nullptr;
        EXPECT_EQ(library->getRefCount(), before);
    }
}

TEST_F(PluginEntry, AFreshPluginStartsWithTheDownloadServiceAddressUnread) {
    setUp();
    SmartPtr<XUL::DeviceSettingsPlugin> plugin = makePlugin();
    // The start value is a string of one escape character, not an empty one, so code that tests
    // for "not read yet" has to compare with it; `empty()` would answer false.
    EXPECT_EQ(plugin->m_fennickUri, std::wstring(1, L'\x1b'));
    EXPECT_TRUE(plugin->m_fennickName.empty());
    EXPECT_TRUE(plugin->m_tabFeatures.empty());
    EXPECT_TRUE(plugin->m_widgets.empty());
    EXPECT_FALSE(plugin->m_gui);
    EXPECT_EQ(plugin->m_retrievePending, 0);
    EXPECT_FALSE(plugin->m_userIsAdmin);
    EXPECT_FALSE(plugin->rootlessActivation());
}

TEST_F(PluginEntry, TheTabHoldsEveryControlOfItsKind) {
    struct Control {
        const wchar_t* id;
        std::function<bool(XUL::Visible*)> isOfKind;
    };
    // Makes the test for one kind of control. The argument is a null pointer that only carries the
    // type: for `(XUL::CheckBox*)nullptr`, T is `XUL::CheckBox`, and the returned function is true
    // for a check box or a class derived from it.
    auto of = [](auto* sample) {
        using T = std::remove_pointer_t<decltype(sample)>;
        return [](XUL::Visible* v) { return dynamic_cast<T*>(v) != nullptr; };
    };
    const auto combo = of((XUL::ComboBox*)nullptr);
    const auto check = of((XUL::CheckBox*)nullptr);
    const auto button = of((XUL::Button*)nullptr);
    // The cast to the base class succeeds for whatever control was found, so these entries ask
    // only that the id exists.
    const auto any = of((XUL::Visible*)nullptr);
    const Control controls[] = {
        {L"tab_devicesettings", of((XUL::TabPage*)nullptr)},
        {L"ModelNumber", combo},
        {L"Drawers", combo},
        {L"FinisherModel", combo},
        {L"HolePunchUnit", combo},
        {L"ExternalLCF", combo},
        {L"InserterUnit", check},
        {L"AutoDuplexingUnit", check},
        {L"Harddisk", check},
        {L"UpdateAutomatically", check},
        {L"Folding", any},
        {L"FoldingLbl", any},
        {L"btn_DevStRestoreDefaults", button},
        {L"btn_UpdateNow", button},
        {L"btn_DevStDrawerSettings", button},
        {L"btn_DevStAccountSettings", button},
        {L"btn_DevStUserPaperTypeSettings", button},
        {L"btn_DevStCustomisation", button},
        {L"btn_Fennick", button},
        {L"btn_DevStVersion", button},
        {L"lbl_fin", of((XUL::Label*)nullptr)},
        {L"lbl_hpu", of((XUL::Label*)nullptr)},
        {L"lbl_elcf", of((XUL::Label*)nullptr)},
        {L"spc_LCF_PaperSize", any},
        {L"spc_LCF_PaperSize_LomarisLCF1", any},
        {L"spc_LCF_PaperSize_LomarisLCF2", any},
    };
    // The controls exist only once the host has run and built its tab, so this comes before the
    // lookups.
    runHost("DevProp");
    for (const Control& c : controls) {
        SCOPED_TRACE(narrow(c.id));
        SmartPtr<XUL::Visible> found = control(c.id);
        // A missing control ends the test, with its id in the trace. A control of the wrong kind
        // is only recorded, and the loop goes on to the rest.
        ASSERT_TRUE(found);
        EXPECT_TRUE(c.isOfKind(found.get()));
    }
    EXPECT_EQ(log->count("Device settings tab"), 0u) << log->text();
}

// The model list is the identifier table's, in its order, with "RQX" last, and every item is an
// option of the "ModelNumber" feature.
TEST_F(PluginEntry, TheModelListHoldsEveryModelIdentifier) {
    runHost("DevProp", [](UIHost& h) { h.getConfig()["orvelle.model.universal.enable"] = true; });
    SmartPtr<XUL::DefaultListData> list(control<XUL::ComboBox>(L"ModelNumber")->getData());
    ASSERT_TRUE(list);
    // Guards the indexing below, which reads up to index `kModelIdentifiers.size()`, the one entry
    // beyond the table.
    ASSERT_EQ(list->size(), kModelIdentifiers.size() + 1);
    for (size_t i = 0; i < kModelIdentifiers.size(); ++i)
        EXPECT_EQ(list->at(i).getId(), widen(kModelIdentifiers[i].number));
    EXPECT_EQ(list->at(kModelIdentifiers.size()).getId(), L"RQX");
    // The engine keeps a model number it declares.
    SmartPtr<State::Transition> choice(new State::Transition("ModelNumber", PropertyValue("EX-VQ 2030")));
    host->doTransition(choice, false, false);
    EXPECT_EQ(modelValue("ModelNumber"), "EX-VQ 2030");
}

} // namespace
