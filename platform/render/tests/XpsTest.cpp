/*
 * Checks two layers of XPS input: turning page markup into a tree of typed nodes, and finding
 * documents and pages inside a package. The reader tests go through readPage, which builds the
 * tree from the reader's start and end callbacks, so they need no file. The package tests write
 * bytes below the current test root and open them by path. Failures are expected as Exception in
 * both layers.
 */
#include "FixedPageReader.h"
#include "XpsPackage.h"

#include "core/Exception.h"
#include "dom/Canvas.h"
#include "dom/FixedPage.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"
#include "platform/render/tests/TestPackages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Qvist;
using QvRenderTesting::kPage;
using QvRenderTesting::package;
using QvTesting::ZipBuilder;

// Reads a page into a tree.
SmartPtr<Dom::INode> readPage(const std::string& markup, std::set<std::string>* unread = nullptr,
                              double resolution = 600) {
    // The elements not yet closed, outermost first; the last one is the parent of the next node to
    // arrive.
    std::vector<SmartPtr<Dom::INode>> open;
    SmartPtr<Dom::INode> root;
    QvRender::FixedPageReader reader(
        [&](SmartPtr<Dom::INode> node) {
            // Only the outermost element arrives with nothing open, so it becomes the root; a
            // later one is attached to the innermost open element.
            if (open.empty())
                root = node;
            else
                open.back()->addChild(node);
            // Each push is undone by the end callback's pop_back, which needs a non-empty stack,
            // so the two callbacks must stay paired.
            open.push_back(node);
        },
        [&] { open.pop_back(); }, "/Documents/1/Pages/1.fpage", resolution);
    reader.read(markup);
    // Copied only after read() has returned; when it throws, the caller's set keeps what it held.
    if (unread)
        *unread = reader.unread();
    return root;
}

TEST(FixedPageReader, APageAsXpsFilesWriteItGivesItsTypedValuesThroughTheGetters) {
    std::set<std::string> unread;
    SmartPtr<Dom::INode> page = readPage(kPage, &unread);
    EXPECT_TRUE(unread.empty());
    auto* fixedPage = dynamic_cast<Dom::FixedPage*>(page.get());
    ASSERT_NE(fixedPage, nullptr);
    EXPECT_FLOAT_EQ(fixedPage->getWidth(), 5100);  // 816 / 96 inch at 600 dpi
    EXPECT_FLOAT_EQ(fixedPage->getHeight(), 6600); // 1056 / 96 inch
    EXPECT_EQ(fixedPage->getLang(), "en-GB");

    ASSERT_EQ(page->getNumChildren(), 1u);
    // The markup has no such canvas: the reader puts one between the page and its content to carry
    // the scale from 1/96 inch to dots, 600 / 96 = 6.25.
    auto* scaling = dynamic_cast<Dom::Canvas*>(page->getChild(0).get());
    ASSERT_NE(scaling, nullptr);
    EXPECT_FLOAT_EQ(scaling->getRenderTransform()[0], 6.25f);
    EXPECT_FLOAT_EQ(scaling->getRenderTransform()[3], 6.25f);

    SmartPtr<Dom::INode> canvasNode = scaling->getChild(0);
    auto* canvas = dynamic_cast<Dom::Canvas*>(canvasNode.get());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getAttr("RenderTransform").getType(), Dom::ATTR_MATRIX);
    // The markup's own offsets stay in its units, 48 and 96, because the canvas above already
    // scales them.
    EXPECT_FLOAT_EQ(canvas->getRenderTransform()[4], 48);
    EXPECT_FLOAT_EQ(canvas->getRenderTransform()[5], 96);
    EXPECT_NE(canvas->getClipRegionPathGeometry().get(), nullptr);

    SmartPtr<Dom::INode> path = canvasNode->getChild(0);
    EXPECT_EQ(path->getAttr("Data").serialise().substr(0, 6), "[PATH]");
    EXPECT_DOUBLE_EQ(path->getAttr("StrokeThickness").toDouble(), 1.5);
    // Property elements are nodes too, so the brush lies two levels down: Path, Path.Stroke, then
    // LinearGradientBrush.
    SmartPtr<Dom::INode> brush = path->getChild(0)->getChild(0);
    EXPECT_EQ(brush->getAttr("StartPoint").getType(), Dom::ATTR_POINT);
    SmartPtr<Dom::INode> firstStop = brush->getChild(0)->getChild(0);
    EXPECT_EQ(firstStop->getAttr("Color").toColour().alpha(), 0x80);
    EXPECT_EQ(brush->getChild(0)->getChild(1)->getAttr("Color").toColour().alpha(),
              0xFF); // "#RRGGBB": opaque

    SmartPtr<Dom::INode> glyphs = canvasNode->getChild(1);
    EXPECT_EQ(glyphs->getAttr("Fill").getType(), Dom::ATTR_COLOUR);
    EXPECT_EQ(glyphs->getAttr("Fill").toColour().green(), 0xFF);
    // Resolved against the page's part name: "../" leaves /Documents/1/Pages, giving
    // /Documents/1/Resources.
    EXPECT_EQ(glyphs->getAttr("FontUri").toString(), "/Documents/1/Resources/font.odttf");
    EXPECT_DOUBLE_EQ(glyphs->getAttr("OriginY").toDouble(), 20);

    SmartPtr<Dom::INode> image = canvasNode->getChild(2)->getChild(0)->getChild(0);
    EXPECT_EQ(image->getAttr("Viewbox").getType(), Dom::ATTR_RECT);
    EXPECT_EQ(image->getAttr("ImageSource").toString(), "/Resources/a.png");
    EXPECT_EQ(image->getAttr("TileMode").toString(), "Tile");
}

