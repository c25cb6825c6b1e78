#include "host/Host.h"
#include "host/DOMPlugin.h"
#include "host/IPlugin.h"

#include "core/Exception.h"
#include "ui/xul/GUI.h"

#include <gtest/gtest.h>

#include <set>

using namespace Qvist;

namespace {

class CountingPlugin : public IPlugin {
public:
    CountingPlugin(Host& host, const PropertyManager& settings)
        : IPlugin(host, settings, nullptr), constraint("c") {}
    CountingPlugin(const CountingPlugin& other) : RefCount(), IPlugin(other), constraint("c") {}
    void create() override { ++created; }
    void initialise() override { ++initialised; }
    void configureUI(SmartPtr<XUL::GUI>) override {}
    bool rootlessActivation() override { return false; }
    std::string getName() const override { return "c"; }
    PluginConstraint& getConstraint() override { return constraint; }
    const PluginConstraint& getConstraint() const override { return constraint; }

    PluginConstraint constraint;
    int created = 0;
    int initialised = 0;
};

class PluginTest : public ::testing::Test {
protected:
    Host host{nullptr, true};
};

TEST_F(PluginTest, NewPluginHoldsItsDefaultsAndOneReference) {
    PropertyManager settings;
    settings["helpid"] = "7";
    auto* plugin = new CountingPlugin(host, settings);
    EXPECT_EQ(plugin->getRefCount(), 1u);
    EXPECT_EQ(&plugin->getHost(), &host);
    EXPECT_EQ(static_cast<std::string>(plugin->getSettings()["helpid"]), "7");
    EXPECT_EQ(plugin->version(), "");
    EXPECT_EQ(plugin->order(), 999);
    EXPECT_TRUE(plugin->alwayson());
    EXPECT_TRUE(plugin->isEnabled());
    EXPECT_EQ(std::wstring(plugin->ruleFile()), L"");
    EXPECT_EQ(std::wstring(plugin->pluginrulesFile()), L"");
    EXPECT_EQ(plugin->schemaFile(), "");
    plugin->version("1.2");
    plugin->version("");
    EXPECT_EQ(plugin->version(), "1.2");
    plugin->relRef();
}

TEST_F(PluginTest, DisabledPluginIsNeitherCreatedNorInitialised) {
    SmartPtr<CountingPlugin> plugin(new CountingPlugin(host, PropertyManager()));
    plugin->doCreate();
    plugin->doInitialise();
    plugin->setEnabled(false);
    plugin->doCreate();
    plugin->doInitialise();
    EXPECT_EQ(plugin->created, 1);
    EXPECT_EQ(plugin->initialised, 1);
    plugin->relRef();
}

TEST_F(PluginTest, CopyingAndAssigningThrow) {
    SmartPtr<CountingPlugin> plugin(new CountingPlugin(host, PropertyManager()));
    try {
        CountingPlugin copy(*plugin);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.msg(), "IPlugin Can't be copied");
    }
    SmartPtr<CountingPlugin> other(new CountingPlugin(host, PropertyManager()));
    try {
        static_cast<IPlugin&>(*other) = *plugin;
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.msg(), "IPlugin Can't be assigned to");
    }
    plugin->relRef();
    other->relRef();
}

TEST_F(PluginTest, PlaceholderDoesNothingAndHasNoConstraints) {
    PropertyManager settings;
    settings["k"] = "v";
    SmartPtr<DOMPlugin> plugin(new DOMPlugin(host, "missing", settings, nullptr));
    EXPECT_EQ(plugin->getRefCount(), 2u);
    EXPECT_EQ(plugin->getName(), "missing");
    EXPECT_FALSE(plugin->rootlessActivation());
    EXPECT_EQ(plugin->getConstraint().begin(), plugin->getConstraint().end());
    EXPECT_EQ(static_cast<std::string>(plugin->getSettings()["k"]), "v");
    plugin->doCreate();
    plugin->doInitialise();
    plugin->configureUI(nullptr);
    plugin->nodeAdded(nullptr);
    std::set<std::string> invalid;
    plugin->getConstraint().invalidPlugins(invalid);
    EXPECT_TRUE(invalid.empty());
    plugin->relRef();
}

PluginConstraint constraintOf(const std::string& name,
                              std::vector<std::pair<ConstraintType, std::string>> pairs) {
    PluginConstraint constraint(name);
    for (auto& [type, other] : pairs)
        constraint.addConstraint(type, other);
    return constraint;
}

TEST(PluginConstraintOrder, LessThanTable) {
    struct Case {
        const char* what;
        PluginConstraint a;
        PluginConstraint b;
        bool less;
    } cases[] = {
        {"both empty", constraintOf("a", {}), constraintOf("b", {}), false},
        {"a first of all", constraintOf("a", {{BeforeAll, "z"}}), constraintOf("b", {}), true},
        {"a before b", constraintOf("a", {{Before, "b"}}), constraintOf("b", {}), true},
        {"a before b required", constraintOf("a", {{BeforeRequired, "b"}}), constraintOf("b", {}), true},
        {"a before b weak", constraintOf("a", {{BeforeWeak, "b"}}), constraintOf("b", {}), true},
        {"a after b", constraintOf("a", {{After, "b"}, {BeforeAll, "x"}}), constraintOf("b", {{Before, "q"}}),
         true},
        {"a after b, nothing earlier", constraintOf("a", {{After, "b"}}), constraintOf("b", {}), false},
        {"a excludes b", constraintOf("a", {{Excludes, "b"}}), constraintOf("b", {}), false},
        {"b first of all", constraintOf("a", {}), constraintOf("b", {{BeforeAll, "z"}}), false},
        {"b before a", constraintOf("a", {}), constraintOf("b", {{Before, "a"}}), false},
        {"b before someone else", constraintOf("a", {}), constraintOf("b", {{Before, "q"}}), true},
        {"b required before someone else", constraintOf("a", {}), constraintOf("b", {{BeforeRequired, "q"}}),
         true},
        {"b weak before a", constraintOf("a", {}), constraintOf("b", {{BeforeWeak, "a"}}), false},
        {"b after a", constraintOf("a", {}), constraintOf("b", {{After, "a"}}), true},
        {"b before q then before a", constraintOf("a", {}),
         constraintOf("b", {{Before, "q"}, {BeforeRequired, "a"}}), false},
        {"names compared whole", constraintOf("a", {{Before, "bb"}}), constraintOf("b", {}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a < c.b, c.less) << c.what;
}

TEST(PluginConstraintOrder, InvalidPluginsAddsOnlyExcludedNames) {
    PluginConstraint constraint =
        constraintOf("a", {{Excludes, "x"}, {Before, "y"}, {Excludes, "z"}, {Excludes, "x"}, {After, "w"}});
    EXPECT_EQ(std::distance(constraint.begin(), constraint.end()), 4);
    std::set<std::string> out{"kept"};
    constraint.invalidPlugins(out);
    EXPECT_EQ(out, (std::set<std::string>{"kept", "x", "z"}));
}

} // namespace
