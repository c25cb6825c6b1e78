// Images travel as resources: through the job archive, as a resource-valued attribute and in a
// held page, each coming back as its own kind with the same header, palette and rows.
#include "dom/Attribute.h"
#include "dom/NodeFactory.h"
#include "dom/ScopeNode.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "resources/JpegImage.h"
#include "resources/PngImage.h"
#include "resources/RawImage.h"
#include "resources/TiffImage.h"
#include "services/OPAReader.h"
#include "services/OPAWriter.h"
#include "sdk/tests/support/PeerPictures.h"
#include "sdk/tests/support/Rasters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Qvist;
using Services::OPAReader;
using Services::OPAWriter;

namespace {

SmartPtr<Dom::INode> make(const std::string& name) {
    return Dom::NodeFactory::getInstance()->createNodeInstance(name);
}

// A page whose one path is filled by an image brush showing the resource.
struct Page {
    // Members initialise in this order, before the constructor body links them. Job and document
    // stay unlinked from the page, because throughHeldPage hands them to the cache one by one.
    SmartPtr<Dom::INode> job = make("Job"), document = make("Document"), page = make("FixedPage");
    SmartPtr<Dom::INode> brush = make("ImageBrush");

    explicit Page(SmartPtr<Resource> image) {
        SmartPtr<Dom::INode> path = make("Path");
        page->addChild(path);
        path->addChild(brush);
        // The attribute is given the image as its reference-counted base. imageOfBrush takes the
        // opposite way with toResource.
        brush->setAttr("ImageSource", Dom::Attribute(static_cast<RefCount*>(image.get())));
    }
};

// Follows the shape that Page builds: the page's child 0 is the path, and the path's child 0 is
// the brush. Neither step is checked, so a route must return a page of that shape or stop before
// calling this.
SmartPtr<Resource> imageOfBrush(SmartPtr<Dom::INode> page) {
    return page->getChild(0)->getChild(0)->getAttr("ImageSource").toResource();
}

// Keeps the pages in smart pointers, so that they can still be examined once read has returned.
class PageCollector : public Services::OPAProcessor {
public:
    void sendNode(SmartPtr<Dom::INode> node) override { pages.push_back(node); }
    std::vector<SmartPtr<Dom::INode>> pages;
};

// Writes the page node by node, then reads the finished archive back. The writer calls nest: job,
// document and page are opened in that order and closed in reverse, with the nodes in between.
SmartPtr<Resource> throughJobArchive(SmartPtr<Resource> image, bool compress) {
    Page p(image);
    OPAWriter writer(nullptr, compress);
    writer.startJob();
    writer.startDocument();
    writer.startPage();
    // The lambda calls itself, so it needs a named std::function captured by reference. Each node
    // is started before its children and ended after them, which lets the reader rebuild the
    // nesting.
    std::function<void(SmartPtr<Dom::INode>)> write = [&](SmartPtr<Dom::INode> node) {
        writer.startNode(node);
        for (size_t i = 0; i < node->getNumChildren(); ++i)
            write(node->getChild(i));
        writer.endNode(node);
    };
    write(p.page);
    writer.endPage();
    writer.endDocument();
    writer.endJob();
    PageCollector pages;
    SmartPtr<OPAReader> reader(new OPAReader);
    // The order of the operands matters: read fills the collector first, and only then are its
    // pages counted. Anything but one non-null page gives null, which the tests report as a failed
    // assertion.
    if (!reader->read(writer.write(), &pages) || pages.pages.size() != 1 || !pages.pages[0])
        return nullptr;
    return imageOfBrush(pages.pages[0]);
}

SmartPtr<Resource> throughAttributeText(SmartPtr<Resource> image) {
    const std::string text = Dom::Attribute(static_cast<RefCount*>(image.get())).serialise();
    // rfind with position 0 matches only at the very start of the text. An attribute serialised in
    // another form therefore yields null and does not pass for a resource.
    return text.rfind("[RESOURCE]", 0) == 0 ? Dom::Attribute::fromString(text).toResource() : nullptr;
}

// The same page node is examined before and after the round trip. It must have lost its children
// once the cache is deflated; otherwise the brush found at the end could simply be the one that
// never left, so null is returned.
SmartPtr<Resource> throughHeldPage(SmartPtr<Resource> image) {
    Page p(image);
    SmartPtr<PageElementCache> cache(new PageElementCache);
    cache->addPageElement(p.job);
    cache->addPageElement(p.document);
    cache->addPageElementTree(p.page);
    cache->deflate();
    if (!cache->isDeflated() || p.page->hasChildNodes())
        return nullptr;
    cache->inflate();
    return imageOfBrush(p.page);
}

using Route = std::pair<std::string, std::function<SmartPtr<Resource>(SmartPtr<Resource>)>>;

const std::vector<Route>& routes() {
    // Built on the first call and shared by both tests. The two archive routes differ only in the
    // compress flag.
    static const std::vector<Route> all = {
        {"job archive", [](SmartPtr<Resource> r) { return throughJobArchive(r, false); }},
        {"compressed job archive", [](SmartPtr<Resource> r) { return throughJobArchive(r, true); }},
        {"[RESOURCE] attribute", throughAttributeText},
        {"held page", throughHeldPage},
    };
    return all;
}

} // namespace

