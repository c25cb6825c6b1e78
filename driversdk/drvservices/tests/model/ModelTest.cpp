#include "model/Model.h"

#include "core/BackingStore.h"
#include "core/Exception.h"
#include "core/SignalTarget.h"
#include "core/SuppressSignal.h"
#include "properties/Engine.h"
#include "properties/Transition.h"
#include "testing/CaptureLogger.h"
#include "testing/Golden.h"
#include "tests/support/ModelListener.h"
#include "tests/support/RulesDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Qvist::Model;
using Qvist::ModelEnableChange;
using Qvist::ModelSelectionChange;
using Qvist::PropertyManager;
using Qvist::PropertyValue;
using Qvist::SmartPtr;
using Qvist::State::Engine;
using Qvist::State::Transition;
using QvTesting::Listener;
using QvTesting::transition;

namespace {

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { model->apply(transition({{"A", "a0"}, {"B", "b0"}})); }

    Listener& listen(const std::string& name, const std::string& feature) {
        listeners.push_back(std::make_unique<Listener>(name, journal));
        Listener& l = *listeners.back();
        model->onSelectionChange(feature).connect(&l, &Listener::onSelection);
        model->onEnableChange(feature).connect(&l, &Listener::onEnable);
        return l;
    }

    SmartPtr<Model> model{new Model};
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<Listener>> listeners;
};

TEST_F(ModelTest, ApplyStoresAllFlagsThenFiresThemThenStoresAllValuesThenFiresThem) {
    Listener& a = listen("a", "A");
    listen("b", "B");
    a.action = [&](Model& m) {
        journal.push_back("  sees A=" + static_cast<std::string>(m.getValue("A")) +
                          " B=" + static_cast<std::string>(m.getValue("B")) +
                          " A.x=" + (m.getEnabled("A", "x") ? "on" : "off") +
                          " B.y=" + (m.getEnabled("B", "y") ? "on" : "off"));
    };
    model->apply(transition({{"A", "a1"}, {"B", "b1"}}, {{"A", "x", false}, {"B", "y", false}}));
    EXPECT_EQ(journal, (std::vector<std::string>{
                           // Both flags are stored before the first enable slot, values not yet.
                           "a A.x off",
                           "  sees A=a0 B=b0 A.x=off B.y=off",
                           "b B.y off",
                           // Both values are stored before the first selection slot.
                           "a A: a0 -> a1",
                           "  sees A=a1 B=b1 A.x=off B.y=off",
                           "b B: b0 -> b1",
                       }));
}

TEST_F(ModelTest, AnEqualValueStillFiresAndANewFeatureStartsEmpty) {
    listen("a", "A");
    listen("c", "C");
    model->apply(transition({{"A", "a0"}, {"C", "c1"}}));
    EXPECT_EQ(journal, (std::vector<std::string>{"a A: a0 -> a0", "c C: (empty) -> c1"}));
    model->apply(SmartPtr<Transition>());
    EXPECT_EQ(journal.size(), 2u) << "a null transition fires nothing";
}

TEST_F(ModelTest, SuppressSignalStopsOnlyTheLaterSlotsOfThatOneSignal) {
    Listener& first = listen("first", "A");
    listen("second", "A");
    listen("b", "B");
    first.action = [](Model&) { throw Qvist::SuppressSignal(); };
    model->apply(transition({{"A", "a1"}, {"B", "b1"}}));
    EXPECT_EQ(journal, (std::vector<std::string>{"first A: a0 -> a1", "b B: b0 -> b1"}));
}

TEST_F(ModelTest, AnotherExceptionLeavesApplyAtOnceAndKeepsWhatWasStored) {
    Listener& a = listen("a", "A");
    listen("b", "B");
    a.action = [](Model&) { throw Qvist::Exception("Test", "slot failed"); };
    EXPECT_THROW(model->apply(transition({{"A", "a1"}, {"B", "b1"}})), Qvist::Exception);
    EXPECT_EQ(journal, (std::vector<std::string>{"a A: a0 -> a1"}));
    EXPECT_EQ(model->getValue("B"), PropertyValue("b1")) << "stored before the first selection slot ran";
}

TEST_F(ModelTest, UnknownFeaturesAndPairsHaveDefaultsAndCreateNothing) {
    EXPECT_EQ(model->getValue("Nothing"), PropertyValue(""));
    EXPECT_TRUE(model->getEnabled("Nothing", "x"));
    EXPECT_TRUE(model->getEnabled("A", "never stored"));
    EXPECT_FALSE(model->exists("Nothing"));
    EXPECT_EQ(model->numFeatures(), 2u);
    model->toPropManager()["Direct"] = "d";
    EXPECT_EQ(model->getValue("Direct"), PropertyValue("d")) << "the values are the model's own";
}

