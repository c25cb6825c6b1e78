// Settings changes of a set-up UI host: no-op filtering, the queue of transitions requested by
// slots, failures, replays of the initial settings, the port kind, and removing the settings of
// disabled print-ticket plug-ins.
#include "tests/model/UIHostFixture.h"

#include "host/IPlugin.h"
#include "services/DomXmlParser.h"
#include "ticket/PTPlugin.h"
#include "sdk/tests/support/StoreText.h"
#include "tests/support/ModelListener.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qvist;
using QvTesting::Listener;
using QvTesting::transition;

namespace {

// The tests start from a host that is already set up. Slots attached through listen() write into
// one shared journal, so its order is the order in which slots ran across features. A slot's
// action may call back into the host, which is how the tests request transitions while another one
// is running.
class UIHostTransitions : public QvTesting::UIHostFixture {
protected:
    void SetUp() override {
        UIHostFixture::SetUp();
        writeServicePackage();
        setUp();
        // Drops what the set-up logged, so that a test counting messages sees its own alone.
        log->clear();
    }
    void TearDown() override {
        // The listeners go before the base class tears down; left to the member destructors, they
        // would outlive that step.
        listeners.clear();
        UIHostFixture::TearDown();
    }

    Listener& listen(const std::string& feature) {
        // The empty name is why the expected journal lines begin with a space. Holding the
        // listener by unique_ptr keeps its address fixed when the vector grows, and both the
        // connected slot and the reference returned here depend on that.
        listeners.push_back(std::make_unique<Listener>("", journal));
        Listener& l = *listeners.back();
        host->model()->onSelectionChange(feature).connect(&l, &Listener::onSelection);
        return l;
    }

