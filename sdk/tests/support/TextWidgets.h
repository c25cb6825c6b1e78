// Test support for the text and range widgets: a slot that runs a test's code, and a fixture
// whose widgets sit in a realised box of recording peers.
#pragma once
#include "core/SignalTarget.h"
#include "sdk/tests/support/TestWidgets.h"
#include "testing/RecordingTextPeers.h"

#include <functional>
#include <string>

namespace QvTesting {

// A signal target whose one slot runs `body`.
template <class Arg> class Hook : public Qvist::SignalTarget {
public:
    explicit Hook(std::function<void(Arg)> body = {}) : body_(std::move(body)) {}
    void run(Arg arg) {
        if (body_)
            body_(arg);
    }
    template <class SignalType> void listen(SignalType& signal) { signal.connect(this, &Hook::run); }

private:
    std::function<void(Arg)> body_;
};

class TextWidgetTest : public WidgetTest {
protected:
    // Adds `widget` with `id` to a realised box, which realises it.
    template <class W> Qvist::SmartPtr<W> placed(Qvist::SmartPtr<W> widget, const std::string& id) {
        widget->setId(Qvist::widen(id));
        parent_->addChild(widget);
        return widget;
    }
    template <class P> P& peerOf(Qvist::XUL::Visible& widget) {
        P* p = dynamic_cast<P*>(widget.getPeer().get());
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // The "set..." calls of a widget's peer other than setFont, in order.
    Lines calls(const std::string& id) {
        Lines kept;
        for (const std::string& c : log().of(id))
            if (c.rfind("set", 0) == 0 && c.rfind("setFont", 0) != 0)
                kept.push_back(c);
        return kept;
    }

    Qvist::SmartPtr<TestBox> parent_ = realisedBox();

private:
    Qvist::SmartPtr<TestBox> realisedBox() {
        Qvist::SmartPtr<TestBox> b = box("form");
        b->doRealise();
        return b;
    }
};

} // namespace QvTesting
