/*
 * Drives a writer through nested job, document, page and node calls, then takes the resulting
 * bytes apart to check the archive format. Most tests read the result through partsOf, which
 * starts from the trailer at the end and returns the parts in directory order, so a test can
 * address a part by its index. For one page without resources that order is job properties,
 * document properties, page properties, page content, structure. Resource parts come between the
 * page's properties and its content and shift the indexes after them. Other tests cover counters,
 * a write in mid-document and the compression of a single directory entry.
 */
#include "services/OPAWriter.h"

#include "core/Exception.h"
#include "core/LittleEndian.h"
#include "dom/Attribute.h"
#include "dom/Node.h"
#include "dom/NodeFactory.h"
#include "dom/ScopeNode.h"
#include "pipeline/Controller.h"
#include "properties/Property.h"
#include "resources/NodeResource.h"
#include "resources/PngImage.h"
#include "properties/PropertyParser.h"
#include "services/XMLWriter.h"
#include "sdk/tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace Qvist;
using namespace Qvist::Services;

using QvTesting::ArchiveBytes;
using QvTesting::u32;

std::string bytesOf(SmartPtr<BackingStore> store) {
    return contentsOf(store);
}

// The parts of an archive, read through its trailer and directory.
struct Part {
    std::string name;
    // compressed is a flag and decides which size measures the data: stored when it is set, full
    // when it is not. offset counts from the start of the archive to the part's own header, not to
    // its data.
    uint32_t compressed, stored, full, offset;
    std::string data; // as stored
};

// Expects at least the 8 trailer bytes: "OPAH" and the directory's position. The directory is
// "OPAI", a count, then per part five 32-bit numbers and the name. The checks on the markers don't
// stop the parsing, so a damaged archive may report several failures or end in an exception from
// substr.
std::vector<Part> partsOf(const std::string& archive) {
    auto at = [&](size_t pos) {
        return LittleEndian::loadU32(reinterpret_cast<const uint8_t*>(archive.data() + pos));
    };
    EXPECT_EQ(archive.substr(archive.size() - 8, 4), "OPAH");
    size_t pos = at(archive.size() - 4);
    EXPECT_EQ(archive.substr(pos, 4), "OPAI");
    uint32_t count = at(pos + 4);
    pos += 8;
    std::vector<Part> parts;
    for (uint32_t i = 0; i < count; ++i) {
        Part p{"", at(pos), at(pos + 4), at(pos + 8), at(pos + 12), ""};
        uint32_t nameLength = at(pos + 16);
        p.name = archive.substr(pos + 20, nameLength);
        // Entries have no fixed size: for "/props/job1", with 11 characters, the next one starts
        // 20 + 11 = 31 bytes on.
        pos += 20 + nameLength;
        EXPECT_EQ(archive.substr(p.offset, 4), "OPAF") << p.name;
        // The part's own header is also 20 bytes, "OPAF" included, and is followed by the name
        // again, so the data of "/props/job1" begins 31 bytes after its offset.
        p.data = archive.substr(p.offset + 20 + nameLength, p.compressed ? p.stored : p.full);
        parts.push_back(p);
    }
    return parts;
}

std::vector<std::string> namesOf(const std::vector<Part>& parts) {
    std::vector<std::string> names;
    for (const Part& p : parts)
        names.push_back(p.name);
    return names;
}

// Uses the full size from the directory as the output room, so a part that declares too little
// fails here with a zlib error. The final resize makes a part that declares too much visible as a
// shorter string.
std::string inflated(const Part& p) {
    std::string out(p.full, '\0');
    uLongf size = p.full;
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                         reinterpret_cast<const Bytef*>(p.data.data()), p.data.size()),
              Z_OK)
        << p.name;
    out.resize(size);
    return out;
}

SmartPtr<Dom::INode> element(const std::string& name) {
    return SmartPtr<Dom::INode>(new Dom::Node(name));
}

SmartPtr<Dom::ScopeNode> scope(const char* element) {
    return SmartPtr<Dom::ScopeNode>(Dom::NodeFactory::getInstance()->createNodeInstance(element));
}

