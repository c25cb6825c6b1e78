// A bus session: the interfaces served under their aliases and the listeners of its events.
// Calls are synchronous and may come from any thread; a served method may call the session
// again, since no lock of it is held while a method or a listener runs.
#pragma once
#include "tessel/ITessel.h"
#include "tessel/Json.h"
#include "tessel/TesselException.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

class EventClientCB;
class JsonRpcEventClient;
namespace TesselMeta {
class MetaClass;
}

// One argument of a call: narrow text, a bool or a json value (taken without a copy).
class TesselArgument {
public:
    TesselArgument(const char* text) : owned_(text), value_(&owned_) {}
    TesselArgument(const std::string& text) : owned_(text), value_(&owned_) {}
    TesselArgument(bool value) : owned_(value), value_(&owned_) {}
    TesselArgument(const TesselCore::json& value) : value_(&value) {}
    // Numbers travel as json values, never as a bool by accident.
    template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) TesselArgument(T)
    = delete;
    TesselArgument(const TesselArgument&) = delete;
    TesselArgument& operator=(const TesselArgument&) = delete;

    const TesselCore::json& get() const { return *value_; }

private:
    TesselCore::json owned_;
    const TesselCore::json* value_;
};

class TesselSession {
public:
    ~TesselSession();
    TesselSession(const TesselSession&) = delete;
    TesselSession& operator=(const TesselSession&) = delete;

    const std::string& getName() const;

    // Calls "Alias.method" with up to four arguments and gives its result. The built-in
    // "TESSEL.addInterface"(type name, options) serves a new object of the registered class
    // under options["alias"] (an alias given again replaces the earlier interface), and
    // "EVENT.Emit"(event name, JSON text) passes the event to this session's listeners before
    // it returns; "TESSEL.shutdown"() stops serving every interface of the session. Throws TesselException for an unknown alias or method, a wrong argument
    // count, or with the method's or a listener's own error text.
    TesselCore::json jCall(const std::string& method);
    TesselCore::json jCall(const std::string& method, const TesselArgument& a1);
    TesselCore::json jCall(const std::string& method, const TesselArgument& a1, const TesselArgument& a2);
    TesselCore::json jCall(const std::string& method, const TesselArgument& a1, const TesselArgument& a2,
                           const TesselArgument& a3);
    // Four arguments, for the installer utilities' settings validation.
    TesselCore::json jCall(const std::string& method, const TesselArgument& a1, const TesselArgument& a2,
                           const TesselArgument& a3, const TesselArgument& a4);

    // Serves an object the host made itself (the bootstrapper application's bridge, made with its
    // window) under the alias, as an object of the registered class `className`; an alias given
    // again replaces the earlier interface. TesselException when no class of that name is
    // registered.
    void addInterface(const std::string& alias, const std::string& className,
                      std::unique_ptr<ITessel> object);

    // Stops serving the interface of that alias (a call in progress finishes first).
    void unregisterClass(const std::string& alias);

    // The session's tables, for the bus core's own files.
    struct State;
    State& internals() { return *state_; }

private:
    friend class TesselManager;
    explicit TesselSession(std::string name);
    void serve(const std::string& alias, const std::string& className,
               const std::function<std::unique_ptr<ITessel>(TesselMeta::MetaClass&)>& make);
    TesselCore::json call(const std::string& method, const TesselCore::json* const* args, size_t count);

    std::unique_ptr<State> state_;
};
