// The XML document stand-in: reading with namespaces, the attribute map with its declarations,
// building, moving and removing nodes, replacing attributes, the text of built documents,
// entities left unexpanded, refusals, and the census of what is alive.
#include "msxml2.h"
#include "qvplatform/Bstr.h"
#include "qvplatform/ComRef.h"
#include "qvplatform/Text.h"
#include "qvplatform/XmlDom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using QvPlatform::Bstr;
using QvPlatform::ComRef;
namespace XmlDom = QvPlatform::XmlDom;

// Checks the XML document objects through their COM interfaces: what is read from text, what can
// be built or changed, what is written back and what is refused. The helpers of the fixture wrap
// each getter and hand out plain strings or counted references, so that the tests can compare
// values directly. Names travel as a qualified name plus a namespace, and the same pair is what
// createNode expects. After each test the fixture asks the census whether a document or node is
// still held, so one forgotten reference fails the test that lost it.
const std::wstring kFramework = L"urn:test:framework";
const std::wstring kInstance = L"http://www.w3.org/2001/XMLSchema-instance";

class XmlDomTest : public ::testing::Test {
protected:
    // Runs after the test body has returned, when its local references are gone. What is still
    // alive now has been leaked by the test or by the objects themselves.
    void TearDown() override {
        EXPECT_EQ(XmlDom::liveDocuments(), 0u);
        EXPECT_EQ(XmlDom::liveNodes(), 0u);
        EXPECT_TRUE(XmlDom::census().empty());
    }

    // A failure is reported with the parser's own message, and the returned reference is then
    // empty.
    static ComRef<IXMLDOMDocument2> load(const std::string& text) {
        std::string error;
        ComRef<IXMLDOMDocument2> document(XmlDom::loadDocument(text, &error));
        EXPECT_TRUE(document) << error;
        return document;
    }
    // Gives an empty reference when the document has no element, which the failed load further
    // down relies on.
    static ComRef<IXMLDOMElement> root(const ComRef<IXMLDOMDocument2>& document) {
        ComRef<IXMLDOMElement> element;
        document->get_documentElement(element.out());
        return element;
    }
    // Takes the getter as a member pointer, so one helper serves them all. T is deduced from both
    // arguments, so a caller holding an IXMLDOMElement must write text<IXMLDOMNode> for getters
    // that belong to the base interface.
    template <class T> static std::wstring text(T* node, HRESULT (T::*get)(BSTR*)) {
        Bstr out;
        (node->*get)(out.out());
        return out.text();
    }
    static std::wstring xml(IXMLDOMNode* node) { return text(node, &IXMLDOMNode::get_xml); }
    static std::wstring baseName(IXMLDOMNode* node) { return text(node, &IXMLDOMNode::get_baseName); }
    static std::wstring value(IXMLDOMNode* node) {
        VARIANT v;
        node->get_nodeValue(&v);
        // Anything other than a string counts as empty. The length comes from the BSTR itself, and
        // the copy has to be made before VariantClear frees it.
        std::wstring out = v.vt == VT_BSTR ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : L"";
        VariantClear(&v);
        return out;
    }
    static ComRef<IXMLDOMNode> first(IXMLDOMNode* node) {
        ComRef<IXMLDOMNode> child;
        node->get_firstChild(child.out());
        return child;
    }
    static ComRef<IXMLDOMNode> next(IXMLDOMNode* node) {
        ComRef<IXMLDOMNode> sibling;
        node->get_nextSibling(sibling.out());
        return sibling;
    }
    // "qualified name=value [prefix|base|namespace]" of each attribute in map order.
    static std::vector<std::wstring> attributes(IXMLDOMNode* node) {
        ComRef<IXMLDOMNamedNodeMap> map;
        EXPECT_EQ(node->get_attributes(map.out()), S_OK);
        LONG length = 0;
        map->get_length(&length);
        std::vector<std::wstring> out;
        for (LONG i = 0; i < length; ++i) {
            ComRef<IXMLDOMNode> a;
            map->get_item(i, a.out());
            out.push_back(text(a.get(), &IXMLDOMNode::get_nodeName) + L"=" + value(a.get()) + L" [" +
                          text(a.get(), &IXMLDOMNode::get_prefix) + L"|" + baseName(a.get()) + L"|" +
                          text(a.get(), &IXMLDOMNode::get_namespaceURI) + L"]");
        }
        // The index one past the end must give S_FALSE, so each use of this helper also checks the
        // end of the map.
        ComRef<IXMLDOMNode> past;
        EXPECT_EQ(map->get_item(length, past.out()), S_FALSE);
        return out;
    }
    // The expected result is a parameter, so that the table of refused names can use the same
    // helper. On a refusal the returned reference is empty.
    static ComRef<IXMLDOMNode> create(IXMLDOMDocument2* document, DOMNodeType type, const std::wstring& name,
                                      const std::wstring& ns, HRESULT expected = S_OK) {
        // createNode takes the node type as a VARIANT, here as a 32-bit integer.
        VARIANT kind;
        VariantInit(&kind);
        kind.vt = VT_I4;
        kind.lVal = type;
        ComRef<IXMLDOMNode> node;
        // The temporary strings live until the end of the whole expression, so their pointers stay
        // valid during the call.
        EXPECT_EQ(document->createNode(kind, Bstr(name).get(), Bstr(ns).get(), node.out()), expected) << name;
        return node;
    }
    static ComRef<IXMLDOMAttribute> attribute(IXMLDOMDocument2* document, const std::wstring& name,
                                              const std::wstring& ns, const std::wstring& text) {
        // createNode returns a general node. The attribute interface has to be asked for before
        // the value can be set through put_value.
        ComRef<IXMLDOMAttribute> a =
            create(document, NODE_ATTRIBUTE, name, ns).as<IXMLDOMAttribute>(IID_IXMLDOMAttribute);
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocString(text.c_str());
        EXPECT_EQ(a->put_value(v), S_OK);
        // Frees the string allocated two steps above, which still belongs to this function after
        // the call.
        VariantClear(&v);
        return a;
    }
};

