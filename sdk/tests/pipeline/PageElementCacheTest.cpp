#include "pipeline/PageElementCache.h"

#include "core/Exception.h"
#include "dom/Attribute.h"
#include "dom/Glyphs.h"
#include "dom/GradientBrush.h"
#include "dom/ImageBrush.h"
#include "dom/Node.h"
#include "dom/NodeFactory.h"
#include "dom/Path.h"
#include "dom/PathElement.h"
#include "dom/ScopeNode.h"
#include "dom/TextNode.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCacheOPAProc.h"
#include "resources/ColorProfileResource.h"
#include "resources/NodeResource.h"
#include "services/OPAReader.h"
#include "services/OPAWriter.h"
#include "sdk/tests/support/MemoryBudget.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/PageText.h"

#include <qvplatform/Paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

using namespace Qvist;
using QvTesting::pageText;

SmartPtr<Dom::INode> make(const std::string& name) {
    return Dom::NodeFactory::getInstance()->createNodeInstance(name);
}

SmartPtr<Dom::INode> child(const SmartPtr<Dom::INode>& parent, const std::string& name) {
    SmartPtr<Dom::INode> node = make(name);
    parent->addChild(node);
    return node;
}

// The names of one type's list, in order.
std::string listed(PageElementCache& cache, unsigned type) {
    std::string out;
    for (const SmartPtr<Dom::INode>& node : cache.getElementList(type))
        out += (node->containsAttr("Name") ? node->getAttr("Name").toString() : node->getName()) + " ";
    return out;
}

// A cache of one page as the controller files it: job, document, then the page with its tree.
struct Filed {
    SmartPtr<Dom::INode> job = make("Job"), document = make("Document"), page = make("FixedPage");
    SmartPtr<PageElementCache> cache = new PageElementCache;
    void file() {
        cache->addPageElement(job);
        cache->addPageElement(document);
        cache->addPageElementTree(page);
    }
};

// Content built on a page's first read: one canvas named "built" under the page; it counts its
// builds and notes when it is let go.
struct CountedContent : DeferredContent {
    int builds = 0;
    bool* gone = nullptr;
    ~CountedContent() override {
        if (gone)
            *gone = true;
    }
    void build(Dom::INode& page) override {
        ++builds;
        SmartPtr<Dom::INode> node = make("Canvas");
        node->setAttr("Name", Dom::Attribute("built"));
        page.addChild(node);
    }
};

// A page made on its first read: a page named "made", its content as CountedContent's; counts
// how often its page was made.
struct CountedPage : CountedContent {
    int pagesMade = 0;
    SmartPtr<Dom::INode> makePage() override {
        ++pagesMade;
        SmartPtr<Dom::INode> page = make("FixedPage");
        page->setAttr("Name", Dom::Attribute("made"));
        return page;
    }
};

SmartPtr<Dom::INode> canvas(const char* name) {
    SmartPtr<Dom::INode> node = make("Canvas");
    node->setAttr("Name", Dom::Attribute(name));
    return node;
}

TEST(PageElementCache, FilingRemovalAndMasksFollowTheTree) {
    { // filing a node twice
        Filed f;
        SmartPtr<Dom::INode> c = canvas("c");
        EXPECT_TRUE(f.cache->addPageElement(c));
        EXPECT_FALSE(f.cache->addPageElement(c));
        EXPECT_EQ(listed(*f.cache, 3), "c ");
    }
    { // a text node is never filed and keeps its back-reference
        Filed f;
        SmartPtr<Dom::INode> text(new Dom::TextNode("t"));
        EXPECT_TRUE(f.cache->addPageElement(text));
        EXPECT_FALSE(text->isCached());
        for (unsigned type = 0; type < PageElementCache::kTypeCount; ++type)
            EXPECT_TRUE(f.cache->empty(type)) << type;
    }
    { // a page whose first subtree is filed already: only the others are filed, in order
        Filed f;
        SmartPtr<Dom::INode> first = canvas("first");
        child(first, "Path")->setAttr("Name", Dom::Attribute("p1"));
        f.page->addChild(first);
        f.page->addChild(canvas("second"));
        child(f.page->getChild(1), "Path")->setAttr("Name", Dom::Attribute("p2"));
        f.cache->addPageElementTree(first);
        f.file();
        EXPECT_EQ(listed(*f.cache, 3), "first second ");
        EXPECT_EQ(listed(*f.cache, 13), "p1 p2 ");
        EXPECT_EQ(f.cache->getFixedPage().get(), f.page.get());
    }
    { // types outside the 32 lists are refused
        PageElementCache cache;
        EXPECT_THROW(cache.getElementList(32), std::out_of_range);
        EXPECT_THROW(cache.empty(32), std::out_of_range);
    }
    { // the mask of a page-end event gains the job end
        PageElementCache cache;
        cache.setEventMask(0x0C);
        EXPECT_EQ(cache.mergeEventMask(0x20), 0x2Cu);
        cache.setEventMask(0x1002C);
        EXPECT_EQ(cache.getEventMask(), 0x2Cu);
    }
    // Removing by mask detaches the page's children whatever the mask, and empties the lists of
    // the types in it: (mask, page still filed, paths still filed).
    struct Row {
        unsigned mask;
        bool pageKept;
    } rows[] = {{0x0010, false}, {0, true}, {PageElementCache::kContentTypes, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mask);
        Filed f;
        SmartPtr<Dom::INode> c = child(f.page, "Canvas");
        SmartPtr<Dom::INode> path = child(c, "Path");
        f.file();
        f.cache->removeElementsByMask(row.mask);
        EXPECT_FALSE(f.page->hasChildNodes());
        EXPECT_EQ(!!f.cache->getFixedPage(), row.pageKept);
        EXPECT_TRUE(f.cache->empty(13));
        EXPECT_FALSE(path->isCached()); // a node that left the cache keeps no reference to it
        EXPECT_FALSE(c->isCached());
    }
}

