// The page a subfilter takes from the cache it was given.
#include "CachePage.h"
#include "PageParts.h"

#include "dom/Node.h"

#include <gtest/gtest.h>

namespace {

using namespace Qvist;
using namespace StockTesting;

SmartPtr<Dom::INode> pageWithPaths(int paths) {
    SmartPtr<Dom::INode> page = Dom::NodeFactory::getInstance()->createNodeInstance("FixedPage");
    for (int i = 0; i < paths; ++i)
        page->addChild(element("Path", {{"Name", ("p" + std::to_string(i)).c_str()}}));
    return page;
}

// Every kind of page node a cache can hold: only a FixedPage is given back, as itself.
TEST(CachePage, OnlyAFixedPageNodeIsGivenBackAndAsItself) {
    struct Case {
        const char* what;
        SmartPtr<Dom::INode> root; // null: a cache of events only
        bool isPage;
    };
    const Case cases[] = {
        {"a page", pageWithPaths(2), true},
        {"a page without content", pageWithPaths(0), true},
        // The type number of a page on a node of another class.
        {"another element of the page's type", SmartPtr<Dom::INode>(new Dom::Node(4, "FixedPage")), false},
        {"no page", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartPtr<PageElementCache> cache(c.root ? new PageElementCache(c.root) : new PageElementCache);
        if (c.root) {
            ASSERT_EQ(cache->getFixedPage().get(), c.root.get()); // filed as the page
        }
        const SmartPtr<Dom::FixedPage> page = Stock::inflatedPage(cache);
        if (c.isPage)
            EXPECT_EQ(static_cast<Dom::INode*>(page.get()), c.root.get());
        else
            EXPECT_FALSE(page);
    }
}

TEST(CachePage, AHeldPageIsReadBackBeforeItIsGiven) {
    SmartPtr<Dom::INode> root = pageWithPaths(3);
    SmartPtr<PageElementCache> cache(new PageElementCache(root));
    cache->deflate();
    ASSERT_EQ(root->getNumChildren(), 0u);
    const SmartPtr<Dom::FixedPage> page = Stock::inflatedPage(cache);
    EXPECT_FALSE(cache->isDeflated());
    ASSERT_EQ(static_cast<Dom::INode*>(page.get()), root.get());
    ASSERT_EQ(page->getNumChildren(), 3u);
    EXPECT_EQ(page->getChild(2)->getAttr("Name").toString(), "p2");
    EXPECT_EQ(cache->getElementList(root->getChild(0)->getType()).size(), 3u);
}

} // namespace
