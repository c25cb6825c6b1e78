#include "db/Database.h"
#include "properties/BasicState.h"
#include "properties/SecretSettings.h"
#include "properties/StateCache.h"
#include "properties/Transition.h"
#include "testing/CaptureLogger.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <utility>
#include <vector>

using Qvist::PropertyValue;
using Qvist::SmartPtr;
using Qvist::State::BasicState;
using Qvist::State::StateCache;
using Qvist::State::Transition;

namespace {

std::string text(const Transition& t) {
    std::ostringstream out;
    t.print(out);
    return out.str();
}

// A basic state that counts the questions it is asked.
class CountingState : public BasicState {
public:
    PropertyValue getValue(std::string feature) override {
        ++valueAsks[feature];
        return BasicState::getValue(feature);
    }
    bool getEnabled(std::string feature, std::string option) override {
        ++enabledAsks[feature + "." + option];
        return BasicState::getEnabled(feature, option);
    }
    std::map<std::string, int> valueAsks, enabledAsks;
};

// Features: 1 PaperSize (atoms 10 A4, 11 Letter, 12 a4), 2 Resolution (20 "600", 21 "1200"),
// 3 Copies (30 "#value"). Id 100 is a condition id, 999 is unknown.
class StateCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.executeScript("create table features(id integer primary key, name text); "
                         "create table atoms(id integer primary key, feature integer, option text); "
                         "insert into features values(1, 'PaperSize'), (2, 'Resolution'), (3, 'Copies'); "
                         "insert into atoms values(10, 1, 'A4'), (11, 1, 'Letter'), (12, 1, 'a4'), "
                         "(20, 2, '600'), (21, 2, '1200'), (30, 3, '#value');");
    }
    StateCache& cache() {
        if (!cache_)
            cache_ = new StateCache(db, state);
        return *cache_;
    }
    Qvist::Db::Database db{":memory:"};
    SmartPtr<CountingState> state{new CountingState};
    SmartPtr<StateCache> cache_;
};

} // namespace

TEST(Transition, CollectsOneChangePerKey) {
    Transition t;
    EXPECT_TRUE(t.empty());
    t.addEnabledTransition("Duplex", "On", false);
    EXPECT_FALSE(t.empty());
    t.addValueTransition("P", PropertyValue(1));
    t.addValueTransition("P", PropertyValue(2));
    ASSERT_EQ(1u, t.getValueTransitions().size());
    EXPECT_EQ(PropertyValue(2), t.getValueTransitions().at("P"));
    EXPECT_FALSE(Transition("P", PropertyValue("x")).empty());
}

TEST(Transition, MergeLetsTheOtherWin) {
    SmartPtr<Transition> into(new Transition("P", PropertyValue("y")));
    into->addValueTransition("Q", PropertyValue("z"));
    into->addEnabledTransition("D", "L", true);
    SmartPtr<Transition> other(new Transition("P", PropertyValue("x")));
    other->addEnabledTransition("D", "L", false);
    into->merge(other);
    EXPECT_EQ("Transition {\n  Features:\n    P -> x\n    Q -> z\n  Options:\n    D.L -> Disabled\n}\n",
              text(*into));
    into->merge(into);
    EXPECT_EQ(2u, into->getValueTransitions().size());
}

TEST(Transition, PrintsItsTextForm) {
    Transition t("P", PropertyValue(2));
    t.addEnabledTransition("D", "L", false);
    t.addEnabledTransition("D", "K", true);
    EXPECT_EQ(
        "Transition {\n  Features:\n    P -> 2\n  Options:\n    D.K -> Enabled\n    D.L -> Disabled\n}\n",
        text(t));
    EXPECT_EQ("Transition {\n  Features:\n  Options:\n}\n", text(Transition()));
}

TEST(Transition, PrintsThroughTheLoggerAtTheVerboseLevel) {
    Transition t("P", PropertyValue(2));
    t.addEnabledTransition("D", "L", false);
    Qvist::SmartPtr<QvTesting::CaptureLogger> quiet(new QvTesting::CaptureLogger("error"));
    t.print(Qvist::SmartPtr<Qvist::Services::Logger>(quiet));
    EXPECT_TRUE(quiet->lines().empty());
    Qvist::SmartPtr<QvTesting::CaptureLogger> verbose(new QvTesting::CaptureLogger("verbose"));
    t.print(Qvist::SmartPtr<Qvist::Services::Logger>(verbose));
    std::string all;
    for (const std::string& line : verbose->lines())
        all += QvTesting::withoutTimestamp(line);
    EXPECT_EQ(" [Verbose] Transition {\n  Features:\n [Verbose]     P -> 2\n [Verbose]   Options:\n"
              " [Verbose]     D.L -> Disabled\n [Verbose] }\n",
              all);
}