TEST(PageElementCache, AnEventOnlyCacheHasNoPageAndDoesNotDeflate) {
    PageElementCache cache;
    cache.setEventMask(0x10);
    EXPECT_FALSE(cache.getFixedPage());
    cache.deflate();
    EXPECT_FALSE(cache.isDeflated());
    cache.inflate(); // not deflated: nothing happens
    EXPECT_FALSE(cache.isDeflated());
}

// A page with every kind of content a held page must keep.
SmartPtr<Dom::INode> richPage(Filed& f) {
    SmartPtr<Dom::INode> tree = make("Canvas");
    tree->setAttr("Opacity", Dom::Attribute(0.1 + 0.2));
    SmartPtr<Resource> nodeResource(new NodeResource("res/clip.xml", tree));
    SmartPtr<Resource> profile(
        new ColorProfileResource("res/profile.icc", QvTesting::storeWithText("ICCDATA")));

    SmartPtr<Dom::INode> c = child(f.page, "Canvas");
    c->setAttr("RenderTransform", Dom::Attribute(Matrix(1.5f, 0, 0, 1.25f, 10.125f, 20)));
    c->setAttr("Clip", Dom::Attribute(static_cast<RefCount*>(nodeResource.get())));
    SmartPtr<Dom::PathElement> path = child(c, "Path");
    path->setPathData(new Path("M 0,0 H 10.5 V 20.25 A 5,5 30 1 0 40,40 L 1e-7,3 Z"));
    path->setAttr("StrokeThickness", Dom::Attribute(1.0 / 3));
    path->setAttr("GDIColorTrans", Dom::Attribute(static_cast<RefCount*>(profile.get())));
    path->setFill(SmartPtr<Dom::Brush>(make("SolidColorBrush")));
    SmartPtr<Dom::GradientBrush> gradient = make("LinearGradientBrush");
    gradient->addStop(255, 0, 0, 0);
    gradient->addStop(0, 0, 255, 1);
    path->setStroke(SmartPtr<Dom::Brush>(gradient.get()));
    SmartPtr<Dom::INode> glyphs = child(c, "Glyphs");
    glyphs->setAttr("UnicodeString", Dom::Attribute("Held & \"quoted\" <text>"));
    glyphs->setAttr("FontRenderingEmSize", Dom::Attribute(12.75));
    SmartPtr<Dom::ImageBrush> image = make("ImageBrush");
    image->setViewBox(0, 0, 32.5f, 16);
    image->setTileMode(Dom::TileMode::FlipXY);
    child(c, "Path")->addChild(SmartPtr<Dom::INode>(image.get()));
    child(f.page, "Path")->setAttr("Data", Dom::Attribute("M 1,1 L 2,2"));
    return f.page;
}

TEST(PageElementCache, AHeldPageComesBackAsItWas) {
    Filed f;
    richPage(f);
    f.file();
    const std::string before = pageText(f.page);
    const std::string paths = listed(*f.cache, 13), brushes = listed(*f.cache, 8) + listed(*f.cache, 10);
    SmartPtr<Dom::INode> job = f.cache->getJob(), document = f.cache->getDocument();

    f.cache->deflate();
    EXPECT_TRUE(f.cache->isDeflated());
    EXPECT_TRUE(f.cache->empty(13));
    EXPECT_TRUE(f.cache->empty(3));
    EXPECT_FALSE(f.page->hasChildNodes());
    EXPECT_EQ(f.cache->getJob().get(), job.get());
    EXPECT_EQ(f.cache->getDocument().get(), document.get());
    EXPECT_EQ(f.cache->getFixedPage().get(), f.page.get());
    f.cache->deflate(); // a second time: nothing happens
    EXPECT_TRUE(f.cache->isDeflated());

    f.cache->inflate();
    EXPECT_FALSE(f.cache->isDeflated());
    EXPECT_EQ(f.cache->getFixedPage().get(), f.page.get());
    EXPECT_EQ(pageText(f.page), before);
    EXPECT_EQ(listed(*f.cache, 13), paths);
    EXPECT_EQ(listed(*f.cache, 8) + listed(*f.cache, 10), brushes);
    // The rebuilt nodes belong to the cache: a child added later is filed too.
    SmartPtr<Dom::INode> firstCanvas = f.page->getChild(0);
    EXPECT_EQ(firstCanvas->getPageElementCache(), f.cache.get());
    child(firstCanvas, "Canvas")->setAttr("Name", Dom::Attribute("late"));
    EXPECT_EQ(listed(*f.cache, 3), "Canvas late ");
    f.cache->inflate(); // inflated: nothing happens
}

// The page's tree written as a job archive and read back, as held pages with resources are.
SmartPtr<Dom::INode> archiveRead(const SmartPtr<Dom::INode>& page) {
    Services::OPAWriter writer(nullptr, false);
    writer.startJob();
    writer.startDocument();
    writer.startPage();
    std::function<void(const SmartPtr<Dom::INode>&)> write = [&](const SmartPtr<Dom::INode>& node) {
        writer.startNode(node);
        for (size_t i = 0; i < node->getNumChildren(); ++i)
            write(node->getChild(i));
        writer.endNode(node);
    };
    write(page);
    writer.endPage();
    writer.endDocument();
    writer.endJob();
    SmartPtr<BackingStore> store(new BackingStore(0));
    writer.write(store);
    SmartPtr<Services::OPAReader> reader(new Services::OPAReader);
    PageElementCacheOPAProc processor;
    EXPECT_TRUE(reader->read(store, &processor) && processor.getNode());
    return processor.getNode();
}

std::string archiveRoundTrip(const SmartPtr<Dom::INode>& page) {
    const SmartPtr<Dom::INode> read = archiveRead(page);
    return read ? pageText(read) : std::string();
}