// The prefix psk is declared but used only inside attribute values, and xsd isn't declared at all.
// Both are fine, because a prefix inside a value is plain text to the parser.
const char* const kTicket = R"(<?xml version="1.0" encoding="UTF-8"?>
<psf:PrintTicket xmlns:psf="urn:test:framework" xmlns:psk="urn:test:keywords"
                 xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" version="1">
  <psf:Feature name="psk:PageMediaSize">
    <psf:Option name="psk:ISOA4"/>
  </psf:Feature>
  <vnd:Extra xmlns:vnd="urn:test:vendor" vnd:level="2">
    <psf:Value xsi:type="xsd:string">a &amp; b</psf:Value>
  </vnd:Extra>
</psf:PrintTicket>)";

TEST_F(XmlDomTest, ADocumentReadsWithItsNamespacesAndShowsDeclarationsAsAttributes) {
    ComRef<IXMLDOMDocument2> document = load(kTicket);
    ComRef<IXMLDOMElement> ticket = root(document);
    EXPECT_EQ(baseName(ticket.get()), L"PrintTicket");
    EXPECT_EQ(text<IXMLDOMNode>(ticket.get(), &IXMLDOMNode::get_prefix), L"psf");
    EXPECT_EQ(text<IXMLDOMNode>(ticket.get(), &IXMLDOMNode::get_namespaceURI), kFramework);
    // Declarations are listed like attributes, with xmlns as their prefix and the declared prefix
    // as their base name. The plain version attribute has neither prefix nor namespace, since a
    // default doesn't apply to attributes.
    EXPECT_EQ(
        attributes(ticket.get()),
        (std::vector<std::wstring>{L"xmlns:psf=urn:test:framework [xmlns|psf|http://www.w3.org/2000/xmlns/]",
                                   L"xmlns:psk=urn:test:keywords [xmlns|psk|http://www.w3.org/2000/xmlns/]",
                                   L"xmlns:xsi=" + kInstance + L" [xmlns|xsi|http://www.w3.org/2000/xmlns/]",
                                   L"version=1 [|version|]"}));

    // White space between elements is gone; the feature is the first child.
    ComRef<IXMLDOMNode> feature = first(ticket.get());
    EXPECT_EQ(baseName(feature.get()), L"Feature");
    ComRef<IXMLDOMNode> extra = next(feature.get());
    EXPECT_EQ(text(extra.get(), &IXMLDOMNode::get_namespaceURI), L"urn:test:vendor");
    // The namespace of vnd:level comes from a declaration on the same element, so declarations
    // must be taken in before the names are resolved.
    EXPECT_EQ(
        attributes(extra.get()),
        (std::vector<std::wstring>{L"xmlns:vnd=urn:test:vendor [xmlns|vnd|http://www.w3.org/2000/xmlns/]",
                                   L"vnd:level=2 [vnd|level|urn:test:vendor]"}));
    ComRef<IXMLDOMNode> valueElement = first(extra.get());
    ComRef<IXMLDOMNode> data = first(valueElement.get());
    // Starts with a value that no real node has, so a getter that stored nothing would be noticed.
    DOMNodeType type = NODE_INVALID;
    data->get_nodeType(&type);
    EXPECT_EQ(type, NODE_TEXT);
    // The &amp; of the source has become a single character, in one text node.
    EXPECT_EQ(value(data.get()), L"a & b");
    EXPECT_FALSE(next(extra.get()));

    ComRef<IXMLDOMNode> parent;
    EXPECT_EQ(extra->get_parentNode(parent.out()), S_OK);
    // Compares pointers, not contents: reaching the element by another way gives the same object
    // while it is held.
    EXPECT_EQ(parent.get(), static_cast<IXMLDOMNode*>(ticket.get())) << "one object per node";
}

