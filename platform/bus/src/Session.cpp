/*
 * Carries a call from text to method: each jCall overload packs its arguments as pointers and
 * hands them to call, which splits "Alias.method", handles a few built-in names itself and sends
 * the rest to the object served under the alias. serve is the common way in for objects, whether
 * made from options or passed in ready. Recording and planned failures live in the shared
 * BusState, while interfaces and listeners belong to the session under its own lock. Neither lock
 * is held while constructors, listeners or methods run, so these may call back into the bus.
 */
#include "BusState.h"

#include "tessel/TesselException.h"

#include <algorithm>
#include <functional>

namespace {

using TesselCore::json;

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

void record(const std::string& session, const std::string& method, const json* const* args, size_t count) {
    // The list is built and turned into text before the lock is taken, which keeps the shared lock
    // short.
    json list = json::array();
    for (size_t i = 0; i < count; ++i)
        list.push_back(*args[i]);
    TesselBus::BusState& s = TesselBus::state();
    std::lock_guard<std::mutex> guard(s.lock);
    s.calls[session].push_back({method, list.stringify(false, 0, 0)});
}

void failIfAsked(const std::string& method) {
    TesselBus::BusState& s = TesselBus::state();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.failures.find(method);
    if (it == s.failures.end())
        return;
    // skip counts the calls still let through: with skip 2 the first and second pass and the third
    // throws. The entry is then erased, so each planned failure strikes once.
    if (it->second.skip-- > 0)
        return;
    std::string message = std::move(it->second.message);
    s.failures.erase(it);
    // Kept in step with the map under the lock, so that call can pass over failIfAsked when
    // nothing is planned.
    s.anyFailure = !s.failures.empty();
    throw TesselException(message);
}

void expectArguments(std::string_view method, size_t count, size_t wanted) {
    if (count != wanted)
        throw TesselException(quoted(method) + " takes " + std::to_string(wanted) + " arguments, " +
                              std::to_string(count) + " given");
}

} // namespace

TesselSession::TesselSession(std::string name) : state_(std::make_unique<State>()) {
    state_->name = std::move(name);
}

// Defined here because unique_ptr<State> needs the complete State to destroy it.
TesselSession::~TesselSession() = default;

const std::string& TesselSession::getName() const {
    return state_->name;
}

json TesselSession::jCall(const std::string& method) {
    return call(method, nullptr, 0);
}

json TesselSession::jCall(const std::string& method, const TesselArgument& a1) {
    // Only pointers are passed on; the arguments stay the caller's and need to live just until
    // call returns.
    const json* args[] = {&a1.get()};
    return call(method, args, 1);
}

json TesselSession::jCall(const std::string& method, const TesselArgument& a1, const TesselArgument& a2) {
    const json* args[] = {&a1.get(), &a2.get()};
    return call(method, args, 2);
}

json TesselSession::jCall(const std::string& method, const TesselArgument& a1, const TesselArgument& a2,
                          const TesselArgument& a3) {
    const json* args[] = {&a1.get(), &a2.get(), &a3.get()};
    return call(method, args, 3);
}

json TesselSession::jCall(const std::string& method, const TesselArgument& a1, const TesselArgument& a2,
                          const TesselArgument& a3, const TesselArgument& a4) {
    const json* args[] = {&a1.get(), &a2.get(), &a3.get(), &a4.get()};
    return call(method, args, 4);
}

