// The common left box's part of the print ticket: the overlay job's fragment as written, and
// tickets as the print system returns them, copied into the framework's tree as the print
// ticket provider copies them, read back.
#include "TicketDocument.h"
#include "commonleftbox/CommonLeftBox.h"

#include "dom/Attribute.h"
#include "dom/Node.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"
#include "testing/CaptureLogger.h"

#include <qvplatform/ComRef.h>
#include <qvplatform/XmlDom.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace Qvist;

namespace {

const char* const kHead = "<psf:PrintTicket xmlns:psf=\"http://schemas.example/printschema/framework\" "
                          "xmlns:ns0000=\"http://schemas.example/driver/private\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" version=\"1\">";
const char* const kOtherFeature = "<psf:Feature name=\"psk:JobDuplexAllDocumentsContiguously\">"
                                  "<psf:Option name=\"psk:OneSided\"/></psf:Feature>";

// A ticket holding `body` after one other feature, as the print system returns it.
std::string ticketText(const std::string& body, const std::string& prefix = "ns0000") {
    std::string fragment = body;
    for (size_t at = fragment.find("P:"); at != std::string::npos; at = fragment.find("P:", at))
        fragment.replace(at, 1, prefix);
    return std::string(kHead) + kOtherFeature + fragment + "</psf:PrintTicket>";
}
// The whole fragment with the destination `fileName`.
std::string overlayFragment(const std::string& fileName) {
    return "<psf:Feature name=\"P:JobPrintType\"><psf:Feature name=\"P:Destination\">"
           "<psf:Option name=\"P:OverlayFile\"><psf:ScoredProperty name=\"P:OverlayFileDestination\">"
           "<psf:Value xsi:type=\"xsd:string\">" +
           fileName + "</psf:Value></psf:ScoredProperty></psf:Option></psf:Feature></psf:Feature>";
}

// The ticket's document node, or its root element, as a tree.
SmartPtr<Dom::INode> parse(const std::string& text, bool documentNode = false) {
    std::string error;
    QvPlatform::ComRef<IXMLDOMDocument2> document(QvPlatform::XmlDom::loadDocument(text, &error));
    EXPECT_TRUE(document) << error << "\n" << text;
    if (!document)
        return nullptr;
    if (documentNode)
        return importTicketNode(document.get());
    QvPlatform::ComRef<IXMLDOMElement> root;
    EXPECT_EQ(document->get_documentElement(root.out()), S_OK);
    return importTicketNode(root.get());
}

// The settings of an earlier normal job with a kept overlay file name.
Property earlierSettings() {
    Property settings;
    settings["PrintJob"] = "Normal";
    settings["OverlayDestFileName"] = "kept.ovl";
    return settings;
}

using Result = std::pair<std::string, std::string>;

Result jobAndFile(Property& settings) {
    return {settingText(settings["PrintJob"]), settingText(settings["OverlayDestFileName"])};
}

TEST(JobTypeTicket, AnOverlayJobWritesTheFiveLevelsAsTheLastChild) {
    SmartPtr<Dom::INode> parent(new Dom::Node("PrintTicket", "psf", "psf"));
    parent->addChild(SmartPtr<Dom::INode>(new Dom::Node("Feature", "psf", "psf")));
    Property settings;
    settings["PrintJob"] = "Overlay";
    settings["OverlayDestFileName"] = "logo.ovl";
    CommonLeftBox().PMtoPT(parent, settings);
    ASSERT_EQ(parent->getNumChildren(), 2u);

    struct Level {
        const char* name;
        std::vector<std::pair<const char*, const char*>> attributes;
    };
    const Level levels[] = {
        {"Feature", {{"name", "kvtc:JobPrintType"}}},
        {"Feature", {{"name", "kvtc:Destination"}, {"mappedName", "PrintJob"}}},
        {"Option", {{"name", "kvtc:OverlayFile"}, {"mappedName", "Overlay"}}},
        {"ScoredProperty", {{"name", "kvtc:OverlayFileDestination"}}},
        {"Value", {{"xsi:type", "xsd:string"}, {"value", "logo.ovl"}}},
    };
    SmartPtr<Dom::INode> node = parent->getChild(1);
    for (const Level& level : levels) {
        SCOPED_TRACE(level.name);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->getName(), level.name);
        EXPECT_EQ(node->getNamespace(), "psf");
        EXPECT_EQ(node->getNamespacePrefix(), "psf");
        EXPECT_EQ(node->getAttrNum(), static_cast<int>(level.attributes.size()));
        for (const auto& [key, value] : level.attributes)
            EXPECT_EQ(node->containsAttr(key) ? node->getAttr(key).toString() : "(absent)", value) << key;
        EXPECT_LE(node->getNumChildren(), 1u);
        node = node->getNumChildren() ? node->getChild(0) : nullptr;
    }
    EXPECT_FALSE(node) << "the value is the last level";
}

