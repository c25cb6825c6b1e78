// The common plug-in as the factory makes it and as each host mode configures it.
#include "CommonPanels32.h"
#include "CommonPlugin.h"

#include "tests/model/UIHostFixture.h"

#include <gtest/gtest.h>

using namespace Qvist;

namespace QvTesting {
namespace {

class CommonPluginTest : public UIHostFixture {
protected:
    SmartPtr<XUL::CommonPlugin> make(const std::string& name) {
        SmartPtr<IPlugin> made(createPlugin(*host, PropertyManager(), name, "1.0", nullptr));
        if (made)
            made->dropSelfReference();
        return SmartPtr<XUL::CommonPlugin>(made);
    }
    SmartPtr<XUL::GUI> tree() { return SmartPtr<XUL::GUI>(new XUL::GUI(host->getToolkit(), L"tree", nullptr)); }
};

TEST_F(CommonPluginTest, AnyNameGivesACommonPluginOfThatName) {
    setUp();
    for (const char* name : {"common", "onetouch", "tandemprint", ""}) {
        SmartPtr<XUL::CommonPlugin> made = make(name);
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->getName(), name);
        EXPECT_FALSE(made->gui);
    }
}

TEST_F(CommonPluginTest, TheTreeIsKeptInPdcAndInAnEnabledDocumentSheetOnly) {
    setUp();
    const struct {
        const char* mode;
        bool enabled;
        bool kept;
    } cases[] = {
        {"PDC", false, true},      {"PDC", true, true},       {"DocProp", true, true}, {"DocProp", false, false},
        {"PrePrint", true, false}, {"PrePrint", false, false}, {"", true, false},      {"docprop", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.enabled ? " enabled" : " disabled"));
        host->getConfig()["UIMode"] = c.mode;
        SmartPtr<XUL::CommonPlugin> made = make("common");
        made->setEnabled(c.enabled);
        SmartPtr<XUL::GUI> gui = tree();
        made->configureUI(gui);
        EXPECT_EQ(made->gui == gui, c.kept);
        EXPECT_EQ(bool(made->gui), c.kept);
    }
}

TEST_F(CommonPluginTest, ASecondQualifyingCallReleasesTheFirstTree) {
    setUp();
    host->getConfig()["UIMode"] = "PDC";
    SmartPtr<XUL::CommonPlugin> made = make("common");
    SmartPtr<XUL::GUI> first = tree();
    made->configureUI(first);
    const uint64_t held = first->getRefCount();
    SmartPtr<XUL::GUI> second = tree();
    made->configureUI(second);
    EXPECT_EQ(first->getRefCount(), held - 1);
    EXPECT_EQ(made->gui, second);
    // A call that does not qualify changes nothing.
    host->getConfig()["UIMode"] = "PrePrint";
    made->configureUI(first);
    EXPECT_EQ(made->gui, second);
    // The plug-in's end releases the tree it kept.
    const uint64_t kept = second->getRefCount();
    made = nullptr;
    EXPECT_EQ(second->getRefCount(), kept - 1);
}

} // namespace
} // namespace QvTesting