// Tabs, line ends and the space before "/>" matter, since this text is compared byte for byte.
// Only properties and page entries are listed: the compressed test expects the same text although
// its page uses a font.
const std::string kOnePageStructure =
    "<job props=\"/props/job1\">\n"
    "\t<doc props=\"/props/job1/doc1\">\n"
    "\t\t<page props=\"/props/job1/doc1/page1\" entry=\"/job1/doc1/page1\" />\n"
    "\t</doc>\n"
    "</job>\n";

TEST(OPAWriter, OnePageWithoutNodesOrScopesIsFivePartsByteForByte) {
    SmartPtr<OPAWriter> writer(new OPAWriter(nullptr, false));
    writer->startJob();
    writer->startDocument();
    writer->startPage();
    writer->endPage();
    writer->endDocument();
    writer->endJob();
    SmartPtr<BackingStore> out = writer->write();

    ArchiveBytes expected;
    // The empty property parts are still recorded, and the order of these calls is part of the
    // expectation, because the whole archive is compared, including the offsets in its directory.
    expected.record("/props/job1", "");
    expected.record("/props/job1/doc1", "");
    expected.record("/props/job1/doc1/page1", "");
    expected.record("/job1/doc1/page1", "");
    expected.record("/", kOnePageStructure);
    EXPECT_EQ(bytesOf(out), expected.finish());
    EXPECT_EQ(writer->write(out), out->size()); // nothing is written twice
}

TEST(OPAWriter, JobsCountOnAndDocumentsAndPagesStartAgain) {
    OPAWriter writer(nullptr, false);
    for (int job = 0; job < 2; ++job) {
        writer.startJob();
        for (int doc = 0; doc < 2; ++doc) {
            writer.startDocument();
            writer.startPage();
            writer.endPage();
            writer.startPage();
            writer.endPage();
            writer.endDocument();
        }
        writer.endJob();
    }
    std::vector<std::string> names = namesOf(partsOf(bytesOf(writer.write())));
    // Each job gives 1 property part plus 2 documents of 1 + 2 * 2 parts, so 11; two jobs and the
    // structure part make 23. Job 2 therefore starts at index 11, and its numbering of documents
    // begins at doc1 again.
    ASSERT_EQ(names.size(), 2u * (1 + 2 * (1 + 2 * 2)) + 1);
    EXPECT_EQ(names[0], "/props/job1");
    EXPECT_EQ(names[8], "/job1/doc2/page1");
    EXPECT_EQ(names[11], "/props/job2");
    EXPECT_EQ(names[12], "/props/job2/doc1");
    EXPECT_EQ(names[15], "/props/job2/doc1/page2");
    EXPECT_EQ(names.back(), "/");
}

TEST(OPAWriter, PagePartsHoldTheNodeTagsAndEscapedValues) {
    OPAWriter writer(nullptr, false);
    writer.startJob();
    writer.startDocument();
    writer.startPage();
    SmartPtr<Dom::INode> canvas = element("Canvas"), path = element("Path");
    path->setAttr("Data", Dom::Attribute("M 0,0 <&> \"q\""));
    path->setAttr("Width", Dom::Attribute(3));
    writer.startNode(canvas);
    writer.startNode(path);
    writer.endNode(path);
    writer.endNode(canvas);
    writer.endPage();
    writer.endDocument();
    writer.endJob();
    std::vector<Part> parts = partsOf(bytesOf(writer.write()));
    ASSERT_EQ(parts.size(), 5u);
    // Index 3 is the page content, after the three property parts. Each value carries its type in
    // brackets, and the escaping turns <, &, > and the quote into entities so that the value can't
    // end the attribute early.
    EXPECT_EQ(parts[3].data, "<Canvas ><Path Data=\"[STRING]M 0,0 &lt;&amp;&gt; &quot;q&quot;\" "
                             "Width=\"[INTEGER]3\" ></Path></Canvas>");
}

