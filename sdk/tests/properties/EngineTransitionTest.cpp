// Transitions of the engine over the two sample rule files: selections, rules that disable
// options, fixers, setters, the pass limit and what the result holds.
#include "RuleFiles.h"
#include "properties/BasicState.h"
#include "properties/Engine.h"
#include "testing/CaptureLogger.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

#include <sstream>

using Qvist::PropertyValue;
using Qvist::SmartPtr;
using Qvist::State::BasicState;
using Qvist::State::Engine;
using Qvist::State::Transition;
using QvTesting::CaptureLogger;
using QvTesting::makeRuleFile;

namespace {

// Tests match this against a whole logged line through count(), so the trailing newline is part of
// the text.
const char* const gaveUp = "!!! state engine gave up trying to find a stable state\n";

// Each test gets an engine with both sample rule files and a state holding that engine's initial
// values. change() doesn't apply its result to the state, so several changes in one test start
// from the same state unless the test edits it.
class EngineTransition : public ::testing::Test {
protected:
    // The initial state is taken after both files are loaded. Rules that a test adds later through
    // load() are not applied to the state, so their features are missing from it.
    void SetUp() override {
        engine = new Engine("rules", logger);
        engine->loadRules(makeRuleFile({"base", "1.8", {"base.sql"}}), "base", "1");
        engine->loadRules(makeRuleFile({"finishing", "1.8", {"finishing.sql"}}), "finishing", "1");
        state->apply(engine->getInitialState());
    }
    // The rules are given as inline SQL instead of a list of SQL files, and the name serves both
    // the rule file and the load.
    void load(const std::string& name, const std::string& sql) {
        engine->loadRules(makeRuleFile({name, "1.8", {}, sql}), name, "1");
    }
    // Marks the end of the log before the transition runs, so that lines(), count() and passes()
    // leave out what earlier calls wrote. The printed text is returned for comparison, while the
    // result itself stays in last for tests that check the kind of a value.
    std::string change(const std::string& feature, PropertyValue value, bool all = false) {
        seen = logger->lines().size();
        SmartPtr<Transition> result =
            engine->doTransition(state, SmartPtr<Transition>(new Transition(feature, value)), all);
        std::ostringstream text;
        result->print(text);
        last = result;
        return text.str();
    }
    // The text of every line written by the last change.
    std::vector<std::string> lines() {
        std::vector<std::string> all = logger->lines(), out;
        for (size_t i = seen; i < all.size(); ++i)
            out.push_back(QvTesting::lineText(all[i]));
        return out;
    }
    // Counts whole lines that equal the text; a line that merely contains it adds nothing.
    size_t count(const std::string& text) {
        size_t n = 0;
        for (const auto& line : lines())
            n += line == text;
        return n;
    }
    // Counts the engine's passes by the line it logs for each. A match of rfind at position 0 can
    // only be a prefix, and a transition that starts no pass gives 0.
    size_t passes() {
        size_t n = 0;
        for (const auto& line : lines())
            n += line.rfind("... looping (", 0) == 0;
        return n;
    }

    SmartPtr<CaptureLogger> logger{new CaptureLogger("error|warning|info|verbose|engine")};
    // Index of the first line written by the latest change(). The window has no end mark, so lines
    // logged after that change are counted too until the next change() moves the index.
    size_t seen = 0;
    SmartPtr<Engine> engine;
    SmartPtr<BasicState> state{new BasicState};
    // Set by change() alone; a test that calls doTransition itself must use the result it gets
    // back.
    SmartPtr<Transition> last;
};

// Both headings are printed even with nothing under them, so printed("") is the text of a
// transition without changes. Callers pass complete lines, with the four leading spaces and the
// newline.
std::string printed(const std::string& features, const std::string& options = "") {
    return "Transition {\n  Features:\n" + features + "  Options:\n" + options + "}\n";
}

} // namespace