TEST_F(XmlDomTest, RemovingAFeatureTakesItOutOfTheTreeAndHandsItBack) {
    ComRef<IXMLDOMDocument2> document = load(kTicket);
    ComRef<IXMLDOMElement> ticket = root(document);
    ComRef<IXMLDOMNode> feature = first(ticket.get());
    ComRef<IXMLDOMNode> removed;
    ASSERT_EQ(ticket->removeChild(feature.get(), removed.out()), S_OK);
    // The out parameter hands back the very node that was passed in, not a copy.
    EXPECT_EQ(removed.get(), feature.get());
    EXPECT_EQ(baseName(first(ticket.get()).get()), L"Extra");
    // Searches the written text of the whole document, so the subtree of the feature must be gone
    // too and not only its link to the parent.
    EXPECT_EQ(xml(document.get()).find(L"PageMediaSize"), std::wstring::npos);
    // The removed feature keeps its subtree and can go back.
    EXPECT_EQ(xml(feature.get()), L"<psf:Feature name=\"psk:PageMediaSize\" xmlns:psf=\"urn:test:framework\">"
                                  L"<psf:Option name=\"psk:ISOA4\"/></psf:Feature>");
    ComRef<IXMLDOMNode> parent;
    // A node without a parent answers S_FALSE, which is no error.
    EXPECT_EQ(feature->get_parentNode(parent.out()), S_FALSE);
    EXPECT_EQ(ticket->removeChild(feature.get(), removed.out()), E_INVALIDARG) << "no longer a child";
    // appendChild puts the node at the end, so the feature comes back behind Extra and not to its
    // old first place.
    ASSERT_EQ(ticket->appendChild(feature.get(), nullptr), S_OK);
    EXPECT_EQ(baseName(next(first(ticket.get()).get()).get()), L"Feature");
}

