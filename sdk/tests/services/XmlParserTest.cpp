/*
 * Checks the XML parsers from the raw events up to the finished tree. Recorder turns the callbacks
 * of XmlParser into lines of text, so event order can be compared; DomXmlParser and
 * DomXmlTextParser build nodes, which the caller takes over with detachRoot after a successful
 * parse. Input comes from standard streams, stores, memory blocks, files and a COM stream, and bad
 * input is reported by a false result. The last tests cover what holds after parsing: nodes live
 * on without their parser, and nodes of one document can be changed on several threads.
 */
#include "core/BackingStore.h"
#include "dom/TextNode.h"
#include "services/DomXmlParser.h"

#include <objidl.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace Qvist;
using Qvist::Services::DomXmlParser;
using Qvist::Services::DomXmlTextParser;
using Qvist::Services::XmlParser;

namespace {

// Records every event as one line.
class Recorder : public XmlParser {
public:
    std::vector<std::string> events;
    void startElement(const std::string& name, std::map<std::string, std::string>& attrs) override {
        std::string e = "<" + name;
        // The map hands attributes over sorted by name, so c='1' b='2' is recorded as b=2 c=1.
        for (auto& [k, v] : attrs)
            e += " " + k + "=" + v;
        events.push_back(e);
    }
    void endElement(const std::string& name) override { events.push_back("/" + name); }
    // Records the prefix and leaves the namespace address out.
    void startNamespace(const std::string& p, const std::string&) override { events.push_back("ns " + p); }
    void charData(const std::string& text) override { events.push_back("text " + text); }
    void processingInstruction(const std::string& t, const std::string& d) override {
        events.push_back("pi " + t + "|" + d);
    }
};

// Goes through the overload that reads from a standard stream; the other sources are compared with
// this one.
bool parseText(XmlParser& p, const std::string& xml) {
    std::istringstream in(xml);
    return p.parse(in);
}

// Text handling has to be set before the parse, as the nodes are built while reading. A failed
// parse is noted but does not stop the test, so callers may still get a null root.
SmartPtr<Dom::INode> domOf(const std::string& xml, bool text = true) {
    DomXmlParser p;
    p.setProcessTextNodes(text);
    EXPECT_TRUE(parseText(p, xml)) << xml;
    return p.detachRoot();
}

std::string textOf(Dom::INode& n, size_t i) {
    // The typed pointer is null when the child is not a TextNode, which turns a wrong node type
    // into a readable mismatch.
    SmartPtr<Dom::TextNode> t(n.getChild(i));
    return t ? t->getData() : "<not text>";
}

// A COM stream over a string, in pieces of at most `piece` bytes.
class StringStream : public IStream {
public:
    StringStream(std::string data, HRESULT failWith = S_OK) : data_(std::move(data)), fail_(failWith) {}
    HRESULT QueryInterface(const IID&, void**) override { return E_NOINTERFACE; }
    // The streams live on the test's stack, so the count is fixed and Release deletes nothing.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Read(void* buffer, ULONG size, ULONG* read) override {
        // A failing stream returns before it touches the buffer or the byte count, so the caller
        // has the result code alone to go by.
        if (fail_ != S_OK)
            return fail_;
        size_t n = std::min<size_t>(size, data_.size() - pos_);
        std::memcpy(buffer, data_.data() + pos_, n);
        pos_ += n;
        *read = static_cast<ULONG>(n);
        // A piece shorter than asked for marks the end with S_FALSE. When the data ends exactly
        // with a full piece the answer is still S_OK, and the next call gives 0 bytes with
        // S_FALSE.
        return n < size ? S_FALSE : S_OK;
    }
    HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }

private:
    std::string data_;
    size_t pos_ = 0;
    HRESULT fail_;
};

} // namespace

TEST(XmlParser, EventsAttributesNamespacesAndInstructions) {
    Recorder r;
    ASSERT_TRUE(
        parseText(r, "<?xul-localise chrome://x/locale/a.dtd?><r xmlns='urn:a' xmlns:q='urn:q' c='1' b='2'>"
                     "<q:e/></r>"));
    // There is no ns line: namespace declarations arrive as ordinary attributes, sorted among the
    // others, and q:e keeps its prefix as written.
    std::vector<std::string> expected = {"pi xul-localise|chrome://x/locale/a.dtd",
                                         "<r b=2 c=1 xmlns=urn:a xmlns:q=urn:q", "<q:e", "/q:e", "/r"};
    EXPECT_EQ(r.events, expected);
}