json TesselSession::call(const std::string& method, const json* const* args, size_t count) {
    TesselBus::BusState& bus = TesselBus::state();
    // Recording comes first, so calls that then fail, be it by plan, by a bad name or by an
    // unknown alias, are still in the record.
    if (bus.recording)
        record(state_->name, method, args, count);
    if (bus.anyFailure)
        failIfAsked(method);

    // The split is at the first dot: "File.read.all" gives the alias "File" and the name
    // "read.all". Both views point into method and copy nothing.
    size_t dot = method.find('.');
    if (dot == std::string::npos)
        throw TesselException(quoted(method) + " names no interface: a method is called as Alias.method");
    std::string_view alias(method.data(), dot);
    std::string_view name(method.data() + dot + 1, method.size() - dot - 1);

    // Built-in names are tested before the interface table, so an interface served as TESSEL
    // cannot take them over; its other methods are still reached below.
    if (alias == "TESSEL" && name == "addInterface") {
        expectArguments(method, count, 2);
        const json& type = *args[0];
        const json& options = *args[1];
        if (!type.isString())
            throw TesselException("TESSEL.addInterface: the type name is no text");
        if (!options.isObject() || !options.containsKey("alias") || !options["alias"].isString())
            throw TesselException("TESSEL.addInterface: the options give no \"alias\"");
        // The class gets the whole options object, "alias" included.
        serve(options["alias"].asString(), type.asString(),
              [&](TesselMeta::MetaClass& cls) { return cls.create(options); });
        return json(true);
    }
    if (alias == "EVENT" && name == "Emit") {
        expectArguments(method, count, 2);
        const std::string& event = args[0]->asString();
        // A text payload is parsed, so the text {"n":1} reaches listeners as an object; other
        // values go on as they are. parsed must outlive the loop below because payload may refer
        // to it.
        json parsed = args[1]->isString() ? json::parse(args[1]->asString()) : json();
        const json& payload = args[1]->isString() ? parsed : *args[1];
        // Slots are copied under the lock and called after it is released, so onEvent may use the
        // session. The shared pointers keep a slot alive if it is removed meanwhile.
        std::vector<std::shared_ptr<JsonRpcEventClient::Slot>> listeners;
        {
            std::lock_guard<std::mutex> guard(state_->lock);
            for (const auto& slot : state_->listeners)
                if (slot->event == event)
                    listeners.push_back(slot);
        }
        for (const auto& slot : listeners) {
            // active is read under delivery because the slot may have been switched off since the
            // copy. The mutex is recursive so that a listener can emit the same event again from
            // its own onEvent.
            std::lock_guard<std::recursive_mutex> delivering(slot->delivery);
            if (slot->active)
                slot->listener->onEvent(event, payload);
        }
        return json(true);
    }

    if (alias == "TESSEL" && name == "shutdown") {
        expectArguments(method, count, 0);
        std::map<std::string, std::shared_ptr<TesselBus::Served>, std::less<>> gone; // destroyed unlocked
        std::lock_guard<std::mutex> guard(state_->lock);
        // Empties only the interface table: listeners stay, and new interfaces can be served
        // afterwards.
        gone.swap(state_->interfaces);
        return json(true);
    }

    // This share keeps the object alive until invoke returns, even if another thread replaces or
    // unregisters the alias during the call.
    std::shared_ptr<TesselBus::Served> served;
    {
        std::lock_guard<std::mutex> guard(state_->lock);
        auto it = state_->interfaces.find(alias);
        if (it != state_->interfaces.end())
            served = it->second;
    }
    if (!served)
        throw TesselException("no interface " + quoted(alias) + " in session " + quoted(state_->name));
    const TesselMeta::MetaMethod* m = served->cls->getMethod(name, count);
    if (!m) {
        // Tells a wrong name from a wrong count: if only read with one argument exists, read with
        // two reports the count.
        if (!served->cls->hasMethod(name))
            throw TesselException(quoted(method) + ": class " + quoted(served->cls->getName()) +
                                  " has no such method");
        throw TesselException(quoted(method) + " does not take " + std::to_string(count) + " arguments");
    }
    try {
        return m->invoke(*served->object, TesselMeta::Arguments(args, count));
    } catch (const TesselException&) {
        throw;
    } catch (const std::exception& e) {
        throw TesselException(e.what());
    }
}

void TesselSession::addInterface(const std::string& alias, const std::string& className,
                                 std::unique_ptr<ITessel> object) {
    if (!object)
        throw TesselException("addInterface: no object to serve as " + quoted(alias));
    // The object is moved out, so make may run only once, as serve does. className must be
    // registered even though the object already exists, since calls find their methods through the
    // class.
    serve(alias, className, [&](TesselMeta::MetaClass&) { return std::move(object); });
}

void TesselSession::serve(const std::string& alias, const std::string& className,
                          const std::function<std::unique_ptr<ITessel>(TesselMeta::MetaClass&)>& make) {
    auto cls = tesselGetDefaultMetaService()->getModule()->findClassByName(className);
    if (!cls)
        throw TesselException("TESSEL.addInterface: no class " + quoted(className) + " is registered");
    TesselBus::BusState& bus = TesselBus::state();
    auto served = std::make_shared<TesselBus::Served>();
    {
        // The library's share is taken before make runs, so unloadModule cannot free the code
        // under a constructor. A class with no entry in classLibrary is served without one.
        std::lock_guard<std::mutex> guard(bus.lock);
        auto it = bus.classLibrary.find(className);
        if (it != bus.classLibrary.end())
            served->library = it->second.lock();
    }
    served->cls = cls;
    // If make throws, the table is untouched and an object already served under the alias stays.
    served->object = make(*cls);
    std::shared_ptr<TesselBus::Served> replaced; // destroyed outside the lock
    std::lock_guard<std::mutex> guard(state_->lock);
    // A new alias starts as a null slot, but it is filled under the same lock, so call never sees
    // it empty.
    std::shared_ptr<TesselBus::Served>& slot = state_->interfaces[alias];
    replaced = std::move(slot);
    slot = std::move(served);
}

// Takes the alias, not a class name; an unknown one is ignored.
void TesselSession::unregisterClass(const std::string& alias) {
    std::shared_ptr<TesselBus::Served> gone; // destroyed outside the lock
    std::lock_guard<std::mutex> guard(state_->lock);
    auto it = state_->interfaces.find(alias);
    if (it != state_->interfaces.end()) {
        gone = std::move(it->second);
        state_->interfaces.erase(it);
    }
}
