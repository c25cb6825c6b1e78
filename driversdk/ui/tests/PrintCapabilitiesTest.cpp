// Print capabilities completed through the print-ticket provider on a printer with the demo's
// sample packages: the plug-ins' fragments merged, the imageable area of the ticket's custom
// margins, the driver's display names and the current media size first.
#include "CapabilityDisplayNames.h"
#include "PaperTables.h"
#include "TicketDocument.h"
#include "TicketLookup.h"
#include "support/DemoPrinter.h"
#include "support/TicketTexts.h"

#include "core/BackingStore.h"
#include "core/TextConv.h"
#include "services/Localise.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"
#include "testing/TicketXml.h"
#include "ticket/TicketNode.h"

#include <qvplatform/XmlDom.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Qvist;
using QvTesting::Document;

const char* const kHead =
    "<psf:PrintCapabilities "
    "xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
    "xmlns:psk=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:ns0000=\"urn:qvist:printschema:private\" version=\"1\">";

std::string option(const std::string& name, const std::string& display) {
    return "<psf:Option name=\"" + name +
           "\"><psf:Property name=\"psk:DisplayName\"><psf:Value "
           "xsi:type=\"xsd:string\">" +
           display + "</psf:Value></psf:Property></psf:Option>";
}

std::string feature(const std::string& name, const std::vector<std::string>& options) {
    std::string text = "<psf:Feature name=\"" + name + "\">";
    for (const std::string& o : options)
        text += o;
    return text + "</psf:Feature>";
}

std::string imageable(int width, int height) {
    auto integer = [](const char* name, int n) {
        return std::string("<psf:Property name=\"") + name + "\"><psf:Value xsi:type=\"xsd:integer\">" +
               std::to_string(n) + "</psf:Value></psf:Property>";
    };
    return "<psf:Property name=\"psk:PageImageableSize\">" + integer("psk:ImageableSizeWidth", width) +
           integer("psk:ImageableSizeHeight", height) + "<psf:Property name=\"psk:ImageableArea\">" +
           integer("psk:OriginWidth", 0) + integer("psk:OriginHeight", 0) +
           integer("psk:ExtentWidth", width) + integer("psk:ExtentHeight", height) +
           "</psf:Property></psf:Property>";
}

std::string margins(int top, int left, int right, int bottom) {
    auto init = [](const char* name, int n) {
        return std::string("<psf:ParameterInit name=\"") + name + "\"><psf:Value xsi:type=\"xsd:integer\">" +
               std::to_string(n) + "</psf:Value></psf:ParameterInit>";
    };
    return "<psf:Feature name=\"ns0000:PageCustomMargin\"><psf:Option name=\"ns0000:On\"/></psf:Feature>" +
           init("ns0000:PageCustomMarginTop", top) + init("ns0000:PageCustomMarginLeft", left) +
           init("ns0000:PageCustomMarginRight", right) + init("ns0000:PageCustomMarginBottom", bottom);
}

// A strings.dtd giving every identifier the text "text of <id>".
std::string markedTexts() {
    std::string dtd;
    std::vector<std::wstring> ids = displayNameTextIds();
    for (const std::wstring& id : paperTableTextIds())
        ids.push_back(id);
    for (const std::wstring& id : ids)
        dtd += "<!ENTITY " + narrow(id) + " \"text of " + narrow(id) + "\">\n";
    return dtd;
}

class PrintCapabilities : public QvTesting::DemoPrinter {
protected:
    void SetUp() override {
        DemoPrinter::SetUp();
        QvTesting::ZipBuilder zip;
        zip.add("plugins.info",
                QvTesting::manifest("base", QvTesting::pluginEntry("texts", true, "texts.db")));
        zip.add("texts.db", QvTesting::rulesBytes("texts", ""));
        zip.add("en-us/strings.dtd", markedTexts());
        QvTesting::writeHostFile(std::wstring(kDriverFolder) + L"\\Qd6ubase.zip", zip.build());
    }