// Each node's name, type number and class, a line each in document order, indented by depth.
std::string classesOf(const SmartPtr<Dom::INode>& node, int depth = 0) {
    const Dom::INode& n = *node;
    std::string out = std::string(size_t(depth) * 2, ' ') + n.getName() + " " + std::to_string(n.getType()) +
                      " " + typeid(n).name() + "\n";
    for (size_t i = 0; i < node->getNumChildren(); ++i)
        out += classesOf(node->getChild(i), depth + 1);
    return out;
}

// Deflates the filed page; the bytes it is held in, empty when they are not in memory.
std::string_view heldBytes(Filed& f) {
    f.cache->deflate();
    size_t size = 0;
    const char* bytes = f.cache->getStore() ? f.cache->getStore()->contiguousBytes(&size) : nullptr;
    return bytes ? std::string_view(bytes, size) : std::string_view();
}

// Pages without resources are held in a compact form of their own; it must give back the tree
// the archive gives, value kinds, glyph fills expanded into brushes and paths included.
TEST(PageElementCache, APageHeldCompactComesBackAsTheArchiveGivesIt) {
    Filed f;
    SmartPtr<Dom::INode> c = child(f.page, "Canvas");
    c->setAttr("RenderTransform", Dom::Attribute(Matrix(1.5f, 0.1f, 0, -0.2f, 1.25f, 0, 10.125f, 20, 1)));
    c->setAttr("Opacity", Dom::Attribute(0.1 + 0.2));
    c->setAttr("Count", Dom::Attribute(-7));
    c->setAttr("Visible", Dom::Attribute(true));
    c->setAttr("Origin", Dom::Attribute(Point(1.5f, -2)));
    c->setAttr("Box", Dom::Attribute(Rect(1, 2, 3.25f, 4)));
    c->setAttr("Tint", Dom::Attribute(Colour(1, 2, 3, 0)));
    c->setAttr("Name", Dom::Attribute("held & \"quoted\" <text>"));
    // Paths whose text reads back equal and paths it changes (a horizontal line of two points,
    // a move of two points, an arc, an unclosed curve group).
    for (const char* data : {"F 1 M 0,0 L 10,0 10,10 Z", "M 150,150 h 20 v 80 h -20 Z",
                             "M 0,0 C 1,1 2,2 3,3 S 4,4 5,5 Q 6,6 7,7 Z", "M 0,0 A 5,5 30 1 0 40,40 Z"}) {
        SmartPtr<Dom::PathElement> path = child(c, "Path");
        path->setPathData(new Path(data));
    }
    SmartPtr<Path> odd(new Path("M 0,0 L 1,1"));
    (*odd)[0].insert(Point(5, 5)); // a move of two points
    Segment twoPoints(HorizontalLine);
    twoPoints.insert(Point(3, 0));
    twoPoints.insert(Point(4, 9));
    odd->insert(twoPoints);
    SmartPtr<Dom::PathElement>(child(c, "Path"))->setPathData(odd);
    SmartPtr<Dom::Glyphs> glyphs = child(c, "Glyphs");
    glyphs->setUnicodeString("Page 1");
    glyphs->setFill(Colour(32, 32, 32, 255));
    // A colour fill as an attribute, as pages read from markup may carry it.
    child(c, "Glyphs")->setAttr("Fill", Dom::Attribute(Colour(10, 20, 30, 255)));
    child(f.page, "Path")->setAttr("Data", Dom::Attribute("M 1,1 L 2,2"));
    const std::string archived = archiveRoundTrip(f.page);
    f.file();

    const std::string_view held = heldBytes(f);
    ASSERT_GT(held.size(), 4u);
    EXPECT_EQ(held.substr(0, 4), "QVHP") << "held in the compact form";
    f.cache->inflate();
    EXPECT_EQ(pageText(f.page), archived);
    EXPECT_EQ(listed(*f.cache, 13), "Path Path Path Path Path Path ");
}

// A page left to the archive form partway through its compact form (a resource deep in its
// tree) leaves nothing of itself in the next page's compact form, however deep either goes.
TEST(PageElementCache, APageLeftToTheArchiveFormPartwayLeavesTheNextCompactFormWhole) {
    Filed rich;
    SmartPtr<Dom::INode> deep = child(rich.page, "Canvas");
    for (int depth = 0; depth < 40; ++depth)
        deep = child(deep, "Canvas");
    SmartPtr<Resource> profile(new ColorProfileResource("res/deep.icc", QvTesting::storeWithText("ICCDATA")));
    child(deep, "Path")->setAttr("GDIColorTrans", Dom::Attribute(static_cast<RefCount*>(profile.get())));
    child(rich.page, "Path")->setAttr("Data", Dom::Attribute("M 1,1 L 2,2"));
    rich.file();
    const std::string richBefore = pageText(rich.page);
    rich.cache->deflate();
    ASSERT_TRUE(rich.cache->isDeflated());

    for (int depth : {1, 60}) {
        SCOPED_TRACE(depth);
        Filed plain;
        SmartPtr<Dom::INode> c = child(plain.page, "Canvas");
        for (int i = 1; i < depth; ++i)
            c = child(c, "Canvas");
        child(c, "Path")->setAttr("Data", Dom::Attribute("M 1,1 L 2,2"));
        child(plain.page, "Glyphs")->setAttr("UnicodeString", Dom::Attribute("after"));
        const std::string before = pageText(plain.page);
        plain.file();
        const std::string_view held = heldBytes(plain);
        ASSERT_GT(held.size(), 4u);
        EXPECT_EQ(held.substr(0, 4), "QVHP");
        plain.cache->inflate();
        EXPECT_EQ(pageText(plain.page), before);
    }
    rich.cache->inflate();
    EXPECT_EQ(pageText(rich.page), richBefore);
}