TEST(Transition, PrintsSecretSettingsMasked) {
    Transition t("SNMPAuthPassword", PropertyValue("auth-phrase"));
    t.addValueTransition("SNMPPrivPassword", PropertyValue("priv-phrase"));
    t.addValueTransition("SNMPCommunityName", PropertyValue("community-phrase"));
    t.addValueTransition("PasswordEncrypt", PropertyValue(2));
    t.addValueTransition("DepartmentCode", PropertyValue("dept-phrase"));
    t.addValueTransition("UserAuthenticationPwd", PropertyValue("pw-phrase"));
    EXPECT_EQ("Transition {\n  Features:\n    DepartmentCode -> ********\n    PasswordEncrypt -> 2\n"
              "    SNMPAuthPassword -> ********\n    SNMPCommunityName -> ********\n"
              "    SNMPPrivPassword -> ********\n    UserAuthenticationPwd -> ********\n  Options:\n}\n",
              text(t));
    Qvist::SmartPtr<QvTesting::CaptureLogger> verbose(new QvTesting::CaptureLogger("verbose"));
    t.print(Qvist::SmartPtr<Qvist::Services::Logger>(verbose));
    EXPECT_EQ(verbose->count("phrase"), 0u);
    EXPECT_EQ(verbose->count("********"), 5u);
}

TEST(SecretSettings, CodesPasswordsAndTheCommunityAreSecretOtherSettingsAreNot) {
    // name, secret
    const std::vector<std::pair<std::string, bool>> cases = {
        {"SNMPCommunityName", true},
        {"SNMPAuthPassword", true},
        {"PrivatePrintPassword", true},
        {"stowageBoxPassword", true},
        {"UserAuthenticationPwd", true},
        {"DepartmentCode", true},
        {"ProjectCode", true},
        {"solutions.fax.deptcode", true},
        {"Password", true},
        {"DepartmentCodeEx", true},
        {"ProjectCodeEx", true},
        {"PrivatePrintPswd", true},
        {"PrivatePrintPswdEx", true},
        {"stowageBoxPasswordEx", true},
        {"PasswordEncrypt", false},
        {"PrivatePrintPswdEnabled", false},
        {"DepartmentCodeEnabled", false},
        {"departmentcode", false},
        {"Copies", false},
        {"", false},
    };
    for (const auto& [name, secret] : cases)
        EXPECT_EQ(Qvist::isSecretSetting(name), secret) << name;
}

TEST(BasicState, DefaultsStoresAppliesAndPrints) {
    BasicState s;
    EXPECT_EQ(PropertyValue(std::string()), s.getValue("any"));
    EXPECT_TRUE(s.getEnabled("any", "pair"));
    s.setValue("A", PropertyValue("1"));
    s.setEnabled("A", "x", false);
    SmartPtr<Transition> t(new Transition("A", PropertyValue(5)));
    t->addValueTransition("B", PropertyValue("b"));
    t->addEnabledTransition("A", "x", true);
    t->addEnabledTransition("A", "y", false);
    s.apply(t);
    EXPECT_EQ(PropertyValue(5), s.getValue("A"));
    EXPECT_TRUE(s.getEnabled("A", "x"));
    EXPECT_FALSE(s.getEnabled("A", "y"));
    s.getFeatureMap().erase("B");
    std::ostringstream out;
    s.print(out);
    EXPECT_EQ("State {\n  Features:\n    A -> 5\n  Options:\n    A.x -> Enabled\n    A.y -> Disabled\n}\n",
              out.str());
}

