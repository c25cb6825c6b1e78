// The plug-in bases: names and constraints, the defaults of the optional operations, and the
// combo-box handler that turns a choice into one settings change.
#include "tests/model/UIHostFixture.h"

#include "model/DrvUIPlugin.h"
#include "tests/support/ModelListener.h"
#include "ui/components/lists/ComboBox.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace Qvist;
using QvTesting::Listener;

namespace {

// create and initialise are overridden with empty bodies, so that whatever the tests see comes
// from the base class.
class PanelPlugin : public DrvUIPlugin {
public:
    PanelPlugin(Host& host, PropertyManager& settings) : DrvUIPlugin(host, "panel", settings, nullptr) {}
    void create() override {}
    void initialise() override {}
};

// Passes no name to its base, which is what brings out the fallback "NoName".
class NamelessPlugin : public UIPlugin {
public:
    NamelessPlugin(Host& host, PropertyManager& settings) : UIPlugin(host, settings, nullptr) {}
    void create() override {}
    void initialise() override {}
};

// Plug-ins take a reference on themselves; a holder here lets it go again.
template <class P> SmartPtr<P> made(P* plugin) {
    // The holder takes its reference before the plug-in's own one is dropped. In the other order
    // the count could reach zero and the plug-in would be gone before it is returned.
    SmartPtr<P> held(plugin);
    held->dropSelfReference();
    return held;
}

class TabPluginBases : public QvTesting::UIHostFixture {
protected:
    void SetUp() override {
        UIHostFixture::SetUp();
        writeBasePackage();
        setUp();
        // Connected after setUp(), because the signal belongs to the model of the finished host
        // and the changes made during set-up do not belong in the journal.
        listener = std::make_unique<Listener>("", journal);
        host->model()->onSelectionChange("PaperSize").connect(listener.get(), &Listener::onSelection);
    }
    void TearDown() override {
        // Released before the base class tears down, while the host whose signal it is connected
        // to still exists.
        listener.reset();
        UIHostFixture::TearDown();
    }

    SmartPtr<XUL::ComboBox> paperBox() {
        SmartPtr<XUL::ComboBox> box(
            new XUL::ComboBox(host->getToolkit(), {{L"A4", L"A4 paper"}, {L"Letter", L"Letter"}}));
        // The box's id names the feature and the item ids are its values; the handler has nothing
        // else to tell it what to change.
        box->setId(L"PaperSize");
        return box;
    }

    PropertyManager settings;
    std::vector<std::string> journal;
    std::unique_ptr<Listener> listener;
};

TEST_F(TabPluginBases, NamesConstraintsAndOptionalOperations) {
    SmartPtr<NamelessPlugin> nameless = made(new NamelessPlugin(*host, settings));
    SmartPtr<PanelPlugin> panel = made(new PanelPlugin(*host, settings));
    EXPECT_EQ(nameless->getName(), "NoName");
    EXPECT_EQ(nameless->getConstraint().getName(), "NoName");
    EXPECT_EQ(panel->getName(), "panel");
    // The const reference selects the const form of getConstraint, which has to give the same
    // name.
    EXPECT_EQ(static_cast<const PanelPlugin&>(*panel).getConstraint().getName(), "panel");
    EXPECT_FALSE(panel->rootlessActivation());
    panel->configureUI(nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TabPluginBases, ChoosingAnItemRunsOneTransitionOfTheBoxesFeature) {
    SmartPtr<PanelPlugin> panel = made(new PanelPlugin(*host, settings));
    SmartPtr<XUL::ComboBox> box = paperBox();
    // Index 1 is "Letter" and the model starts at A4, so exactly one change is recorded.
    panel->userChangedComboBox(EventArg<XUL::ComboBox>(box, 1));
    EXPECT_EQ(journal, (std::vector<std::string>{" PaperSize: A4 -> Letter"}));
    // No-ops are not included: choosing the current item changes nothing.
    journal.clear();
    panel->userChangedComboBox(EventArg<XUL::ComboBox>(box, 1));
    EXPECT_TRUE(journal.empty());
}

TEST_F(TabPluginBases, TheComboHandlerNeedsAUIHost) {
    // A plain Host in place of a UIHost. The handler casts the host reference, and a failed
    // reference cast throws std::bad_cast where a pointer cast would give null.
    Host plain(log, true);
    SmartPtr<PanelPlugin> panel = made(new PanelPlugin(plain, settings));
    EXPECT_THROW(panel->userChangedComboBox(EventArg<XUL::ComboBox>(paperBox(), 1)), std::bad_cast);
}

TEST_F(TabPluginBases, TheEmptyHandlersChangeNothing) {
    SmartPtr<PanelPlugin> panel = made(new PanelPlugin(*host, settings));
    // Both changes describe a real step from A4 to Letter, so a handler that acted on them would
    // show in the journal or in the model's value.
    ModelSelectionChange selection(*host->model(), "PaperSize", "A4", "Letter");
    ModelEnableChange enable(*host->model(), "PaperSize", "Letter", false);
    panel->userChangedTextBox(nullptr);
    panel->modelComboBoxChanged(selection);
    panel->modelEnableComboBoxChanged(enable);
    panel->modelRichListChanged(selection);
    panel->modelTextBoxChanged(selection);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(modelValue("PaperSize"), "A4");
}

} // namespace
