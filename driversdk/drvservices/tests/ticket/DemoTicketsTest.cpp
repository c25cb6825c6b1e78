// The demo's two sample plug-in packages in tickets: a host set up from them merges the schema
// fragments the packages carry, and every setting of theirs comes back from its ticket.
#include "tests/model/UIHostFixture.h"

#include "testing/PlatformRoot.h"
#include "host/IPlugin.h"
#include "ticket/PTPlugin.h"
#include "ticket/PTtoProperty.h"
#include "ticket/TicketNode.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

class DemoTickets : public QvTesting::UIHostFixture {
protected:
    void SetUp() override {
        UIHostFixture::SetUp();
        for (const char* package : {"paper", "finishing"})
            QvTesting::writeHostFile(
                std::wstring(kDriverFolder) + L"\\Qd6u" + widen(package) + L".zip",
                QvTesting::readFile(QvTesting::binDir() + "/samples/" + package + ".zip"));
        setUp().createPlugins();
    }

    // The ticket as the print system hands it over: private names under the prefix "ns0000".
    static void asPrintSystemNames(Dom::INode& node) {
        const std::string name = Ticket::attributeText(node, "name");
        if (name.rfind("kvtc:", 0) == 0)
            node.setAttr("name", Dom::Attribute("ns0000:" + name.substr(5)));
        for (size_t i = 0; i < node.getNumChildren(); ++i)
            asPrintSystemNames(*node.getChild(i));
    }

    // The setting after settings → ticket → settings with only this setting made.
    std::string roundTrip(const std::string& feature, const PropertyValue& value) {
        PropertyManager settings;
        settings[feature] = value;
        PTtoProperty bridge(*host);
        SmartPtr<Dom::INode> ticket = bridge.convertPMtoPT(settings, PTLevelDefault);
        asPrintSystemNames(*ticket);
        PropertyManager back;
        bridge.convertPTtoPM(ticket, back);
        return back.exists(feature) ? settingText(back[feature]) : "(absent)";
    }
};

const std::vector<std::string> kEnumerated = {"PaperSize", "MediaType", "Duplex", "ColourMode",
                                              "Staple",    "NUp",       "Collate"};

TEST_F(DemoTickets, TheMergedSchemaHoldsTheEightFeaturesInPluginOrder) {
    ASSERT_EQ(host->getPluginList().size(), 2u);
    for (const SmartPtr<IPlugin>& plugin : host->getPluginList())
        EXPECT_NE(dynamic_cast<PTPlugin*>(plugin.get()), nullptr) << plugin->getName();
    SmartPtr<Dom::INode> schema = PTtoProperty(*host).getSchema();
    std::vector<std::string> mapped;
    for (size_t i = 0; i < schema->getNumChildren(); ++i)
        mapped.push_back(schema->getChild(i)->getName() + " " +
                         Ticket::attributeText(*schema->getChild(i), "name") + " " +
                         Ticket::attributeText(*schema->getChild(i), "mappedName"));
    EXPECT_EQ(
        mapped,
        (std::vector<std::string>{
            "Feature psk:PageMediaSize PaperSize", "Feature psk:PageMediaType MediaType",
            "Feature psk:JobDuplexAllDocumentsContiguously Duplex", "Feature psk:PageOutputColor ColourMode",
            "ParameterDef psk:JobCopiesAllDocuments Copies", "Feature psk:JobStapleAllDocuments Staple",
            "Feature psk:DocumentNUp NUp", "Feature psk:DocumentCollate Collate"}));
}

TEST_F(DemoTickets, EveryOptionOfTheEngineComesBackFromItsTicket) {
    for (const std::string& feature : kEnumerated) {
        const std::list<std::string> options = host->engine()->getOptions(feature);
        EXPECT_FALSE(options.empty()) << feature;
        for (const std::string& option : options)
            EXPECT_EQ(roundTrip(feature, option), option) << feature;
    }
    for (int copies : {1, 7})
        EXPECT_EQ(roundTrip("Copies", copies), std::to_string(copies));
}

TEST_F(DemoTickets, APrivateOptionTravelsUnderThePrintSystemsPrefix) {
    PropertyManager settings;
    settings["MediaType"] = "Heavy";
    SmartPtr<Dom::INode> ticket = PTtoProperty(*host).convertPMtoPT(settings, PTLevelDefault);
    asPrintSystemNames(*ticket);
    EXPECT_EQ(Ticket::attributeText(*ticket->getChild(0)->getChild(0), "name"), "ns0000:Heavy");
}

} // namespace