    // The capabilities completed for the ticket text (none when empty); the document as text.
    std::string complete(const std::string& capabilities, const std::string& ticket = "") {
        Document caps(QvPlatform::XmlDom::loadDocument(capabilities));
        Document tick;
        if (!ticket.empty())
            tick = QvTesting::ticketDocument(ticket);
        EXPECT_EQ(ui().provider().CompletePrintCapabilities(tick.get(), caps.get()), S_OK);
        const std::string xml = QvTesting::documentXml(caps.get());
        EXPECT_EQ(QvTesting::schemaErrors(xml), "") << xml;
        return xml;
    }
    static SmartPtr<Dom::INode> tree(const std::string& xml) { return QvTesting::importedText(xml); }
    // The option names of a top-level feature, in order.
    static std::string optionsOf(const std::string& xml, const std::string& name) {
        SmartPtr<Dom::INode> f = findChildElement(tree(xml), "Feature", name);
        std::string names;
        for (size_t i = 0; f && i < f->getNumChildren(); ++i)
            if (f->getChild(i)->getName() == "Option")
                names += (names.empty() ? "" : " ") + Ticket::attributeText(*f->getChild(i), "name");
        return names;
    }
    static std::string displayOf(const std::string& xml, const std::string& featureName,
                                 const std::string& name) {
        SmartPtr<Dom::INode> f = findChildElement(tree(xml), "Feature", featureName);
        SmartPtr<Dom::INode> o = f ? findChildElement(f, "Option", name) : nullptr;
        SmartPtr<Dom::INode> d = o ? findChildElement(o, "Property", "psk:DisplayName") : nullptr;
        SmartPtr<Dom::INode> v = d ? d->getFirstChild() : nullptr;
        return v ? Ticket::attributeText(*v, "value") : "(none)";
    }
    static std::string valueOf(const std::string& xml, const std::string& name) {
        SmartPtr<Dom::INode> found = findNestedElementByName(tree(xml), name);
        SmartPtr<Dom::INode> v = found ? found->getFirstChild() : nullptr;
        return v ? Ticket::attributeText(*v, "value") : "(none)";
    }
    static std::vector<std::string> topNames(const std::string& xml) {
        std::vector<std::string> names;
        SmartPtr<Dom::INode> root = tree(xml);
        for (size_t i = 0; i < root->getNumChildren(); ++i)
            names.push_back(Ticket::attributeText(*root->getChild(i), "name"));
        return names;
    }
};

TEST_F(PrintCapabilities, WithoutATicketThePluginsFeaturesAreMergedAndTheNamesApplied) {
    QvPlatform::ComRef<IXMLDOMDocument2> caps;
    ASSERT_EQ(ui().completeCapabilities(nullptr, caps), S_OK) << log->text();
    const std::string xml = QvTesting::documentXml(caps.get());
    EXPECT_EQ(QvTesting::schemaErrors(xml), "") << xml;
    const std::vector<std::string> names = topNames(xml);
    for (const char* expected : {"psk:PageMediaSize", "psk:PageMediaType", "psk:JobStapleAllDocuments",
                                 "psk:DocumentNUp", "psk:JobCopiesAllDocuments"})
        EXPECT_EQ(std::count(names.begin(), names.end(), expected), 1) << expected;
    // The core's sizes won over the plug-in's, in the core's order, with the driver's names.
    EXPECT_EQ(optionsOf(xml, "psk:PageMediaSize"),
              "psk:NorthAmericaLetter psk:NorthAmericaLegal psk:ISOA3 psk:ISOA4 psk:ISOA5");
    EXPECT_EQ(displayOf(xml, "psk:PageMediaSize", "psk:ISOA4"), "text of IDS_CMBPS_A4");
    EXPECT_EQ(displayOf(xml, "psk:PageMediaType", "psk:Plain"), "text of IDS_INR_CMBPT_PLAIN");
    EXPECT_EQ(valueOf(xml, "psk:ExtentWidth"), "210000");
}