TEST_F(ModelTest, DestroyConnectionsEmptiesBothMapsAndDetachesEverySlot) {
    listen("a", "A");
    Model::SelectionSignal& gone = model->onSelectionChange("DestroyConnections");
    model->onEnableChange("DestroyConnections");
    model->apply(transition({{"A", "a1"}}, {{"A", "x", false}}));
    EXPECT_TRUE(journal.empty()) << "no slot survives, on either map";
    model->emitRegisteredFeatures();
    EXPECT_TRUE(journal.empty()) << "apply registered fresh signals without slots";

    // The returned signal is a stand-in nothing is connected to; connecting to it is harmless.
    Listener late("late", journal);
    gone.connect(&late, &Listener::onSelection);
    model->apply(transition({{"A", "a2"}}));
    EXPECT_TRUE(journal.empty());

    // The listeners now die after the signals that held their slots; nothing is freed twice.
    listeners.clear();
    SmartPtr<Model> fresh(new Model);
    fresh->onSelectionChange("DestroyConnections");
    EXPECT_EQ(fresh->numFeatures(), 0u);
}

TEST_F(ModelTest, EmitRegisteredFeaturesReplaysOnlyWhatIsRegistered) {
    model->apply(transition({}, {{"A", "x", false}, {"B", "y", true}}));
    listen("a", "A");
    model->emitRegisteredFeatures();
    EXPECT_EQ(journal, (std::vector<std::string>{"a A.x off", "a A: a0 -> a0"}));

    SmartPtr<Model> bare(new Model);
    bare->apply(transition({{"A", "a"}}));
    SmartPtr<Model> copy = bare->clone();
    copy->emitRegisteredFeatures(); // nothing registered, nothing created
    EXPECT_EQ(copy->getValue("A"), PropertyValue("a"));
}

TEST_F(ModelTest, CloneCopiesStateButNoSignals) {
    listen("a", "A");
    model->apply(transition({}, {{"A", "x", false}}));
    journal.clear();
    SmartPtr<Model> copy = model->clone();
    copy->apply(transition({{"A", "changed"}}));
    EXPECT_TRUE(journal.empty()) << "the clone's signals are its own";
    EXPECT_FALSE(copy->getEnabled("A", "x"));
    EXPECT_EQ(model->getValue("A"), PropertyValue("a0"));
}

TEST_F(ModelTest, OverrideFeaturesTakesTheOtherValuesAndKeepsFlagsAndSavepoints) {
    model->apply(transition({}, {{"A", "x", false}}));
    model->savepoint();
    SmartPtr<Model> other(new Model);
    other->apply(transition({{"C", "c"}}));
    listen("c", "C");
    model->overrideFeatures(other);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(model->exists("A"));
    EXPECT_EQ(model->getValue("C"), PropertyValue("c"));
    EXPECT_FALSE(model->getEnabled("A", "x"));
    model->rollback(SmartPtr<Engine>());
    EXPECT_EQ(model->getValue("A"), PropertyValue("a0")) << "the savepoint survived";
}

TEST_F(ModelTest, FlattenSaveAndLoadRoundTrip) {
    model->apply(transition({{"N", 7}}, {{"A", "x", false}, {"A", "y", true}, {"Gone", "z", false}}));
    const PropertyManager flat = model->modelState();
    EXPECT_EQ(static_cast<std::string>(flat["N"]), "7");
    EXPECT_EQ(flat["N"].propertyType(), PropertyValue::String);
    EXPECT_EQ(flat["A"]["x"], PropertyValue(false));
    EXPECT_FALSE(flat.exists("Gone")) << "flags of features the model does not hold stay out";

    SmartPtr<Model> back(new Model);
    back->apply(transition({{"Kept", "k"}}));
    listen("a", "A");
    back->load(model->save());
    EXPECT_EQ(back->getValue("A"), PropertyValue("a0"));
    EXPECT_EQ(back->getValue("N"), PropertyValue("7"));
    EXPECT_FALSE(back->getEnabled("A", "x"));
    EXPECT_TRUE(back->getEnabled("A", "y"));
    EXPECT_EQ(back->getValue("Kept"), PropertyValue("k")) << "what the state does not name stays";
    EXPECT_TRUE(journal.empty()) << "loading fires nothing";

    PropertyManager numbers;
    numbers["One"] = 1;
    numbers["One"]["opt"] = 0;
    back->load(numbers);
    EXPECT_EQ(back->getValue("One"), PropertyValue("1"));
    EXPECT_FALSE(back->getEnabled("One", "opt"));
}

