#include "core/Exceptions.h"
#include "dom/Node.h"
#include "ui/components/GUIElementBuilder.h"
#include "ui/components/base/Visible.h"
#include "ui/components/Toolkit.h"
#include "ui/xul/GUI.h"
#include "ui/xul/XULDocLoader.h"

#include <gtest/gtest.h>

using namespace Qvist;
using Qvist::Services::BuilderFunctor;
using Qvist::Services::ElementTypeNotFoundException;
using Qvist::Services::FreeFuncBuilder;
using Qvist::Services::GUIElementBuilder;
using Qvist::Services::XULDocLoader;

namespace {

// A builder that notes the elements it was asked for, and when it is destroyed.
class NotingBuilder : public BuilderFunctor {
public:
    NotingBuilder(std::vector<std::string>& calls, std::string tag, bool* destroyed = nullptr)
        : calls_(calls), tag_(std::move(tag)), destroyed_(destroyed) {}
    ~NotingBuilder() override {
        if (destroyed_)
            *destroyed_ = true;
    }
    SmartPtr<XUL::Visible> build(SmartPtr<XULDocLoader>, SmartPtr<Dom::INode> element) override {
        calls_.push_back(tag_ + ":" + element->getName());
        return nullptr;
    }

private:
    std::vector<std::string>& calls_;
    std::string tag_;
    bool* destroyed_;
};

SmartPtr<Dom::INode> element(const std::string& name) {
    return SmartPtr<Dom::INode>(new Dom::Node(name));
}

template <class F> std::string notFound(F f) {
    try {
        f();
    } catch (const ElementTypeNotFoundException& e) {
        EXPECT_EQ(e.name(), "ElementTypeNotFoundException");
        return e.msg();
    }
    return "(nothing thrown)";
}

TEST(ElementRegistry, ALaterBuilderReplacesAndReleasesTheEarlierOne) {
    SmartPtr<XUL::Toolkit> toolkit(new XUL::Toolkit(nullptr, false));
    GUIElementBuilder& registry = toolkit->getElementBuilder();
    std::vector<std::string> calls;
    bool firstGone = false;
    registry.addElementType("tabpanel", new NotingBuilder(calls, "first", &firstGone));
    registry.build(nullptr, element("tabpanel"));
    registry.addElementType("tabpanel", new NotingBuilder(calls, "driver"));
    EXPECT_TRUE(firstGone);
    registry.build(nullptr, element("tabpanel"));
    registry.build(nullptr, element("tabpanel"));
    EXPECT_EQ(calls, (std::vector<std::string>{"first:tabpanel", "driver:tabpanel", "driver:tabpanel"}));
}

TEST(ElementRegistry, NamesAreMatchedExactly) {
    GUIElementBuilder registry;
    std::vector<std::string> calls;
    registry.addElementType("button", new NotingBuilder(calls, "b"));
    for (std::string name : {"Button", "", "button ", "xul:button"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(notFound([&] { registry.build(nullptr, element(name)); }), name);
        EXPECT_EQ(notFound([&] { registry.getElementType(name); }), name);
    }
    EXPECT_TRUE(calls.empty());
    // Only the element's name counts, not its namespace or prefix.
    registry.build(nullptr, SmartPtr<Dom::INode>(new Dom::Node("button", "urn:other", "o")));
    EXPECT_EQ(calls, std::vector<std::string>{"b:button"});
}

// A builder function that hands back what it was given, through the arguments it saw.
SmartPtr<XULDocLoader> seenLoader;
SmartPtr<Dom::INode> seenElement;
SmartPtr<XUL::Visible> remember(SmartPtr<XULDocLoader> loader, SmartPtr<Dom::INode> element) {
    seenLoader = loader;
    seenElement = element;
    if (element->getName() == "fails")
        throw Exception("BuilderError", "cannot build");
    return nullptr;
}

TEST(ElementRegistry, FreeFunctionsGetTheLoaderAndElementAndTheirErrorsPassThrough) {
    GUIElementBuilder registry;
    registry.addElementType("label", new FreeFuncBuilder(remember));
    registry.addElementType("fails", new FreeFuncBuilder(remember));
    SmartPtr<XUL::GUI> gui(new XUL::GUI(new XUL::Toolkit(nullptr, false), L"doc", nullptr));
    SmartPtr<XULDocLoader> loader(new XULDocLoader(gui.get()));
    SmartPtr<Dom::INode> label = element("label");
    EXPECT_FALSE(registry.build(loader, label));
    EXPECT_EQ(seenLoader.get(), loader.get());
    EXPECT_EQ(seenElement.get(), label.get());
    try {
        registry.build(loader, element("fails"));
        ADD_FAILURE() << "nothing thrown";
    } catch (const Exception& e) {
        EXPECT_EQ(e.repr(), "BuilderError: cannot build");
    }
    seenLoader = nullptr;
    seenElement = nullptr;
}

} // namespace
