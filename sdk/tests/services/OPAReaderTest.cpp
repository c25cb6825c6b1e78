#include "services/OPAReader.h"

#include "core/Matrix.h"
#include "core/SharedBackingStoreStore.h"
#include "dom/Attribute.h"
#include "dom/NodeFactory.h"
#include "dom/ScopeNode.h"
#include "dom/SolidColourBrush.h"
#include "pipeline/Controller.h"
#include "resources/NodeResource.h"
#include "sdk/tests/support/ArchiveBytes.h"
#include "sdk/tests/support/StoreText.h"
#include "services/OPAWriter.h"
#include "testing/CaptureLogger.h"
#include "testing/PageText.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Qvist;
using namespace Qvist::Services;
using QvTesting::ArchiveBytes;
using QvTesting::LegacyArchiveBytes;
using QvTesting::pageText;
using QvTesting::storeWithText;
using QvTesting::textOfStore;
using QvTesting::u32;
using QvTesting::u64;

// Every event as a line; a page's node as its canonical text.
class RecordingProcessor : public OPAProcessor {
public:
    void startJob() override { add("startJob"); }
    void startDocument() override { add("startDocument"); }
    void startPage() override { add("startPage"); }
    void sendNode(SmartPtr<Dom::INode> node) override {
        nodes.push_back(node);
        add("sendNode");
    }
    void endPage() override { add("endPage"); }
    void endDocument() override { add("endDocument"); }
    void endJob() override { add("endJob"); }
    void startProperties() override { add("startProperties"); }
    void enterContext(std::string name) override { add("enterContext " + name); }
    void setProperty(std::string name, std::string value) override {
        add("setProperty " + name + "=" + value);
    }
    void removeProperty(std::string name, std::string value) override {
        add("removeProperty " + name + "=" + value);
    }
    void exitContext() override { add("exitContext"); }
    void endProperties() override { add("endProperties"); }

    std::vector<std::string> events;
    std::vector<SmartPtr<Dom::INode>> nodes;

private:
    void add(const std::string& e) { events.push_back(e); }
};

SmartPtr<Dom::INode> make(const std::string& name) {
    return Dom::NodeFactory::getInstance()->createNodeInstance(name);
}

SmartPtr<Dom::INode> child(SmartPtr<Dom::INode> parent, const std::string& name) {
    SmartPtr<Dom::INode> node = make(name);
    parent->addChild(node);
    return node;
}

// Writes a node tree depth first, as the pipeline does.
void writeTree(OPAWriter& writer, SmartPtr<Dom::INode> node) {
    writer.startNode(node);
    for (size_t i = 0; i < node->getNumChildren(); ++i)
        writeTree(writer, node->getChild(i));
    writer.endNode(node);
}

struct ReadResult {
    bool ok;
    RecordingProcessor events;
};

ReadResult readBytes(const std::string& bytes) {
    ReadResult r;
    SmartPtr<OPAReader> reader(new OPAReader);
    r.ok = reader->read(storeWithText(bytes), &r.events);
    return r;
}

// One page of content: a canvas holding a path and a glyph run with a brush child.
SmartPtr<Dom::INode> pageWith(int n, SmartPtr<Resource> shared) {
    SmartPtr<Dom::INode> page = make("FixedPage");
    SmartPtr<Dom::INode> canvas = child(page, "Canvas");
    canvas->setAttr("RenderTransform", Dom::Attribute(Matrix(1, 0, 0, 1, 10.5f * n, 20)));
    canvas->setAttr("Name", Dom::Attribute("page <" + std::to_string(n) + "> & \"quoted\""));
    SmartPtr<Dom::INode> path = child(canvas, "Path");
    path->setAttr("Data", Dom::Attribute("M 0,0 L 100,0 100,100 Z"));
    path->setAttr("StrokeThickness", Dom::Attribute(0.1 * n));
    if (shared)
        path->setAttr("Clip", Dom::Attribute(static_cast<RefCount*>(shared.get())));
    SmartPtr<Dom::INode> glyphs = child(canvas, "Glyphs");
    glyphs->setAttr("UnicodeString", Dom::Attribute("Hello"));
    glyphs->setAttr("FontRenderingEmSize", Dom::Attribute(12));
    SmartPtr<Dom::INode> fill = child(glyphs, "Glyphs.Fill");
    fill->addChild(make("SolidColorBrush"));
    return page;
}