TEST(JobTypeTicket, OtherJobsAddNothingAndAnEmptyNameIsWrittenEmpty) {
    for (const char* jobType : std::vector<const char*>{"Normal", "Private", "", nullptr}) {
        SCOPED_TRACE(jobType ? jobType : "(no PrintJob)");
        SmartPtr<Dom::INode> parent(new Dom::Node("PrintTicket", "psf", "psf"));
        Property settings;
        if (jobType)
            settings["PrintJob"] = jobType;
        settings["OverlayDestFileName"] = "logo.ovl";
        CommonLeftBox().PMtoPT(parent, settings);
        EXPECT_EQ(parent->getNumChildren(), 0u);
    }
    for (bool present : {true, false}) {
        SmartPtr<Dom::INode> parent(new Dom::Node("PrintTicket", "psf", "psf"));
        Property settings;
        settings["PrintJob"] = "Overlay";
        if (present)
            settings["OverlayDestFileName"] = "";
        CommonLeftBox().PMtoPT(parent, settings);
        SmartPtr<Dom::INode> value = parent->getChild(0)->getChild(0)->getChild(0)->getChild(0)->getChild(0);
        EXPECT_EQ(value->getAttr("value").toString(), "") << present;
    }
}

TEST(JobTypeTicket, ReadsTheTicketsThePrintSystemReturns) {
    SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("error|warning");
    struct Case {
        const char* name;
        std::string ticket;
        Result settings;
        bool warned;
    };
    const Case cases[] = {
        {"file name", ticketText(overlayFragment("logo.ovl")), {"Overlay", "logo.ovl"}, false},
        {"no destination file",
         ticketText("<psf:Feature name=\"P:JobPrintType\"><psf:Feature name=\"P:Destination\">"
                    "<psf:Option name=\"P:OverlayFile\"/></psf:Feature></psf:Feature>"),
         {"Overlay", "kept.ovl"},
         false},
        {"kvtc names", ticketText(overlayFragment("logo.ovl"), "kvtc"), {"Normal", "kept.ovl"}, false},
        {"no fragment", ticketText(""), {"Normal", "kept.ovl"}, false},
        {"another option",
         ticketText("<psf:Feature name=\"P:JobPrintType\"><psf:Feature name=\"P:Destination\">"
                    "<psf:Option name=\"P:Normal\"/></psf:Feature></psf:Feature>" +
                    overlayFragment("second.ovl")),
         {"Overlay", "second.ovl"},
         false},
        {"parent folder", ticketText(overlayFragment("..\\x")), {"Normal", "kept.ovl"}, true},
        {"drive", ticketText(overlayFragment("C:x")), {"Normal", "kept.ovl"}, true},
        {"line feed", ticketText(overlayFragment("a&#10;b")), {"Normal", "kept.ovl"}, true},
        {"folder", ticketText(overlayFragment("ovl/x")), {"Normal", "kept.ovl"}, true},
        {"256 units", ticketText(overlayFragment(std::string(256, 'a'))), {"Normal", "kept.ovl"}, true},
        {"255 units",
         ticketText(overlayFragment(std::string(255, 'a'))),
         {"Overlay", std::string(255, 'a')},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->clear();
        Property settings = earlierSettings();
        CommonLeftBox().PTtoPM(parse(c.ticket), settings);
        EXPECT_EQ(jobAndFile(settings), c.settings);
        EXPECT_EQ(log->text().find("no plain file name") != std::string::npos, c.warned) << log->text();
    }
    Services::Logger::setInstance(nullptr);
}

TEST(JobTypeTicket, TheTicketRootIsFoundFromItsDocumentNodeByFirstChildren) {
    Property settings = earlierSettings();
    CommonLeftBox().PTtoPM(parse(ticketText(overlayFragment("logo.ovl")), true), settings);
    EXPECT_EQ(jobAndFile(settings), Result("Overlay", "logo.ovl"));

    SmartPtr<Dom::INode> lost(new Dom::Node("Document"));
    lost->addChild(SmartPtr<Dom::INode>(new Dom::Node("Other")));
    lost->addChild(parse(ticketText(overlayFragment("logo.ovl"))));
    settings = earlierSettings();
    CommonLeftBox().PTtoPM(lost, settings);
    EXPECT_EQ(jobAndFile(settings), Result("Normal", "kept.ovl")) << "only first children lead to the root";
}

TEST(JobTypeTicket, WhatIsWrittenReadsBackThroughThePrintSystemsDocument) {
    SmartPtr<Dom::INode> parent(new Dom::Node("PrintTicket", "psf", "psf"));
    Property written;
    written["PrintJob"] = "Overlay";
    written["OverlayDestFileName"] = "logo.ovl";
    CommonLeftBox().PMtoPT(parent, written);
    // Written into a ticket document as the provider writes it ("kvtc:" becomes "ns0000:").
    std::string error;
    QvPlatform::ComRef<IXMLDOMDocument2> document(QvPlatform::XmlDom::loadDocument(ticketText(""), &error));
    ASSERT_TRUE(document) << error;
    QvPlatform::ComRef<IXMLDOMElement> root;
    ASSERT_EQ(document->get_documentElement(root.out()), S_OK);
    QvPlatform::ComRef<IXMLDOMElement> fragment = exportTicketNode(parent->getChild(0), document.get());
    QvPlatform::ComRef<IXMLDOMNode> added;
    ASSERT_EQ(root->appendChild(fragment.get(), added.out()), S_OK);

    Property read;
    CommonLeftBox().PTtoPM(importTicketNode(document.get()), read);
    EXPECT_EQ(jobAndFile(read), jobAndFile(written));
}

} // namespace