TEST_F(EngineTransition, SelectingAnotherOptionGivesOnlyThatChange) {
    EXPECT_EQ(printed("    PaperSize -> Letter\n"), change("PaperSize", "Letter"));
    EXPECT_EQ(1u, passes());
    // An option that the feature does not have, and a feature no rule file defines, do nothing.
    EXPECT_EQ(printed(""), change("PaperSize", "Tabloid"));
    EXPECT_EQ(printed(""), change("Nothing", "A4"));
    // Covers the unknown feature only, because each change() starts a new window of lines.
    EXPECT_EQ(0u, passes());
}

TEST_F(EngineTransition, NumbersAndBoolsSelectOptionsByTheirText) {
    // Comparing lengths leaves the order of the two lines open. The Duplex line is there because a
    // setter reacts to NUp.
    EXPECT_EQ(printed("    NUp -> 4\n    Duplex -> LongEdge\n").size(), change("NUp", 4).size());
    // The number 4 selected an option, so the result holds the option's text "4" and not the
    // number.
    EXPECT_EQ(PropertyValue("4"), last->getValueTransitions().at("NUp"));
    // A free value keeps its kind, and the input's enabled changes are ignored.
    SmartPtr<Transition> input(new Transition("Copies", PropertyValue(3)));
    input->addEnabledTransition("PaperSize", "A5", false);
    SmartPtr<Transition> result = engine->doTransition(state, input, false);
    EXPECT_EQ(PropertyValue(3), result->getValueTransitions().at("Copies"));
    EXPECT_TRUE(result->getEnabledTransitions().empty());
}

// Transparency turns off both duplex edges and both staple positions. The selected LongEdge and
// DualLeft are among them, so the fixers move both features to None, and the one result carries
// the new selections together with the four disabled options.
TEST_F(EngineTransition, RuleDisablingTheSelectionLetsTheFixerChoose) {
    state->setValue("Duplex", "LongEdge");
    state->setValue("Staple", "DualLeft");
    EXPECT_EQ(printed("    Duplex -> None\n    MediaType -> Transparency\n    Staple -> None\n",
                      "    Duplex.LongEdge -> Disabled\n    Duplex.ShortEdge -> Disabled\n"
                      "    Staple.DualLeft -> Disabled\n    Staple.TopLeft -> Disabled\n"),
              change("MediaType", "Transparency"));
    EXPECT_EQ(0u, count(gaveUp));
}

TEST_F(EngineTransition, SelectingADisabledOptionLetsAFixerChoose) {
    // The option is off in the state alone and no rule changes that, so the expected text has
    // nothing under Options.
    state->setEnabled("Staple", "DualLeft", false);
    EXPECT_EQ(printed("    Staple -> TopLeft\n"), change("Staple", "DualLeft"));
    // The log writes ids in hexadecimal, while the SQL in these tests uses decimal: atom 0x52 is
    // row 82.
    EXPECT_EQ(1u, count("queueing fixer for transitioned feature 0x5\n"));
    EXPECT_EQ(1u, count("fixer selected atom 0x52\n"));
}

TEST_F(EngineTransition, FixerWaitsOnePassForADisabledChoiceThenTakesTheNext) {
    // Both duplex options are off in the state; short edge is asked for anyway.
    state->setValue("Duplex", "LongEdge");
    // Since the state already has both options disabled, the result reports only the new
    // selection.
    state->setEnabled("Duplex", "LongEdge", false);
    state->setEnabled("Duplex", "ShortEdge", false);
    EXPECT_EQ(printed("    Duplex -> None\n"), change("Duplex", "ShortEdge"));
    EXPECT_EQ(1u, count("queueing fixer to run again for feature 0x2\n"));
    // Atom 0x22 is 34, the long edge. The fixer tries it first, finds it disabled, and settles on
    // 0x21, which is None.
    EXPECT_EQ(1u, count("skipping disabled selection for atom 0x22\n"));
    EXPECT_EQ(1u, count("fixer selected atom 0x21\n"));
}

