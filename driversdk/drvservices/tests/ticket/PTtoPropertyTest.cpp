// The print-ticket side of all the plug-ins of a host: the merged schema and ticket, the
// reading of a ticket by every plug-in, the matching of parameters and the verbose trace.
#include "TicketFixture.h"
#include "host/IPlugin.h"
#include "testing/CaptureLogger.h"
#include "properties/SettingText.h"
#include "ticket/PTtoProperty.h"
#include "ticket/TicketNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Qvist;
using QvTesting::CaptureLogger;

// A tab plug-in without a print-ticket side.
class PlainPlugin : public IPlugin {
public:
    explicit PlainPlugin(Host& host) : IPlugin(host, PropertyManager(), nullptr), constraint_("plain") {}
    void create() override {}
    void initialise() override {}
    void configureUI(SmartPtr<XUL::GUI>) override {}
    bool rootlessActivation() override { return false; }
    std::string getName() const override { return "plain"; }
    PluginConstraint& getConstraint() override { return constraint_; }
    const PluginConstraint& getConstraint() const override { return constraint_; }

private:
    PluginConstraint constraint_;
};

// A tab plug-in that is also a print-ticket plug-in. Its fragment is the given tree; its ticket
// is built from the fragment, or is a copy of a given ticket. getSchema calls are counted.
class TicketTabPlugin : public PlainPlugin, public PTPlugin {
public:
    TicketTabPlugin(Host& host, SmartPtr<Dom::INode> schema, SmartPtr<Dom::INode> ticket = nullptr)
        : PlainPlugin(host), PTPlugin(host), schema_(std::move(schema)), ticket_(std::move(ticket)) {}

    SmartPtr<Dom::INode> getSchema() override {
        ++schemaCalls;
        return schema_;
    }
    SmartPtr<Dom::INode> convertPMtoPT(Property& settings, PTLevel level) override {
        if (ticket_)
            return ticket_->clone();
        return ticketFromSchema(settings, level);
    }
    void convertPTtoPM(SmartPtr<Dom::INode> ticket, Property& settings) override {
        readPropertiesFromSchema(ticket, settings);
    }

    int schemaCalls = 0;

private:
    SmartPtr<Dom::INode> schema_;
    SmartPtr<Dom::INode> ticket_;
};

const char* const kDuplexFragment =
    "<psf:PrintCapabilities><psf:Feature name=\"psk:JobDuplexAllDocumentsContiguously\" "
    "mappedName=\"Duplex\">"
    "<psf:Property name=\"psf:SelectionType\"><psf:Value>psk:PickOne</psf:Value></psf:Property>"
    "<psf:Option name=\"psk:OneSided\" mappedName=\"Off\"/>"
    "<psf:Option name=\"psk:TwoSidedLongEdge\" mappedName=\"Long\"/></psf:Feature>"
    "</psf:PrintCapabilities>";

class PTtoPropertyTest : public QvTesting::TicketFixture {
protected:
    void TearDown() override {
        host->getPluginList().clear();
        if (log)
            Services::Logger::setInstance(nullptr);
        QvTesting::TicketFixture::TearDown();
    }

    // Adds the plug-in at the end of the host's list; the list holds it.
    template <class Plugin> Plugin* add(Plugin* plugin) {
        host->getPluginList().push_back(SmartPtr<IPlugin>(plugin));
        plugin->dropSelfReference();
        return plugin;
    }

    void capture(const std::string& levels) {
        log = CaptureLogger::install(levels);
        host->setLogger(log);
    }

    // "Kind name" of every element of the tree below the root, in document order.
    static std::vector<std::string> outline(SmartPtr<Dom::INode> node) {
        std::vector<std::string> out;
        for (size_t i = 0; i < node->getNumChildren(); ++i) {
            SmartPtr<Dom::INode> child = node->getChild(i);
            out.push_back(child->getName() + " " + Ticket::attributeText(*child, "name"));
            for (const std::string& below : outline(child))
                out.push_back(below);
        }
        return out;
    }

