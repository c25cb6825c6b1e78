/*
 * Turns toolkit calls on a widget's peer into log entries that hold the widget's id, its kind, the
 * operation and the arguments. The log also carries the test's input: sizes set there answer the
 * layout's size queries, scripted actions run one at a time as modal windows open, and events
 * handed to runLater wait for runPosted. One mutex guards all of this, and it is released before
 * an action, an event or a filter runs, since that code may use the log again. The factory creates
 * the log and registers the peer kinds.
 */
#include "testing/RecordingPeers.h"

#include "testing/RecordingButtonPeers.h"
#include "testing/RecordingDialogPeers.h"
#include "testing/RecordingListPeers.h"
#include "testing/RecordingPickerPeers.h"
#include "testing/RecordingTextPeers.h"

#include "core/TextConv.h"
#include "ui/components/Font.h"
#include "ui/components/base/Visible.h"

#include <utility>

using Qvist::RawPtr;
using Qvist::SmartPtr;
using Qvist::XUL::Dimension;
using Qvist::XUL::Peer;
using Qvist::XUL::Position;
using Qvist::XUL::Visible;

namespace QvTesting {

namespace {

std::string sizeText(const Dimension& d) {
    return std::to_string(d.width) + "x" + std::to_string(d.height);
}

std::string nameOf(RawPtr<Visible> widget) {
    return widget ? Qvist::narrow(widget->getId()) : std::string("none");
}

bool isSizeQuery(const PeerCall& call) {
    return call.op == "getMinimumSize" || call.op == "getPreferredSize";
}

} // namespace

std::string PeerCall::text() const {
    // A call reads like "box1 GroupBox setSize 120x40", and without arguments it ends after the
    // operation.
    std::string out = widget + " " + kind + " " + op;
    if (!args.empty())
        out += " " + args;
    return out;
}

void PeerLog::add(PeerCall call) {
    std::lock_guard<std::mutex> guard(lock_);
    calls_.push_back(std::move(call));
}

std::vector<PeerCall> PeerLog::calls() const {
    std::lock_guard<std::mutex> guard(lock_);
    // Returns a copy made under the lock, so the readers below can walk it while other threads go
    // on adding.
    return calls_;
}

// Leaves out the widget and kind, giving lines such as "setSize 120x40". Size queries are dropped
// unless asked for, so a test need not know how often the layout measures.
std::vector<std::string> PeerLog::of(const std::string& widget, bool withSizeQueries) const {
    std::vector<std::string> out;
    for (const PeerCall& call : calls())
        if (call.widget == widget && (withSizeQueries || !isSizeQuery(call)))
            out.push_back(call.args.empty() ? call.op : call.op + " " + call.args);
    return out;
}

std::vector<std::string> PeerLog::texts(const std::function<bool(const PeerCall&)>& keep) const {
    std::vector<std::string> out;
    for (const PeerCall& call : calls())
        if (keep(call))
            out.push_back(call.text());
    return out;
}

size_t PeerLog::count(const std::string& op) const {
    size_t n = 0;
    for (const PeerCall& call : calls())
        n += call.op == op;
    return n;
}

void PeerLog::clear() {
    std::lock_guard<std::mutex> guard(lock_);
    // Only the calls go; sizes, scripted actions and posted events stay in place.
    calls_.clear();
}

void PeerLog::setSizes(const std::string& widget, Dimension minimum, Dimension preferred) {
    std::lock_guard<std::mutex> guard(lock_);
    sizes_[widget] = {minimum, preferred};
}

Dimension PeerLog::minimumOf(const std::string& widget) const {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = sizes_.find(widget);
    // A widget with no sizes set gets a default Dimension rather than an error.
    return it == sizes_.end() ? Dimension() : it->second.first;
}

Dimension PeerLog::preferredOf(const std::string& widget) const {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = sizes_.find(widget);
    return it == sizes_.end() ? Dimension() : it->second.second;
}

void PeerLog::script(std::function<void()> action) {
    std::lock_guard<std::mutex> guard(lock_);
    script_.push_back(std::move(action));
}

bool PeerLog::runScript() {
    std::function<void()> next;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (script_.empty())
            return false;
        // The action is taken off the queue and the lock released before it runs. Its own calls
        // are recorded through add, which would otherwise wait on a mutex this thread already
        // holds. An action that opens another modal window runs the next one in the queue.
        next = std::move(script_.front());
        script_.pop_front();
    }
    next();
    return true;
}

