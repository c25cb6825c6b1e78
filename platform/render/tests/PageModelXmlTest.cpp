/*
 * Checks the page-model XML reader and writer, both by themselves and joined through a real
 * controller. The reader reports a node to one callback when it opens and calls a second one when
 * it closes, and the tests plug in different receivers: a controller, a stack that builds a tree,
 * a depth counter and one that throws. The writer is held to a fixed point: what it wrote must
 * read back into the same bytes. Refused input must raise the reader's own exception, while an
 * exception of the receiver passes through unchanged.
 */
#include "PageModelXml.h"

#include "core/BackingStore.h"
#include "core/BackingStoreOStream.h"
#include "core/Exception.h"
#include "dom/NodeFactory.h"
#include "pipeline/Controller.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/PlatformRoot.h"

#include <qvplatform/Paths.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Qvist;

// A job as the stand-in's writer writes it: typed attributes, a text run, XML specials.
const std::string kJob =
    "<Job><Document>"
    "<FixedPage Name=\"[STRING]one\" Width=\"[DOUBLE]816\"><Canvas RenderTransform=\"[STRING]1,0,0,1,0,0\">"
    "<Path Data=\"[STRING]M 0,0 L 10,10\"></Path></Canvas>"
    "<Glyphs UnicodeString=\"[STRING]a &lt;b&gt; &amp; &quot;c&quot;\"></Glyphs></FixedPage>"
    "<FixedPage Name=\"[STRING]two\"><Canvas></Canvas></FixedPage>"
    "</Document><Document><FixedPage Name=\"[STRING]three\"></FixedPage></Document></Job>";

// Reads a job into a controller with the stand-in's writer and gives what the writer wrote.
std::string throughThePipeline(const std::string& job, bool threaded) {
    SmartPtr<Controller> controller(new Controller(threaded));
    // The store is shared: the writer's stream fills it, and its text is the result.
    SmartPtr<BackingStore> out(new BackingStore(0));
    bool first = true;
    QvRender::PageModelReader reader(
        [&](SmartPtr<Dom::INode> node) {
            // The writer is registered right after the first node, the Job, has been started;
            // std::exchange makes that happen once.
            controller->startNode(node);
            if (std::exchange(first, false))
                controller->registerWriterFilter(
                    QvPlatform::Paths::toWindows(QvTesting::binDir() + "/qvpagemodel.dll"),
                    SmartPtr<OutputStream>(new BackingStoreOStream(out)));
        },
        [&] { controller->endNode(); });
    std::istringstream in(job);
    reader.read(in);
    EXPECT_EQ(controller->getWriterFilters().size(), 1u);
    controller->clearPipeline();
    return QvTesting::textOfStore(*out);
}

// The writer writes every attribute a node has, the page's defaults from the node factory
// included: what it wrote reads back into the same bytes.
TEST(PageModelXml, AJobReadAndWrittenAgainIsTheSameBytesThreadedOrNot) {
    const std::string written = throughThePipeline(kJob, false);
    EXPECT_NE(written.find("<FixedPage lang=\"[STRING]en-US\" Width=\"[DOUBLE]816\" Height=\"[DOUBLE]"),
              std::string::npos);
    EXPECT_NE(written.find(
                  "<Glyphs UnicodeString=\"[STRING]a &lt;b&gt; &amp; &quot;c&quot;\"></Glyphs></FixedPage>"),
              std::string::npos);
    EXPECT_TRUE(written.ends_with("Name=\"[STRING]three\"></FixedPage></Document></Job>"));
    // The first pass has already filled in defaults that kJob leaves out, such as lang, so byte
    // equality can be asked only from here on.
    EXPECT_EQ(throughThePipeline(written, false), written);
    EXPECT_EQ(throughThePipeline(written, true), written);
}