TEST(ImageTravel, ARawImageComesBackWithTheSameHeaderPaletteAndRows) {
    for (const auto& [route, travel] : routes()) {
        SCOPED_TRACE(route);
        // The images are made anew for each route, so nothing a route does to its original reaches
        // the next one.
        const std::vector<SmartPtr<RawImage>> images = {
            QvTesting::indexedRaster("pics/indexed.rim"),
            QvTesting::rawPicture(
                3, 2, RGBA,
                [](int32_t x, int32_t y) {
                    // Each channel depends on the position, alpha included, so swapped rows,
                    // columns or channels show up. Pixel (2, 1) is 2, 1, 2, 202.
                    return std::vector<uint8_t>{uint8_t(x), uint8_t(y), uint8_t(x * y), uint8_t(200 + x)};
                },
                "pics/direct.rim"),
        };
        for (const SmartPtr<RawImage>& original : images) {
            SCOPED_TRACE(original->getId());
            // Taken before the trip, so the comparison does not depend on the state in which the
            // route leaves the original.
            const std::string bytes = QvTesting::storeOf(*original);
            SmartPtr<Resource> back = travel(SmartPtr<Resource>(original));
            auto* raw = dynamic_cast<RawImage*>(back.get());
            // A route that failed returned null, and the cast keeps it null. The assertion ends
            // the test here because the lines below dereference raw, which is borrowed from back.
            ASSERT_NE(raw, nullptr);
            EXPECT_TRUE(raw->good());
            EXPECT_EQ(raw->getType(), "raw");
            EXPECT_EQ(raw->getWidth(), original->getWidth());
            EXPECT_EQ(raw->isIndexed(), original->isIndexed());
            EXPECT_EQ(QvTesting::storeOf(*raw), bytes);
            EXPECT_EQ(QvTesting::rowsOf(SmartPtr<Image>(raw)), QvTesting::rowsOf(SmartPtr<Image>(original)));
        }
    }
}

TEST(ImageTravel, EncodedImagesComeBackAsTheirOwnKindWithTheSameRows) {
    const QvTesting::Picture picture = QvTesting::pattern(6, 4, 3);
    QvTesting::TiffLayout scan;
    // The pixels are generated from the layout's own width, height and samples, so the buffer
    // always fits the header written for it.
    scan.pixels = QvTesting::pattern(scan.width, scan.height, scan.samples).pixels;
    for (const auto& [route, travel] : routes()) {
        SCOPED_TRACE(route);
        const std::vector<SmartPtr<Image>> images = {
            new PngImage("pics/p.png", QvTesting::storeWithText(QvTesting::encodePng(picture)), 96.0f),
            new JpegImage("pics/j.jpg", QvTesting::storeWithText(QvTesting::encodeJpeg(picture))),
            new TiffImage("pics/t.tif", QvTesting::storeWithText(QvTesting::encodeTiff(scan))),
        };
        for (const SmartPtr<Image>& original : images) {
            SCOPED_TRACE(original->getType());
            // Decoded pixels are compared, not file bytes. JPEG loses detail when it is encoded,
            // but both sides decode the same file, so the rows can be required to be equal.
            const std::vector<uint8_t> rows = QvTesting::rowsOf(original->getRawImage());
            SmartPtr<Resource> back = travel(SmartPtr<Resource>(original));
            ASSERT_TRUE(back);
            EXPECT_EQ(back->getType(), original->getType());
            // The type string and the C++ class are checked separately, as either could be wrong
            // alone. The last branch stands for TIFF, the only other kind in the list.
            if (original->getType() == "png")
                EXPECT_NE(dynamic_cast<PngImage*>(back.get()), nullptr);
            else if (original->getType() == "jpg")
                EXPECT_NE(dynamic_cast<JpegImage*>(back.get()), nullptr);
            else
                EXPECT_NE(dynamic_cast<TiffImage*>(back.get()), nullptr);
            SmartPtr<Image> image(dynamic_cast<Image*>(back.get()));
            ASSERT_TRUE(image && image->good());
            EXPECT_EQ(QvTesting::rowsOf(image->getRawImage()), rows);
        }
    }
}