// Whatever names a page holds (more than a form numbers, element names of no registered class,
// the same name kept apart by nodes of a document's arena and of none, the names of nodes made
// in an arena as plain elements), it comes back node for node of the classes the archive gives.
TEST(PageElementCache, ACompactHeldPageComesBackOfTheArchivesClassesWhateverItsNames) {
    Filed f;
    // Every name comes twice, those past the numbered ones too.
    for (int i = 0; i < 300; ++i) {
        const int n = i % 150;
        SmartPtr<Dom::INode> c = child(f.page, n % 3 ? "Canvas" : "Unregistered" + std::to_string(n));
        c->setAttr("Key" + std::to_string(n % 90), Dom::Attribute(i));
        c->setAttr("Name", Dom::Attribute("c" + std::to_string(i)));
        child(c, "Path")->setAttr("Data", Dom::Attribute("M 1,1 L 2,2"));
    }
    Dom::NodeArenaRef arena(Dom::NodeArena::create());
    for (const char* name : {"Path", "Canvas", "Glyphs.Fill", "Unregistered0"}) {
        SmartPtr<Dom::INode> made(Dom::INode::createIn<Dom::Node>(*arena, name));
        made->setAttr("Key1", Dom::Attribute("of an arena"));
        f.page->addChild(made);
    }
    const SmartPtr<Dom::INode> archived = archiveRead(f.page);
    ASSERT_TRUE(archived);
    f.file();

    f.cache->deflate();
    ASSERT_TRUE(f.cache->getStore());
    f.cache->inflate();
    EXPECT_EQ(pageText(f.page), pageText(archived));
    EXPECT_EQ(classesOf(f.page), classesOf(archived));
}

// A thread reads forms one after another: each comes back as the archive gives it, whatever
// names the forms before it numbered alike or otherwise.
TEST(PageElementCache, CompactHeldPagesReadOneAfterAnotherComeBackWhateverNamesTheFormsBeforeHeld) {
    const std::vector<std::vector<const char*>> pages = {
        {"Canvas", "Glyphs", "Unregistered0"},
        {"Glyphs", "Canvas", "Unregistered0"},
        {"Unregistered0", "Canvas", "Glyphs"},
        {"Canvas", "Glyphs", "Unregistered0"},
    };
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        Filed f;
        for (const char* name : pages[p]) {
            SmartPtr<Dom::INode> c = child(f.page, name);
            c->setAttr(p % 2 ? "Name" : "Key", Dom::Attribute(name));
            if (std::string(name) == "Canvas")
                child(c, "Path")->setAttr("Data", Dom::Attribute("M 1,1 L 2,2"));
        }
        const SmartPtr<Dom::INode> archived = archiveRead(f.page);
        ASSERT_TRUE(archived);
        f.file();
        f.cache->deflate();
        f.cache->inflate();
        EXPECT_EQ(pageText(f.page), pageText(archived));
        EXPECT_EQ(classesOf(f.page), classesOf(archived));
    }
}

// A name read before as a plain element's comes back of the class registered for it since, and
// plain again once that class is gone.
TEST(PageElementCache, ACompactHeldPageComesBackOfTheClassesRegisteredWhenItIsRead) {
    auto readBack = [] {
        Filed f;
        child(f.page, "HeldBeforeItsClass")->setAttr("Key", Dom::Attribute(1));
        f.file();
        f.cache->deflate();
        f.cache->inflate();
        return f.page->getChild(0)->getType();
    };
    Dom::NodeFactory& factory = *Dom::NodeFactory::getInstance();
    EXPECT_EQ(readBack(), 0u);
    const unsigned type = factory.registerClass("HeldBeforeItsClass", [](unsigned t) {
        return SmartPtr<Dom::INode>(new Dom::Node(t, "HeldBeforeItsClass"));
    });
    EXPECT_EQ(readBack(), type);
    factory.unregisterClass("HeldBeforeItsClass");
    EXPECT_EQ(readBack(), 0u);
}

// Paths of more points than the form writes at once, and with a line of no points (held by its
// text), come back as the archive gives them.
TEST(PageElementCache, ACompactHeldPathOfManyPointsOrAnEmptyLineComesBackAsTheArchiveGivesIt) {
    Filed f;
    SmartPtr<Path> many(new Path(NonZero));
    for (int i = 0; i < 1500; ++i)
        many->addPoint(Point(float(i) * 0.5f, float(i % 7) - 3.25f), i ? Qvist::LineTo : Qvist::MoveTo);
    many->closePath();
    SmartPtr<Dom::PathElement>(child(f.page, "Path"))->setPathData(many);
    SmartPtr<Path> empty(new Path("M 1,1 L 2,2"));
    empty->insert(Segment(Qvist::LineTo));
    empty->insert(Segment(Qvist::RelCubicBezier));
    SmartPtr<Dom::PathElement>(child(f.page, "Path"))->setPathData(empty);
    const std::string archived = archiveRoundTrip(f.page);
    f.file();

    EXPECT_GT(heldBytes(f).size(), 1500u * 8) << "the points held as they are";
    f.cache->inflate();
    EXPECT_EQ(pageText(f.page), archived);
    EXPECT_EQ(SmartPtr<Dom::PathElement>(f.page->getChild(0))->getPathData()->getPointCount(), 1500u);
}

// The nodes of a page read back are made together; each one lives as long as anyone holds it,
// after the page, its cache and the rest of its nodes are gone.
TEST(PageElementCache, ANodeOfAHeldPageReadBackOutlivesThePage) {
    std::vector<SmartPtr<Dom::INode>> kept;
    std::vector<std::string> texts;
    for (bool straight : {false, true}) {
        Filed f;
        for (int i = 0; i < 3; ++i) {
            SmartPtr<Dom::Glyphs> glyphs = child(child(f.page, "Canvas"), "Glyphs");
            glyphs->setUnicodeString("A long enough text to live outside its attribute " + std::to_string(i));
            glyphs->setFill(Colour(32, 32, 32, 255));
        }
        f.file();
        f.cache->deflate();
        std::vector<SmartPtr<Dom::INode>> content;
        if (straight) {
            content = f.cache->takeContent();
        } else {
            f.cache->inflate();
            for (size_t i = 0; i < f.page->getNumChildren(); ++i)
                content.push_back(f.page->getChild(i));
        }
        ASSERT_EQ(content.size(), 3u);
        SmartPtr<Dom::INode> glyphs = content[1]->getChild(0);
        glyphs->prune();
        texts.push_back(pageText(glyphs));
        kept.push_back(glyphs);
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(pageText(kept[i]), texts[i]);
        kept[i]->setAttr("Late", Dom::Attribute("set after the page went"));
        kept[i]->addChild(make("Canvas"));
        EXPECT_EQ(kept[i]->getAttr("Late").toString(), "set after the page went");
    }
}