TEST_F(StateCacheTest, SelectionComparesTheValueWithTheOptionText) {
    struct Case {
        PropertyValue paper;
        PropertyValue resolution;
        bool a4, letter, lowerA4, r600, r1200;
    };
    const Case cases[] = {
        {PropertyValue("A4"), PropertyValue("600"), true, false, false, true, false},
        {PropertyValue("a4"), PropertyValue("1200"), false, false, true, false, true},
        // A number state names the option whose text is its text form.
        {PropertyValue("Letter"), PropertyValue(600), false, true, false, true, false},
        {PropertyValue(""), PropertyValue(1200u), false, false, false, false, true},
        {PropertyValue("A4 "), PropertyValue(600.0), false, false, false, true, false},
        {PropertyValue("A4"), PropertyValue("600dpi"), true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SmartPtr<BasicState> s(new BasicState);
        s->setValue("PaperSize", c.paper);
        s->setValue("Resolution", c.resolution);
        StateCache sc(db, s);
        const std::string label = std::string(c.paper) + "/" + std::string(c.resolution);
        EXPECT_EQ(c.a4, sc.isSelected(10)) << label;
        EXPECT_EQ(c.letter, sc.isSelected(11)) << label;
        EXPECT_EQ(c.lowerA4, sc.isSelected(12)) << label;
        EXPECT_EQ(c.r600, sc.isSelected(20)) << label;
        EXPECT_EQ(c.r1200, sc.isSelected(21)) << label;
    }
}

TEST_F(StateCacheTest, AsksTheStateOncePerId) {
    state->setValue("PaperSize", PropertyValue("A4"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(cache().isSelected(10));
        EXPECT_TRUE(cache().getEnabled(11));
    }
    EXPECT_FALSE(cache().isSelected(999));
    EXPECT_FALSE(cache().isSelected(999));
    EXPECT_EQ(1, state->valueAsks["PaperSize"]);
    EXPECT_EQ(1, state->enabledAsks["PaperSize.Letter"]);
    EXPECT_EQ(0, state->valueAsks[""]); // unknown ids are not selected without asking
}

TEST_F(StateCacheTest, UnknownIdsAreNotErrors) {
    state->setEnabled("", "", false);
    state->setValue("", PropertyValue("empty-name value"));
    EXPECT_FALSE(cache().getEnabled(999));
    EXPECT_EQ(PropertyValue("empty-name value"), cache().getValue(77));
    cache().setSelected(999);
    EXPECT_TRUE(cache().isSelected(999));
}

TEST_F(StateCacheTest, SelectingAnOptionDeselectsItsSiblings) {
    state->setValue("PaperSize", PropertyValue("A4"));
    cache().setSelected(11);
    EXPECT_FALSE(cache().isSelected(10));
    EXPECT_TRUE(cache().isSelected(11));
    EXPECT_FALSE(cache().isSelected(12));
    EXPECT_EQ(0, state->valueAsks["PaperSize"]);
    EXPECT_EQ("Transition {\n  Features:\n    PaperSize -> Letter\n  Options:\n}\n",
              text(*cache().getTransitions(false)));
}

TEST_F(StateCacheTest, ChangesOnlyThatDifferFromTheState) {
    state->setValue("PaperSize", PropertyValue("A4"));
    state->setValue("Resolution", PropertyValue(600));
    state->setValue("Copies", PropertyValue(2));
    state->setEnabled("PaperSize", "Letter", false);
    cache().setSelected(10); // already the state's option
    cache().setSelected(20); // the state's number names it
    cache().setValue(3, PropertyValue(2));
    cache().setEnabled(11, false);   // as the state has it
    cache().setEnabled(12, false);   // a change
    cache().setCondition(100, true); // conditions are never part of the result
    EXPECT_EQ("Transition {\n  Features:\n  Options:\n    PaperSize.a4 -> Disabled\n}\n",
              text(*cache().getTransitions(false)));
    EXPECT_EQ(
        "Transition {\n  Features:\n    Copies -> 2\n    PaperSize -> A4\n    Resolution -> 600\n  Options:\n"
        "    PaperSize.Letter -> Disabled\n    PaperSize.a4 -> Disabled\n}\n",
        text(*cache().getTransitions(true)));
    EXPECT_TRUE(cache().isSelected(100));
}

TEST_F(StateCacheTest, ValuesOverrideSelectedOptionsOfTheSameFeature) {
    cache().setSelected(30);
    cache().setValue(3, PropertyValue(4));
    cache().getEnabled(0); // an id that no atom has: the empty names
    EXPECT_EQ(PropertyValue(4), cache().getValue(3));
    EXPECT_EQ("Transition {\n  Features:\n    Copies -> 4\n  Options:\n    . -> Enabled\n}\n",
              text(*cache().getTransitions(true)));
}

TEST_F(StateCacheTest, ValuesComeFromTheStateByFeatureName) {
    state->setValue("Copies", PropertyValue(3));
    EXPECT_EQ(PropertyValue(3), cache().getValue(3));
    EXPECT_EQ(PropertyValue(std::string()), cache().getValue(2));
}