    // The logged lines without their time and level.
    std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const std::string& line : log->lines())
            out.push_back(line.substr(line.find("] ") + 2));
        return out;
    }

    SmartPtr<CaptureLogger> log;
};

TEST_F(PTtoPropertyTest, AHostWithoutTicketPluginsGivesEmptyTrees) {
    add(new PlainPlugin(*host));
    PTtoProperty bridge(*host);
    SmartPtr<Dom::INode> schema = bridge.getSchema();
    EXPECT_EQ(written(schema),
              written(SmartPtr<Dom::INode>(new Dom::Node("PrintCapabilities", "psf", "psf"))));
    EXPECT_EQ(schema->getNamespacePrefix(), "psf");

    PropertyManager settings;
    settings["Duplex"] = "Long";
    SmartPtr<Dom::INode> ticket = bridge.convertPMtoPT(settings, PTLevelDefault);
    EXPECT_EQ(ticket->getName(), "PrintTicket");
    EXPECT_EQ(ticket->getNamespacePrefix(), "psf");
    EXPECT_EQ(ticket->getNumChildren(), 0u);

    bridge.convertPTtoPM(parse("<psf:PrintTicket><psf:Feature name=\"psk:JobDuplexAllDocumentsContiguously\">"
                               "<psf:Option name=\"psk:OneSided\"/></psf:Feature></psf:PrintTicket>"),
                         settings);
    EXPECT_EQ(settingText(settings["Duplex"]), "Long");
    EXPECT_EQ(std::distance(settings.begin(), settings.end()), 1);
}

TEST_F(PTtoPropertyTest, TwoPluginsDeclaringOneFeatureBothContributeInListOrder) {
    SmartPtr<Dom::INode> first = parse(kDuplexFragment);
    SmartPtr<Dom::INode> second = parse(
        "<psf:PrintCapabilities><psf:Feature name=\"psk:JobDuplexAllDocumentsContiguously\" "
        "mappedName=\"Sides\"><psf:Property name=\"psf:SelectionType\"><psf:Value>psk:PickOne</psf:Value>"
        "</psf:Property><psf:Option name=\"psk:TwoSidedShortEdge\" mappedName=\"Short\"/></psf:Feature>"
        "</psf:PrintCapabilities>");
    const std::string firstText = written(first), secondText = written(second);
    add(new TicketTabPlugin(*host, first));
    add(new PlainPlugin(*host));
    add(new TicketTabPlugin(*host, second));
    add(new TicketTabPlugin(*host, nullptr, nullptr)); // no fragment and no ticket elements
    PTtoProperty bridge(*host);

    SmartPtr<Dom::INode> schema = bridge.getSchema();
    EXPECT_EQ(outline(schema), (std::vector<std::string>{"Feature psk:JobDuplexAllDocumentsContiguously",
                                                         "Property psf:SelectionType", "Value ",
                                                         "Option psk:OneSided", "Option psk:TwoSidedLongEdge",
                                                         "Feature psk:JobDuplexAllDocumentsContiguously",
                                                         "Property psf:SelectionType", "Value ",
                                                         "Option psk:TwoSidedShortEdge"}));
    EXPECT_EQ(written(first), firstText);
    EXPECT_EQ(written(second), secondText);
    schema->getChild(0)->setAttr("name", Dom::Attribute("changed"));
    EXPECT_EQ(written(first), firstText);

    PropertyManager settings;
    settings["Duplex"] = "Long";
    settings["Sides"] = "Short";
    SmartPtr<Dom::INode> ticket = bridge.convertPMtoPT(settings, PTLevelDefault);
    EXPECT_EQ(outline(ticket), (std::vector<std::string>{"Feature psk:JobDuplexAllDocumentsContiguously",
                                                         "Option psk:TwoSidedLongEdge",
                                                         "Feature psk:JobDuplexAllDocumentsContiguously",
                                                         "Option psk:TwoSidedShortEdge"}));
    EXPECT_EQ(written(first), firstText);

    PropertyManager back;
    bridge.convertPTtoPM(ticket, back);
    EXPECT_EQ(settingText(back["Duplex"]), "Long");
    EXPECT_EQ(settingText(back["Sides"]), "Short");
}