TEST_F(PrintCapabilities, TheInputBinAndTheSnapshotParameterOfTheFragments) {
    addTicketPackage(
        "bins",
        "insert into features values (24576, 'InputBin', null, 'enum', 24577);"
        "insert into atoms values (24577, 24576, 'Auto', 1);",
        std::string(
            "<psf:PrintCapabilities "
            "xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
            "xmlns:psk=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords\" "
            "xmlns:kvtc=\"urn:qvist:printschema:private\">") +
            feature("psk:PageInputBin", {"<psf:Option name=\"psk:AutoSelect\" mappedName=\"Auto\"/>"}) +
            "<psf:ParameterDef name=\"kvtc:PageDevmodeSnapshot\"/></psf:PrintCapabilities>");
    const std::string plain = complete(kHead + feature("psk:PageMediaSize", {option("psk:ISOA4", "A4")}) +
                                       "</psf:PrintCapabilities>");
    std::vector<std::string> names = topNames(plain);
    EXPECT_EQ(std::count(names.begin(), names.end(), "psk:JobInputBin"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "psk:PageInputBin"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "ns0000:PageDevmodeSnapshot"), 0);

    const std::string withSnapshot =
        complete(kHead + std::string("<psf:ParameterDef name=\"ns0000:PageDevmodeSnapshot\"/>") +
                 "</psf:PrintCapabilities>");
    names = topNames(withSnapshot);
    EXPECT_EQ(std::count(names.begin(), names.end(), "ns0000:PageDevmodeSnapshot"), 1);
}

TEST_F(PrintCapabilities, TheCustomMarginsGiveTheImageableAreaWithinTheImageableSize) {
    struct Case {
        int top, left, right, bottom;
        const char *originWidth, *originHeight, *extentWidth, *extentHeight;
    };
    const Case cases[] = {
        {5000, 4000, 4000, 6000, "4000", "5000", "202000", "286000"},
        {150000, 150000, 150000, 150000, "150000", "150000", "0", "0"},
    };
    const std::string caps = kHead + imageable(210000, 297000) + "</psf:PrintCapabilities>";
    for (const Case& c : cases) {
        const std::string xml =
            complete(caps, QvTesting::snapshotTicket("", margins(c.top, c.left, c.right, c.bottom)));
        EXPECT_EQ(valueOf(xml, "psk:OriginWidth"), c.originWidth);
        EXPECT_EQ(valueOf(xml, "psk:OriginHeight"), c.originHeight);
        EXPECT_EQ(valueOf(xml, "psk:ExtentWidth"), c.extentWidth);
        EXPECT_EQ(valueOf(xml, "psk:ExtentHeight"), c.extentHeight);
    }
    // No custom margin: the area stays as the core gave it.
    const std::string untouched = complete(caps, QvTesting::snapshotTicket(""));
    EXPECT_EQ(valueOf(untouched, "psk:ExtentHeight"), "297000");
}

TEST_F(PrintCapabilities, TheTicketsMediaSizeComesFirstAndTheOthersKeepTheirOrder) {
    const std::vector<std::string> sizes = {"psk:ISOA3", "psk:ISOA5", "psk:NorthAmericaLegal",
                                            "psk:JISB5", "psk:ISOA4", "psk:NorthAmericaLetter",
                                            "psk:JISB4", "psk:ISOA6"};
    std::vector<std::string> options;
    for (const std::string& s : sizes)
        options.push_back(option(s, "core " + s));
    options.push_back(option("ns0000:Poster", "Poster 250"));
    const std::string caps = kHead + feature("psk:PageMediaSize", options) + "</psf:PrintCapabilities>";
    const std::string selected = complete(
        caps,
        QvTesting::snapshotTicket("", feature("psk:PageMediaSize", {"<psf:Option name=\"psk:ISOA4\"/>"})));
    EXPECT_EQ(
        optionsOf(selected, "psk:PageMediaSize"),
        "psk:ISOA4 psk:ISOA3 psk:ISOA5 psk:NorthAmericaLegal psk:JISB5 psk:NorthAmericaLetter psk:JISB4 "
        "psk:ISOA6 ns0000:Poster");

    // Without a media size in the ticket its DEVMODE snapshot decides, through the plug-ins'
    // "mappedName" and, for a custom size, the display name.
    struct Case {
        const char* what;
        std::vector<QvTesting::Setting> settings;
        const char* first;
    };
    const Case cases[] = {
        // The public part names the original paper.
        {"a named paper",
         {{"PaperSize", "Letter"}, {"OriginalPaperSize", "Letter"}},
         "psk:NorthAmericaLetter psk:ISOA3"},
        // A custom paper printed on, in place of the document's.
        {"a custom paper",
         {{"PaperSize", "Custom"}, {"PrintPaperSize", "Custom"}, {"CustomPrintPaperSize", "Poster 250"}},
         "ns0000:Poster psk:ISOA3"},
    };
    for (const Case& c : cases) {
        QvPrintSys::WholeDevmode devmode = devmodeWith(c.settings);
        const std::string xml =
            complete(caps, QvTesting::snapshotTicket(QvTesting::base64(devmode.bytes(), 76)));
        EXPECT_THAT(optionsOf(xml, "psk:PageMediaSize"), ::testing::StartsWith(c.first)) << c.what;
    }
}