TEST_F(EngineTransition, SetterValuesAreTexts) {
    EXPECT_EQ(printed("    Duplex -> LongEdge\n    NUp -> 2\n"), change("NUp", "2"));
    // The setter's feature was not part of the request, and its value arrives as the option's
    // text, not as an atom number.
    EXPECT_EQ(PropertyValue("LongEdge"), last->getValueTransitions().at("Duplex"));
    EXPECT_EQ(1u, count("setter for feature 0x2 selected LongEdge\n"));
}

TEST_F(EngineTransition, AllReportsEveryDecisionNotOnlyTheDifferences) {
    // A4 is already selected in the initial state, so there is no difference to report.
    const std::string differences = change("PaperSize", "A4");
    EXPECT_EQ(printed(""), differences);
    const std::string all = change("PaperSize", "A4", true);
    // Only two lines are searched for, as the full list also holds the decisions on other
    // features.
    EXPECT_NE(std::string::npos, all.find("    PaperSize -> A4\n"));
    EXPECT_NE(std::string::npos, all.find("    PaperSize.A4 -> Enabled\n"));
}

TEST_F(EngineTransition, SelfTriggeringSetterLoopsTenTimesAndGivesUp) {
    // The updates row makes a change of feature 7 evaluate atom 113, whose setter writes feature 7
    // again. Each pass therefore causes the next one.
    load("loop", "insert into features values (7, 'Counter', null, 'text', 'a');"
                 "insert into atoms values (113, 7, '#value', 1);"
                 "insert into updates values (7, 113);"
                 "insert into setters values (113, x'00000001', 'again');");
    // Giving up still returns a result, with the value the setter wrote last and not the requested
    // "b".
    EXPECT_EQ(printed("    Counter -> again\n"), change("Counter", "b"));
    std::vector<std::string> loops;
    for (const auto& line : lines())
        if (line.rfind("... looping", 0) == 0)
            loops.push_back(line);
    ASSERT_EQ(10u, loops.size());
    // The number counts down from 10 in the first pass to 1 in the last.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ("... looping (" + std::to_string(10 - i) + " remain)\n", loops[static_cast<size_t>(i)]);
    EXPECT_EQ(1u, count(gaveUp));
}

TEST_F(EngineTransition, ChainSettlingInTheLastPassIsNotGivenUp) {
    // Link n of a chain sets link n + 1, so a chain of n links takes n passes.
    std::string sql;
    for (int i = 1; i <= 11; ++i) {
        // Separate number ranges keep the ids apart from each other and from the sample rules:
        // link 3 is feature 103 with atom 1003.
        const int feature = 100 + i, atom = 1000 + i;
        sql += "insert into features values (" + std::to_string(feature) + ", 'Link" + std::to_string(i) +
               "', null, 'text', '');insert into atoms values (" + std::to_string(atom) + ", " +
               std::to_string(feature) + ", '#value', 1);";
        // The first link has no predecessor, so it changes only when a test asks for it.
        if (i > 1)
            sql += "insert into updates values (" + std::to_string(feature - 1) + ", " +
                   std::to_string(atom) + ");insert into setters values (" + std::to_string(atom) +
                   ", x'00000001', 'on');";
    }
    load("chain", sql);
    // Starting at link 2 leaves links 2 to 11, which is ten links and exactly the limit of ten
    // passes.
    change("Link2", "go");
    EXPECT_EQ(10u, passes());
    EXPECT_EQ(0u, count(gaveUp));
    EXPECT_EQ(PropertyValue("on"), last->getValueTransitions().at("Link11"));

    // One link more needs an eleventh pass, so the engine stops after ten and reports it once.
    change("Link1", "go");
    EXPECT_EQ(10u, passes());
    EXPECT_EQ(1u, count(gaveUp));
}