TEST(XmlParser, FailuresAreReportedAsFalse) {
    Recorder r;
    EXPECT_FALSE(parseText(r, ""));
    // Two ways of being malformed: a tag closed in the wrong order, and a second root element.
    EXPECT_FALSE(parseText(r, "<a><b></a>"));
    EXPECT_FALSE(parseText(r, "<a/><b/>"));
    std::istringstream ended("<a/>");
    std::string all;
    // The text has no blanks, so this takes all of it and leaves the stream in its end state.
    ended >> all;
    EXPECT_FALSE(r.parse(ended)); // a stream already at its end
}

namespace {

// The events with each stretch of text as one event: expat may split text where its input
// was cut into pieces.
std::vector<std::string> withTextJoined(const std::vector<std::string>& events) {
    std::vector<std::string> joined;
    for (const std::string& e : events) {
        // A search from position 0 backwards can match only at the start, so this tests for the
        // prefix. The events "text ab" and "text c" become "text abc", 5 being the length of the
        // prefix cut off; an event in between keeps two stretches apart.
        if (e.rfind("text ", 0) == 0 && !joined.empty() && joined.back().rfind("text ", 0) == 0)
            joined.back() += e.substr(5);
        else
            joined.push_back(e);
    }
    return joined;
}

} // namespace

// A document that lies whole in memory, small or larger than expat is handed at once, reads
// with the same events and the same verdict as one read from a stream in pieces.
TEST(XmlParser, DocumentsGivenWholeReadAsDocumentsReadInPieces) {
    std::string large = "<r>";
    // Grows to just over 1,536,000 bytes. It is used once with the closing tag and once without,
    // so a good and a bad document are both tried at this size.
    while (large.size() < 1500 * 1024)
        large += "<e a='1'>text</e>";
    const std::string documents[] = {
        "<a b='1'><c/>text</a>", "",    "<a>", "<a><b></a>", "<a/><b/>", "<!DOCTYPE a><a/>",
        large + "</r>",          large,
    };
    for (const std::string& xml : documents) {
        // Cut to 40 characters, or a failure would print the whole large document.
        SCOPED_TRACE(xml.substr(0, 40));
        Recorder inPieces, fromStore, fromBytes;
        // The stream's verdict and events are the yardstick for the other two sources, for broken
        // documents as well.
        const bool expected = parseText(inPieces, xml);
        SmartPtr<BackingStore> store(new BackingStore(0));
        store->write(xml.data(), xml.size());
        store->seekStart(0);
        EXPECT_EQ(fromStore.parse(store, -1), expected);
        EXPECT_EQ(fromBytes.parseBytes(xml.data(), xml.size()), expected);
        EXPECT_EQ(withTextJoined(fromStore.events), withTextJoined(inPieces.events));
        EXPECT_EQ(withTextJoined(fromBytes.events), withTextJoined(inPieces.events));
    }
}

TEST(XmlParser, DocumentTypesAndEntityDeclarationsAreRefused) {
    // In the first, b would grow to ten copies of a ten letter text; the second names an outside
    // file; the third declares nothing and is refused for having a document type at all.
    const char* hostile[] = {
        "<!DOCTYPE r [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>]><r>&b;</r>",
        "<!DOCTYPE r SYSTEM 'file:///etc/passwd'><r/>",
        "<!DOCTYPE r><r/>",
    };
    for (const char* doc : hostile) {
        Recorder r;
        EXPECT_FALSE(parseText(r, doc)) << doc;
        // The refusal has to come before the first callback, so that a handler never sees part of
        // such a document.
        EXPECT_TRUE(r.events.empty()) << doc;
    }
}

TEST(XmlParser, DeepNestingIsRefused) {
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    DomXmlParser p;
    EXPECT_FALSE(parseText(p, deep));
    std::string fine;
    // Exactly kMaxDepth levels are still accepted.
    for (int i = 0; i < XmlParser::kMaxDepth; ++i)
        fine += "<a>";
    for (int i = 0; i < XmlParser::kMaxDepth; ++i)
        fine += "</a>";
    DomXmlParser q;
    EXPECT_TRUE(parseText(q, fine));
    DomXmlParser r;
    // The extra element makes kMaxDepth + 1 levels. The document is well formed, so its depth is
    // the one reason left to refuse it.
    EXPECT_FALSE(parseText(r, "<b>" + fine + "</b>"));
}

