// Widgets and a layout for testing the widget base through recording peers: a leaf and a box
// of any kind name, and a layout with fixed sizes that notes what it is asked.
#pragma once
#include "testing/RecordingPeers.h"
#include "ui/components/Toolkit.h"
#include "ui/components/base/Container.h"

#include "core/TextConv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QvTesting {

// A toolkit whose peers record into `factory`'s log.
inline Qvist::SmartPtr<Qvist::XUL::Toolkit> recordingToolkit(Qvist::SmartPtr<RecordingPeerFactory> factory) {
    return Qvist::SmartPtr<Qvist::XUL::Toolkit>(new Qvist::XUL::Toolkit(nullptr, factory));
}

class TestLeaf : public Qvist::XUL::Visible {
public:
    TestLeaf(Qvist::SmartPtr<Qvist::XUL::Toolkit> toolkit, const std::string& id, std::string kind = "Leaf")
        : Visible(toolkit), kind_(std::move(kind)) {
        setId(Qvist::widen(id));
    }
    void realise() override { peer = constructPeer(kind_); }
    using Visible::doRealise;

private:
    std::string kind_;
};

class TestBox : public Qvist::XUL::Container {
public:
    TestBox(Qvist::SmartPtr<Qvist::XUL::Toolkit> toolkit, const std::string& id, std::string kind = "Box")
        : Container(toolkit), kind_(std::move(kind)) {
        setId(Qvist::widen(id));
    }
    void realise() override {
        peer = constructPeer(kind_);
        Container::realise();
    }
    void setLayoutRoot(bool root) { layoutRoot = root; }
    using Visible::doRealise;

private:
    std::string kind_;
};

// Answers fixed sizes, stacks the children at `childSize` each, and notes each call in the peer
// log as widget "layout:<name>".
class TestLayout : public Qvist::XUL::Layout {
public:
    TestLayout(Qvist::SmartPtr<PeerLog> log, const std::string& name, Qvist::XUL::Dimension minimum = {},
               Qvist::XUL::Dimension preferred = {}, Qvist::XUL::Dimension childSize = {})
        : log_(log), name_("layout:" + name), minimum_(minimum), preferred_(preferred),
          childSize_(childSize) {}

    Qvist::XUL::Dimension getMinimumSize(Qvist::RawPtr<Qvist::XUL::Container>) override {
        note("getMinimumSize");
        return minimum_;
    }
    Qvist::XUL::Dimension getPreferredSize(Qvist::RawPtr<Qvist::XUL::Container>) override {
        note("getPreferredSize");
        return preferred_;
    }
    void doLayout(Qvist::RawPtr<Qvist::XUL::Container> c) override {
        note("doLayout");
        uint32_t step = 0;
        for (const auto& child : c->getChildren()) {
            child->setPosition(Qvist::XUL::Position(0, step));
            child->setActualSize(childSize_);
            step += childSize_.height;
        }
    }
    void invalidate() override { note("invalidate"); }

private:
    void note(const std::string& op) { log_->add(PeerCall{name_, "Layout", op, ""}); }

    Qvist::SmartPtr<PeerLog> log_;
    std::string name_;
    Qvist::XUL::Dimension minimum_, preferred_, childSize_;
};

// Realises any widget, as its first shown ancestor would (doRealise is for the widgets
// themselves).
inline void realise(Qvist::XUL::Visible& widget) {
    struct Access : Qvist::XUL::Visible {
        static void on(Qvist::XUL::Visible& w) {
            void (Qvist::XUL::Visible::*doRealise)() = &Access::doRealise;
            (w.*doRealise)();
        }
    };
    Access::on(widget);
}

// A fixture with a toolkit of recording peers that knows the kinds "Leaf" and "Box".
class WidgetTest : public ::testing::Test {
protected:
    using Lines = std::vector<std::string>;

    WidgetTest() {
        factory->addKind("Leaf");
        factory->addKind("Box");
    }
    Qvist::SmartPtr<TestLeaf> leaf(const std::string& id, const std::string& kind = "Leaf") {
        return new TestLeaf(toolkit, id, kind);
    }
    Qvist::SmartPtr<TestBox> box(const std::string& id) { return new TestBox(toolkit, id); }
    PeerLog& log() { return factory->log(); }

    Qvist::SmartPtr<RecordingPeerFactory> factory = new RecordingPeerFactory;
    Qvist::SmartPtr<Qvist::XUL::Toolkit> toolkit = recordingToolkit(factory);
};

} // namespace QvTesting