TEST_F(PTtoPropertyTest, ALaterPluginWinsASettingBothRead) {
    add(new TicketTabPlugin(*host, parse(kDuplexFragment)));
    add(new TicketTabPlugin(
        *host, parse("<psf:PrintCapabilities><psf:Feature name=\"psk:JobDuplexAllDocumentsContiguously\" "
                     "mappedName=\"Duplex\"><psf:Option name=\"psk:OneSided\" mappedName=\"Simplex\"/>"
                     "</psf:Feature></psf:PrintCapabilities>")));
    PropertyManager settings;
    PTtoProperty(*host).convertPTtoPM(
        parse("<psf:PrintTicket><psf:Feature name=\"psk:JobDuplexAllDocumentsContiguously\">"
              "<psf:Option name=\"psk:OneSided\"/></psf:Feature></psf:PrintTicket>"),
        settings);
    EXPECT_EQ(settingText(settings["Duplex"]), "Simplex");
}

// The plug-in's ticket elements, the merged schema's parameters, the parameter elements left
// and the error lines logged.
struct ParameterCase {
    std::string what;
    std::string ticket;
    std::string schema;
    std::vector<std::string> left;
    std::vector<std::string> errors;
};

const char* const kUninitialised = "PTtoProperty::convertPMtoPT Uninitialised parameters!\n";

std::string init(const std::string& name) {
    return "<psf:ParameterInit name=\"" + name + "\"><psf:Value>1</psf:Value></psf:ParameterInit>";
}
std::string ref(const std::string& name) {
    return "<psf:Feature name=\"f\"><psf:Option><psf:ScoredProperty name=\"s\"><psf:ParameterRef name=\"" +
           name + "\"/></psf:ScoredProperty></psf:Option></psf:Feature>";
}
std::string mandatory(const std::string& name, const std::string& value) {
    return "<psf:ParameterDef name=\"" + name + "\"><psf:Property name=\"psf:Mandatory\"><psf:Value>" +
           value + "</psf:Value></psf:Property></psf:ParameterDef>";
}

TEST_F(PTtoPropertyTest, ParametersAreMatchedAcrossTheMergedTicket) {
    const std::vector<ParameterCase> cases = {
        {"unreferenced initialiser", init("a"), "", {}, {}},
        {"unreferenced mandatory initialiser",
         init("a"),
         mandatory("a", "psk:Unconditional"),
         {"ParameterInit a", "Value "},
         {}},
        {"conditional is not mandatory", init("a"), mandatory("a", "psk:Conditional"), {}, {}},
        {"mandatory of another name", init("a"), mandatory("b", "psk:Unconditional"), {}, {}},
        {"mandatory without a value",
         init("a"),
         "<psf:ParameterDef name=\"a\"><psf:Property name=\"psf:Mandatory\"/></psf:ParameterDef>",
         {},
         {}},
        {"dangling references, reported in name order",
         ref("z") + ref("b"),
         "",
         {"ParameterRef z", "ParameterRef b"},
         {kUninitialised, "b", "z"}},
        {"reference after its initialiser",
         init("c") + ref("c"),
         "",
         {"ParameterInit c", "Value ", "ParameterRef c"},
         {}},
        {"reference before its initialiser",
         ref("c") + init("c"),
         "",
         {"ParameterRef c", "ParameterInit c", "Value "},
         {}},
        {"two initialisers and a later reference",
         init("c") + init("c") + ref("c"),
         "",
         {"ParameterInit c", "Value ", "ParameterInit c", "Value ", "ParameterRef c"},
         {}},
        {"an initialiser after a matched pair is removed",
         init("c") + ref("c") + init("c"),
         "",
         {"ParameterInit c", "Value ", "ParameterRef c"},
         {}},
        {"nameless elements match each other",
         ref("") + "<psf:ParameterInit><psf:Value>1</psf:Value></psf:ParameterInit>",
         "",
         {"ParameterRef ", "ParameterInit ", "Value "},
         {}},
    };
    for (const ParameterCase& row : cases) {
        host->getPluginList().clear();
        capture("error");
        add(new TicketTabPlugin(*host,
                                parse("<psf:PrintCapabilities>" + row.schema + "</psf:PrintCapabilities>"),
                                parse("<psf:PrintTicket>" + row.ticket + "</psf:PrintTicket>")));
        PropertyManager settings;
        SmartPtr<Dom::INode> ticket = PTtoProperty(*host).convertPMtoPT(settings, PTLevelDefault);
        std::vector<std::string> left;
        for (const std::string& element : outline(ticket))
            if (element.rfind("Parameter", 0) == 0 || element.rfind("Value", 0) == 0)
                left.push_back(element);
        EXPECT_EQ(left, row.left) << row.what;
        EXPECT_EQ(messages(), row.errors) << row.what;
    }
}