TEST_F(XmlDomTest, SetAttributeNodeReplacesTheAttributeOfTheSameName) {
    ComRef<IXMLDOMDocument2> document = load(kTicket);
    ComRef<IXMLDOMElement> feature = first(root(document).get()).as<IXMLDOMElement>(IID_IXMLDOMElement);
    ASSERT_TRUE(feature);
    // Created with no namespace, like the name attribute in the source. The match goes by name, so
    // this takes the place of the old attribute.
    ComRef<IXMLDOMAttribute> name = attribute(document.get(), L"name", L"", L"psk:JobCopies");
    ComRef<IXMLDOMAttribute> old;
    ASSERT_EQ(feature->setAttributeNode(name.get(), old.out()), S_OK);
    ASSERT_TRUE(old);
    EXPECT_EQ(value(old.get()), L"psk:PageMediaSize");
    EXPECT_EQ(attributes(feature.get()), (std::vector<std::wstring>{L"name=psk:JobCopies [|name|]"}));

    // The element has no attribute of this name yet, so nothing is replaced and old must come back
    // empty, although it held the former attribute before the call.
    ComRef<IXMLDOMAttribute> added = attribute(document.get(), L"xsi:type", kInstance, L"xsd:integer");
    ASSERT_EQ(feature->setAttributeNode(added.get(), old.out()), S_OK);
    EXPECT_FALSE(old);
    VARIANT v;
    EXPECT_EQ(feature->getAttribute(Bstr(L"xsi:type").get(), &v), S_OK);
    EXPECT_EQ(std::wstring(v.bstrVal), L"xsd:integer");
    VariantClear(&v);
    // A missing attribute gives S_FALSE and VT_NULL, which keeps it apart from one whose value is
    // an empty string.
    EXPECT_EQ(feature->getAttribute(Bstr(L"missing").get(), &v), S_FALSE);
    EXPECT_EQ(v.vt, VT_NULL);

    // An attribute that belongs to an element cannot join another.
    ComRef<IXMLDOMElement> ticket = root(document);
    // name was joined to the feature above and still belongs to it. It would first have to be
    // taken off there.
    EXPECT_EQ(ticket->setAttributeNode(name.get(), old.out()), E_FAIL);
}

TEST_F(XmlDomTest, TenThousandDeclarationsAndAttributesAreFoundByNameAndWrittenBack) {
    // Large enough that a search which walks the whole list for each name would be felt. Each of
    // the 10000 prefixes is declared once and used by one attribute.
    constexpr int kCount = 10000;
    std::string text = "<root";
    for (int i = 0; i < kCount; ++i)
        text += " xmlns:p" + std::to_string(i) + "=\"urn:n" + std::to_string(i) + "\"";
    for (int i = 0; i < kCount; ++i)
        text += " p" + std::to_string(i) + ":a=\"" + std::to_string(i) + "\"";
    // The child uses the last prefix and its attribute the first one, so both ends of the
    // declarations are looked up.
    text += "><p9999:child p0:b=\"x\"/></root>";
    ComRef<IXMLDOMDocument2> document = load(text);
    ComRef<IXMLDOMElement> element = root(document);
    ASSERT_TRUE(element);
    // Steps of 7 spread 1429 lookups over the whole range, from p0 to p9996.
    for (int i = 0; i < kCount; i += 7) {
        VARIANT v;
        ASSERT_EQ(element->getAttribute(Bstr(L"p" + std::to_wstring(i) + L":a").get(), &v), S_OK) << i;
        EXPECT_EQ(std::wstring(v.bstrVal), std::to_wstring(i));
        VariantClear(&v);
    }
    const std::wstring written = xml(element.get());
    // The text is plain ASCII, so bytes and characters count the same, and equal lengths mean that
    // the writer repeated no declaration on the child.
    EXPECT_EQ(written.size(), text.size()) << "no declaration added or lost";
    EXPECT_NE(written.find(L"<p9999:child p0:b=\"x\"/>"), std::wstring::npos);
}