TEST(OPAReader, AJobWrittenByTheWriterReadsBackEventForEventAndPageForPage) {
    SmartPtr<Dom::INode> tree = make("Canvas");
    tree->setAttr("Opacity", Dom::Attribute(0.5));
    SmartPtr<Resource> shared(new NodeResource("res/clip.xml", tree));

    SmartPtr<Dom::ScopeNode> job = make("Job");
    job->setProperty("Copies", PropertyValue(std::string("3")), false);
    std::vector<SmartPtr<Dom::INode>> pages = {pageWith(1, shared), pageWith(2, shared),
                                               pageWith(3, nullptr)};
    SmartPtr<Dom::ScopeNode> second = pages[2];
    second->setProperty("Duplex", PropertyValue(std::string("Long<Edge>")), false);

    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress ? "compressed" : "stored");
        OPAWriter writer(nullptr, compress);
        writer.startJob(job);
        writer.startDocument();
        for (int p = 0; p < 2; ++p) {
            writer.startPage();
            writeTree(writer, pages[p]);
            writer.endPage();
        }
        writer.endDocument();
        writer.startDocument();
        writer.startPage(second);
        writeTree(writer, pages[2]);
        writer.endPage();
        writer.endDocument();
        writer.endJob();

        RecordingProcessor events;
        SmartPtr<OPAReader> reader(new OPAReader);
        const SmartPtr<BackingStore> archive = writer.write();
        ASSERT_TRUE(reader->read(archive, &events));
        // The same archive where it does not lie whole in memory: a window onto it, read as it
        // is needed, gives the same pages.
        SmartPtr<BackingStore> window(new BackingStore(0));
        window->deflate(true, SmartPtr<Store>(new SharedBackingStoreStore(archive, 0, archive->size())));
        RecordingProcessor windowEvents;
        ASSERT_TRUE(SmartPtr<OPAReader>(new OPAReader)->read(window, &windowEvents));
        EXPECT_EQ(windowEvents.events, events.events);
        ASSERT_EQ(windowEvents.nodes.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(pageText(windowEvents.nodes[i]), pageText(pages[i])) << "page " << i + 1;
        EXPECT_EQ(events.events, (std::vector<std::string>{"startProperties",
                                                           "setProperty Copies=3",
                                                           "endProperties",
                                                           "startJob",
                                                           "startDocument",
                                                           "startPage",
                                                           "sendNode",
                                                           "endPage",
                                                           "startPage",
                                                           "sendNode",
                                                           "endPage",
                                                           "endDocument",
                                                           "startDocument",
                                                           "startProperties",
                                                           "setProperty Duplex=Long<Edge>",
                                                           "endProperties",
                                                           "startPage",
                                                           "sendNode",
                                                           "endPage",
                                                           "endDocument",
                                                           "endJob"}));
        ASSERT_EQ(events.nodes.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(pageText(events.nodes[i]), pageText(pages[i])) << "page " << i + 1;
        auto clipOf = [](const SmartPtr<Dom::INode>& page) {
            return page->getChild(0)->getChild(0)->getAttr("Clip").toResource();
        };
        ASSERT_TRUE(clipOf(events.nodes[0]));
        EXPECT_EQ(clipOf(events.nodes[0]).get(), clipOf(events.nodes[1]).get());
        EXPECT_EQ(clipOf(events.nodes[0])->getId(), "res/clip.xml");
    }
}

TEST(OPAReader, EmptyPropertyPartsGiveExactlyTheSevenStructuralEvents) {
    OPAWriter writer(nullptr, false);
    writer.startJob();
    writer.startDocument();
    writer.startPage();
    writer.endPage();
    writer.endDocument();
    writer.endJob();
    RecordingProcessor events;
    SmartPtr<OPAReader> reader(new OPAReader);
    ASSERT_TRUE(reader->read(writer.write(), &events));
    EXPECT_EQ(events.events, (std::vector<std::string>{"startJob", "startDocument", "startPage", "sendNode",
                                                       "endPage", "endDocument", "endJob"}));
    EXPECT_FALSE(events.nodes[0]); // an empty page part holds no element
}

const std::string kOnePage = "<job props=\"/props/job1\">\n"
                             "\t<doc props=\"/props/job1/doc1\">\n"
                             "\t\t<page props=\"/props/job1/doc1/page1\" entry=\"/job1/doc1/page1\" />\n"
                             "\t</doc>\n"
                             "</job>\n";