TEST(PageModelXml, TheReaderGivesTypedAttributesInOrderAndTheWriterWritesTheTree) {
    // open is the path of nodes not yet closed: a new node becomes a child of the last one, or a
    // root when the path is empty, and the end callback takes it off again.
    std::vector<SmartPtr<Dom::INode>> open, roots;
    QvRender::PageModelReader reader(
        [&](SmartPtr<Dom::INode> node) {
            if (open.empty())
                roots.push_back(node);
            else
                open.back()->addChild(node);
            open.push_back(node);
        },
        [&] { open.pop_back(); });
    std::istringstream in(
        "<FixedPage Name=\"[STRING]p\" Width=\"[DOUBLE]816.5\" Height=\"[INTEGER]1056\">\n  "
        "<Canvas>text</Canvas>\n</FixedPage>");
    reader.read(in);
    ASSERT_EQ(roots.size(), 1u);
    const SmartPtr<Dom::INode>& page = roots.front();
    // The page's defaults keep their places; an attribute the page lacks comes last.
    EXPECT_EQ(page->getAttrName(2), "Height");
    // Name comes first in the input yet ends at index 3, behind lang, Width and Height.
    EXPECT_EQ(page->getAttrName(3), "Name");
    EXPECT_DOUBLE_EQ(page->getAttr("Width").toDouble(), 816.5);
    EXPECT_EQ(page->getAttr("Height").toInt(), 1056);
    ASSERT_EQ(page->getNumChildren(), 1u); // the line breaks are layout
    // The given type replaces that of the default: Height is written as INTEGER here, where an
    // untouched default is written as DOUBLE.
    EXPECT_EQ(QvRender::pageModelXml(page), "<FixedPage lang=\"[STRING]en-US\" Width=\"[DOUBLE]816.5\" "
                                            "Height=\"[INTEGER]1056\" Name=\"[STRING]p\">"
                                            "<Canvas>text</Canvas></FixedPage>");
}

TEST(PageModelXml, InputOutsideTheBoundsIsRefusedWithAMessage) {
    struct Row {
        const char* what;
        std::string xml;
        // The reader's bound on nodes. The row with 2 holds three nodes, while the deep row gets
        // 100,000 so that its 5,000 levels stay far below the bound.
        size_t maxNodes;
    };
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<Canvas>";
    const std::vector<Row> rows = {
        {"not well-formed", "<Job><Document></Job>", 100},
        {"truncated", "<Job><Document><FixedPage Name=\"[STRING]x", 100},
        {"nested 5,000 deep", "<Job>" + deep, 100000},
        {"too many nodes", "<Job><Document><FixedPage></FixedPage></Document></Job>", 2},
        {"a document type", "<!DOCTYPE Job [<!ENTITY a \"b\">]><Job>&a;</Job>", 100},
        // The receiver would restart the job and write two jobs that do not read back as one.
        {"a job inside a job", "<Job><Job><Document><FixedPage/></Document></Job></Job>", 100},
        {"a job inside a page", "<Job><Document><FixedPage><Job/></FixedPage></Document></Job>", 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        int depth = 0;
        QvRender::PageModelReader reader([&](SmartPtr<Dom::INode>) { ++depth; }, [&] { --depth; },
                                         row.maxNodes);
        std::istringstream in(row.xml);
        try {
            reader.read(in);
            ADD_FAILURE() << "read";
        } catch (const Exception& e) {
            EXPECT_EQ(e.name(), "PageModelReader");
        }
    }
}

TEST(PageModelXml, AnErrorOfTheReceiverLeavesReadAsItIs) {
    // The repr must hold the receiver's own name and message: the reader adds nothing and does not
    // turn the error into one of its own.
    QvRender::PageModelReader reader([&](SmartPtr<Dom::INode>) { throw Exception("Receiver", "no"); }, [] {});
    std::istringstream in("<Job></Job>");
    try {
        reader.read(in);
        FAIL() << "read";
    } catch (const Exception& e) {
        EXPECT_EQ(e.repr(), "Receiver: no");
    }
}

} // namespace
