#include "core/BackingStore.h"
#include "dom/Node.h"
#include "dom/TextNode.h"
#include "services/DomXmlParser.h"
#include "services/XMLWriter.h"
#include "tests/support/StoreText.h"

#include <gtest/gtest.h>

using namespace Qvist;
using Qvist::Services::DomXmlParser;
using Qvist::Services::XMLWriter;

using QvTesting::storeWithText;

namespace {

std::string contents(SmartPtr<BackingStore> s) {
    size_t n = 0;
    const char* p = s->getBuffer(&n);
    return std::string(p, n);
}

std::string write(SmartPtr<Dom::INode> root, bool indent) {
    SmartPtr<BackingStore> s(new BackingStore(0, nullptr));
    XMLWriter(s, indent).writeXML(root);
    return contents(s);
}

SmartPtr<Dom::INode> parse(const std::string& xml, bool text = true) {
    DomXmlParser p;
    p.setProcessTextNodes(text);
    EXPECT_TRUE(p.parse(storeWithText(xml), -1)) << xml;
    return p.detachRoot();
}

} // namespace

TEST(XMLWriter, EscapesTheFiveCharactersAndNothingElseThatXmlCarries) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"a<b&'c'", "a&lt;b&amp;&apos;c&apos;"},
        {"plain text", "plain text"},
        {"&amp;", "&amp;amp;"},
        {"\"", "&quot;"},
        {">", "&gt;"},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        // Tab, line feed and carriage return as references, so attribute values keep them.
        {"a\tb\nc\rd", "a&#9;b&#10;c&#13;d"},
        // DEL is a character of XML: a reference keeps it through every reader.
        {"del\x7Fx", "del&#127;x"},
        // Characters no XML document can carry become U+FFFD.
        {"x\x01y\x1Fz", "x\xEF\xBF\xBDy\xEF\xBF\xBDz"},
        // Bytes that are not UTF-8 are Latin-1 characters, as the text conversion reads them.
        {"caf\xE9", "caf\xC3\xA9"},
        {"\xC3", "\xC3\x83"},
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
        // Runs of plain text end wherever a character needs a change, at any position.
        {"\xEF\xBF\xBE\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"ab\xC3\xA9<cd\xE2\x82\xAC", "ab\xC3\xA9&lt;cd\xE2\x82\xAC"},
        {"euro \xE2\x82", "euro \xC3\xA2\xC2\x82"},
        {"<>", "&lt;&gt;"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XMLWriter::makeStringValid(c.in), c.out) << c.in;
}

TEST(XMLWriter, CompactAndIndentedForms) {
    SmartPtr<Dom::INode> root(new Dom::Node("r"));
    SmartPtr<Dom::INode> a(new Dom::Node("a"));
    a->setAttr("q", Dom::Attribute("\""));
    a->addChild(new Dom::Node("b"));
    root->addChild(a);
    root->addChild(new Dom::Node("c"));
    EXPECT_EQ(write(root, false), "<r><a q=\"&quot;\"><b/></a><c/></r>");
    EXPECT_EQ(write(root, true),
              "<r>\r\n    <a q=\"&quot;\">\r\n        <b/>\r\n    </a>\r\n    <c/>\r\n</r>\r\n");
    SmartPtr<Dom::INode> t(new Dom::Node("a"));
    t->addChild(new Dom::TextNode("x<"));
    EXPECT_EQ(write(t, true), "<a>\r\nx&lt;</a>\r\n");
    EXPECT_EQ(write(new Dom::Node("e"), false), "<e/>");
}

TEST(XMLWriter, LargeTreesAreWrittenWholeAfterWhatTheStoreHeld) {
    SmartPtr<Dom::INode> root(new Dom::Node("r"));
    std::string expected = "<r>";
    for (int i = 0; i < 20000; ++i) {
        SmartPtr<Dom::INode> item(new Dom::Node("item"));
        item->setAttr("n", Dom::Attribute(std::to_string(i)));
        item->addChild(new Dom::TextNode("a&b"));
        root->addChild(item);
        expected += "<item n=\"" + std::to_string(i) + "\">a&amp;b</item>";
    }
    expected += "</r>";
    SmartPtr<BackingStore> s = storeWithText("head");
    s->seekEnd(0);
    XMLWriter(s, false).writeXML(root);
    EXPECT_EQ(contents(s), "head" + expected);
}

TEST(XMLWriter, HostileValuesAlwaysGiveADocumentThatReadsBack) {
    std::string nasty;
    for (int c = 1; c < 256; ++c)
        nasty += static_cast<char>(c);
    SmartPtr<Dom::INode> root(new Dom::Node("r"));
    root->setAttr("v", Dom::Attribute(nasty));
    root->addChild(new Dom::TextNode(nasty));
    std::string xml = write(root, false);
    SmartPtr<Dom::INode> back = parse(xml);
    ASSERT_TRUE(back);
    std::string value = back->getAttr("v").toString();
    // Everything XML can carry comes back exactly: tab, line feed, carriage return, DEL and
    // the printable characters.
    for (char c : std::string("\t\n\r <>&'\"~\x7F"))
        EXPECT_NE(value.find(c), std::string::npos) << int(c);
    // What was read once survives every further round trip unchanged.
    SmartPtr<Dom::INode> again(new Dom::Node("r"));
    again->setAttr("v", Dom::Attribute(value));
    EXPECT_EQ(parse(write(again, false))->getAttr("v").toString(), value);
    SmartPtr<Dom::TextNode> text(back->getChild(0));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getData(), value);
}

TEST(XMLWriter, ParsedCorpusWritesBackAsGolden) {
    // Attribute order follows names, text split across callbacks is joined, processing
    // instructions and blank stretches are dropped, namespace attributes are kept.
    const std::string in =
        "<?xml version=\"1.0\"?>\n<?xul-localise chrome://a/locale/a.dtd?>\n"
        "<doc xmlns=\"urn:d\" z=\"1\" a=\"2\" xmlns:p=\"urn:p\">\n  <p:item id=\"x\">one &amp; two\n"
        "three</p:item>\n  <empty/>\n  tail</doc>";
    EXPECT_EQ(write(parse(in), false),
              "<doc a=\"2\" xmlns=\"urn:d\" xmlns:p=\"urn:p\" z=\"1\"><p:item id=\"x\">one "
              "&amp; two&#10;three</p:item><empty/>&#10;  tail</doc>");
}

TEST(XmlParser, StoreIsParsedWholeWhateverItsPosition) {
    SmartPtr<BackingStore> s = storeWithText("<r><x/></r>");
    s->seekStart(5);
    DomXmlParser p;
    EXPECT_TRUE(p.parse(s, -1));
    EXPECT_EQ(p.detachRoot()->getNumChildren(), 1u);
    DomXmlParser empty;
    EXPECT_FALSE(empty.parse(storeWithText(""), -1));
}