TEST(PageElementCache, AStoreDamagedAfterDeflateMakesInflateFail) {
    Filed f;
    richPage(f);
    f.file();
    f.cache->deflate();
    // The held archive loses its trailer.
    SmartPtr<BackingStore> held = f.cache->getStore();
    ASSERT_TRUE(held);
    held->resizeCache(held->size() - 3);
    EXPECT_THROW(f.cache->inflate(), Exception);
    EXPECT_TRUE(f.cache->isDeflated());
}

TEST(PageElementCache, ACompactHeldPageCutShortMakesInflateFail) {
    for (size_t cut : {size_t(1), size_t(5), size_t(30)}) {
        SCOPED_TRACE(cut);
        Filed f;
        child(child(f.page, "Canvas"), "Path")->setAttr("Data", Dom::Attribute("M 1,1 L 2,2"));
        f.file();
        f.cache->deflate();
        SmartPtr<BackingStore> held = f.cache->getStore();
        ASSERT_TRUE(held && held->size() > cut);
        held->resizeCache(held->size() - cut);
        EXPECT_THROW(f.cache->inflate(), Exception);
        EXPECT_TRUE(f.cache->isDeflated());
    }
}

// A form whose head gives more nodes than its bytes can hold, or fewer than it holds, is
// damaged: nothing is set aside for nodes it does not hold, and no page comes back.
TEST(PageElementCache, ACompactHeldPageWhoseNodeCountIsWrongMakesInflateFail) {
    for (const char* count : {"\xff\xff\xff\x7f", "\x01\x00\x00\x00"}) {
        Filed f;
        child(child(f.page, "Canvas"), "Path")->setAttr("Data", Dom::Attribute("M 1,1 L 2,2"));
        f.file();
        f.cache->deflate();
        SmartPtr<BackingStore> held = f.cache->getStore();
        ASSERT_TRUE(held);
        held->seekStart(5); // past the mark
        held->write(count, 4);
        size_t size = 0;
        const char* bytes = held->contiguousBytes(&size);
        ASSERT_TRUE(bytes && size > 9);
        ASSERT_EQ(std::string(bytes + 5, 4), std::string(count, 4));
        EXPECT_THROW(f.cache->inflate(), Exception);
        EXPECT_TRUE(f.cache->isDeflated());
    }
}

// A held path whose segments' numbers of points do not add up to the points it holds, or
// whose closing segment holds points, is damaged: no path comes back with segments reaching
// past its points.
TEST(PageElementCache, ACompactHeldPathWhoseSegmentsDisagreeWithItsPointsMakesInflateFail) {
    // The path's record: its kind and fill rule, 3 segments, 3 points, then each segment's
    // type and number of points.
    const std::string path("\x05\x00\x03\x00\x00\x00\x03\x00\x00\x00"
                           "\x00\x01\x00\x00\x00\x02\x02\x00\x00\x00\x10\x00\x00\x00\x00",
                           25);
    const struct {
        const char* what;
        size_t at;
        std::string bytes;
    } damages[] = {
        {"fewer points than the segments hold", 6, std::string("\x02", 1)},
        {"more points than the segments hold", 6, std::string("\x04", 1)},
        {"a segment of more points than the path holds", 11, std::string("\x03", 1)},
        {"a line of no points", 16, std::string("\x00", 1)},
        {"a close with a point", 21, std::string("\x01", 1)},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        Filed f;
        SmartPtr<Dom::PathElement>(child(child(f.page, "Canvas"), "Path"))
            ->setPathData(new Path("M 1,1 L 2,2 3,3 Z"));
        f.file();
        f.cache->deflate();
        SmartPtr<BackingStore> held = f.cache->getStore();
        ASSERT_TRUE(held);
        size_t size = 0;
        const char* bytes = held->contiguousBytes(&size);
        ASSERT_TRUE(bytes);
        const size_t at = std::string_view(bytes, size).find(path);
        ASSERT_NE(at, std::string_view::npos) << "the path held as it is";
        held->seekStart(at + damage.at);
        held->write(damage.bytes.data(), damage.bytes.size());
        EXPECT_THROW(f.cache->inflate(), Exception);
        EXPECT_TRUE(f.cache->isDeflated());
    }
}

TEST(PageElementCache, ANodeKeptAfterItsCacheWentNeverReachesIt) {
    SmartPtr<Dom::INode> kept;
    {
        Filed f;
        kept = child(child(f.page, "Canvas"), "Canvas");
        f.file();
        ASSERT_EQ(kept->getPageElementCache(), f.cache.get());
    }
    EXPECT_FALSE(kept->isCached());
    child(kept, "Path"); // the sanitizer sees any use of the freed cache
    EXPECT_EQ(kept->getNumChildren(), 1u);
}

