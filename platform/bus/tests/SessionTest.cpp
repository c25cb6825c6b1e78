/*
 * Exercises the bus core: calls by alias, the call record, injected failures, events, module
 * loading and class metadata. Most tests go through one session holding a BusProbe object under
 * the alias P, whose methods answer, throw, raise events or call back into that session. An event
 * travels from P.Raise through EVENT.Emit to a Listener and returns the same way, so listener
 * effects and errors are visible to the raising call. The last test uses a metadata class
 * directly, without a session.
 */
#include "tessel/JsonRpcEventClient.h"
#include "tessel/MetaService.h"
#include "tessel/TesselControl.h"
#include "tessel/TesselManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using TesselCore::json;

namespace {

class BusSession : public ::testing::Test {
protected:
    TesselSession& session = TesselManager::getInstance().session("probe-session");

    // The order matters: the reset clears earlier state, the module registers BusProbe, and only
    // then can an object of that class be added.
    void SetUp() override {
        TesselControl::reset();
        TesselManager::getInstance().loadModule("busprobe");
        addProbe("P");
    }
    void TearDown() override { TesselControl::reset(); }

    // The probe finds its session by the name in "sessionId"; without it Raise and Forward could
    // not call back.
    void addProbe(const std::string& alias) {
        json options;
        options["alias"] = alias;
        options["sessionId"] = session.getName();
        session.jCall("TESSEL.addInterface", "BusProbe", options);
    }
    // Only TesselException is caught. The probe's Fail throws std::runtime_error, so a message
    // returned from here also shows that the call turned it into the bus's own exception type.
    std::string failure(const std::function<void()>& call) {
        try {
            call();
        } catch (const TesselException& e) {
            return e.what();
        }
        return "(no failure)";
    }
};

// Records what reaches it, and runs an action of the test as it does.
class Listener : public EventClientCB {
public:
    // Keeps a reference to the log, so the log must outlive the listener; the tests declare it
    // first for that reason.
    Listener(JsonRpcEventClient& client, std::vector<std::string>& log, std::function<void()> action = {})
        : EventClientCB(client, "probe.Raised"), log_(log), action_(std::move(action)) {}
    // Logs before running the action, so whatever the action adds to the log, or throws, comes
    // after the event's own entry.
    bool onEvent(const std::string& name, const json& payload) override {
        log_.push_back(name + " " + payload.stringify());
        if (action_)
            action_();
        return true;
    }

private:
    std::vector<std::string>& log_;
    std::function<void()> action_;
};

TEST_F(BusSession, ServedObjectsAreMadeWithTheirOptionsAndAnswerByAlias) {
    EXPECT_EQ(session.jCall("P.Join", "ab", std::string("c")).asString(), "abc");
    json options = session.jCall("P.Options");
    EXPECT_EQ(options["alias"].asString(), "P");
    EXPECT_EQ(TesselManager::getInstance().session("probe-session").getName(), "probe-session");
    EXPECT_EQ(&TesselManager::getInstance().session("probe-session"), &session);
}

TEST_F(BusSession, TheCallRecordHoldsEachMethodWithItsArgumentsAsCompactJson) {
    // Recording starts after SetUp, so its addInterface call is not among the three expected.
    TesselControl::recordCalls(true);
    json list = json::parse(R"({"a": [1, true]})");
    session.jCall("P.Join", "x", "y");
    session.jCall("P.Options");
    // The alias is unknown and the call throws, yet it must be recorded: a call is noted before
    // its interface is looked up.
    EXPECT_THROW(session.jCall("NOPE.Join", list, true), TesselException);
    auto calls = TesselControl::calls("probe-session");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "P.Join");
    EXPECT_EQ(calls[0].arguments, R"(["x","y"])");
    EXPECT_EQ(calls[1].arguments, "[]");
    EXPECT_EQ(calls[2].arguments, R"([{"a":[1,true]},true])");
    EXPECT_TRUE(TesselControl::calls("another-session").empty());
}