void PeerLog::post(SmartPtr<Peer::EventHolder> holder) {
    std::lock_guard<std::mutex> guard(lock_);
    posted_.push_back(holder);
}

size_t PeerLog::runPosted() {
    std::vector<SmartPtr<Peer::EventHolder>> now;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // The batch is swapped out first, so an event posted while it runs waits for the next
        // runPosted and is not in the count returned.
        now.swap(posted_);
    }
    for (SmartPtr<Peer::EventHolder>& holder : now)
        holder->run();
    return now.size();
}

RecordingPeer::RecordingPeer(SmartPtr<PeerLog> log, std::string kind, RawPtr<Visible> owner,
                             SmartPtr<Peer> parent)
    : log_(log), kind_(std::move(kind)), owner_(owner), parent_(parent) {
    // The conversion gives null for a parent that is not a recording peer. Such a parent is logged
    // as "other" and a missing one as "none", while a recording parent is logged by its widget's
    // id.
    SmartPtr<RecordingPeer> recordingParent = parent;
    record("create", "parent=" + (recordingParent ? nameOf(recordingParent->getComponent())
                                                  : std::string(parent ? "other" : "none")));
}

RecordingPeer::~RecordingPeer() = default;

std::string RecordingPeer::ownerName() const {
    // The id is read afresh for each record, so entries made after an id change carry the new one.
    // Sizes are looked up by this same name.
    return nameOf(owner_);
}

void RecordingPeer::record(const std::string& op, const std::string& args) {
    log_->add(PeerCall{ownerName(), kind_, op, args});
}

void RecordingPeer::show() {
    record("show");
}

void RecordingPeer::hide() {
    record("hide");
}

void RecordingPeer::enable() {
    record("enable");
}

void RecordingPeer::disable() {
    record("disable");
}

void RecordingPeer::setTabAfter(RawPtr<Visible> other) {
    record("setTabAfter", nameOf(other));
}

void RecordingPeer::setPosition(const Position& position) {
    record("setPosition", std::to_string(position.x) + "," + std::to_string(position.y));
}

void RecordingPeer::setSize(const Dimension& size) {
    record("setSize", sizeText(size));
}

Dimension RecordingPeer::getMinimumSize() {
    record("getMinimumSize");
    return log_->minimumOf(ownerName());
}

Dimension RecordingPeer::getPreferredSize() {
    record("getPreferredSize");
    return log_->preferredOf(ownerName());
}

void RecordingPeer::setFont(SmartPtr<Qvist::XUL::Font> font) {
    // The name is put in quotes so that one with spaces stays apart from the size after it.
    record("setFont",
           font ? "\"" + font->name() + "\" " + std::to_string(font->size()) : std::string("none"));
}

void RecordingPeer::setBackgroundColour(const Qvist::Colour& colour) {
    record("setBackgroundColour", colour.toString());
}

void RecordingPeer::setForegroundColour(const Qvist::Colour& colour) {
    record("setForegroundColour", colour.toString());
}

void RecordingPeer::setOpaque(bool opaque) {
    record("setOpaque", Qvist::stringify(opaque));
}

bool RecordingPeer::makeDropTarget() {
    record("makeDropTarget");
    return true;
}

void RecordingPeer::forceWindowRedraw() {
    record("forceWindowRedraw");
}

void RecordingPeer::click() {
    record("click");
}

void RecordingPeer::runLater(SmartPtr<EventHolder> holder) {
    // Nothing is recorded or run here; the test decides when by calling runPosted on the log.
    log_->post(holder);
}

void RecordingGroupBoxPeer::setLabel(const std::wstring& label) {
    record("setLabel", Qvist::narrow(label));
}

// Each factory starts with an empty log of its own. The log is made before the body runs, so it is
// in place when the add functions call back into this factory. A kind added in one of them is
// known to every factory.
RecordingPeerFactory::RecordingPeerFactory() : log_(new PeerLog) {
    addKind<RecordingPanelPeer>("Panel");
    addKind<RecordingGroupBoxPeer>("GroupBox");
    addKind<RecordingScrollPanelPeer>("ScrollPanel");
    addTextAndRangeKinds(*this);
    addButtonKinds(*this);
    addDialogKinds(*this);
    addListKinds(*this);
    addPickerKinds(*this);
}

} // namespace QvTesting