TEST(XmlParser, ComStreamIsReadUntilItsLastShortPiece) {
    std::string doc = "<r>" + std::string(5000, 'x') + "</r>";
    StringStream s(doc);
    DomXmlParser p;
    EXPECT_TRUE(p.parse(&s));
    SmartPtr<Dom::INode> root = p.detachRoot();
    ASSERT_TRUE(root);
    // The 5000 characters end up in a single node, even where they were read in several pieces.
    EXPECT_EQ(textOf(*root, 0).size(), 5000u);
    StringStream broken(doc, E_FAIL);
    DomXmlParser q;
    EXPECT_FALSE(q.parse(&broken));
}

TEST(DomXmlParser, AttributesComeInNameOrder) {
    SmartPtr<Dom::INode> root = domOf("<r c='1' b='2'/>");
    ASSERT_TRUE(root);
    ASSERT_EQ(root->getAttrNum(), 2);
    EXPECT_EQ(root->getAttrName(0), "b");
    EXPECT_EQ(root->getAttrName(1), "c");
    EXPECT_EQ(root->getNumChildren(), 0u);
}

TEST(DomXmlParser, TextOnBothSidesOfAChildAndTextSwitchedOff) {
    SmartPtr<Dom::INode> root = domOf("<r>x<e/>y</r>");
    ASSERT_EQ(root->getNumChildren(), 3u);
    EXPECT_EQ(textOf(*root, 0), "x");
    EXPECT_EQ(root->getChild(1)->getName(), "e");
    EXPECT_EQ(textOf(*root, 2), "y");
    // Without text nodes the element moves from index 1 to index 0, so child positions depend on
    // this setting.
    SmartPtr<Dom::INode> bare = domOf("<r>x<e/>y</r>", false);
    ASSERT_EQ(bare->getNumChildren(), 1u);
    EXPECT_EQ(bare->getChild(0)->getName(), "e");
}

TEST(DomXmlParser, BlankStretchesAreDroppedButLineEndsInsideTextSurvive) {
    SmartPtr<Dom::INode> blank = domOf("<r>  \r\n\t <e/>\n</r>");
    ASSERT_EQ(blank->getNumChildren(), 1u);
    // Here the line end stands between visible characters, so it stays, and the parts around the
    // entity are joined into one node.
    SmartPtr<Dom::INode> split = domOf("<r>x &amp; y\nnext</r>");
    ASSERT_EQ(split->getNumChildren(), 1u);
    EXPECT_EQ(textOf(*split, 0), "x & y\nnext");
    // 0x41 is 65, the code of A, and 66 is that of B; references are resolved before the text is
    // stored.
    SmartPtr<Dom::INode> refs = domOf("<r>&#x41;&#66;&lt;</r>");
    EXPECT_EQ(textOf(*refs, 0), "AB<");
}

TEST(DomXmlTextParser, KeepsEachRunAsItsOwnNode) {
    DomXmlTextParser p;
    ASSERT_TRUE(parseText(p, "<r>x &amp; y</r>"));
    SmartPtr<Dom::INode> root = p.detachRoot();
    std::string joined;
    for (size_t i = 0; i < root->getNumChildren(); ++i)
        joined += textOf(*root, i) + "|";
    // The entity breaks the text into several runs. Where exactly the cuts fall is left open, so
    // the check below compares the text with the separators taken out.
    EXPECT_GT(root->getNumChildren(), 1u);
    EXPECT_EQ(joined.find("x"), 0u);
    std::string flat;
    for (char c : joined)
        if (c != '|')
            flat += c;
    EXPECT_EQ(flat, "x & y");
    DomXmlTextParser blank;
    // Runs made up of blanks and line ends give no node in this parser either.
    ASSERT_TRUE(parseText(blank, "<r> \n </r>"));
    EXPECT_EQ(blank.detachRoot()->getNumChildren(), 0u);
}