TEST(FixedPageReader, MarkupItDoesNotReadIsListed) {
    std::set<std::string> unread;
    readPage("<FixedPage Width=\"96\" "
             "Height=\"96\"><FixedPage.Resources><ResourceDictionary/></FixedPage.Resources>"
             "<Path Fill=\"{StaticResource b}\" Stroke=\"sc#1,0.5,0,0\" Data=\"M 0,0 L 1,1\"/></FixedPage>",
             &unread);
    // The whole set is compared, so an extra entry fails as well as a missing one. An element's
    // entry is its name, an attribute's adds the reason, and the readable Data leaves none.
    EXPECT_EQ(unread, (std::set<std::string>{"FixedPage.Resources", "Path.Fill (resource reference)",
                                             "Path.Stroke (scRGB colour)", "ResourceDictionary"}));
}

TEST(FixedPageReader, APageItCannotReadIsAnError) {
    std::string deep = "<FixedPage>";
    for (int i = 0; i < 5000; ++i)
        deep += "<Canvas>";
    // In turn: an end tag that does not match, 5000 nested canvases left open, a root other than
    // FixedPage, and path data with a letter where a number belongs.
    for (const std::string& markup :
         {std::string("<FixedPage><Canvas></FixedPage>"), deep, std::string("<Canvas/>"),
          std::string("<FixedPage><Path Data=\"M x\"/></FixedPage>")}) {
        // Cut to 40 characters because the nested markup is 11 + 5000 * 8 = 40011 long.
        SCOPED_TRACE(markup.substr(0, 40));
        EXPECT_THROW(readPage(markup), Exception);
    }
}

TEST(XpsPackage, PartNamesResolveInsideThePackageOnly) {
    EXPECT_EQ(QvRender::XpsPackage::resolve("/Documents/1/FixedDocument.fdoc", "Pages/1.fpage"),
              "/Documents/1/Pages/1.fpage");
    // Three folders lie above the page, so three "../" steps reach the root exactly, which is
    // still allowed.
    EXPECT_EQ(QvRender::XpsPackage::resolve("/Documents/1/Pages/1.fpage", "../../../Resources/f.odttf"),
              "/Resources/f.odttf");
    // A leading slash sets the base aside, and the "." segment drops out.
    EXPECT_EQ(QvRender::XpsPackage::resolve("/a/b.fdoc", "/c/./d.fpage"), "/c/d.fpage");
    // The base has one folder, so the first ".." reaches the root and a second would leave the
    // package. Schemes, hosts, drive letters and backslashes are refused as well.
    for (const char* reference : {"../../x", "../../a/b", "http://host/x", "//host/x", "C:/x", "a\\b", ""}) {
        SCOPED_TRACE(reference);
        EXPECT_THROW(QvRender::XpsPackage::resolve("/Documents/1.fdoc", reference), Exception);
    }
}

TEST(XpsPackage, ThePackageListsItsDocumentsAndPages) {
    const std::string path = QvTesting::currentRoot() + "/job.xps";
    QvTesting::writeFile(path, package());
    QvRender::XpsPackage xps(path);
    // Nested vectors make order part of the check: documents as the sequence lists them, pages as
    // each document lists them.
    EXPECT_EQ(xps.documents(), (std::vector<std::vector<std::string>>{
                                   {"/Documents/1/Pages/1.fpage", "/Documents/1/Pages/2.fpage"},
                                   {"/Documents/2/Pages/1.fpage"}}));
    EXPECT_EQ(xps.part("/Documents/2/Pages/1.fpage"), "<FixedPage Width=\"192\" Height=\"96\"/>");
    EXPECT_THROW(xps.part("/nothing"), Exception);
}

TEST(XpsPackage, ADamagedPackageIsAnError) {
    const std::string whole = package();
    struct Row {
        const char* what;
        std::string bytes;
    };
    // Truncation loses the ZIP directory, which sits at the end of an archive. The other rows are
    // intact archives whose XPS content fails: an empty sequence, a reference climbing above the
    // root, and a document that was never added.
    const std::vector<Row> rows = {
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"no documents", ZipBuilder().add("FixedDocumentSequence.fdseq", "<FixedDocumentSequence/>").build()},
        {"a reference out of the package",
         ZipBuilder()
             .add("FixedDocumentSequence.fdseq",
                  "<FixedDocumentSequence><DocumentReference Source=\"../x.fdoc\"/></FixedDocumentSequence>")
             .build()},
        {"a missing document",
         ZipBuilder()
             .add("FixedDocumentSequence.fdseq", "<FixedDocumentSequence><DocumentReference "
                                                 "Source=\"d.fdoc\"/></FixedDocumentSequence>")
             .build()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string path = QvTesting::currentRoot() + "/damaged.xps";
        QvTesting::writeFile(path, row.bytes);
        // Construction alone must throw, so a bad package is refused before any page is asked for.
        EXPECT_THROW(QvRender::XpsPackage xps(path), Exception);
    }
}

} // namespace