TEST_F(XmlDomTest, ABuiltDocumentWritesTheDeclarationsItsNamesNeed) {
    ComRef<IXMLDOMDocument2> document(XmlDom::newDocument());
    // Built without a parent. A created node belongs to the document at once but appears in its
    // text only after it has been appended.
    ComRef<IXMLDOMNode> ticket = create(document.get(), NODE_ELEMENT, L"psf:PrintTicket", kFramework);
    ComRef<IXMLDOMElement> asElement = ticket.as<IXMLDOMElement>(IID_IXMLDOMElement);
    // This declaration is set by hand, as an attribute in the xmlns namespace. The elements below
    // find psf declared here and need no declaration of their own.
    ASSERT_EQ(asElement->setAttributeNode(
                  attribute(document.get(), L"xmlns:psf", L"http://www.w3.org/2000/xmlns/", kFramework).get(),
                  nullptr),
              S_OK);
    ComRef<IXMLDOMNode> feature = create(document.get(), NODE_ELEMENT, L"psf:Feature", kFramework);
    feature.as<IXMLDOMElement>(IID_IXMLDOMElement)
        ->setAttributeNode(attribute(document.get(), L"name", L"", L"ns0000:Finish").get(), nullptr);
    // Nothing declares xsi in this document, so the writer has to add the declaration on this
    // element, where the prefix is first needed.
    ComRef<IXMLDOMNode> valueElement = create(document.get(), NODE_ELEMENT, L"psf:Value", kFramework);
    valueElement.as<IXMLDOMElement>(IID_IXMLDOMElement)
        ->setAttributeNode(attribute(document.get(), L"xsi:type", kInstance, L"xsd:string").get(), nullptr);
    ComRef<IXMLDOMText> data;
    // Holds the characters that matter in text: < and & are written as entities, while quotes stay
    // as they are outside attribute values.
    ASSERT_EQ(document->createTextNode(Bstr(L"1 < 2 & \"q\"").get(), data.out()), S_OK);
    // An element without a namespace. It needs no xmlns="" because the root declares only a prefix
    // and no default namespace.
    ComRef<IXMLDOMNode> plain = create(document.get(), NODE_ELEMENT, L"Note", L"");

    // The tree is put together from the inside out and joined to the document last. Each step must
    // return S_OK for the next one to mean anything.
    ASSERT_EQ(valueElement->appendChild(data.get(), nullptr), S_OK);
    ASSERT_EQ(feature->appendChild(valueElement.get(), nullptr), S_OK);
    ASSERT_EQ(ticket->appendChild(feature.get(), nullptr), S_OK);
    ASSERT_EQ(ticket->appendChild(plain.get(), nullptr), S_OK);
    ComRef<IXMLDOMNode> placed;
    ASSERT_EQ(document->appendChild(ticket.get(), placed.out()), S_OK);
    EXPECT_EQ(placed.get(), ticket.get());

    // The added xsi declaration stands behind the attribute that needed it, and the text of a
    // whole document ends with a line break.
    EXPECT_EQ(xml(document.get()),
              L"<psf:PrintTicket xmlns:psf=\"urn:test:framework\"><psf:Feature name=\"ns0000:Finish\">"
              L"<psf:Value xsi:type=\"xsd:string\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
              L"1 &lt; 2 &amp; \"q\"</psf:Value></psf:Feature><Note/></psf:PrintTicket>\r\n");
    // The text reads back as the same document, declarations first among the attributes.
    ComRef<IXMLDOMDocument2> again = load(QvPlatform::toUtf8(xml(document.get())));
    // Only the order on psf:Value differs from the first text: the declaration now comes before
    // xsi:type.
    EXPECT_EQ(xml(again.get()),
              L"<psf:PrintTicket xmlns:psf=\"urn:test:framework\"><psf:Feature name=\"ns0000:Finish\">"
              L"<psf:Value xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"xsd:string\">"
              L"1 &lt; 2 &amp; \"q\"</psf:Value></psf:Feature><Note/></psf:PrintTicket>\r\n");
}

