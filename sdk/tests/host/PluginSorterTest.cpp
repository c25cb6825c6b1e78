#include "host/PluginSorter.h"

#include "host/Host.h"
#include "host/IPlugin.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvist;

class NamedPlugin : public IPlugin {
public:
    NamedPlugin(Host& host, std::string name)
        : IPlugin(host, PropertyManager(), nullptr), name_(name), constraint_(name) {}
    void create() override {}
    void initialise() override {}
    void configureUI(SmartPtr<XUL::GUI>) override {}
    bool rootlessActivation() override { return false; }
    std::string getName() const override { return name_; }
    PluginConstraint& getConstraint() override { return constraint_; }
    const PluginConstraint& getConstraint() const override { return constraint_; }

private:
    std::string name_;
    PluginConstraint constraint_;
};

class PluginSorterTest : public ::testing::Test {
protected:
    SmartPtr<IPlugin> add(const std::string& name,
                          std::vector<std::pair<ConstraintType, std::string>> pairs = {}) {
        SmartPtr<IPlugin> plugin(new NamedPlugin(host, name));
        plugin->dropSelfReference(); // the list holds it
        for (auto& [type, other] : pairs)
            plugin->getConstraint().addConstraint(type, other);
        plugins.push_back(plugin);
        return plugin;
    }
    std::vector<std::string> sortedNames() {
        PluginSorter().sort(plugins);
        std::vector<std::string> names;
        for (const SmartPtr<IPlugin>& plugin : plugins)
            names.push_back(plugin->getName());
        return names;
    }

    Host host{nullptr, true};
    std::list<SmartPtr<IPlugin>> plugins;
};

TEST_F(PluginSorterTest, PluginsComparingNeitherWayKeepTheirOrder) {
    for (const char* name : {"c", "a", "d", "b"})
        add(name);
    EXPECT_EQ(sortedNames(), (std::vector<std::string>{"c", "a", "d", "b"}));
}

TEST_F(PluginSorterTest, ConstraintsMovePluginsForward) {
    add("panel");
    add("layout");
    add("first", {{BeforeAll, ""}});
    add("late", {{Before, "layout"}});
    EXPECT_EQ(sortedNames(), (std::vector<std::string>{"first", "panel", "late", "layout"}));
}

TEST_F(PluginSorterTest, ExcludedPluginsAreDroppedWhateverTheirOwnConstraints) {
    add("keep");
    SmartPtr<IPlugin> gone = add("gone", {{BeforeAll, ""}, {Excludes, "keep-not"}});
    add("judge", {{Excludes, "gone"}, {Excludes, "absent"}});
    add("gone");
    EXPECT_EQ(sortedNames(), (std::vector<std::string>{"keep", "judge"}));
    EXPECT_EQ(gone->getRefCount(), 1u);
}

TEST_F(PluginSorterTest, ComparisonIsTheConstraintOrder) {
    SmartPtr<IPlugin> a = add("a", {{Before, "b"}});
    SmartPtr<IPlugin> b = add("b");
    PluginSorter sorter;
    EXPECT_TRUE(sorter(a, b));
    EXPECT_FALSE(sorter(b, a));
}

} // namespace