// A one-page archive of the current form with the given page part and further parts.
std::string onePage(const std::string& page, const std::string& jobProps = "",
                    const std::function<void(ArchiveBytes&)>& more = nullptr) {
    ArchiveBytes a;
    a.record("/props/job1", jobProps);
    a.record("/props/job1/doc1", "");
    a.record("/props/job1/doc1/page1", "");
    if (more)
        more(a);
    a.record("/job1/doc1/page1", page);
    a.record("/", kOnePage);
    return a.finish();
}

TEST(OPAReader, PropertyPartsReplayContextsPropertiesAndRemovals) {
    ReadResult r =
        readBytes(onePage("", "<QvConfig>\n<Context name=\"Tray\">\n<Property name=\"Size\" "
                              "value=\"A4\" />\n<Remove name=\"Old\" />\n</Context>\n</QvConfig>\n"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(std::vector<std::string>(r.events.events.begin(), r.events.events.begin() + 7),
              (std::vector<std::string>{"startProperties", "enterContext Tray", "setProperty Size=A4",
                                        "removeProperty Old=", "exitContext", "endProperties", "startJob"}));
}

std::string nodeXml() {
    return "<Canvas Name=\"held\"></Canvas>";
}

TEST(OPAReader, TheOlderFormsReadWithTheirDataOffsetsAsTheyAre) {
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "narrow");
        LegacyArchiveBytes a(wide);
        a.part("/", kOnePage);
        a.part("/props/job1", "");
        a.part("/props/job1/doc1", "<QvConfig><Property name=\"A\" value=\"1\" /></QvConfig>");
        a.part("/props/job1/doc1/page1", "");
        a.part("/job1/doc1/page1", "<FixedPage ><Canvas Clip=\"[Resource]tree\" ></Canvas></FixedPage>");
        // The wide form's resources have a 32-byte header of 64-bit words, with the kind text.
        const std::string xml = nodeXml();
        a.part("tree", wide ? u64(0xC0FFEE) + u64(4) + u64(xml.size()) + u64(4) + "node" + "tree" + xml
                            : u32(0x00C0FFEE) + u32(4) + u32(static_cast<uint32_t>(xml.size())) + u32(4) +
                                  "node" + "tree" + xml);
        ReadResult r = readBytes(a.finish());
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.events.events,
                  (std::vector<std::string>{"startJob", "startProperties", "setProperty A=1", "endProperties",
                                            "startDocument", "startPage", "sendNode", "endPage",
                                            "endDocument", "endJob"}));
        SmartPtr<Resource> clip = r.events.nodes[0]->getChild(0)->getAttr("Clip").toResource();
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->getType(), "node");
        EXPECT_EQ(clip->getId(), "tree");
        EXPECT_EQ(clip->getXMLRepr()->getName(), "Canvas");
    }
}

TEST(OPAReader, AHeaderWithTheMagicAndNoPartsIsNoArchive) {
    EXPECT_FALSE(readBytes(std::string("\x1bOPA\0\0\0\0", 8)).ok);
    EXPECT_FALSE(readBytes("").ok);
    EXPECT_FALSE(readBytes("not an archive at all").ok);
}

TEST(OPAReader, AResourceWhoseShortHeaderNamesNoKindIsReadInTheCodedForm) {
    const std::string xml = nodeXml();
    for (uint64_t code : {uint64_t(13), uint64_t(13) | (uint64_t(7) << 32)}) { // the low 32 bits count
        ReadResult r = readBytes(onePage(
            "<FixedPage ><Canvas Clip=\"[Resource]coded\" ></Canvas></FixedPage>", "", [&](ArchiveBytes& a) {
                a.record("coded", u64(0xC0FFEE) + u64(code) + u64(xml.size()) + u64(5) + "coded" + xml);
            }));
        ASSERT_TRUE(r.ok);
        SmartPtr<Resource> clip = r.events.nodes[0]->getChild(0)->getAttr("Clip").toResource();
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->getType(), "node");
        EXPECT_EQ(clip->getId(), "coded");
    }
}

// The page part's root, read from a page text.
SmartPtr<Dom::INode> pageOf(const std::string& page) {
    ReadResult r = readBytes(onePage(page));
    EXPECT_TRUE(r.ok) << page;
    return r.events.nodes.empty() ? nullptr : r.events.nodes[0];
}