TEST(DomXmlParser, DetachRootTwiceGivesNullTheSecondTime) {
    DomXmlParser p;
    ASSERT_TRUE(parseText(p, "<r/>"));
    // The root passes to the caller and the parser keeps nothing, so a second call has nothing to
    // give.
    EXPECT_TRUE(p.detachRoot());
    EXPECT_FALSE(p.detachRoot());
}

TEST(XmlParser, FilesAreReadByWindowsPathAndMissingOnesFail) {
    std::wstring path = L"C:\\Data\\settings.xml";
    CreateDirectoryW(L"C:\\Data", nullptr);
    HANDLE h =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    std::string doc = "<r>" + std::string(10000, 'y') + "<e/></r>";
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(h, doc.data(), static_cast<DWORD>(doc.size()), &written, nullptr));
    // The file was opened with share mode 0, so nobody else can open it until this handle is
    // closed.
    CloseHandle(h);
    DomXmlParser p;
    ASSERT_TRUE(p.parse(path));
    SmartPtr<Dom::INode> root = p.detachRoot();
    ASSERT_EQ(root->getNumChildren(), 2u);
    EXPECT_EQ(textOf(*root, 0).size(), 10000u);
    DomXmlParser narrowPath;
    // Drive letter, slashes and letter case all differ from the path used to create the file, and
    // it must still be found, as on Windows.
    EXPECT_TRUE(narrowPath.parse(std::string("c:/data/SETTINGS.xml")));
    DomXmlParser missing;
    EXPECT_FALSE(missing.parse(std::wstring(L"C:\\Data\\absent.xml")));
}

TEST(DomXmlParser, NodesOutliveTheParserAndTheRestOfTheirDocument) {
    // Declared outside the block so that they outlast the parser, which is destroyed at its end.
    SmartPtr<Dom::INode> kept;
    SmartPtr<Dom::INode> first;
    {
        DomXmlParser p;
        ASSERT_TRUE(parseText(p, "<r a='1'><k c='3' b='2'>text</k><m/></r>"));
        SmartPtr<Dom::INode> root = p.detachRoot();
        kept = root->getChild(0);
        kept->prune();
        ASSERT_TRUE(parseText(p, "<second x='y'/>")); // the first document stays as it was
        first = root;
    }
    // The parser is already gone; letting go of the old root leaves kept as the last pointer the
    // test has into the first document.
    first = nullptr;
    EXPECT_EQ(kept->getName(), "k");
    ASSERT_EQ(kept->getAttrNum(), 2);
    EXPECT_EQ(kept->getAttrName(0), "b");
    EXPECT_EQ(kept->getAttr("c").toString(), "3");
    EXPECT_EQ(textOf(*kept, 0), "text");
    // Changing the node now shows that it can still take new names and attributes after its
    // document is gone.
    kept->setAttr("added", Dom::Attribute("new"));
    kept->setName("renamed");
    SmartPtr<Dom::INode> copy = kept->clone();
    // The original is released before the copy is read, so the copy has to own its name,
    // attributes and children.
    kept = nullptr;
    EXPECT_EQ(copy->getName(), "renamed");
    EXPECT_EQ(copy->getAttr("added").toString(), "new");
    EXPECT_EQ(textOf(*copy, 0), "text");
}

TEST(DomXmlParser, NodesOfOneDocumentChangeOnSeveralThreadsAtOnce) {
    SmartPtr<Dom::INode> root = domOf("<r><a/><b/><c/><d/></r>");
    std::vector<std::thread> threads;
    for (size_t t = 0; t < root->getNumChildren(); ++t) {
        // Each thread changes a different node, and its copied pointer keeps that node alive. What
        // the threads have in common is the document the nodes came from.
        threads.emplace_back([node = root->getChild(t)] {
            for (int i = 0; i < 500; ++i)
                node->setAttr("n" + std::to_string(i), Dom::Attribute(i));
        });
    }
    // The nodes are read only after all threads have finished.
    for (auto& thread : threads)
        thread.join();
    for (size_t t = 0; t < root->getNumChildren(); ++t) {
        SmartPtr<Dom::INode> node = root->getChild(t);
        ASSERT_EQ(node->getAttrNum(), 500);
        // Attributes added by setAttr stay in the order they were added: sorted by name, the last
        // of n0 to n499 would be n99.
        EXPECT_EQ(node->getAttrName(499), "n499");
        EXPECT_EQ(node->getAttr("n250").toInt(), 250);
    }
}