TEST(OPAWriter, PropertyPartsHoldTheFirstLevelOfTheScopeChainNearestFirst) {
    SmartPtr<Dom::ScopeNode> job = scope("Job"), document = scope("Document"), page = scope("FixedPage");
    // The parents must be linked before the writer gets the scopes, since a page's properties are
    // gathered by walking from the page through the document to the job.
    document->setScopeParent(job);
    page->setScopeParent(document);
    job->setProperty("Copies", PropertyValue(std::string("3")), false);
    job->setProperty("Duplex", PropertyValue(std::string("None")), false);
    // A second level below Duplex, used to show that only the first level reaches a part.
    job->asProperty()["Duplex"]["Deep"] = PropertyValue(std::string("not written"));
    page->setProperty("Duplex", PropertyValue(std::string("LongEdge")), false);

    OPAWriter writer(nullptr, false);
    writer.startJob(job);
    writer.startDocument(document);
    writer.startPage(page);
    writer.endPage();
    writer.endDocument();
    writer.endJob();
    std::vector<Part> parts = partsOf(bytesOf(writer.write()));

    auto read = [](const std::string& xml) {
        Property bag;
        PropertyParser parser(bag);
        SmartPtr<BackingStore> store(new BackingStore(0));
        store->write(xml.data(), xml.size());
        // The write leaves the position behind the text, so the store is rewound for the parser to
        // start at its first byte.
        store->seekStart(0);
        EXPECT_TRUE(parser.parse(store, static_cast<int>(xml.size())));
        return bag;
    };
    Property ofJob = read(parts[0].data), ofPage = read(parts[2].data);
    // Duplex is set on both job and page: the job's part keeps "None", while the page's own
    // "LongEdge" hides it in the page's part. Copies exists only on the job and reaches the page
    // by inheritance.
    EXPECT_EQ(static_cast<std::string>(ofJob["Duplex"]), "None");
    EXPECT_EQ(static_cast<std::string>(ofPage["Duplex"]), "LongEdge");
    EXPECT_EQ(static_cast<std::string>(ofPage["Copies"]), "3");
    EXPECT_EQ(parts[2].data.find("not written"), std::string::npos);
}

// A resource of any kind, for the kinds that have no class here yet.
class TestResource : public Resource {
public:
    TestResource(const std::string& type, const std::string& id, const std::string& bytes)
        : Resource(type, "", id), data_(new BackingStore(0)) {
        data_->write(bytes.data(), bytes.size());
        data_->seekStart(1); // its owner's position, which writing must keep
    }
    SmartPtr<BackingStore> getData() override { return data_; }
    SmartPtr<Dom::INode> getXMLRepr() override { return nullptr; }
    SmartPtr<BackingStore> data_;
};

// The serialised form of a resource's part: header, kind, id, data.
std::string resourcePart(const std::string& kind, const std::string& id, const std::string& data) {
    // The lengths stand in the order kind, data, id, but the contents follow as kind, id, data.
    // For "png", "noextension" and "X" the numbers after the marker are 3, 1 and 11.
    return u32(0x00C0FFEE) + u32(static_cast<uint32_t>(kind.size())) +
           u32(static_cast<uint32_t>(data.size())) + u32(static_cast<uint32_t>(id.size())) + kind + id + data;
}