    // Declared before the listeners that write into it, so it is destroyed after them.
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<Listener>> listeners;
};

TEST_F(UIHostTransitions, ChangesToTheCurrentValueAreDroppedUnlessNoOpsAreIncluded) {
    struct Case {
        const char* name;
        PropertyValue value;
        bool includeNoOps;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {"the current option", "A4", false, {}},
        {"the current option with no-ops", "A4", true, {" PaperSize: A4 -> A4"}},
        {"another option", "Letter", false, {" PaperSize: A4 -> Letter"}},
    };
    listen("PaperSize");
    for (const Case& c : cases) {
        journal.clear();
        host->doTransition(transition({{"PaperSize", c.value}}), c.includeNoOps, false);
        EXPECT_EQ(journal, c.journal) << c.name;
        // Puts the paper back directly, without a transition. A row that changes it, such as the
        // one choosing Letter, would otherwise shift the current option for a row placed after it.
        host->model()->toPropManager()["PaperSize"] = "A4";
    }
}

TEST_F(UIHostTransitions, TextTwoAgainstTheIntegerTwoIsANoOp) {
    // The model holds an integer while the change carries text, so the no-op check has to compare
    // across types: 2 and "2" count as equal.
    host->model()->toPropManager()["Copies"] = 2;
    listen("Copies");
    SmartPtr<State::Transition> change = transition({{"Copies", "2"}});
    host->doTransition(change, false, true);
    EXPECT_TRUE(journal.empty());
    // The dropped entry is taken out of the caller's own transition object, not out of a copy, so
    // the caller can see from empty() that nothing was left to change.
    EXPECT_TRUE(change->empty());
}

TEST_F(UIHostTransitions, ASlotsTransitionWithNoOpsIsQueuedWithTheMarkerAndRunWithoutIt) {
    Listener& paper = listen("PaperSize");
    listen("Copies");
    // Kept outside the slot so that the same object can be inspected twice, while it waits in the
    // queue and after it has run.
    SmartPtr<State::Transition> queued;
    paper.action = [&](Model& model) {
        // Sets Copies to the value it already has. The change reaches the journal because the
        // request to include no-ops survives the wait in the queue, carried by the marker entry.
        queued = transition({{"Copies", model.getValue("Copies")}});
        host->doTransition(queued, true, false);
        EXPECT_EQ(queued->getValueTransitions().count("__include_nops"), 1u);
    };
    host->doTransition(transition({{"PaperSize", "Letter"}}), false, true);
    const std::string copies = settingText(host->model()->getValue("Copies"));
    EXPECT_EQ(journal,
              (std::vector<std::string>{" PaperSize: A4 -> Letter", " Copies: " + copies + " -> " + copies}));
    EXPECT_EQ(queued->getValueTransitions().count("__include_nops"), 0u);
    // The marker sits among the feature values, so it has to be removed before the run or it would
    // end up in the model as a setting.
    EXPECT_FALSE(host->model()->exists("__include_nops"));
}

TEST_F(UIHostTransitions, ATransitionQueuedByAQueuedOneRunsInTheSameDrainAfterTheOthers) {
    Listener& paper = listen("PaperSize");
    Listener& copies = listen("Copies");
    paper.action = [&](Model&) {
        host->doTransition(transition({{"Copies", 3}}), false, false);
        host->doTransition(transition({{"Copies", 4}}), false, false);
    };
    // The paper slot queues 3 and then 4. The run that sets 3 queues 5, which goes behind the
    // waiting 4, so the copies become 3, 4, 5. Running a nested request at once, or at the head of
    // the queue, would give 3, 5, 4.
    copies.action = [&](Model& model) {
        if (settingText(model.getValue("Copies")) == "3")
            host->doTransition(transition({{"Copies", 5}}), false, false);
    };
    host->doTransition(transition({{"PaperSize", "Letter"}}), false, true);
    ASSERT_EQ(journal.size(), 4u);
    // Compares the last character alone, because the line also holds the old number of copies,
    // which this test does not fix.
    EXPECT_EQ(journal[1].substr(journal[1].size() - 1), "3");
    EXPECT_EQ(journal[2].substr(journal[2].size() - 1), "4");
    EXPECT_EQ(journal[3].substr(journal[3].size() - 1), "5");
}

TEST_F(UIHostTransitions, AfterAFailingRunTheNextTransitionRuns) {
    Listener& paper = listen("PaperSize");
    Listener& copies = listen("Copies");
    paper.action = [&](Model&) { host->doTransition(transition({{"Copies", 7}}), false, false); };
    // This slot fails during a queued run, not during the caller's own, and the exception still
    // comes out of the outer doTransition(). The new value stays in the model all the same, which
    // is why the later journal line starts from 7.
    copies.action = [&](Model&) { throw std::runtime_error("slot failed"); };
    EXPECT_THROW(host->doTransition(transition({{"PaperSize", "Letter"}}), false, true), std::runtime_error);

    copies.action = nullptr;
    paper.action = [&](Model&) { throw std::runtime_error("the caller's own slot failed"); };
    journal.clear();
    // The deferred change waits in the queue. The paper slot then throws during the caller's own
    // transition; that exception is kept from the caller, and the queue is still drained, so
    // Copies goes from 7 to 9.
    host->deferTransition(transition({{"Copies", 9}}));
    EXPECT_NO_THROW(host->doTransition(transition({{"PaperSize", "A4"}}), false, true));
    EXPECT_EQ(journal, (std::vector<std::string>{" PaperSize: Letter -> A4", " Copies: 7 -> 9"}));
}

TEST_F(UIHostTransitions, AnEndlessQueueStopsAtTheBoundWithAWarning) {
    Listener& copies = listen("Copies");
    int runs = 0;
    copies.action = [&](Model&) {
        ++runs;
        // The value differs on each run, since a repeated one would be dropped as a no-op and end
        // the chain. The first run sets 1 and queues 101, the next sets 101 and queues 102, and so
        // on.
        host->doTransition(transition({{"Copies", 100 + runs}}), false, false);
    };
    host->doTransition(transition({{"Copies", 1}}), false, true);
    // The one extra run is the caller's own transition; the bound counts the queued ones alone.
    EXPECT_EQ(runs, static_cast<int>(UIHost::kMaxDeferredRuns) + 1);
    EXPECT_EQ(log->count("queued transitions dropped after 1000 runs"), 1) << log->text();
    journal.clear();
    copies.action = nullptr;
    host->doTransition(transition({{"Copies", 2}}), false, true);
    // A single entry shows that the transition left over at the bound was really dropped and does
    // not run with the next call.
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(UIHostTransitions, DeferredTransitionsWaitForTheNextRun) {
    listen("Copies");
    listen("PaperSize");
    // An empty transition and a null one are both accepted and leave nothing in the journal later.
    host->deferTransition(SmartPtr<State::Transition>(new State::Transition()));
    host->deferTransition(nullptr);
    host->deferTransition(transition({{"Copies", 6}}));
    EXPECT_TRUE(journal.empty());
    host->doTransition(transition({{"PaperSize", "Letter"}}), false, true);
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0], " PaperSize: A4 -> Letter");
    EXPECT_EQ(journal[1].substr(journal[1].size() - 1), "6");
}

