// Listeners of a session's events. An event raised during a call reaches every listener of its
// name before that call returns; a listener that throws makes the raising call fail with its
// error.
#pragma once
#include "tessel/Json.h"

#include <memory>
#include <string>

class EventClientCB;

class JsonRpcEventClient {
public:
    explicit JsonRpcEventClient(const std::string& sessionId);
    // Stops every listener of this client.
    ~JsonRpcEventClient();
    JsonRpcEventClient(const JsonRpcEventClient&) = delete;
    JsonRpcEventClient& operator=(const JsonRpcEventClient&) = delete;

    // Passes each event of that name to the listener until StopListen; a second Listen for the
    // name replaces the first listener.
    void Listen(const std::string& event, EventClientCB* listener);
    // Once this returns, the listener of that name gets no more events from this client (a
    // delivery to it in another thread finishes first).
    void StopListen(const std::string& event);

    struct Slot;

private:
    friend class EventClientCB;
    struct State;
    // StopListen of the event when `only` is still its listener.
    void stopListening(const std::string& event, const EventClientCB* only);

    std::shared_ptr<State> state_;
};

class EventClientCB {
public:
    EventClientCB(JsonRpcEventClient& client, std::string eventName)
        : client_(client), eventName_(std::move(eventName)) {}
    // Stops listening, so no event reaches a listener that is gone. The client must outlive it.
    virtual ~EventClientCB() { client_.stopListening(eventName_, this); }
    EventClientCB(const EventClientCB&) = delete;
    EventClientCB& operator=(const EventClientCB&) = delete;

    virtual bool onEvent(const std::string& eventName, const TesselCore::json& payload) = 0;

    const std::string& eventName() const { return eventName_; }

private:
    JsonRpcEventClient& client_;
    std::string eventName_;
};

// A listener that hands each event to a member function of an object, with copies of the event
// name and payload; the object must outlive it.
template <class T> class EventClientCBMethod : public EventClientCB {
public:
    using Method = bool (T::*)(std::string, TesselCore::json);
    EventClientCBMethod(JsonRpcEventClient& client, std::string eventName, T& object, Method method)
        : EventClientCB(client, std::move(eventName)), object_(object), method_(method) {}
    bool onEvent(const std::string& eventName, const TesselCore::json& payload) override {
        return (object_.*method_)(eventName, payload);
    }

private:
    T& object_;
    Method method_;
};
