/*
 * Ties each listener to a slot held in two places: the client's map, by event name, and the
 * session's listener list. Stopping takes the slot out of the map under the client's lock,
 * releases that lock, and lets endSlot unlist the slot and mark it inactive, which may wait for a
 * running listener.
 */
#include "BusState.h"

#include "tessel/TesselManager.h"

#include <algorithm>

struct JsonRpcEventClient::State {
    TesselSession::State* session;
    std::mutex lock;
    std::map<std::string, std::shared_ptr<Slot>> slots;
};

namespace {

// Ends a slot: no delivery runs it once this returns (but one on this same thread).
void endSlot(TesselSession::State& session, const std::shared_ptr<JsonRpcEventClient::Slot>& slot) {
    {
        std::lock_guard<std::mutex> guard(session.lock);
        auto& list = session.listeners;
        list.erase(std::remove(list.begin(), list.end(), slot), list.end());
    }
    // The session's lock is released before this wait, since a running listener may call the
    // session and need it. The mutex is recursive, so a listener can stop itself from within
    // onEvent.
    std::lock_guard<std::recursive_mutex> delivering(slot->delivery);
    slot->active = false;
}

} // namespace

JsonRpcEventClient::JsonRpcEventClient(const std::string& sessionId) : state_(std::make_shared<State>()) {
    state_->session = &TesselManager::getInstance().session(sessionId).internals();
}

JsonRpcEventClient::~JsonRpcEventClient() {
    std::map<std::string, std::shared_ptr<Slot>> slots;
    {
        std::lock_guard<std::mutex> guard(state_->lock);
        slots.swap(state_->slots);
    }
    for (const auto& [event, slot] : slots)
        endSlot(*state_->session, slot);
}

void JsonRpcEventClient::Listen(const std::string& event, EventClientCB* listener) {
    auto slot = std::make_shared<Slot>();
    slot->event = event;
    slot->listener = listener;
    std::shared_ptr<Slot> replaced;
    {
        std::lock_guard<std::mutex> guard(state_->lock);
        replaced = std::exchange(state_->slots[event], slot);
    }
    // The old slot leaves the session's list before the new one enters it, so one event never
    // finds both there.
    if (replaced)
        endSlot(*state_->session, replaced);
    std::lock_guard<std::mutex> guard(state_->session->lock);
    state_->session->listeners.push_back(std::move(slot));
}

void JsonRpcEventClient::StopListen(const std::string& event) {
    stopListening(event, nullptr);
}

void JsonRpcEventClient::stopListening(const std::string& event, const EventClientCB* only) {
    std::shared_ptr<Slot> slot;
    {
        std::lock_guard<std::mutex> guard(state_->lock);
        auto it = state_->slots.find(event);
        // If B has replaced A for an event, A's destructor passes A while the slot holds B, so B
        // keeps listening.
        if (it == state_->slots.end() || (only && it->second->listener != only))
            return;
        slot = std::move(it->second);
        state_->slots.erase(it);
    }
    endSlot(*state_->session, slot);
}