TEST_F(UIHostTransitions, TheUndoFormNotesEachChangedFeatureOnce) {
    PropertyManager undo;
    host->doTransition(transition({{"PaperSize", "Letter"}}), undo, false);
    // The paper goes from A4 to Letter and back to A4. The undo settings keep the A4 noted by the
    // first call; noting the old value again here would replace it with Letter, and undoing would
    // then restore the wrong paper.
    host->doTransition(transition({{"PaperSize", "A4"}, {"Copies", 4}}), undo, false);
    EXPECT_EQ(settingText(undo["PaperSize"]), "A4");
    EXPECT_TRUE(undo.exists("Copies"));
    EXPECT_EQ(settingText(host->model()->getValue("PaperSize")), "A4");
}

TEST_F(UIHostTransitions, RebuildReplaysTheChosenInitialSettingsWithTheShipmentCulture) {
    struct Case {
        int source;
        uint16_t systemLanguage;
        const char* paper;
        const char* culture;
    };
    // Source 0 replays the initial settings (paper Letter), source 1 the initial device settings
    // (8 copies), and source 5 neither. The culture is set in all three rows and depends on the
    // system language alone.
    const Case cases[] = {
        {0, 0x0411, "Letter", "Japan"}, {1, 0x0409, "A4", "USA"}, {5, 0x0407, "A4", "International"}};
    host->getInitialSettings()["PaperSize"] = "Letter";
    host->getInitialDevSettings()["Copies"] = 8;
    for (const Case& c : cases) {
        QvPlatform::Locale::setSystemLangId(c.systemLanguage);
        host->model()->toPropManager()["PaperSize"] = "A4";
        // No row expects "Initial", so a rebuild that left the culture alone would fail.
        host->model()->toPropManager()["ShipmentCulture"] = "Initial";
        host->model()->toPropManager()["Copies"] = 1;
        host->rebuildModel(c.source);
        EXPECT_EQ(modelValue("PaperSize"), c.paper) << c.source;
        EXPECT_EQ(modelValue("Copies"), c.source == 1 ? "8" : "1") << c.source;
        EXPECT_EQ(modelValue("ShipmentCulture"), c.culture) << c.source;
    }
    // The language is static state of Locale and would otherwise carry over into later tests.
    QvPlatform::Locale::reset();
}

TEST_F(UIHostTransitions, PortKindChangesFollowThePortAndTheEncryptionState) {
    struct Case {
        const char* name;
        const char* port; // null: no device status
        const char* passwordEncrypt;
        const char* encryption;
        bool otherChange;
        std::map<std::string, std::string> added;
    };
    // An empty port kind counts like a missing status. For a file port with PasswordEncrypt "0",
    // encryption is switched off when it is on, or when the transition already holds another
    // change. With encryption already "False", an empty transition gains PortConnection alone,
    // while one holding "Other" also gains EncryptionEnabled "False". With PasswordEncrypt "1"
    // encryption is left as it is.
    const Case cases[] = {
        {"no device status", nullptr, "0", "True", false, {}},
        {"no port kind", "", "0", "True", false, {}},
        {"a network port", "IPV6", "0", "True", false, {{"PortConnection", "IPV6"}}},
        {"a file port, encryption on",
         "FILE",
         "0",
         "True",
         false,
         {{"PortConnection", "FILE"}, {"EncryptionEnabled", "False"}}},
        {"a file port, encryption off, nothing else",
         "FILE",
         "0",
         "False",
         false,
         {{"PortConnection", "FILE"}}},
        {"a file port, encryption off, another change",
         "FILE",
         "0",
         "False",
         true,
         {{"PortConnection", "FILE"}, {"EncryptionEnabled", "False"}, {"Other", "x"}}},
        {"a file port with encrypted passwords", "FILE", "1", "True", false, {{"PortConnection", "FILE"}}},
    };
    for (const Case& c : cases) {
        PropertyManager none;
        host->setMFPStatus(c.port ? SmartPtr<MFPStatus>(new MFPStatus(none, nullptr)) : nullptr);
        if (c.port)
            host->getMFPStatus()->setPortType(c.port);
        host->model()->toPropManager()["PasswordEncrypt"] = c.passwordEncrypt;
        host->model()->toPropManager()["EncryptionEnabled"] = c.encryption;
        SmartPtr<State::Transition> t(new State::Transition());
        if (c.otherChange)
            t->addValueTransition("Other", "x");
        host->addNetworkTransitions(t);
        std::map<std::string, std::string> added;
        for (const auto& [feature, value] : t->getValueTransitions())
            added[feature] = settingText(value);
        EXPECT_EQ(added, c.added) << c.name;
    }
}