TEST_F(EngineTransition, UnresolvableFeatureDoesNotCarryIntoTheNextCall) {
    // Both options of the feature have an expression that is evaluated again whenever the feature
    // changes, and both come out disabled. The fixer has nothing left to select in any pass.
    load("tray", "insert into features values (8, 'Tray', null, 'enum', 129);"
                 "insert into atoms values (129, 8, 'Upper', 1);"
                 "insert into atoms values (130, 8, 'Lower', 1);"
                 "insert into updates values (8, 129);"
                 "insert into updates values (8, 130);"
                 "insert into expressions values (129, x'00000001');"
                 "insert into expressions values (130, x'00000001');");
    change("Tray", "Lower");
    EXPECT_EQ(10u, passes());
    EXPECT_EQ(1u, count(gaveUp));
    // The expected value comes first, so this asks for at least ten such lines, one or more for
    // each pass.
    EXPECT_LE(10u, count("!!! feature 0x8 was not fixed\n"));
    EXPECT_LE(10u, count("!!! all options for feature 0x8 are disabled, cannot be resolved\n"));

    // Work left in a queue by the failed call would show up here as a pass, although this feature
    // is unknown.
    EXPECT_EQ(printed(""), change("Nothing", "x"));
    EXPECT_EQ(0u, passes());
    EXPECT_EQ(printed("    PaperSize -> A5\n"), change("PaperSize", "A5"));
    EXPECT_EQ(1u, passes());
}

// Every line a series of transitions writes, and each result, over rules whose row order
// decides what is evaluated first, what wins and what is logged twice.
TEST(EngineTransitionLog, EveryStepLogsItsRowsInTheirOrder) {
    SmartPtr<CaptureLogger> logger(new CaptureLogger("error|warning|info|verbose|engine"));
    SmartPtr<Engine> engine(new Engine("rules", logger));
    engine->loadRules(makeRuleFile({"order", "1.8", {"order.sql"}}), "order", "1");
    SmartPtr<BasicState> state(new BasicState);
    state->apply(engine->getInitialState());
    struct Step {
        const char* feature;
        PropertyValue value;
        bool all;
    };
    // The order matters, since each step starts from the state the previous one left. Count gets a
    // number while the others get texts, and the last two steps ask for every decision.
    const Step steps[] = {
        {"Mode", PropertyValue("a"), false}, {"Mode", PropertyValue("b"), false},
        {"Count", PropertyValue(7), false},  {"Tray", PropertyValue("C"), true},
        {"Mode", PropertyValue("a"), true},
    };
    std::string log;
    for (const Step& step : steps) {
        const size_t seen = logger->lines().size();
        SmartPtr<Transition> result = engine->doTransition(
            state, SmartPtr<Transition>(new Transition(step.feature, step.value)), step.all);
        const std::vector<std::string> lines = logger->lines();
        for (size_t i = seen; i < lines.size(); ++i)
            log += QvTesting::lineText(lines[i]);
        std::ostringstream text;
        result->print(text);
        log += text.str();
        // Unlike the fixture's change(), this carries the result into the next step.
        state->apply(result);
    }
    EXPECT_GOLDEN("sdk/tests/properties/golden/transition-log.txt", log);
}

// The engine reads its rules again after every load: a plug-in loaded after transitions ran
// takes part in the next one, and a file that fails to load changes nothing.
TEST_F(EngineTransition, RulesLoadedBetweenTransitionsTakePart) {
    // Runs a transition before the load, so the engine has already used its rules once when new
    // ones arrive.
    EXPECT_EQ(printed(""), change("PaperSize", "A4"));
    // Long edge is off on A4 as well as on transparencies.
    load("a4", "insert into updates values (1, 34);"
               "insert into expressions values (34, x'00000011');");
    // A4 stays selected, so the feature part is empty and the disabled option is the whole
    // difference.
    const std::string disabled = printed("", "    Duplex.LongEdge -> Disabled\n");
    EXPECT_EQ(disabled, change("PaperSize", "A4"));
    EXPECT_THROW(engine->loadRules(makeRuleFile({"broken", "1.8", {}, "drop table updates;"}), "broken", "1"),
                 Qvist::Db::DatabaseException);
    // The same text as before the failed load shows that the "a4" rules are still in force.
    EXPECT_EQ(disabled, change("PaperSize", "A4"));
}