// Pages filed on one thread and let go on another, each way: every list still holds its nodes
// in order after the thread that made them ended, and nothing is freed twice or left behind
// (the sanitizers check the memory). Enough pages that both threads keep all the list nodes
// they may and free the rest.
TEST(PageElementCache, PagesFiledOnOneThreadAreLetGoOnAnother) {
    constexpr int kPages = 60, kPaths = 100;
    auto fill = [](std::vector<Filed>& pages) {
        for (Filed& f : pages) {
            for (int n = 0; n < kPaths; ++n)
                child(child(f.page, "Canvas"), "Path")
                    ->setAttr("Name", Dom::Attribute("p" + std::to_string(n)));
            f.file();
        }
    };
    std::string expected;
    for (int n = 0; n < kPaths; ++n)
        expected += "p" + std::to_string(n) + " ";
    for (const bool fileOnWorker : {true, false}) {
        SCOPED_TRACE(fileOnWorker ? "filed on a worker, let go here" : "filed here, let go on a worker");
        auto pages = std::make_unique<std::vector<Filed>>(kPages);
        if (fileOnWorker)
            std::thread([&] { fill(*pages); }).join();
        else
            fill(*pages);
        for (Filed& f : *pages)
            ASSERT_EQ(listed(*f.cache, 13), expected);
        if (fileOnWorker) {
            for (Filed& f : *pages)
                f.cache->removeElementsByMask(PageElementCache::kContentTypes); // list nodes freed here
            pages.reset();
        } else {
            std::thread([&] {
                for (Filed& f : *pages)
                    f.cache->removeElementsByMask(PageElementCache::kContentTypes);
                pages.reset();
            }).join();
        }
    }
    // This thread's kept list nodes serve new pages.
    std::vector<Filed> again(2);
    fill(again);
    EXPECT_EQ(listed(*again[1].cache, 13), expected);
}

SmartPtr<Dom::INode> namedPath(const SmartPtr<Dom::INode>& parent, const std::string& name) {
    SmartPtr<Dom::INode> path = child(parent, "Path");
    path->setAttr("Name", Dom::Attribute(name));
    return path;
}

// A walk over a list while the page changes under it, as getters that install brushes and
// filters that prune do: it meets every node filed behind it, in order (however far the list
// grows past what it held), never one taken out ahead of it, and the others where they were.
TEST(PageElementCache, AWalkMeetsTheNodesFiledBehindItAndNoneTakenOutAheadOfIt) {
    { // the list grows from one node to 300 during the walk
        Filed f;
        SmartPtr<Dom::INode> c = child(f.page, "Canvas");
        namedPath(c, "p0");
        f.file();
        std::string met, expected;
        int n = 0;
        for (const SmartPtr<Dom::INode>& node : f.cache->getElementList(13)) {
            met += node->getAttr("Name").toString() + " ";
            expected += "p" + std::to_string(n) + " ";
            if (++n < 300)
                namedPath(n % 2 ? f.page : c, "p" + std::to_string(n));
        }
        EXPECT_EQ(met, expected);
        EXPECT_EQ(f.cache->getElementList(13).size(), 300u);
    }
    { // nodes taken out ahead of the walk, the last ones among them, and new ones filed after
        Filed f;
        std::vector<SmartPtr<Dom::INode>> paths;
        for (int n = 0; n < 10; ++n)
            paths.push_back(namedPath(f.page, "p" + std::to_string(n)));
        f.file();
        std::string met;
        for (const SmartPtr<Dom::INode>& node : f.cache->getElementList(13)) {
            const std::string name = node->getAttr("Name").toString();
            met += name + " ";
            if (name == "p2") {
                for (int n : {5, 8, 9})
                    paths[n]->prune();
            } else if (name == "p3") {
                namedPath(f.page, "q1");
                namedPath(f.page, "q2");
            }
        }
        EXPECT_EQ(met, "p0 p1 p2 p3 p4 p6 p7 q1 q2 ");
        EXPECT_EQ(listed(*f.cache, 13), met);
        EXPECT_EQ(f.cache->getElementList(13).size(), 9u);
        EXPECT_EQ(f.cache->getElementList(13).back()->getAttr("Name").toString(), "q2");
        for (int n : {5, 8, 9})
            EXPECT_FALSE(paths[n]->isCached()) << n;
    }
    { // a copy of a list keeps its nodes, in order, whatever the cache does after
        Filed f;
        for (int n = 0; n < 20; ++n)
            namedPath(f.page, "p" + std::to_string(n));
        f.file();
        const std::string before = listed(*f.cache, 13);
        const PageElementCache::ElementList copy = f.cache->getElementList(13);
        f.cache->removeElementsByMask(PageElementCache::kContentTypes);
        f.cache = nullptr;
        std::string kept;
        for (const SmartPtr<Dom::INode>& node : copy)
            kept += node->getAttr("Name").toString() + " ";
        EXPECT_EQ(kept, before);
        EXPECT_EQ(copy.size(), 20u);
    }
}

// Files under the platform root (held pages spill to temporary files there).
size_t filesUnderRoot() {
    size_t n = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(QvPlatform::Paths::toHost(L"C:\\")))
        n += e.is_regular_file();
    return n;
}

// Page p of a set of held pages: 20 canvases of 10 paths each, every page's numbers its own.
void fillHeldPage(Filed& f, size_t p) {
    for (int c = 0; c < 20; ++c) {
        SmartPtr<Dom::INode> cv = child(f.page, "Canvas");
        for (int n = 0; n < 10; ++n) {
            SmartPtr<Dom::INode> path = child(cv, "Path");
            path->setAttr("Data", Dom::Attribute("M " + std::to_string(p) + "," + std::to_string(n) +
                                                 " L 100,100 200,0 Z"));
            path->setAttr("StrokeThickness", Dom::Attribute(0.1 * n + p));
        }
    }
    f.file();
}

// Held pages with their texts as they were before they were held.
struct HeldPages {
    explicit HeldPages(size_t count) : pages(count) {
        for (size_t p = 0; p < count; ++p) {
            fillHeldPage(pages[p], p);
            texts.push_back(pageText(pages[p].page));
            pages[p].cache->deflate();
        }
    }
    std::vector<Filed> pages;
    std::vector<std::string> texts;
};

TEST(PageElementCacheBudget, TwoHundredHeldPagesSpillAndComeBackEqual) {
    NEEDS_BUDGET(4u << 20); // a 2 MiB budget, which 200 held pages outgrow
    const size_t filesBefore = filesUnderRoot();
    {
        HeldPages held(200);
        EXPECT_GT(filesUnderRoot(), filesBefore); // held pages moved to files
        for (size_t p = 0; p < held.pages.size(); ++p) {
            held.pages[p].cache->inflate();
            EXPECT_EQ(pageText(held.pages[p].page), held.texts[p]) << "page " << p;
        }
    }
    EXPECT_EQ(filesUnderRoot(), filesBefore);
}