TEST_F(PTtoPropertyTest, DanglingReferencesAreNotReportedWithTheErrorBitClear) {
    capture("warning");
    add(new TicketTabPlugin(*host, parse("<psf:PrintCapabilities/>"),
                            parse("<psf:PrintTicket>" + ref("b") + "</psf:PrintTicket>")));
    PropertyManager settings;
    SmartPtr<Dom::INode> ticket = PTtoProperty(*host).convertPMtoPT(settings, PTLevelDefault);
    EXPECT_EQ(outline(ticket).back(), "ParameterRef b");
    EXPECT_TRUE(log->lines().empty());
}

TEST_F(PTtoPropertyTest, PruningAsksEveryPluginForItsSchemaASecondTime) {
    const std::string parameter =
        "<psf:ParameterDef name=\"psk:JobCopiesAllDocuments\" mappedName=\"Copies\">"
        "<psf:Property name=\"psf:DefaultValue\"><psf:Value "
        "xsi:type=\"xsd:integer\">1</psf:Value></psf:Property>"
        "</psf:ParameterDef>";
    TicketTabPlugin* copies = add(new TicketTabPlugin(
        *host, parse("<psf:PrintCapabilities>" + parameter + "</psf:PrintCapabilities>")));
    TicketTabPlugin* duplex = add(new TicketTabPlugin(*host, parse(kDuplexFragment)));
    PropertyManager settings;
    settings["Copies"] = 3;
    SmartPtr<Dom::INode> ticket = PTtoProperty(*host).convertPMtoPT(settings, PTLevelDefault);
    EXPECT_EQ(copies->schemaCalls, 2);
    EXPECT_EQ(duplex->schemaCalls, 2);
    EXPECT_EQ(ticket->getNumChildren(), 0u); // the initialiser nothing refers to is gone

    copies->schemaCalls = duplex->schemaCalls = 0;
    settings["Duplex"] = "Long";
    PTtoProperty(*host).convertPMtoPT(settings, PTLevelDefault);
    EXPECT_EQ(copies->schemaCalls, 2);

    host->getPluginList().clear();
    duplex = add(new TicketTabPlugin(*host, parse(kDuplexFragment)));
    PTtoProperty(*host).convertPMtoPT(settings, PTLevelDefault);
    EXPECT_EQ(duplex->schemaCalls, 1) << "nothing to prune: no second look";
}

} // namespace

