// Peers for testing widget models without windows: every call a recording peer receives is
// written to one ordered log (widget id, kind, operation, arguments), size queries are answered
// from a table set per widget, and posted events wait until the test runs them.
#pragma once
#include "ui/components/Dimension.h"
#include "ui/components/peers/GroupBoxPeer.h"
#include "ui/components/peers/PanelPeer.h"
#include "ui/components/peers/Peer.h"
#include "ui/components/peers/PeerFactory.h"
#include "ui/components/peers/ScrollPanelPeer.h"
#include "ui/components/base/Visible.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace QvTesting {

struct PeerCall {
    std::string widget; // the owner's id
    std::string kind;
    std::string op;
    std::string args;
    // "widget kind op args", without a trailing blank when there are no arguments.
    std::string text() const;
};

// The log and size table shared by the peers of one factory; peers keep it alive.
class PeerLog : public Qvist::RefCount {
public:
    void add(PeerCall call);
    std::vector<PeerCall> calls() const;
    // The "op args" of one widget's calls, in order; size queries left out unless asked for.
    std::vector<std::string> of(const std::string& widget, bool withSizeQueries = false) const;
    std::vector<std::string> texts(const std::function<bool(const PeerCall&)>& keep) const;
    size_t count(const std::string& op) const;
    void clear();

    // What a widget's peer answers to getMinimumSize and getPreferredSize (0 × 0 unless set).
    void setSizes(const std::string& widget, Qvist::XUL::Dimension minimum, Qvist::XUL::Dimension preferred);
    Qvist::XUL::Dimension minimumOf(const std::string& widget) const;
    Qvist::XUL::Dimension preferredOf(const std::string& widget) const;

    // What the user does while a modal peer runs: each modal loop runs the next action queued.
    void script(std::function<void()> action);
    // Runs the next queued action; false when none is left.
    bool runScript();

    void post(Qvist::SmartPtr<Qvist::XUL::Peer::EventHolder> holder);
    // Runs the events posted so far, in the order they were posted; the number run.
    size_t runPosted();

private:
    mutable std::mutex lock_;
    std::vector<PeerCall> calls_;
    std::map<std::string, std::pair<Qvist::XUL::Dimension, Qvist::XUL::Dimension>> sizes_;
    std::vector<Qvist::SmartPtr<Qvist::XUL::Peer::EventHolder>> posted_;
    std::deque<std::function<void()>> script_;
};

class RecordingPeer : public virtual Qvist::XUL::Peer {
public:
    RecordingPeer(Qvist::SmartPtr<PeerLog> log, std::string kind, Qvist::RawPtr<Qvist::XUL::Visible> owner,
                  Qvist::SmartPtr<Qvist::XUL::Peer> parent);
    ~RecordingPeer() override;

    Qvist::RawPtr<Qvist::XUL::Visible> getComponent() const { return owner_; }
    Qvist::SmartPtr<Qvist::XUL::Peer> getParentPeer() const { return parent_; }
    const std::string& kind() const { return kind_; }

    void show() override;
    void hide() override;
    void enable() override;
    void disable() override;
    void setTabAfter(Qvist::RawPtr<Qvist::XUL::Visible> other) override;
    void setPosition(const Qvist::XUL::Position& position) override;
    void setSize(const Qvist::XUL::Dimension& size) override;
    Qvist::XUL::Dimension getMinimumSize() override;
    Qvist::XUL::Dimension getPreferredSize() override;
    void setFont(Qvist::SmartPtr<Qvist::XUL::Font> font) override;
    void setBackgroundColour(const Qvist::Colour& colour) override;
    void setForegroundColour(const Qvist::Colour& colour) override;
    void setOpaque(bool opaque) override;
    bool makeDropTarget() override;
    void forceWindowRedraw() override;
    void click() override;

protected:
    void record(const std::string& op, const std::string& args = std::string());
    std::string ownerName() const;
    void runLater(Qvist::SmartPtr<EventHolder> holder) override;

    Qvist::SmartPtr<PeerLog> log_;

private:
    std::string kind_;
    Qvist::RawPtr<Qvist::XUL::Visible> owner_;
    Qvist::SmartPtr<Qvist::XUL::Peer> parent_;
};

// The recording peers of the kinds, each with the operations of its kind recorded as well.
class RecordingPanelPeer : public RecordingPeer, public Qvist::XUL::PanelPeer {
public:
    using RecordingPeer::RecordingPeer;
};

class RecordingGroupBoxPeer : public RecordingPeer, public Qvist::XUL::GroupBoxPeer {
public:
    using RecordingPeer::RecordingPeer;
    void setLabel(const std::wstring& label) override;
};

class RecordingScrollPanelPeer : public RecordingPeer, public Qvist::XUL::ScrollPanelPeer {
public:
    using RecordingPeer::RecordingPeer;
};

// A factory of recording peers for every kind that has one (the panels, and the kinds of each
// family's Recording<Family>Peers.h: text and range widgets, lists, buttons and static widgets,
// dialogs and sheets, date pickers and file dialogs); tests register further kinds with addKind.
class RecordingPeerFactory : public Qvist::XUL::PeerFactory {
public:
    RecordingPeerFactory();

    template <class P = RecordingPeer> void addKind(const std::string& kind) {
        addBuilder(kind, Qvist::SmartPtr<Qvist::XUL::PeerBuilder>(new KindBuilder<P>(log_, kind)));
    }
    PeerLog& log() { return *log_; }
    Qvist::SmartPtr<PeerLog> sharedLog() { return log_; }

private:
    template <class P> class KindBuilder : public Qvist::XUL::PeerBuilder {
    public:
        KindBuilder(Qvist::SmartPtr<PeerLog> log, std::string kind) : log_(log), kind_(std::move(kind)) {}
        Qvist::SmartPtr<Qvist::XUL::Peer> construct(Qvist::RawPtr<Qvist::XUL::Visible> owner,
                                                    Qvist::SmartPtr<Qvist::XUL::Peer> parent) override {
            return Qvist::SmartPtr<Qvist::XUL::Peer>(new P(log_, kind_, owner, parent));
        }

    private:
        Qvist::SmartPtr<PeerLog> log_;
        std::string kind_;
    };

    Qvist::SmartPtr<PeerLog> log_;
};

// The recording peer of a realised widget, of the kind asked for (fails the test otherwise).
template <class P> P& peerOf(Qvist::XUL::Visible& widget) {
    Qvist::SmartPtr<P> peer = widget.getPeer();
    if (!peer)
        throw std::logic_error("the widget has no peer of that kind");
    return *peer;
}

// The model a recording peer stands for, of the class asked for (fails the test otherwise).
template <class Model> Model& ownerOf(RecordingPeer& peer) {
    Model* model = dynamic_cast<Model*>(peer.getComponent().get());
    if (!model)
        throw std::logic_error("the peer's owner is not of the expected class");
    return *model;
}

} // namespace QvTesting