TEST_F(XmlDomTest, EntitiesAreNotExpandedAndNothingOutsideIsRead) {
    // e has its text in the document itself, and x points to a file. Neither may be replaced by
    // its content.
    ComRef<IXMLDOMDocument2> document =
        load("<!DOCTYPE r [<!ENTITY e \"EXPANDED\"><!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
             "<r a=\"&e;\">&e;&x;</r>");
    ComRef<IXMLDOMElement> r = root(document);
    // The reference stays in the tree as a node of its own. It carries the entity's name but has
    // no children and adds nothing to the text of the element.
    ComRef<IXMLDOMNode> reference = first(r.get());
    DOMNodeType type = NODE_INVALID;
    reference->get_nodeType(&type);
    EXPECT_EQ(type, NODE_ENTITY_REFERENCE);
    EXPECT_EQ(text(reference.get(), &IXMLDOMNode::get_nodeName), L"e");
    EXPECT_FALSE(first(reference.get()));
    EXPECT_EQ(text<IXMLDOMNode>(r.get(), &IXMLDOMNode::get_text), L"");
    // In an attribute, the reference is kept as written.
    EXPECT_EQ(attributes(r.get()), (std::vector<std::wstring>{L"a=&e; [|a|]"}));
    const std::wstring written = xml(document.get());
    // The first and the last hit are at the same place, so the text doesn't appear a second time
    // as expanded content.
    EXPECT_EQ(written.find(L"EXPANDED"), written.rfind(L"EXPANDED")) << "only in the declaration";
    EXPECT_NE(written.find(L"&e;&x;"), std::wstring::npos) << QvPlatform::toUtf8(written);
}

TEST_F(XmlDomTest, TextThatIsNoNamespaceWellFormedDocumentIsRefused) {
    // In order: an undeclared prefix, a wrong end tag, no element at all, two document elements, a
    // repeated attribute, a forbidden control character, and a prefix bound to an empty namespace.
    for (const char* text : {"<psf:Feature/>", "<a><b></a>", "", "<a/><b/>", "<a x='1' x='2'/>",
                             "<a>\x01</a>", "<a xmlns:p=''><p:b/></a>"}) {
        std::string error;
        EXPECT_EQ(XmlDom::loadDocument(text, &error), nullptr) << text;
        // A refusal has to give its reason as well, since load prints that text.
        EXPECT_FALSE(error.empty()) << text;
    }
    ComRef<IXMLDOMDocument2> document = load("<a/>");
    VARIANT_BOOL ok = VARIANT_TRUE;
    // loadXML reports bad text with S_FALSE and a cleared flag, not with an error code. The
    // element from the earlier load is gone afterwards.
    EXPECT_EQ(document->loadXML(Bstr(L"<p:a/>").get(), &ok), S_FALSE);
    EXPECT_EQ(ok, VARIANT_FALSE);
    EXPECT_FALSE(root(document)) << "a failed load leaves the document empty";
    // The text arrives as wide characters, so the encoding named in the declaration must not be
    // applied to it. The é would come out wrong otherwise.
    EXPECT_EQ(document->loadXML(Bstr(L"<?xml version='1.0' encoding='ISO-8859-1'?><b>\u00e9</b>").get(), &ok),
              S_OK);
    EXPECT_EQ(text<IXMLDOMNode>(root(document).get(), &IXMLDOMNode::get_text), L"\u00e9");
}