TEST(DomParser, AttributeTextsBecomeTypedAttributes) {
    // A matrix with commas is read as six numbers; with spaces it is a tagged text like any other.
    SmartPtr<Dom::INode> canvas = pageOf("<Canvas RenderTransform=\"[MATRIX]1,0,0,1,10,20\" "
                                         "Other=\"[MATRIX]1 0 0 1 10 20\" Width=\"[DOUBLE]2.5\" "
                                         "Untagged=\"[no close\" Plain=\"plain\" ></Canvas>");
    ASSERT_TRUE(canvas);
    const Matrix m = canvas->getAttr("RenderTransform").toMatrix();
    EXPECT_EQ(m(2, 0), 10.0f);
    EXPECT_EQ(m(2, 1), 20.0f);
    EXPECT_EQ(m(0, 0), 1.0f);
    EXPECT_EQ(canvas->getAttr("Other").serialise(),
              Dom::Attribute::fromString("[MATRIX]1 0 0 1 10 20").serialise());
    EXPECT_EQ(canvas->getAttr("Width").getType(), Dom::ATTR_DOUBLE);
    EXPECT_EQ(canvas->getAttr("Untagged").toString(), "[no close");
    EXPECT_EQ(canvas->getAttr("Plain").toString(), "plain");
}

TEST(DomParser, AResourceNamingNoPartLeavesTheNodeWithoutIt) {
    SmartPtr<Dom::INode> canvas =
        pageOf("<Canvas Clip=\"[Resource]nowhere\" Name=\"kept\" ><Path ></Path></Canvas>");
    ASSERT_TRUE(canvas);
    EXPECT_FALSE(canvas->containsAttr("Clip"));
    EXPECT_EQ(canvas->getAttr("Name").toString(), "kept");
    EXPECT_EQ(canvas->getNumChildren(), 1u);
}

TEST(DomParser, AResourcePartOfNoKnownKindLeavesTheNodeWithoutIt) {
    ReadResult r = readBytes(onePage("<Canvas Clip=\"[Resource]odd\" ></Canvas>", "", [](ArchiveBytes& a) {
        // BMP files are images, but no resource kind: the job archive never holds them.
        a.record("odd", u32(0x00C0FFEE) + u32(3) + u32(1) + u32(3) + "bmp" + "odd" + "X");
    }));
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.events.nodes[0]->containsAttr("Clip"));
}