TEST_F(UIHostTransitions, RootlessActivationIsTrueWhenEncryptionHadToChange) {
    PropertyManager none;
    // Asked before the port kind is set, so that the later true can be put down to the file port
    // and the encryption set below.
    EXPECT_FALSE(host->rootlessActivation());
    host->setMFPStatus(SmartPtr<MFPStatus>(new MFPStatus(none, nullptr)));
    host->getMFPStatus()->setPortType("FILE");
    host->model()->toPropManager()["EncryptionEnabled"] = "True";
    listen("EncryptionEnabled");
    EXPECT_TRUE(host->rootlessActivation());
    EXPECT_EQ(journal, (std::vector<std::string>{" EncryptionEnabled: True -> False"}));
    EXPECT_EQ(modelValue("PortConnection"), "FILE");
}

// A print-ticket plug-in whose fragment maps three settings in different elements.
class TicketPlugin : public IPlugin, public PTPlugin {
public:
    TicketPlugin(Host& host, bool enabled)
        : IPlugin(host, PropertyManager(), nullptr), PTPlugin(host), constraint("ticket") {
        setEnabled(enabled);
    }
    void create() override {}
    void initialise() override {}
    void configureUI(SmartPtr<XUL::GUI>) override {}
    bool rootlessActivation() override { return false; }
    std::string getName() const override { return "ticket"; }
    PluginConstraint& getConstraint() override { return constraint; }
    const PluginConstraint& getConstraint() const override { return constraint; }
    SmartPtr<Dom::INode> getSchema() override {
        Services::DomXmlParser parser;
        // The three names sit on different element kinds on purpose. A mappedName on a
        // ScoredProperty or a Property marks a setting to filter, while the one on an Option does
        // not, so "Staple" survives even when the plug-in is disabled.
        parser.parse(QvTesting::storeWithText(
                         "<Capabilities><Feature name=\"a\"><ScoredProperty mappedName=\"Duplex\"/>"
                         "<Option mappedName=\"Staple\"/></Feature>"
                         "<Property mappedName=\"Collate\"/></Capabilities>"),
                     -1);
        return parser.detachRoot();
    }
    SmartPtr<Dom::INode> convertPMtoPT(Property&, PTLevel) override { return nullptr; }
    void convertPTtoPM(SmartPtr<Dom::INode>, Property&) override {}

private:
    PluginConstraint constraint;
};

TEST_F(UIHostTransitions, FilterRemovesTheMappedSettingsOfDisabledTicketPluginsOnly) {
    for (bool enabled : {true, false}) {
        // Removes the plug-ins of the set-up, so that the test plug-in alone decides what is
        // filtered.
        host->getPluginList().clear();
        host->getPluginList().push_back(SmartPtr<IPlugin>(new TicketPlugin(*host, enabled)));
        for (const SmartPtr<IPlugin>& plugin : host->getPluginList())
            plugin->dropSelfReference();
        PropertyManager settings;
        for (const char* name : {"Duplex", "Staple", "Collate", "PaperSize"})
            settings[name] = "x";
        host->filterPM(settings);
        std::vector<std::string> left;
        for (const auto& [name, value] : settings)
            left.push_back(name);
        // The expected names are in the order PropertyManager iterates them, by name and not by
        // insertion.
        EXPECT_EQ(left, enabled ? (std::vector<std::string>{"Collate", "Duplex", "PaperSize", "Staple"})
                                : (std::vector<std::string>{"PaperSize", "Staple"}))
            << enabled;
    }
    host->getPluginList().clear();
}

} // namespace