TEST_F(XmlDomTest, NodesGoOnlyWhereTheyMayAndNamesMustBeQualified) {
    ComRef<IXMLDOMDocument2> document = load(kTicket);
    ComRef<IXMLDOMDocument2> other(XmlDom::newDocument());
    ComRef<IXMLDOMElement> ticket = root(document);
    ComRef<IXMLDOMNode> feature = first(ticket.get());
    // Accepting an ancestor or the node itself would close the tree into a ring without a root.
    EXPECT_EQ(feature->appendChild(ticket.get(), nullptr), E_FAIL) << "an ancestor";
    EXPECT_EQ(feature->appendChild(feature.get(), nullptr), E_FAIL) << "itself";
    // The answer differs from that for a wrong place: a node of another document is a bad
    // argument, not a misplaced child.
    EXPECT_EQ(other->appendChild(feature.get(), nullptr), E_INVALIDARG) << "another document's node";
    EXPECT_EQ(document->appendChild(create(document.get(), NODE_ELEMENT, L"b", L"").get(), nullptr), E_FAIL)
        << "a second document element";
    ComRef<IXMLDOMText> loose;
    document->createTextNode(Bstr(L"x").get(), loose.out());
    // Text may stand inside an element but not directly under the document. A text node in turn
    // takes no children, and an attribute joins through setAttributeNode, never as a child.
    EXPECT_EQ(document->appendChild(loose.get(), nullptr), E_FAIL);
    EXPECT_EQ(loose->appendChild(feature.get(), nullptr), E_FAIL);
    EXPECT_EQ(feature->appendChild(attribute(document.get(), L"a", L"", L"1").get(), nullptr), E_FAIL);

    // One row per name: what is asked for, and the result that createNode must give.
    struct Case {
        DOMNodeType type;
        const wchar_t* name;
        const wchar_t* ns;
        HRESULT result;
    };
    const Case cases[] = {
        {NODE_ELEMENT, L"psf:Feature", L"urn:x", S_OK},
        {NODE_ELEMENT, L"Feature", L"urn:x", S_OK},           // in the default namespace
        {NODE_ELEMENT, L"psf:Feature", L"", E_INVALIDARG},    // a prefix needs a namespace
        {NODE_ELEMENT, L"a:b:c", L"urn:x", E_INVALIDARG},     // two colons
        {NODE_ELEMENT, L"", L"", E_INVALIDARG},               //
        {NODE_ELEMENT, L"1a", L"", E_INVALIDARG},             // no name
        {NODE_ELEMENT, L"xmlns:a", L"urn:x", E_INVALIDARG},   // declarations are attributes
        {NODE_ATTRIBUTE, L"xmlns:a", L"", S_OK},              // takes the xmlns namespace
        {NODE_ATTRIBUTE, L"xmlns:a", L"urn:x", E_INVALIDARG}, //
        {NODE_ATTRIBUTE, L"xsi:type", L"", E_INVALIDARG},     //
        {NODE_ATTRIBUTE, L"type", L"urn:x", E_INVALIDARG},    // a namespace needs a prefix
        {NODE_TEXT, L"t", L"", E_INVALIDARG},                 // only elements and attributes
    };
    // The check sits inside create, which prints the name on a mismatch. The nodes that were made
    // are released at once.
    for (const Case& c : cases)
        create(document.get(), c.type, c.name, c.ns, c.result);
}

TEST_F(XmlDomTest, ADocumentLivesWhileAnyOfItsNodesIsHeld) {
    // Declared outside the block, so it outlives the document reference, and only this node can
    // keep the document alive.
    ComRef<IXMLDOMNode> option;
    {
        ComRef<IXMLDOMDocument2> document = load(kTicket);
        // The references to the root and the feature are temporaries and end with this statement,
        // so only the option stays held.
        option = first(first(root(document).get()).get());
        EXPECT_EQ(XmlDom::liveDocuments(), 1u);
        // Only nodes that someone holds count as live, not each node of the tree. One document and
        // one node make the two census entries.
        EXPECT_EQ(XmlDom::liveNodes(), 1u);
        EXPECT_EQ(XmlDom::census().size(), 2u);
    }
    EXPECT_EQ(XmlDom::liveDocuments(), 1u);
    ComRef<IXMLDOMDocument> owner;
    // The whole tree can still be reached from the one held node, including its ancestors, to
    // which no reference is left.
    ASSERT_EQ(option->get_ownerDocument(owner.out()), S_OK);
    EXPECT_NE(xml(owner.get()).find(L"psk:ISOA4"), std::wstring::npos);
    EXPECT_EQ(attributes(option.get()), (std::vector<std::wstring>{L"name=psk:ISOA4 [|name|]"}));
    // owner is a second reference to the document and has to go as well. The document ends only
    // with the last of the two.
    owner.reset();
    option.reset();
    EXPECT_EQ(XmlDom::liveDocuments(), 0u);
}

} // namespace