TEST(HeldPageSpill, PagesHeldPastTheBoundShareOneFileAndComeBackEqualInAnyOrder) {
    const size_t filesBefore = filesUnderRoot();
    {
        HeldPages held(200); // about 1.6 MB held, past the bound of held bytes in memory
        EXPECT_FALSE(held.pages.front().cache->isSpilled()) << "the first pages stay in memory";
        EXPECT_TRUE(held.pages.back().cache->isSpilled());
        EXPECT_FALSE(held.pages.back().cache->getStore());
        EXPECT_EQ(filesUnderRoot(), filesBefore + 1) << "one spill file for every spilled page";
        EXPECT_GT(HeldPageSpill::bytesSpilled(), HeldPageSpill::kMemoryBound);
        // Read back by offset, last page first, and a page held again after it came back.
        for (size_t p = held.pages.size(); p-- > 0;) {
            held.pages[p].cache->inflate();
            EXPECT_FALSE(held.pages[p].cache->isDeflated());
            EXPECT_EQ(pageText(held.pages[p].page), held.texts[p]) << "page " << p;
            EXPECT_EQ(listed(*held.pages[p].cache, 13).size(), std::string("Path ").size() * 200)
                << "page " << p;
        }
        held.pages[150].cache->deflate();
        held.pages[150].cache->inflate();
        EXPECT_EQ(pageText(held.pages[150].page), held.texts[150]);
    }
    EXPECT_EQ(filesUnderRoot(), filesBefore) << "the spill file goes with its last page";
    EXPECT_EQ(HeldPageSpill::bytesSpilled(), 0u);
}

// Spilled pages read back as a booklet reads them, from both ends of the document inward, and
// then again out of order, each come back equal: reads going forward and backward at once, and
// reads that meet neither, load the right bytes.
TEST(HeldPageSpill, PagesReadFromBothEndsInwardAndOutOfOrderComeBackEqual) {
    HeldPages held(400);
    ASSERT_GT(HeldPageSpill::bytesSpilled(), 8 * HeldPageSpill::kMemoryBound) << "windows of the file are read";
    std::vector<size_t> order;
    for (size_t lo = 0, hi = held.pages.size() - 1; lo < hi; ++lo, --hi)
        for (size_t p : {lo, hi})
            order.push_back(p);
    for (size_t p : order) {
        held.pages[p].cache->inflate();
        EXPECT_EQ(pageText(held.pages[p].page), held.texts[p]) << "page " << p;
    }
    HeldPages again(400);
    for (size_t p : {200, 399, 0, 133, 398, 201, 1, 300, 100, 301}) {
        again.pages[p].cache->inflate();
        EXPECT_EQ(pageText(again.pages[p].page), again.texts[p]) << "page " << p;
    }
}

TEST(HeldPageSpill, TheSpillFileGoesWithTheLastPageHeldInItWhicheverThatIs) {
    const size_t filesBefore = filesUnderRoot();
    {
        HeldPages held(200);
        // Released out of order, never read back: a failed job lets its held pages go so.
        const size_t all = HeldPageSpill::bytesSpilled();
        Filed kept = held.pages[120];
        held.pages.clear();
        ASSERT_TRUE(kept.cache->isSpilled());
        EXPECT_EQ(filesUnderRoot(), filesBefore + 1) << "a page still held keeps the file";
        EXPECT_GT(HeldPageSpill::bytesSpilled(), 0u);
        EXPECT_LT(HeldPageSpill::bytesSpilled(), all);
        kept.cache->inflate();
        EXPECT_EQ(pageText(kept.page), held.texts[120]);
        EXPECT_EQ(filesUnderRoot(), filesBefore);
        // Held again, the next spilled page starts a new file, gone with it.
        HeldPages again(200);
        EXPECT_EQ(filesUnderRoot(), filesBefore + 1);
    }
    EXPECT_EQ(filesUnderRoot(), filesBefore);
    EXPECT_EQ(HeldPageSpill::bytesSpilled(), 0u);
}

// A held page's content taken out of its cache outlives the cache, in memory or spilled, and
// comes back equal; held content let go unread gives back its place in memory and its file.
TEST(HeldPageSpill, HeldContentTakenOutOfItsCacheOutlivesItAndComesBackEqual) {
    const size_t filesBefore = filesUnderRoot();
    {
        HeldPages held(200);
        std::vector<HeldPageContent> contents;
        for (Filed& f : held.pages) {
            contents.push_back(f.cache->takeHeldContent());
            ASSERT_TRUE(contents.back());
            EXPECT_FALSE(f.cache->isDeflated());
            EXPECT_FALSE(f.page->hasChildNodes());
        }
        held.pages.clear();
        for (size_t p : {size_t(199), size_t(0), size_t(120)}) {
            Filed again;
            for (const SmartPtr<Dom::INode>& node : contents[p].take())
                again.page->addChild(node);
            EXPECT_EQ(pageText(again.page), held.texts[p]) << "page " << p;
            EXPECT_FALSE(contents[p]) << "read back once";
        }
        EXPECT_EQ(filesUnderRoot(), filesBefore + 1);
        contents.clear();
        EXPECT_EQ(filesUnderRoot(), filesBefore);
        EXPECT_EQ(HeldPageSpill::bytesSpilled(), 0u);
        EXPECT_TRUE(HeldPageSpill::fitsInMemory(HeldPageSpill::kMemoryBound)) << "no held bytes counted";
    }
}