TEST(OPAWriter, ResourcesArePartsOfTheirOwnBeforeThePageThatFirstUsesThem) {
    SmartPtr<Resource> picture(new TestResource("png", "res/pic.png", "PNGDATA"));
    SmartPtr<Resource> plain(new TestResource("png", "noextension", "X"));
    SmartPtr<Resource> font(new TestResource("truetype", "fonts/a.ttf", "FONT1"));
    SmartPtr<Resource> otherFont(new TestResource("truetype", "fonts/a.ttf", "FONT2")); // same id
    // Makes a new node on each call, so a resource that is used twice is reached through two
    // different nodes and reuse has to be recognised by the resource itself.
    auto user = [](const SmartPtr<Resource>& r) {
        SmartPtr<Dom::INode> n = element("Glyphs");
        n->setAttr("FontUri", Dom::Attribute(static_cast<RefCount*>(r.get())));
        return n;
    };
    OPAWriter writer(nullptr, false);
    writer.startJob();
    writer.startDocument();
    writer.startPage();
    // The picture comes twice and must give one part. The two fonts are different objects with one
    // id, so both must be kept, the second under a changed part name.
    for (const SmartPtr<Resource>& r : {picture, font, picture, otherFont, plain}) {
        SmartPtr<Dom::INode> n = user(r);
        writer.startNode(n);
        writer.endNode(n);
    }
    writer.endPage();
    writer.endDocument();
    writer.endJob();
    std::vector<Part> parts = partsOf(bytesOf(writer.write()));

    // Writing gives images a new id, so it is read only now. The counter is shared by the process
    // and its value depends on earlier tests; hence only the shape is checked: 4 characters of
    // "res/", 8 digits, then the extension at index 12.
    const std::string pictureId = picture->getId();
    EXPECT_EQ(pictureId.substr(0, 4), "res/");
    EXPECT_EQ(pictureId.size(), std::string("res/00000001.png").size());
    EXPECT_EQ(pictureId.substr(12), ".png");
    EXPECT_EQ(font->getId(), "fonts/a.ttf");
    EXPECT_EQ(otherFont->getId(), "fonts/a.ttf");
    EXPECT_EQ(plain->getId().find('.'), std::string::npos); // a new id, and no extension to keep
    EXPECT_EQ(namesOf(parts), (std::vector<std::string>{
                                  "/props/job1", "/props/job1/doc1", "/props/job1/doc1/page1", pictureId,
                                  "fonts/a.ttf", "fonts/a.ttf#2", plain->getId(), "/job1/doc1/page1", "/"}));
    EXPECT_EQ(parts[3].data, resourcePart("png", pictureId, "PNGDATA"));
    EXPECT_EQ(parts[4].data, resourcePart("truetype", "fonts/a.ttf", "FONT1"));
    EXPECT_EQ(parts[5].data, resourcePart("truetype", "fonts/a.ttf", "FONT2")); // its own id inside
    // The page has to name the second font by its part name with "#2", although the resource's own
    // id is unchanged; otherwise both references would lead to FONT1.
    const std::string page = parts[7].data;
    EXPECT_NE(page.find("FontUri=\"[Resource]" + pictureId + "\""), std::string::npos);
    EXPECT_NE(page.find("FontUri=\"[Resource]fonts/a.ttf#2\""), std::string::npos);
    for (const SmartPtr<Resource>& r : {picture, font, otherFont})
        EXPECT_EQ(r->getData()->tell(), 1u);
}