TEST_F(PrintCapabilities, MediaTypeNamesFollowTheTechnologyAndTheModelFamily) {
    const std::string caps =
        kHead +
        feature("psk:PageMediaType",
                {option("psk:Plain", "core plain"), option("ns0000:Plain", "core private plain"),
                 option("ns0000:Thick2Back", "core thick"), option("ns0000:UserType3", "core user 3"),
                 option("ns0000:UserType4", "core user 4"), option("ns0000:UserType10", "core user 10"),
                 "<psf:Option name=\"ns0000:Thick\"/>",
                 "<psf:Option name=\"ns0000:Thin\"><psf:Property name=\"psk:DisplayName\"/></psf:Option>"}) +
        "</psf:PrintCapabilities>";
    UIHost& host = demoHost();
    PropertyManager& devSettings = host.getInitialDevSettings();
    struct Case {
        const char* tech;
        const char* cvn;
        const char* option;
        const char* expected;
    };
    const Case cases[] = {
        {"PSCRIPT", "False", "ns0000:Plain", "text of IDS_INR_CMBPT_PLAIN"},
        {"PSCRIPT", "False", "psk:Plain", "core plain"},
        {"UNIDRV", "False", "psk:Plain", "text of IDS_INR_CMBPT_PLAIN"},
        {"UNIDRV", "False", "ns0000:Plain", "core private plain"},
        {"UNIDRV", "True", "ns0000:Thick2Back", "text of IDS_THICK2_BACK_WGT"},
        {"UNIDRV", "True", "ns0000:UserType3", "Proofs"},
        {"UNIDRV", "True", "ns0000:UserType4", "text of IDS_CMBPTC_USERTYPE4_WGT"},
        {"UNIDRV", "False", "ns0000:UserType10", "text of IDS_CMBPTC_USERTYPE10"},
    };
    for (const Case& c : cases) {
        host.getConfig()["orvelle.driver.tech"] = c.tech;
        devSettings["CvNModel"] = c.cvn;
        devSettings["UserType3"] = "Proofs";
        devSettings["UserType10"] = "Labels";
        devSettings.remove("UserType4");
        const std::string xml = complete(caps);
        EXPECT_EQ(displayOf(xml, "psk:PageMediaType", c.option), c.expected) << c.tech << " " << c.cvn;
        // Options without a name to write into are left.
        SmartPtr<Dom::INode> types = findChildElement(tree(xml), "Feature", "psk:PageMediaType");
        EXPECT_TRUE(
            findChildElement(findChildElement(types, "Option", "ns0000:Thick"), "Property", "").isNull());
    }
    EXPECT_FALSE(std::as_const(devSettings).exists("UserType4")) << "read without creating it";
}

TEST_F(PrintCapabilities, TheBasePackageHasAnEnglishTextForEveryIdentifier) {
    Services::Localise english;
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    const std::string dtd =
        QvTesting::readFile(QvTesting::sourceDir() + "/plugins/stdpanels/package/en-us/strings.dtd");
    store->write(dtd.data(), dtd.size());
    store->seekStart(0);
    english.load(store);
    std::vector<std::wstring> ids = displayNameTextIds();
    for (const std::wstring& id : paperTableTextIds())
        ids.push_back(id);
    for (const wchar_t* spelt : {L"IDS_CMPPS_13X19", L"IDS_CONFIG_CMBPS_320X460", L"IDS_CMBPS_ENV_YOU_3"})
        EXPECT_NE(std::find(ids.begin(), ids.end(), spelt), ids.end()) << narrow(spelt);
    for (const std::wstring& id : ids)
        EXPECT_FALSE(english.text(id).empty()) << narrow(id);
}

} // namespace
