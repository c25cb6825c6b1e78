// The print-ticket document helpers: trees between the print system's documents and the
// framework's, lookups, ordering, edits, the private media names, the submission settings and
// the number texts; and whole tickets and capabilities of real shape through import and export.
#include "support/TicketTexts.h"

#include "PTProvider.h"
#include "SubmissionSettings.h"
#include "TicketDocument.h"
#include "TicketLookup.h"
#include "TicketNumbers.h"
#include "DevmodeSnapshot.h"
#include "core/System.h"
#include "dom/Node.h"
#include "properties/SettingText.h"
#include "testing/FixedSessionTexts.h"
#include "testing/TicketXml.h"
#include "ticket/TicketNode.h"

#include <qvplatform/XmlDom.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Qvist;
using namespace QvTesting;

namespace {

// The body texts below can use only the prefixes declared here for their elements and attributes.
// kvtc is not among them, yet a value such as name="kvtc:Legal135" still parses, because an XML
// parser does not resolve prefixes inside attribute values.
const std::string kRoot =
    "<psf:PrintTicket "
    "xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
    "xmlns:psk=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:ns0000=\"urn:qvist:printschema:private\">";

// The body has to be a well-formed run of elements, since it is pasted in as it stands. What it
// holds become the direct children of the root, so getChild(0) of the imported tree is the first
// element of the body.
std::string ticket(const std::string& body) {
    return kRoot + body + "</psf:PrintTicket>";
}

// A node the plug-ins build: no namespace, a prefix, text attributes.
SmartPtr<Dom::INode> built(const std::string& name, const std::string& prefix,
                           std::vector<std::pair<std::string, std::string>> attributes = {},
                           std::vector<SmartPtr<Dom::INode>> children = {}) {
    // The namespace stays empty on purpose: the export has to work it out from the prefix alone.
    // With "psf" or "kvtc" it can, and with an undeclared one such as "zz" it throws, as the last
    // test expects.
    SmartPtr<Dom::INode> node(new Dom::Node(name, "", prefix));
    for (const auto& [attribute, value] : attributes)
        node->setAttr(attribute, Dom::Attribute(value));
    for (SmartPtr<Dom::INode>& child : children)
        node->addChild(child);
    return node;
}

// The names of the children, in order.
std::string childNames(const Dom::INode& node) {
    // Direct children only, joined by one space. A child without a name attribute shows as its
    // element name in parentheses, so a named a, a named b and a bare Property give "a b
    // (Property)". No children give an empty text.
    std::string out;
    for (size_t i = 0; i < node.getNumChildren(); ++i)
        out += (i ? " " : "") + (node.getChild(i)->containsAttr("name")
                                     ? node.getChild(i)->getAttr("name").toString()
                                     : "(" + node.getChild(i)->getName() + ")");
    return out;
}

// Each test gets its own provider and must leave no XML document or node alive behind it.
class TicketDocumentTest : public ::testing::Test {
protected:
    // This runs after the test body has returned, so its local trees and document references are
    // gone already. The provider is released before the counts are read, so that nothing it might
    // still hold is counted. A reference leaked by a helper then fails the test that leaked it.
    void TearDown() override {
        provider->Release();
        EXPECT_EQ(QvPlatform::XmlDom::liveDocuments(), 0u);
        EXPECT_EQ(QvPlatform::XmlDom::liveNodes(), 0u);
    }

