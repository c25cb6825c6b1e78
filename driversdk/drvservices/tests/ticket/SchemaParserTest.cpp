// Reading fragments and tickets into trees: names split into prefix and local name, attributes
// as written, Value text joined; fragments loaded from addresses and from text.
#include "tests/ticket/TicketFixture.h"

#include "dom/Node.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qvist;
using QvTesting::TicketFixture;

namespace {

class SchemaReading : public TicketFixture {
protected:
    // What a plug-in offers when its fragment cannot be read.
    static void expectEmptyCapabilities(SmartPtr<Dom::INode> root, const std::string& what) {
        ASSERT_TRUE(root) << what;
        EXPECT_EQ(root->getName(), "PrintCapabilities") << what;
        EXPECT_EQ(root->getNamespacePrefix(), "psf") << what;
        EXPECT_EQ(root->getNamespace(), "psf") << what;
        EXPECT_EQ(root->getAttrNum(), 0) << what;
        EXPECT_EQ(root->getNumChildren(), 0u) << what;
    }
};

TEST_F(SchemaReading, ElementsKeepTheirLocalNamePrefixAndAttributesAsWritten) {
    SmartPtr<Dom::INode> root =
        parse("<psf:PrintCapabilities xmlns:psf=\"urn:f\" xmlns:psk=\"urn:k\">"
              "<psf:ParameterDef name=\"psk:JobCopiesAllDocuments\"><psf:Value xsi:type=\"xsd:integer\">42"
              "</psf:Value></psf:ParameterDef><a:b:c/><Plain/></psf:PrintCapabilities>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName(), "PrintCapabilities");
    EXPECT_EQ(root->getNamespacePrefix(), "psf");
    EXPECT_EQ(root->getNamespace(), "");
    // Namespace declarations are ordinary attributes, in the order of their names.
    ASSERT_EQ(root->getAttrNum(), 2);
    EXPECT_EQ(root->getAttrName(0), "xmlns:psf");
    EXPECT_EQ(root->getAttrName(1), "xmlns:psk");
    EXPECT_EQ(root->getAttr("xmlns:psk").toString(), "urn:k");

    ASSERT_EQ(root->getNumChildren(), 3u);
    SmartPtr<Dom::INode> value = root->getChild(0)->getFirstChild();
    EXPECT_EQ(root->getChild(0)->getAttr("name").toString(), "psk:JobCopiesAllDocuments");
    EXPECT_EQ(value->getName(), "Value");
    EXPECT_EQ(value->getNamespacePrefix(), "psf");
    EXPECT_EQ(value->getAttr("xsi:type").toString(), "xsd:integer");
    EXPECT_EQ(value->getAttr("value").toString(), "42");
    // The prefix is what stands before the last colon; a name without one has none.
    EXPECT_EQ(root->getChild(1)->getName(), "c");
    EXPECT_EQ(root->getChild(1)->getNamespacePrefix(), "a:b");
    EXPECT_EQ(root->getChild(2)->getName(), "Plain");
    EXPECT_EQ(root->getChild(2)->getNamespacePrefix(), "");
}

TEST_F(SchemaReading, ValueTextIsJoinedFromItsPiecesAndOtherTextIsDropped) {
    // The character reference reaches the reader as a piece of its own.
    SmartPtr<Dom::INode> root = parse("<psf:Feature name=\"f\">dropped<psf:Option>also dropped"
                                      "<psf:Value>4&#50;</psf:Value><psf:Value> 7 </psf:Value>"
                                      "</psf:Option></psf:Feature>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getAttrNum(), 1);
    SmartPtr<Dom::INode> option = root->getFirstChild();
    EXPECT_FALSE(option->containsAttr("value"));
    EXPECT_EQ(option->getChild(0)->getAttr("value").toString(), "42");
    EXPECT_EQ(option->getChild(1)->getAttr("value").toString(), " 7 ");

    // The same through the callbacks, the pieces given one by one.
    SchemaParser parser;
    std::map<std::string, std::string> none;
    parser.startElement("psf:Value", none);
    parser.charData("4");
    parser.charData("2");
    parser.endElement("psf:Value");
    parser.charData("after the end");
    EXPECT_EQ(parser.root->getAttr("value").toString(), "42");
    // An empty Value has no text at all.
    EXPECT_FALSE(parse("<psf:Value/>")->containsAttr("value"));
}

TEST_F(SchemaReading, FragmentsAreReadFromTheirAddressAnewOnEveryCall) {
    SmartPtr<Dom::INode> first = plugin->getSchemaFromURL(kFragment);
    SmartPtr<Dom::INode> second = plugin->getSchemaFromURL(kFragment);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getName(), "PrintCapabilities");
    EXPECT_EQ(first->getNamespacePrefix(), "psf");
    EXPECT_EQ(written(first), written(parse(fragmentText())));
    EXPECT_NE(first.get(), second.get());
    first->removeChild(0);
    EXPECT_EQ(written(second), written(parse(fragmentText())));
}

TEST_F(SchemaReading, AFragmentThatCannotBeReadGivesEmptyCapabilities) {
    const struct {
        const wchar_t* address;
        const char* what;
    } cases[] = {
        {L"chrome://nowhere/content/fragment.xml", "unknown chrome library"},
        {L"chrome://ticket/content/missing.xml", "missing chrome resource"},
        {L"file://C:\\packages\\missing.xml", "missing file"},
        {L"nonsense://ticket", "unknown scheme"},
        {kBroken, "resource that is not well-formed"},
    };
    for (const auto& c : cases) {
        SmartPtr<Dom::INode> first = plugin->getSchemaFromURL(c.address);
        expectEmptyCapabilities(first, c.what);
        SmartPtr<Dom::INode> second = plugin->getSchemaFromURL(c.address);
        EXPECT_NE(first.get(), second.get()) << c.what;
    }
}

TEST_F(SchemaReading, AddFragmentAppendsTheElementReadFromText) {
    SmartPtr<Dom::INode> parent(new Dom::Node("PrintTicket", "psf", "psf"));
    plugin->addFragment(parent, "<psf:Feature name=\"psk:PageOutputColor\"><psf:Option name=\"psk:Color\"/>"
                                "</psf:Feature>");
    ASSERT_EQ(parent->getNumChildren(), 1u);
    EXPECT_EQ(parent->getChild(0)->getName(), "Feature");
    EXPECT_EQ(parent->getChild(0)->getNumChildren(), 1u);

    // Text without an element adds nothing.
    for (const char* nothing : {"", "   ", "<!-- a comment -->", "no markup"})
        plugin->addFragment(parent, nothing);
    EXPECT_EQ(parent->getNumChildren(), 1u);

    // Text cut short adds what was read before the error, open elements included.
    plugin->addFragment(parent,
                        "<psf:Feature name=\"psk:JobInputBin\"><psf:Option name=\"psk:Manual\"/><psf:Opt");
    ASSERT_EQ(parent->getNumChildren(), 2u);
    EXPECT_EQ(parent->getChild(1)->getAttr("name").toString(), "psk:JobInputBin");
    EXPECT_EQ(parent->getChild(1)->getNumChildren(), 1u);
}

} // namespace
