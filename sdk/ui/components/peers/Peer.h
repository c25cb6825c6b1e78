// The platform half of a widget. A widget model owns its peer and forwards every visible change
// to it; the peer keeps a plain pointer back to the model and reports what the user does.
#pragma once
#include "core/Colour.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "ui/components/Dimension.h"
#include "ui/components/Forward.h"
#include "ui/components/Position.h"

namespace Qvist::XUL {

class Peer : public RefCount {
public:
    // One signal emission waiting to run on the user-interface thread.
    class EventHolder : public RefCount {
    public:
        ~EventHolder() override;
        virtual void run() = 0;
    };

    template <class SignalType, class ArgType> class EventHolderImpl : public EventHolder {
    public:
        EventHolderImpl(SignalType* signal, const ArgType& arg) : signal_(signal), arg_(arg) {}
        void run() override { signal_->emit(arg_); }

    private:
        SignalType* signal_;
        ArgType arg_;
    };

    Peer() = default;
    Peer(const Peer&) : RefCount() {}
    Peer& operator=(const Peer&) { return *this; }
    ~Peer() override;

    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void enable() = 0;
    virtual void disable() = 0;
    // Places this peer directly after the peer of `other` in keyboard order.
    virtual void setTabAfter(RawPtr<Visible> other) = 0;
    virtual void setPosition(const Position& position) = 0;
    virtual void setSize(const Dimension& size) = 0;
    // Sizes of the platform object itself, without the widget's margins.
    virtual Dimension getMinimumSize() = 0;
    virtual Dimension getPreferredSize() = 0;
    virtual void setFont(SmartPtr<Font> font) = 0;
    virtual void setBackgroundColour(const Colour& colour) = 0;
    virtual void setForegroundColour(const Colour& colour) = 0;
    // False lets the parent show through.
    virtual void setOpaque(bool opaque) = 0;
    virtual bool makeDropTarget() = 0;
    virtual void forceWindowRedraw() = 0;
    // Acts as if the user pressed the primary mouse button on the peer.
    virtual void click() = 0;

    // Emits `signal` with a copy of `arg` on the peer's user-interface thread. The only peer
    // operation that other threads may call.
    template <class SignalType, class ArgType> void postEvent(SignalType& signal, const ArgType& arg) {
        runLater(SmartPtr<EventHolder>(new EventHolderImpl<SignalType, ArgType>(&signal, arg)));
    }

protected:
    // Queues the holder to run on the user-interface thread; callable from any thread.
    virtual void runLater(SmartPtr<EventHolder> holder) = 0;
};

} // namespace Qvist::XUL