// The counter belongs to the process: the test runs in a fresh one.
TEST(OPAWriter, TheFirstImageOfTheProcessIsNumberOne) {
    // The threadsafe style starts the test program again for the child instead of only forking it,
    // so images numbered by earlier tests don't count.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code: 0 only if both ids are right. The picture is used
    // again after the second image and must keep number 1, and "b.jpg" shows that an id without a
    // directory gets none.
    EXPECT_EXIT(
        {
            SmartPtr<Resource> picture(new TestResource("png", "res/pic.png", "P"));
            SmartPtr<Resource> second(new TestResource("jpg", "b.jpg", "J"));
            OPAWriter writer(nullptr, false);
            writer.startJob();
            writer.startDocument();
            writer.startPage();
            for (const SmartPtr<Resource>& r : {picture, second, picture}) {
                SmartPtr<Dom::INode> n = element("ImageBrush");
                n->setAttr("ImageSource", Dom::Attribute(static_cast<RefCount*>(r.get())));
                writer.startNode(n);
                writer.endNode(n);
            }
            std::exit(picture->getId() == "res/00000001.png" && second->getId() == "00000002.jpg" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(OPAWriter, AWriteWhileADocumentIsOpenFlushesOnlyFinishedParts) {
    OPAWriter writer(nullptr, false);
    SmartPtr<BackingStore> out(new BackingStore(0));
    writer.startJob();
    writer.startDocument();
    writer.startPage();
    writer.endPage();
    // The page is finished but its document and job are still open, so the directory and the
    // trailer can't be written yet.
    writer.write(out);
    const std::string flushed = bytesOf(out);
    EXPECT_EQ(flushed.find("OPAI"), std::string::npos);
    EXPECT_EQ(flushed.find("OPAH"), std::string::npos);
    writer.startPage();
    writer.endPage();
    writer.endDocument();
    writer.endJob();
    writer.write(out);
    std::vector<Part> parts = partsOf(bytesOf(out));
    EXPECT_EQ(namesOf(parts), (std::vector<std::string>{"/props/job1", "/props/job1/doc1",
                                                        "/props/job1/doc1/page1", "/job1/doc1/page1",
                                                        "/props/job1/doc1/page2", "/job1/doc1/page2", "/"}));
    // The second write must append to the same store. Offsets count from its start, so changing or
    // moving the bytes already flushed would break the directory's entries for them.
    EXPECT_EQ(bytesOf(out).substr(0, flushed.size()), flushed);
}

TEST(OPAWriter, CompressedPartsInflateToPrefixAndData) {
    SmartPtr<Resource> font(new TestResource("truetype", "f.ttf", std::string(400, 'A')));
    // Without the second argument the writer compresses.
    OPAWriter writer(nullptr);
    writer.startJob();
    writer.startDocument();
    writer.startPage();
    SmartPtr<Dom::INode> n = element("Glyphs");
    n->setAttr("FontUri", Dom::Attribute(static_cast<RefCount*>(font.get())));
    n->setAttr("UnicodeString", Dom::Attribute(std::string(300, 'x')));
    writer.startNode(n);
    writer.endNode(n);
    writer.endPage();
    writer.endDocument();
    writer.endJob();
    std::vector<Part> parts = partsOf(bytesOf(writer.write()));
    ASSERT_EQ(parts.size(), 6u);
    for (const Part& p : parts) {
        SCOPED_TRACE(p.name);
        if (p.full < 8) { // no zlib stream is that short: stored, and marked as tried
            EXPECT_EQ(p.compressed, 0u);
            EXPECT_EQ(p.stored, p.full);
        } else {
            EXPECT_EQ(p.compressed, 1u);
            // partsOf cuts the data with substr, which silently returns less at the end of the
            // archive; comparing the sizes shows that the stored bytes are all there.
            EXPECT_EQ(p.stored, p.data.size());
        }
    }
    EXPECT_EQ(inflated(parts[3]), resourcePart("truetype", "f.ttf", std::string(400, 'A')));
    EXPECT_EQ(inflated(parts[4]).substr(0, 8), "<Glyphs ");
    EXPECT_EQ(inflated(parts[5]), kOnePageStructure);
    EXPECT_EQ(font->getData()->tell(), 1u);
}

TEST(OPAWriter, CountersThatWouldWrapAreRefused) {
    OPAWriter writer(nullptr, false);
    writer.startJob();
    // Documents are opened without being closed, as only the counter matters. Numbers 1 to 65535
    // fit in 16 bits; the next one would wrap to 0 and so must throw.
    for (int i = 0; i < 65535; ++i)
        writer.startDocument();
    EXPECT_THROW(writer.startDocument(), Exception);
}

TEST(OPADirEntry, ExpandingGivesBackWhatWasCompressedAndRefusesDamage) {
    OPADirEntry entry;
    entry.data = new BackingStore(0);
    const std::string text(1000, 'z');
    entry.data->write(text.data(), text.size());
    entry.compressEntry();
    ASSERT_EQ(entry.compressed, 1u);
    OPADirEntry copy = entry;
    EXPECT_EQ(copy.data.get(), entry.data.get()); // copies share their stores
    ASSERT_TRUE(entry.expandEntry());
    EXPECT_EQ(contentsOf(entry.data), text);
    // The flag stays set after expanding, so it does not tell whether the store currently holds
    // compressed or expanded bytes.
    EXPECT_EQ(entry.compressed, 1u);

    copy.fullSize = 999; // a part that says it inflates to less than it does
    EXPECT_FALSE(copy.expandEntry());
    // The copy still holds the compressed bytes: expanding the first entry must have given that
    // entry a new store instead of overwriting the shared one, and the failed attempt must not
    // leave expanded text behind.
    EXPECT_NE(contentsOf(copy.data), text);
}

} // namespace