namespace {

TEST_F(PTtoPropertyTest, NothingIsTracedWithTheVerboseBitClear) {
    capture("error|warning|info");
    add(new TicketTabPlugin(*host, parse(kDuplexFragment)));
    PTtoProperty bridge(*host);
    PropertyManager settings;
    settings["Duplex"] = "Long";
    bridge.getSchema();
    bridge.convertPTtoPM(bridge.convertPMtoPT(settings, PTLevelDefault), settings);
    EXPECT_TRUE(log->lines().empty());
}

TEST_F(PTtoPropertyTest, TheVerboseTraceShowsTreesAndSettingsButNoSecrets) {
    capture("verbose");
    add(new TicketTabPlugin(*host, parse(kDuplexFragment)));
    PTtoProperty bridge(*host);
    PropertyManager settings;
    settings["Duplex"] = "Long";
    settings["PrivatePrintPassword"] = "4711";
    settings["SNMPCommunityName"] = "backroom";
    SmartPtr<Dom::INode> ticket = bridge.convertPMtoPT(settings, PTLevelDefault);
    std::vector<std::string> lines = messages();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[6].rfind("<PrintTicket", 0), 0u) << lines[6];
    EXPECT_NE(lines[6].find("psk:TwoSidedLongEdge"), std::string::npos) << lines[6];
    lines[6] = "ticket";
    EXPECT_EQ(lines,
              (std::vector<std::string>{"PTtoProperty::convertPMtoPT START DEBUG\n", "Property Manager in:\n",
                                        "Duplex = Long\n", "PrivatePrintPassword = ********\n",
                                        "SNMPCommunityName = ********\n", "Print ticket out:\n", "ticket",
                                        "PTtoProperty::convertPMtoPT END DEBUG\n"}));

    log->clear();
    bridge.convertPTtoPM(ticket, settings);
    lines = messages();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[2].rfind("<PrintTicket", 0), 0u) << lines[2];
    lines[2] = "ticket";
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "PTtoProperty::convertPTtoPM START DEBUG\n", "Print ticket in:\n", "ticket",
                         "Property Manager out:\n", "Duplex = Long\n", "PrivatePrintPassword = ********\n",
                         "SNMPCommunityName = ********\n", "PTtoProperty::convertPTtoPM END DEBUG\n"}));

    log->clear();
    bridge.getSchema();
    lines = messages();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[2].find("psk:OneSided"), std::string::npos) << lines[2];
    lines[2] = "schema";
    EXPECT_EQ(lines, (std::vector<std::string>{"PTtoProperty::getSchema START DEBUG\n", "Print schema:\n",
                                               "schema", "PTtoProperty::getSchema END DEBUG\n"}));
    EXPECT_EQ(log->count("4711") + log->count("backroom"), 0u);
}

TEST_F(PTtoPropertyTest, TheTraceShowsADevmodeSnapshotByItsLengthOnly) {
    capture("verbose");
    add(new TicketTabPlugin(*host, parse(kDuplexFragment)));
    SmartPtr<Dom::INode> ticket = parse(
        "<psf:PrintTicket><psf:ParameterInit name=\"ns0000:PageDevmodeSnapshot\">"
        "<psf:Value xsi:type=\"xsd:string\">UHJpdmF0ZSBibG9jaw==</psf:Value></psf:ParameterInit>"
        "<psf:ParameterInit name=\"psk:JobCopiesAllDocuments\"><psf:Value>3</psf:Value></psf:ParameterInit>"
        "</psf:PrintTicket>");
    const std::string before = written(ticket);
    PropertyManager settings;
    PTtoProperty(*host).convertPTtoPM(ticket, settings);
    EXPECT_EQ(log->count("UHJpdmF0ZSBibG9jaw=="), 0u);
    EXPECT_EQ(log->count("\"20 characters\""), 1u) << log->text();
    EXPECT_EQ(log->count("\"3\""), 1u) << "other values stay: " << log->text();
    EXPECT_EQ(written(ticket), before);
}

} // namespace