TEST_F(ModelTest, PrintWritesTheStateWithSecretsMasked) {
    SmartPtr<QvTesting::CaptureLogger> log(new QvTesting::CaptureLogger("verbose"));
    SmartPtr<Model> empty(new Model);
    empty->print(log);
    EXPECT_EQ(log->count("] "), 3u);
    std::string text;
    for (const std::string& line : log->lines())
        text += line.substr(line.find("] ") + 2);
    EXPECT_EQ(text, "State {\n  Features:\n  Options:\n}\n");

    log->clear();
    model->apply(
        transition({{"SNMPAuthPassword", "hunter2"}, {"SNMPCommunityName", "private"}, {"Copies", 3}},
                   {{"A", "x", false}, {"B", "y", true}}));
    model->print(log);
    text.clear();
    for (const std::string& line : log->lines())
        text += line.substr(line.find("] ") + 2);
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    EXPECT_GOLDEN("driversdk/drvservices/tests/model/golden/model_print.txt", text);

    SmartPtr<QvTesting::CaptureLogger> quiet(new QvTesting::CaptureLogger("error"));
    model->print(quiet);
    EXPECT_TRUE(quiet->lines().empty()) << "only at the verbose level";
}

TEST_F(ModelTest, SavepointsWithoutAnEngineReturnTheSavedValues) {
    listen("a", "A");
    model->commit(SmartPtr<Engine>()); // nothing open: nothing happens
    model->rollback(SmartPtr<Engine>());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(model->getValue("A"), PropertyValue("a0"));

    model->savepoint();
    model->apply(transition({{"A", "a1"}, {"New", "n"}}));
    journal.clear();
    model->rollback(SmartPtr<Engine>());
    EXPECT_EQ(model->getValue("A"), PropertyValue("a0"));
    EXPECT_FALSE(model->exists("New")) << "the revert restores the saved tree";
    EXPECT_EQ(journal, (std::vector<std::string>{"a A: a0 -> a0"}));
    model->rollback(SmartPtr<Engine>()); // closed: nothing more
    EXPECT_EQ(journal.size(), 1u);
}

// The engine decides what going back means: transparencies disable both duplex options and
// move duplex to None; going back to plain paper enables them again.
class ModelWithEngine : public ModelTest {
protected:
    void SetUp() override {
        engine = new Engine("rules", SmartPtr<Qvist::Services::Logger>());
        engine->loadRules(QvTesting::makeRulesDatabase("base", R"(
            insert into features values (1, 'Duplex', null, 'enum', 33);
            insert into features values (2, 'MediaType', null, 'enum', 49);
            insert into features values (3, 'Copies', null, 'int', 1);
            insert into atoms values (33, 1, 'None', 1);
            insert into atoms values (34, 1, 'LongEdge', 1);
            insert into atoms values (35, 1, 'ShortEdge', 1);
            insert into atoms values (49, 2, 'Plain', 1);
            insert into atoms values (50, 2, 'Transparency', 1);
            insert into atoms values (65, 3, '#value', 1);
            insert into updates values (2, 34);
            insert into updates values (2, 35);
            insert into expressions values (34, x'00000032');
            insert into expressions values (35, x'00000032');
            insert into fixers values (1, 33, 10, x'00000001');
        )"),
                          "base", "1");
        engine->setEnabledPlugins({"base"});
        model->apply(engine->getInitialState());
    }
    void change(const std::string& feature, PropertyValue value) {
        model->apply(engine->doTransition(model, transition({{feature, value}}), false));
    }
    std::string state() {
        return static_cast<std::string>(model->getValue("Duplex")) + " " +
               static_cast<std::string>(model->getValue("MediaType")) + " " +
               static_cast<std::string>(model->getValue("Copies")) + " long " +
               (model->getEnabled("Duplex", "LongEdge") ? "on" : "off");
    }

    SmartPtr<Engine> engine;
};

TEST_F(ModelWithEngine, CommittingTheInnerAndRollingBackTheOuterReturnsThroughTheRules) {
    change("Duplex", "LongEdge");
    ASSERT_EQ(state(), "LongEdge Plain 1 long on");
    listen("duplex", "Duplex");
    listen("media", "MediaType");
    listen("copies", "Copies");

    model->savepoint();
    change("Copies", 4);
    model->savepoint();
    change("MediaType", "Transparency");
    ASSERT_EQ(state(), "None Transparency 4 long off");
    model->commit(engine);
    EXPECT_EQ(state(), "None Transparency 4 long off") << "commit keeps the values";

    journal.clear();
    model->rollback(engine);
    EXPECT_EQ(state(), "LongEdge Plain 1 long on");
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "duplex Duplex.LongEdge on",
                           "duplex Duplex.ShortEdge on",
                           "copies Copies: 1 -> 1",
                           "duplex Duplex: LongEdge -> LongEdge",
                           "media MediaType: Plain -> Plain",
                       }))
        << "signals fire for what the engine resolved, over the restored values";

    journal.clear();
    model->rollback(engine);
    EXPECT_TRUE(journal.empty()) << "both savepoints are closed";
}

} // namespace