TEST_F(BusSession, FailuresNameWhatFailed) {
    json noAlias = json::object();
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    };
    // Errors found by the bus name the alias, class or argument count, while a method's own error
    // passes unchanged. P.Forward calls P.Fail, so "inner" crosses two session calls and must
    // arrive without any added prefix.
    const Case cases[] = {
        {"an unknown alias", [&] { session.jCall("Q.Join", "a", "b"); },
         "no interface \"Q\" in session \"probe-session\""},
        {"an unknown method", [&] { session.jCall("P.Split", "a"); },
         "\"P.Split\": class \"BusProbe\" has no such method"},
        {"a wrong argument count", [&] { session.jCall("P.Join", "a"); },
         "\"P.Join\" does not take 1 arguments"},
        {"no alias at all", [&] { session.jCall("Join"); },
         "\"Join\" names no interface: a method is called as Alias.method"},
        {"the method's own error", [&] { session.jCall("P.Fail", "out of paper"); }, "out of paper"},
        {"a nested call's error", [&] { session.jCall("P.Forward", "P.Fail", "inner"); }, "inner"},
        {"a json read of another kind", [&] { session.jCall("P.Join", true, "b"); },
         "json: a boolean where a string was expected"},
        {"an unregistered class",
         [&] { session.jCall("TESSEL.addInterface", "Nothing", json::parse(R"({"alias":"N"})")); },
         "TESSEL.addInterface: no class \"Nothing\" is registered"},
        {"options without an alias", [&] { session.jCall("TESSEL.addInterface", "BusProbe", noAlias); },
         "TESSEL.addInterface: the options give no \"alias\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failure(c.call), c.message) << c.what;
}

TEST_F(BusSession, AnInjectedFailureFailsTheNextCallOfThatMethodOnly) {
    // The first call uses the injected failure up; the same call then works without a reset.
    TesselControl::failCall("P.Join", "injected");
    EXPECT_EQ(failure([&] { session.jCall("P.Join", "a", "b"); }), "injected");
    EXPECT_EQ(session.jCall("P.Join", "a", "b").asString(), "ab");
}

TEST_F(BusSession, AnAliasGivenAgainReplacesTheInterfaceAndUnregisteringRemovesIt) {
    json other;
    other["alias"] = "P";
    other["sessionId"] = session.getName();
    // SetUp's object has no "mark", so reading 2 shows that the new object answers.
    other["mark"] = 2;
    session.jCall("TESSEL.addInterface", "BusProbe", other);
    EXPECT_EQ(session.jCall("P.Options")["mark"].asInt(), 2);
    session.unregisterClass("P");
    EXPECT_THROW(session.jCall("P.Options"), TesselException);
    // Other sessions never saw it.
    EXPECT_THROW(TesselManager::getInstance().session("elsewhere").jCall("P.Options"), TesselException);
}

TEST_F(BusSession, AnEventReachesTheListenerBeforeTheRaisingCallReturns) {
    std::vector<std::string> log;
    JsonRpcEventClient client("probe-session");
    Listener listener(client, log);
    client.Listen("probe.Raised", &listener);
    json payload = json::parse(R"([{"status":"new"}])");
    // The probe sends the payload to EVENT.Emit as JSON text. The listener logs it as an array and
    // not as a quoted string, so it was parsed on the way.
    session.jCall("P.Raise", "probe.Raised", payload);
    log.push_back("returned");
    session.jCall("P.Raise", "probe.Other", payload);
    // "returned" stands after the event, so delivery took place inside the call. The raise of
    // probe.Other adds nothing, as the client listens to one name only.
    EXPECT_EQ(log, (std::vector<std::string>{"probe.Raised [{\"status\":\"new\"}]", "returned"}));

    client.StopListen("probe.Raised");
    session.jCall("P.Raise", "probe.Raised", payload);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(BusSession, AListenerThatIsGoneGetsNothing) {
    std::vector<std::string> log;
    JsonRpcEventClient client("probe-session");
    {
        // The listener is destroyed while the client lives on and StopListen was never called, so
        // its destruction alone must end delivery; otherwise the raise below would call a dead
        // object.
        Listener listener(client, log);
        client.Listen("probe.Raised", &listener);
    }
    session.jCall("P.Raise", "probe.Raised", json(1));
    EXPECT_TRUE(log.empty());
}

TEST_F(BusSession, AListenerMayCallTheSameSessionAgain) {
    std::vector<std::string> log;
    JsonRpcEventClient client("probe-session");
    // Runs while P.Raise is still in progress. A non-recursive lock held during delivery would
    // block the inner P.Join, and removing the listener here must not upset the delivery under
    // way.
    Listener listener(client, log, [&] {
        log.push_back(session.jCall("P.Join", "inner", "call").asString());
        client.StopListen("probe.Raised"); // from inside its own delivery
    });
    client.Listen("probe.Raised", &listener);
    EXPECT_EQ(session.jCall("P.Raise", "probe.Raised", json(1)).asString(), "raised");
    // The listener removed itself during the first delivery, so this raise must leave the log at
    // two entries.
    session.jCall("P.Raise", "probe.Raised", json(2));
    EXPECT_EQ(log, (std::vector<std::string>{"probe.Raised 1", "innercall"}));
}

TEST_F(BusSession, AListenerThatThrowsFailsTheRaisingCall) {
    std::vector<std::string> log;
    JsonRpcEventClient client("probe-session");
    // The exception leaves onEvent and crosses both EVENT.Emit and P.Raise before failure() sees
    // its message.
    Listener listener(client, log, [] { throw std::runtime_error("listener refused"); });
    client.Listen("probe.Raised", &listener);
    EXPECT_EQ(failure([&] { session.jCall("P.Raise", "probe.Raised", json(1)); }), "listener refused");
}

TEST_F(BusSession, AnUnloadedModulesClassIsGoneUntilItIsLoadedAgain) {
    auto* registry = tesselGetDefaultMetaService()->getModule();
    ASSERT_TRUE(registry->findClassByName("BusProbe"));
    // A served object keeps its library; once it goes the library unloads.
    TesselManager::getInstance().unloadModule("busprobe");
    // The object behind P still needs the library's code, so the unload waits; removing P below
    // releases it, and the class goes too.
    EXPECT_TRUE(registry->findClassByName("BusProbe"));
    session.unregisterClass("P");
    EXPECT_FALSE(registry->findClassByName("BusProbe"));
    EXPECT_EQ(failure([&] { addProbe("P"); }), "TESSEL.addInterface: no class \"BusProbe\" is registered");

    TesselManager::getInstance().loadModule("busprobe");
    // P was unregistered above, and loading the module brings back the class but no object.
    addProbe("P");
    EXPECT_EQ(session.jCall("P.Join", "a", "b").asString(), "ab");
}

TEST_F(BusSession, AModuleThatCannotBeFoundIsReported) {
    EXPECT_THROW(TesselManager::getInstance().loadModule("no-such-module"), TesselException);
}

TEST(BusMeta, ClassesKeepTheirMethodsInOrderAndFindThemByNameAndCount) {
    auto cls = std::make_shared<TesselMeta::MetaClass>("Ordered");
    struct Target : ITessel {
        json One(const json& a) { return a; }
        json Two(const json& a, const json& b) { return a.asString() + b.asString(); }
    };
    // Both methods share the name M and differ only in argument count, which is what tells them
    // apart: 2 finds Two, and 3 finds nothing.
    cls->constructor<Target>().method("M", &Target::One).method("M", &Target::Two);
    ASSERT_EQ(cls->getMethodCount(), 2u);
    EXPECT_EQ(cls->getMethodAt(0).arity, 1u);
    EXPECT_EQ(cls->getMethodAt(1).arity, 2u);
    EXPECT_TRUE(cls->getMethod("M", 2));
    EXPECT_FALSE(cls->getMethod("M", 3));
    EXPECT_TRUE(cls->hasMethod("M"));
    auto object = cls->create(json());
    json a("x"), b("y");
    // invoke() is given no count, so the array must hold as many pointers as the method's arity,
    // and the values must live until it returns.
    const json* args[] = {&a, &b};
    EXPECT_EQ(cls->getMethod("M", 2)->invoke(*object, args).asString(), "xy");
}

} // namespace