TEST(DomParser, AGlyphRunsColourFillBecomesABrushAndItsChildrenAttachToTheRun) {
    SmartPtr<Dom::INode> canvas =
        pageOf("<Canvas ><Glyphs Fill=\"[COLOUR]#FF102030\" UnicodeString=\"[STRING]a\" >"
               "<Glyphs.RenderTransform ></Glyphs.RenderTransform></Glyphs>"
               "<Path ></Path></Canvas>");
    ASSERT_TRUE(canvas);
    ASSERT_EQ(canvas->getNumChildren(), 2u);
    SmartPtr<Dom::INode> glyphs = canvas->getChild(0);
    EXPECT_FALSE(glyphs->containsAttr("Fill"));
    EXPECT_EQ(pageText(glyphs), "Glyphs UnicodeString=\"[STRING]a\"\n"
                                "  Glyphs.Fill\n"
                                "    SolidColorBrush Color=\"[COLOUR]#FF102030\"\n"
                                "  Glyphs.RenderTransform\n");
    EXPECT_TRUE(dynamic_cast<Dom::SolidColourBrush*>(glyphs->getChild(0)->getChild(0).get()));
    EXPECT_EQ(canvas->getChild(1)->getName(), "Path"); // the stack is as it was before the run

    SmartPtr<Dom::INode> root = pageOf("<Glyphs Fill=\"[COLOUR]#FF000000\" ></Glyphs>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName(), "Glyphs");
    EXPECT_EQ(root->getChild(0)->getName(), "Glyphs.Fill");
}

TEST(OPAReader, ADamagedStructureIsAnErrorAfterTheEventsBeforeIt) {
    struct Case {
        const char* what;
        std::string archive;
        std::vector<std::string> delivered;
    };
    ArchiveBytes noRoot;
    noRoot.record("/props/job1", "");
    const std::vector<Case> cases = {
        {"structure not well-formed",
         [] {
             ArchiveBytes a;
             a.record("/props/job1", "");
             a.record("/", "<job props=\"/props/job1\">\n<doc");
             return a.finish();
         }(),
         {"startJob"}},
        {"no structure part", noRoot.finish(), {}},
        {"structure that cannot be expanded",
         [] {
             ArchiveBytes a;
             a.record("/", std::string(20, 'x'), 1, 20, 40);
             return a.finish();
         }(),
         {}},
        {"a page part that is missing",
         [] {
             ArchiveBytes a;
             a.record("/props/job1", "");
             a.record("/props/job1/doc1", "");
             a.record("/props/job1/doc1/page1", "");
             a.record("/", kOnePage);
             return a.finish();
         }(),
         {"startJob", "startDocument", "startPage"}},
        {"a property part that is missing",
         [] {
             ArchiveBytes a;
             a.record("/props/job1", "");
             a.record("/", kOnePage);
             return a.finish();
         }(),
         {"startJob"}},
        {"a page part that is no XML", onePage("<Canvas ><"), {"startJob", "startDocument", "startPage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReadResult r = readBytes(c.archive);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.events.events, c.delivered);
    }
}

TEST(OPAReader, ASecondArchiveIsNeverReadThroughTheFirstOnesParts) {
    SmartPtr<OPAReader> reader(new OPAReader);
    RecordingProcessor first, second;
    ASSERT_TRUE(reader->read(storeWithText(onePage("<Canvas Name=\"first\" ></Canvas>")), &first));
    ArchiveBytes noPage; // names a page part it does not hold
    noPage.record("/props/job1", "");
    noPage.record("/props/job1/doc1", "");
    noPage.record("/props/job1/doc1/page1", "");
    noPage.record("/", kOnePage);
    EXPECT_FALSE(reader->read(storeWithText(noPage.finish()), &second));
    EXPECT_TRUE(second.nodes.empty());
}

// The byte positions of the directory's words in a current-form archive.
std::vector<size_t> directoryWords(const std::string& archive) {
    auto at = [&](size_t pos) {
        return LittleEndian::loadU32(reinterpret_cast<const uint8_t*>(archive.data() + pos));
    };
    std::vector<size_t> words = {archive.size() - 4};
    size_t pos = at(archive.size() - 4);
    const uint32_t count = at(pos + 4);
    words.push_back(pos + 4);
    pos += 8;
    for (uint32_t i = 0; i < count; ++i) {
        for (size_t w = 0; w < 5; ++w)
            words.push_back(pos + 4 * w);
        pos += 20 + at(pos + 16);
    }
    return words;
}

TEST(OPAReader, DamageToAnyLengthOrOffsetFailsCleanly) {
    SmartPtr<Resource> shared(new NodeResource("res/clip.xml", make("Canvas")));
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress ? "compressed" : "stored");
        OPAWriter writer(nullptr, compress);
        writer.startJob();
        writer.startDocument();
        writer.startPage();
        writeTree(writer, pageWith(1, shared));
        writer.endPage();
        writer.endDocument();
        writer.endJob();
        const std::string good = textOfStore(*writer.write());
        ASSERT_TRUE(readBytes(good).ok);

        for (size_t length = 0; length < good.size(); ++length)
            EXPECT_FALSE(readBytes(good.substr(0, length)).ok) << "cut at " << length;

        // Each count, offset, size and name length of the directory and the trailer, set to 0,
        // just past the end and to the largest value: an error or a part left out, never a
        // read past the archive (the sanitizers watch) nor an allocation the size of the lie.
        for (size_t word : directoryWords(good))
            for (uint32_t value : {0u, static_cast<uint32_t>(good.size() + 1), 0xFFFFFFFFu}) {
                std::string bad = good;
                bad.replace(word, 4, u32(value));
                ReadResult r = readBytes(bad);
                if (r.ok) {
                    EXPECT_EQ(r.events.events.size(), 7u) << "word at " << word << " = " << value;
                }
            }
    }
}

TEST(OPAReader, ACompressedPartThatClaimsToExpandToGigabytesIsDamage) {
    std::string page = "<Canvas >";
    for (int i = 0; i < 50; ++i)
        page += "<Path Data=\"[STRING]M 0,0 L 1,1\" ></Path>";
    page += "</Canvas>";
    std::string packed(compressBound(page.size()), '\0');
    uLongf packedSize = packed.size();
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                       reinterpret_cast<const Bytef*>(page.data()), page.size()),
              Z_OK);
    packed.resize(packedSize);
    for (uint32_t claimed :
         {static_cast<uint32_t>(page.size()), 0xFFFFFFFFu, OPAReader::kMaxExpandedSize + 1}) {
        ArchiveBytes a;
        a.record("/props/job1", "");
        a.record("/props/job1/doc1", "");
        a.record("/props/job1/doc1/page1", "");
        a.record("/job1/doc1/page1", packed, 1, static_cast<uint32_t>(packed.size()), claimed);
        a.record("/", kOnePage);
        EXPECT_EQ(readBytes(a.finish()).ok, claimed == page.size()) << claimed;
    }
}