    // Made with new and given back through Release() in TearDown, never deleted directly.
    // GoogleTest builds a new fixture object for each test, so no state of the provider passes
    // from one test to the next.
    PTProvider* provider = new PTProvider();
};

// Every result is turned into text, so that trees, flags and numbers can share one table and one
// comparison. The check is a callable, so it runs in the loop and not while the table is built;
// the description labels its failure.
struct EdgeCase {
    const char* what;
    std::function<std::string()> actual;
    std::string expected;
};

TEST_F(TicketDocumentTest, TheHelpersMeetTheirEdgeCases) {
    const std::string psf = "http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";
    // The lambdas that use the provider or locals capture by reference. That holds because the
    // table is run in this same scope, and it would not if the table were made static.
    const std::vector<EdgeCase> cases = {
        {"an option with a scored property and a typed value is imported with names and namespaces beside",
         [&] {
             // The text of an element comes in as an attribute named value: 210000 between the
             // tags is read as value=210000. The imported tree is a temporary, but it lives until
             // the end of the full expression, so the child handed to outline() stays valid.
             return outline(
                 *importedText(
                      ticket("<psf:Option name=\"psk:ISOA4\"><psf:ScoredProperty name=\"psk:MediaSizeWidth\">"
                             "<psf:Value "
                             "xsi:type=\"xsd:integer\">210000</psf:Value></psf:ScoredProperty></psf:Option>"))
                      ->getChild(0));
         },
         "psf:Option{" + psf + "}[name=psk:ISOA4](psf:ScoredProperty{" + psf +
             "}[name=psk:MediaSizeWidth](psf:Value{" + psf + "}[value=210000 xsi:type=xsd:integer]))"},
        {"the plug-ins' option goes out in the print system's namespaces, its own attributes left out",
         [] {
             // The reverse way: the value attribute becomes the element's text, while mappedName,
             // selected and ignore are dropped. Each namespace is declared on the outermost
             // element that uses it, so psf stands on the Option and xsi only on the Value.
             return exportedXml(
                 built("Option", "psf",
                       {{"name", "psk:ISOA4"}, {"mappedName", "A4"}, {"selected", "True"}, {"ignore", "0"}},
                       {built("ScoredProperty", "psf", {{"name", "psk:MediaSizeWidth"}},
                              {built("Value", "psf", {{"xsi:type", "xsd:integer"}, {"value", "210000"}})})}));
         },
         "<psf:Option name=\"psk:ISOA4\" "
         "xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\">"
         "<psf:ScoredProperty name=\"psk:MediaSizeWidth\"><psf:Value xsi:type=\"xsd:integer\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">210000</psf:Value></psf:ScoredProperty>"
         "</psf:Option>\r\n"},
        {"an empty xsi:type is left out",
         [] {
             // As the attribute is not written, no xsi declaration may appear either. The empty
             // value attribute still gives an element with separate start and end tags, unlike an
             // element with no value, which closes itself.
             return exportedXml(built("Value", "psf", {{"xsi:type", ""}, {"value", ""}}));
         },
         "<psf:Value "
         "xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\"></"
         "psf:Value>\r\n"},
        {"kvtc: is rewritten at the start of a name only, never in a value's text",
         [] {
             // Name, type and constrained values that begin with kvtc: turn to ns0000:, so
             // kvtc:Blob becomes ns0000:Blob. In psk:kvtc:Odd the prefix is not at the start, so
             // it stays. An element's own kvtc prefix is also kept and bound to the private
             // namespace.
             return exportedXml(
                 built("ParameterInit", "psf", {{"name", "kvtc:PageDevmodeSnapshot"}},
                       {built("Value", "psf", {{"xsi:type", "kvtc:Blob"}, {"value", "kvtc:x"}}),
                        built("Option", "kvtc", {{"name", "psk:kvtc:Odd"}, {"constrained", "kvtc:A"}})}));
         },
         "<psf:ParameterInit name=\"ns0000:PageDevmodeSnapshot\" "
         "xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/"
         "printschemaframework\"><psf:Value xsi:type=\"ns0000:Blob\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">kvtc:x</psf:Value>"
         "<kvtc:Option name=\"psk:kvtc:Odd\" constrained=\"ns0000:A\" "
         "xmlns:kvtc=\"urn:qvist:printschema:private\"/>"
         "</psf:ParameterInit>\r\n"},
        {"ticket names of the private media sizes become the plug-ins', also under kvtc, not below a "
         "parameter",
         [&] {
             // Legal135 becomes 8_5x13_5inch, and a kvtc: prefix comes out as ns0000:. The nested
             // feature, child 4, is reached too, so its IndexCard becomes 3x5inch. The option
             // without a name must pass through untouched.
             SmartPtr<Dom::INode> tree = importedText(ticket(
                 "<psf:Feature name=\"psk:PageMediaSize\"><psf:Option name=\"ns0000:Legal135\"/>"
                 "<psf:Option name=\"kvtc:Legal135\"/><psf:Option name=\"psk:ISOA4\"/><psf:Option/>"
                 "<psf:Feature name=\"f\"><psf:Option name=\"ns0000:IndexCard\"/></psf:Feature></psf:Feature>"
                 "<psf:ParameterInit name=\"p\"><psf:Option name=\"ns0000:Legal135\"/></psf:ParameterInit>"));
             provider->toPluginOptionNames(tree);
             return childNames(*tree->getChild(0)) + " / " + childNames(*tree->getChild(0)->getChild(4)) +
                    " / " + childNames(*tree->getChild(1));
         },
         "ns0000:8_5x13_5inch ns0000:8_5x13_5inch psk:ISOA4 (Option) f / ns0000:3x5inch / ns0000:Legal135"},
        {"plug-in names of the private media sizes become the tickets'",
         [&] {
             // The way back: 3x5inch becomes IndexCard and 13x19inch becomes _13x19inch, again
             // under ns0000:. Legal135 is a ticket name already and must stay as it is.
             SmartPtr<Dom::INode> tree =
                 built("PrintTicket", "psf", {},
                       {built("Feature", "psf", {{"name", "psk:PageMediaSize"}},
                              {built("Option", "psf", {{"name", "ns0000:3x5inch"}}),
                               built("Option", "psf", {{"name", "kvtc:13x19inch"}}),
                               built("Option", "psf", {{"name", "ns0000:Legal135"}})})});
             provider->toTicketOptionNames(tree);
             return childNames(*tree->getChild(0));
         },
         "ns0000:IndexCard ns0000:_13x19inch ns0000:Legal135"},
        {"same local name under other prefixes; order by local name, unnamed nodes after, in their order",
         [] {
             // Elements 1 and 3 have no name and differ only in prefix, which lets the sorted
             // output show whether their order was kept.
             std::vector<SmartPtr<Dom::INode>> nodes = {
                 built("Feature", "psf", {{"name", "psk:PageMediaSize"}}), built("Note", "a"),
                 built("Feature", "psf", {{"name", "ns0000:JobInputBin"}}), built("Note", "b"),
                 built("Feature", "psf", {{"name", "Job"}})};
             std::string out =
                 sameLocalName(built("F", "", {{"name", "psk:X"}}), built("F", "", {{"name", "ns0000:X"}}))
                     ? "same"
                     : "differ";
             out += sameLocalName(nodes[1], nodes[3]) ? " same" : " differ";
             // Two different nodes without names do not count as the same, but a node is the same
             // as itself even without one.
             out += sameLocalName(nodes[1], nodes[1]) ? " same" : " differ";
             out += lessLocalName(nodes[2], nodes[0]) ? " less" : " not-less";
             sortByLocalName(nodes);
             // The prefix is printed in front so that unnamed nodes can be told apart: their
             // missing name reads as empty text, which leaves "a:" and "b:".
             for (const SmartPtr<Dom::INode>& n : nodes)
                 out += " " + n->getNamespacePrefix() + ":" + Ticket::attributeText(*n, "name");
             return out;
         },
         "same differ same less psf:Job psf:ns0000:JobInputBin psf:psk:PageMediaSize a: b:"},
        {"removeFeature takes the first psk:PageMediaSize only, not one of another prefix",
         [] {
             // Two features match: one nested in f and one at the top. The ns0000 one does not,
             // although its local name is equal.
             Document document = ticketDocument(ticket(
                 "<psf:Feature name=\"ns0000:PageMediaSize\"/><psf:Feature name=\"f\"><psf:Feature "
                 "name=\"psk:PageMediaSize\"/></psf:Feature><psf:Feature name=\"psk:PageMediaSize\"/>"));
             QvPlatform::ComRef<IXMLDOMElement> root;
             document->get_documentElement(root.out());
             // The results are kept in variables because each call changes the document and C++
             // does not fix the order in which the operands of + are evaluated. Each call takes
             // one match, at any depth, so two succeed and the third finds nothing.
             const bool removed = removeFeature(root.get(), L"psk:PageMediaSize");
             const bool again = removeFeature(root.get(), L"psk:PageMediaSize");
             const bool none = removeFeature(root.get(), L"psk:PageMediaSize");
             return std::string(removed ? "removed " : "kept ") + (again ? "removed " : "kept ") +
                    (none ? "removed " : "kept ") + childNames(*importedRoot(document.get()));
         },
         "removed removed kept ns0000:PageMediaSize f"},
        {"a snapshot below a feature is not found",
         [] {
             // The value holds text, so empty bytes show that the parameter was not read at all.
             // Only its place below a feature keeps it from being found.
             DevmodeSnapshot snapshot;
             return std::string(
                        snapshot.read(importedText(ticket(
                            "<psf:Feature name=\"f\"><psf:ParameterInit name=\"ns0000:PageDevmodeSnapshot\">"
                            "<psf:Value>AAAA</psf:Value></psf:ParameterInit></psf:Feature>")))
                            ? "found"
                            : "none") +
                    (snapshot.bytes().empty() ? " empty" : " bytes");
         },
         "none empty"},
        {"findNodeByName gives the direct child whose subtree holds the name",
         [] {
             // x is an option inside b, so the first lookup answers b and not the option. The
             // index lookup compares direct children only: b is 1 and x is -1. Asking for x as a
             // Feature fails on the element name, and a null tree gives null.
             SmartPtr<Dom::INode> tree = importedText(ticket(
                 "<psf:Feature name=\"a\"/><psf:Feature name=\"b\"><psf:Option name=\"x\"/></psf:Feature>"));
             return Ticket::attributeText(*findNodeByName(tree, "x"), "name") + " " +
                    std::to_string(indexOfChildByName(tree, "b")) + " " +
                    std::to_string(indexOfChildByName(tree, "x")) + " " +
                    (findElementByName(tree, "x", "Feature") ? "feature" : "no-feature") + " " +
                    (findNodeByName(nullptr, "x") ? "found" : "null");
         },
         "b 1 -1 no-feature null"},
        {"mergeChildrenByName copies what the target does not name yet, unnamed children always",
         [] {
             // The target's a is left alone, not merged into: its child count stays 0 although the
             // other a has an option. The first b is copied, and by then the target names b, so
             // the second is skipped.
             SmartPtr<Dom::INode> target = importedText(ticket("<psf:Feature name=\"a\"/>"));
             mergeChildrenByName(target,
                                 importedText(ticket("<psf:Feature name=\"a\"><psf:Option/></psf:Feature>"
                                                     "<psf:Feature name=\"b\"/><psf:Feature name=\"b\"/>"
                                                     "<psf:Property/>")));
             return childNames(*target) + " " + std::to_string(target->getChild(0)->getNumChildren());
         },
         "a b (Property) 0"},
        {"numbers as text",
         [] {
             // A leading blank is accepted, and too large a number stops at the largest int,
             // 2147483647. Text that is no number gives 0, just as empty text does, so a caller
             // cannot tell either from a real 0.
             return std::to_string(stringToInt("12")) + " " + std::to_string(stringToInt(" -7")) + " " +
                    std::to_string(stringToInt("x")) + " " + std::to_string(stringToInt("99999999999")) +
                    " " + std::to_string(stringToInt("")) + " " + intToString(-42) + " " + intToString(0);
         },
         "12 -7 0 2147483647 0 -42 0"},
    };
    // EXPECT_EQ lets the remaining cases run after a failure. They all share one provider, so a
    // case must not rely on what an earlier one did.
    for (const EdgeCase& c : cases)
        EXPECT_EQ(c.actual(), c.expected) << c.what;
}

TEST_F(TicketDocumentTest, SetXmlAttributeAttachesOrReplacesAndRefusesWhatIsMissing) {
    Document document = ticketDocument(ticket("<psf:Feature name=\"a\"/>"));
    QvPlatform::ComRef<IXMLDOMElement> root;
    document->get_documentElement(root.out());
    // The same attribute is set twice: the second call has to replace the value, not fail or add
    // another attribute.
    EXPECT_EQ(setXmlAttribute(document.get(), root.get(), L"version", nullptr, L"1"), S_OK);
    EXPECT_EQ(setXmlAttribute(document.get(), root.get(), L"version", nullptr, L"2"), S_OK);
    // A prefixed name needs its namespace passed along; the call with p:a below shows the refusal
    // without one.
    EXPECT_EQ(setXmlAttribute(document.get(), root.get(), L"xsi:type",
                              L"http://www.w3.org/2001/XMLSchema-instance", L"xsd:string"),
              S_OK);
    // The closing bracket in the searched text pins both attributes to the end of the root's start
    // tag, version first, so replacing its value did not move it.
    EXPECT_NE(documentXml(document.get()).find("version=\"2\" xsi:type=\"xsd:string\">"), std::string::npos)
        << documentXml(document.get());
    // Element, name and value are each left out in turn, with the rest valid, so each refusal has
    // one cause.
    EXPECT_EQ(setXmlAttribute(document.get(), nullptr, L"a", nullptr, L"1"), E_INVALIDARG);
    EXPECT_EQ(setXmlAttribute(document.get(), root.get(), nullptr, nullptr, L"1"), E_INVALIDARG);
    EXPECT_EQ(setXmlAttribute(document.get(), root.get(), L"a", nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(setXmlAttribute(document.get(), root.get(), L"p:a", nullptr, L"1"), E_INVALIDARG)
        << "the document's own refusal";
}

TEST_F(TicketDocumentTest, SubmissionSettingsTakeTheLocalAddressAndTheSessionsDomain) {
    FixedSessionTexts session;
    const std::string local = getLocalHostIP();
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> given;
        std::wstring domain;
        std::string location, certification, domainName;
    };
    // Marks a setting that does not exist after the call, which is not the same as one that exists
    // with empty text.
    const std::string unchanged = "(absent)";
    // In these rows the certification is "true" when the session has a domain and "false" when it
    // has none. The exception is authentication switched on with the user's own login: it gives
    // "false" and fills in the domain name. With the type "Off", UseUserAuthentication has no
    // effect.
    const std::vector<Case> cases = {
        {"another address stays",
         {{"SubmissionLocation", "192.0.2.9"}},
         L"office.example",
         "192.0.2.9",
         "true",
         unchanged},
        {"0.0.0.0 is the local address",
         {{"SubmissionLocation", "0.0.0.0"}},
         L"",
         local.empty() ? "0.0.0.0" : local,
         "false",
         unchanged},
        {"none is the local address", {}, L"", local.empty() ? unchanged : local, "false", unchanged},
        {"authentication off forces nothing",
         {{"SubmissionLocation", "192.0.2.9"},
          {"UserAuthenticationType", "Off"},
          {"UseUserAuthentication", "True"}},
         L"office.example",
         "192.0.2.9",
         "true",
         unchanged},
        {"authentication on with the user's own login",
         {{"SubmissionLocation", "192.0.2.9"},
          {"UserAuthenticationType", "Network"},
          {"UseUserAuthentication", "True"}},
         L"office.example",
         "192.0.2.9",
         "false",
         "office.example"},
        {"authentication on without a domain",
         {{"SubmissionLocation", "192.0.2.9"},
          {"UserAuthenticationType", "Network"},
          {"UseUserAuthentication", "False"}},
         L"",
         "192.0.2.9",
         "false",
         unchanged},
    };
    for (const Case& c : cases) {
        // Set before the call, which takes the domain from the session and not from the settings.
        session.domain = c.domain;
        PropertyManager settings;
        for (const auto& [name, value] : c.given)
            settings[name] = value;
        completeSubmissionSettings(settings);
        // Existence is asked first, so that a missing setting is reported as the marker and is not
        // looked up by index.
        auto text = [&](const char* name) {
            return settings.exists(name) ? settingText(settings[name]) : unchanged;
        };
        EXPECT_EQ(text("SubmissionLocation"), c.location) << c.what;
        EXPECT_EQ(text("AuthenticationCertification"), c.certification) << c.what;
        EXPECT_EQ(text("AuthenticationDomainName"), c.domainName) << c.what;
    }
}

TEST_F(TicketDocumentTest, TicketsAndCapabilitiesOfRealShapeComeBackAsTheyWent) {
    for (const char* name : {"ticket.xml", "capabilities.xml"}) {
        const std::string input = ticketFixture(name);
        // ASSERT ends the test here, because a round trip of a fixture that breaks the schema
        // would prove nothing.
        ASSERT_EQ(schemaErrors(input), "") << name;
        const std::string output = exportedXml(importedText(input));
        // Canonical forms are compared because the export may write the same content differently,
        // for example with its own line end after the root. The raw output is added to the message
        // for reading.
        EXPECT_EQ(canonicalXml(output), canonicalXml(input)) << name << "\n" << output;
        EXPECT_EQ(schemaErrors(output), "") << name;
    }
}

TEST_F(TicketDocumentTest, PluginTreesUnderTheCallersRootAreWrittenInItsNamespaces) {
    // The plug-ins' elements take the namespaces the caller's root declares for their prefixes.
    SmartPtr<Dom::INode> root = importedText(ticketFixture("ticket.xml"));
    // This subtree has no namespaces of its own and hangs under a root that declares them. It must
    // come out with kvtc: turned to ns0000: and without mappedName.
    root->addChild(
        built("Feature", "psf", {{"name", "kvtc:JobStapleAllDocuments"}, {"mappedName", "Staple"}},
              {built("Option", "psf", {{"name", "psk:StapleTopLeft"}, {"mappedName", "TopLeft"}})}));
    // Covers a typed value under the caller's root; the schema check below is what judges it.
    root->addChild(built("ParameterInit", "psf", {{"name", "psk:JobCopiesAllDocuments"}},
                         {built("Value", "psf", {{"xsi:type", "xsd:integer"}, {"value", "7"}})}));
    const std::string output = exportedXml(root);
    EXPECT_EQ(schemaErrors(output), "") << output;
    // The searched text has no xmlns on the Feature. The root's declaration is in scope and must
    // be reused, whereas the same kind of node exported alone has to declare psf itself.
    EXPECT_NE(
        output.find(
            "<psf:Feature name=\"ns0000:JobStapleAllDocuments\"><psf:Option name=\"psk:StapleTopLeft\"/>"
            "</psf:Feature>"),
        std::string::npos)
        << output;

    // An element of a prefix declared nowhere cannot be written.
    EXPECT_THROW(exportedXml(built("Feature", "zz")), Exception);
}

} // namespace