// Only a page held in the compact form gives its content: a page in memory, one held as an
// archive and one whose content is built on its first read stay as they are.
TEST(HeldPageSpill, OnlyACompactHeldPageGivesItsHeldContent) {
    Filed inMemory, archived, deferred;
    child(inMemory.page, "Canvas");
    inMemory.file();
    richPage(archived);
    archived.file();
    archived.cache->deflate();
    deferred.file();
    SmartPtr<CountedContent> content(new CountedContent);
    deferred.cache->deferContent(SmartPtr<DeferredContent>(content.get()));
    for (Filed* f : {&inMemory, &archived, &deferred}) {
        const bool wasDeflated = f->cache->isDeflated();
        EXPECT_FALSE(f->cache->takeHeldContent());
        EXPECT_EQ(f->cache->isDeflated(), wasDeflated);
    }
    const std::string text = pageText(archived.page);
    archived.cache->inflate();
    EXPECT_NE(pageText(archived.page), text) << "the archived page comes back";
    deferred.cache->inflate();
    EXPECT_EQ(content->builds, 1);
}

// A page whose content is deferred counts as held until its first read, which builds the content
// once under the page node and files it; content never read goes with its cache.
TEST(PageElementCache, DeferredContentIsBuiltOnceOnTheFirstReadAndGoesWithItsCacheUnread) {
    for (bool byTakeContent : {false, true}) {
        SCOPED_TRACE(byTakeContent ? "taken" : "inflated");
        Filed f;
        f.file();
        SmartPtr<CountedContent> content(new CountedContent);
        f.cache->deferContent(SmartPtr<DeferredContent>(content.get()));
        EXPECT_TRUE(f.cache->isDeflated());
        f.cache->deflate(); // already held: nothing written, nothing built
        EXPECT_EQ(content->builds, 0);
        if (byTakeContent) {
            const std::vector<SmartPtr<Dom::INode>> taken = f.cache->takeContent();
            ASSERT_EQ(taken.size(), 1u);
            EXPECT_EQ(taken[0]->getAttr("Name").toString(), "built");
            EXPECT_EQ(f.page->getNumChildren(), 0u);
        } else {
            f.cache->inflate();
            EXPECT_EQ(listed(*f.cache, 3), "built ");
        }
        EXPECT_FALSE(f.cache->isDeflated());
        f.cache->inflate();
        EXPECT_EQ(content->builds, 1);
    }
    bool gone = false;
    {
        Filed f;
        f.file();
        SmartPtr<CountedContent> content(new CountedContent);
        content->gone = &gone;
        f.cache->deferContent(SmartPtr<DeferredContent>(content.get()));
        content = nullptr;
        EXPECT_FALSE(gone) << "the cache keeps its deferred content";
    }
    EXPECT_TRUE(gone);
}

// A page whose node is deferred holds no page node until its page is first read, whichever way it
// is read; it is made once, filed in the cache ahead of any page filed after, and its content is
// built on the first inflate. The job and document are filed without making it, and a cache let
// go unread makes nothing.
TEST(PageElementCache, ADeferredPageIsMadeOnceOnTheFirstReadOfItsPage) {
    struct Way {
        const char* name;
        std::function<void(PageElementCache&)> read;
        const char* content; // the page's children after the read
    };
    const Way ways[] = {
        {"its node", [](PageElementCache& c) { c.getFixedPage(); }, ""},
        {"its list", [](PageElementCache& c) { c.getElementList(4); }, ""},
        {"whether it has one", [](PageElementCache& c) { EXPECT_FALSE(c.empty(4)); }, ""},
        {"another page filed", [](PageElementCache& c) {
             SmartPtr<Dom::INode> other = make("FixedPage");
             c.addPageElementTree(other);
         }, ""},
        {"an inflate", [](PageElementCache& c) { c.inflate(); }, "built "},
        {"its content taken", [](PageElementCache& c) { EXPECT_EQ(c.takeContent().size(), 1u); }, ""},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        SmartPtr<Dom::INode> job = make("Job"), document = make("Document");
        SmartPtr<PageElementCache> cache(new PageElementCache);
        SmartPtr<CountedPage> page(new CountedPage);
        cache->deferPage(SmartPtr<DeferredContent>(page.get()));
        cache->addPageElement(job);
        cache->addPageElement(document);
        EXPECT_TRUE(cache->isDeflated());
        EXPECT_TRUE(cache->isPageDeferred());
        EXPECT_FALSE(cache->takeHeldContent());
        EXPECT_EQ(cache->getDocument().get(), document.get());
        EXPECT_EQ(page->pagesMade, 0);
        way.read(*cache);
        EXPECT_EQ(page->pagesMade, 1);
        EXPECT_FALSE(cache->isPageDeferred());
        const SmartPtr<Dom::INode> made = cache->getFixedPage();
        ASSERT_TRUE(made);
        EXPECT_EQ(made->getAttr("Name").toString(), "made") << "the deferred page stays the first";
        EXPECT_EQ(made->getPageElementCache(), cache.get());
        std::string children;
        for (size_t i = 0; i < made->getNumChildren(); ++i)
            children += made->getChild(i)->getAttr("Name").toString() + " ";
        EXPECT_EQ(children, way.content);
        cache->inflate();
        cache->getFixedPage();
        EXPECT_EQ(page->pagesMade, 1);
        EXPECT_EQ(page->builds, 1);
    }
    { // a cache that holds a page already keeps it
        Filed f;
        f.file();
        SmartPtr<CountedPage> page(new CountedPage);
        f.cache->deferPage(SmartPtr<DeferredContent>(page.get()));
        EXPECT_FALSE(f.cache->isPageDeferred());
        EXPECT_FALSE(f.cache->isDeflated());
        EXPECT_EQ(f.cache->getFixedPage().get(), f.page.get());
    }
    bool gone = false;
    {
        SmartPtr<PageElementCache> cache(new PageElementCache);
        SmartPtr<CountedPage> page(new CountedPage);
        page->gone = &gone;
        cache->deferPage(SmartPtr<DeferredContent>(page.get()));
        page = nullptr;
        EXPECT_FALSE(gone);
    }
    EXPECT_TRUE(gone);
}

} // namespace