// A page part of one canvas holding `paths` paths, packed as zlib data piece by piece so that a
// part of a hundred MiB never lies in memory whole. Every 8,192nd path is numbered, so the part
// packs no tighter than a page would (well below OPAReader::kMaxExpansionRatio).
struct PackedPage {
    std::string packed;
    size_t fullSize = 0;
};

PackedPage packedPage(size_t paths) {
    PackedPage page;
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, 6), Z_OK);
    auto feed = [&](const std::string& text, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        z.avail_in = static_cast<uInt>(text.size());
        page.fullSize += text.size();
        char out[1 << 16];
        do {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            deflate(&z, flush);
            page.packed.append(out, sizeof out - z.avail_out);
        } while (z.avail_out == 0);
    };
    std::string piece = "<Canvas>";
    for (size_t i = 1; i <= paths; ++i) {
        piece += i % 8192 ? "<Path/>" : "<Path I=\"" + std::to_string(i) + "\"/>";
        if (piece.size() >= (64u << 10)) {
            feed(piece, Z_NO_FLUSH);
            piece.clear();
        }
    }
    feed(piece + "</Canvas>", Z_FINISH);
    deflateEnd(&z);
    return page;
}

// The structure of a job of `pages` pages that all name one page part.
std::string structureOf(size_t pages) {
    std::string structure = "<job props=\"/props/job1\"><doc props=\"/props/job1/doc1\">";
    for (size_t i = 0; i < pages; ++i)
        structure += "<page props=\"/props/job1/doc1\" entry=\"/job1/doc1/page1\"/>";
    return structure + "</doc></job>";
}

// That job, its page part a canvas of `paths` paths.
std::string pagesNamingOnePart(size_t pages, const PackedPage& part) {
    ArchiveBytes a;
    a.record("/props/job1", "");
    a.record("/props/job1/doc1", "");
    a.record("/job1/doc1/page1", part.packed, 1, static_cast<uint32_t>(part.packed.size()),
             static_cast<uint32_t>(part.fullSize));
    a.record("/", structureOf(pages));
    return a.finish();
}

TEST(OPAReader, APageOfTooManyNodesOrPartsPastTheReadsBudgetFailTheReadWithAWarning) {
    // 400 pages naming one part get a budget of 399 reads of it (the structure counts too), so
    // the test stays fast; the default budget is OPAReader::kMaxBytesPerRead.
    const PackedPage shared = packedPage(10000);
    const uint64_t budget = structureOf(400).size() + 399 * shared.fullSize;
    const size_t limit = OPAReader::kMaxPageNodes; // the canvas is a node too
    struct Case {
        const char* what;
        std::string archive;
        uint64_t budget;
        size_t pagesSent;
        const char* warning; // none: the read succeeds
    } cases[] = {
        // 19 million nodes from 220 KB of archive: the parse stops at the first node past the limit.
        {"a 128 MiB page part", pagesNamingOnePart(1, packedPage((128u << 20) / 7)),
         OPAReader::kMaxBytesPerRead, 0, "page part \"/job1/doc1/page1\" holds more than 1000000 nodes"},
        {"a page part one node past the limit", pagesNamingOnePart(1, packedPage(limit)),
         OPAReader::kMaxBytesPerRead, 0, "holds more than 1000000 nodes"},
        {"a page part at the limit", pagesNamingOnePart(1, packedPage(limit - 1)),
         OPAReader::kMaxBytesPerRead, 1, nullptr},
        {"400 pages naming one part", pagesNamingOnePart(400, shared), budget, 399,
         "part \"/job1/doc1/page1\" takes the read past the"},
        {"399 pages naming one part", pagesNamingOnePart(399, shared), budget, 399, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("warning");
        RecordingProcessor events;
        SmartPtr<OPAReader> reader(new OPAReader(c.budget));
        EXPECT_EQ(reader->read(storeWithText(c.archive), &events), c.warning == nullptr);
        EXPECT_LE(reader->bytesRead(), c.budget);
        EXPECT_EQ(events.nodes.size(), c.pagesSent);
        if (c.warning) {
            EXPECT_EQ(log->count(c.warning), 1u) << log->text();
        } else {
            EXPECT_EQ(log->text(), "");
        }
        Services::Logger::setInstance(nullptr);
    }
}

} // namespace
