// A page's content taken off it, to be placed elsewhere.
#include "PageParts.h"
#include "PageWrap.h"

#include "pipeline/PageElementCache.h"

#include <gtest/gtest.h>

namespace {

using namespace Qvist;
using namespace StockTesting;

std::string namesOf(const std::vector<SmartPtr<Dom::INode>>& nodes) {
    std::string names;
    for (const SmartPtr<Dom::INode>& node : nodes)
        names += node->getAttr("Name").toString() + " ";
    return names;
}

// Whether the page is filed in a cache or not, in memory from the start or read back after
// being held: the content comes off in order, free of the page and of every cache, and the
// page and its cache keep nothing of it.
TEST(PageWrap, TakenContentLeavesThePageAndItsCacheInOrder) {
    enum class Filed { no, inMemory, readBack };
    for (Filed filed : {Filed::no, Filed::inMemory, Filed::readBack}) {
        SCOPED_TRACE(int(filed));
        SmartPtr<Dom::INode> root = Dom::NodeFactory::getInstance()->createNodeInstance("FixedPage");
        for (const char* name : {"a", "b", "c"})
            root->addChild(element("Canvas", {{"Name", name}}, {element("Path", {{"Name", name}})}));
        const unsigned canvasType = root->getChild(0)->getType();
        const unsigned pathType = root->getChild(0)->getChild(0)->getType();
        SmartPtr<PageElementCache> cache;
        if (filed != Filed::no) {
            cache = new PageElementCache(root);
            ASSERT_EQ(cache->getElementList(pathType).size(), 3u);
        }
        if (filed == Filed::readBack) {
            cache->deflate();
            cache->inflate();
        }
        const SmartPtr<Dom::FixedPage> page(dynamic_cast<Dom::FixedPage*>(root.get()));
        const std::vector<SmartPtr<Dom::INode>> taken = Stock::takePageContent(page);
        EXPECT_EQ(namesOf(taken), "a b c ");
        EXPECT_EQ(page->getNumChildren(), 0u);
        for (const SmartPtr<Dom::INode>& node : taken) {
            EXPECT_FALSE(node->getParent());
            EXPECT_EQ(node->getPageElementCache(), nullptr);
            EXPECT_EQ(node->getChild(0)->getPageElementCache(), nullptr);
        }
        if (cache) {
            EXPECT_TRUE(cache->empty(canvasType));
            EXPECT_TRUE(cache->empty(pathType));
            EXPECT_EQ(cache->getFixedPage().get(), root.get());
        }
        // Placed on another page, the content is filed in that page's cache, in order.
        SmartPtr<Dom::INode> sheet = Dom::NodeFactory::getInstance()->createNodeInstance("FixedPage");
        SmartPtr<PageElementCache> sheetCache(new PageElementCache(sheet));
        std::vector<SmartPtr<Dom::INode>> moving = taken;
        sheet->attachChildren(moving);
        std::vector<SmartPtr<Dom::INode>> paths(sheetCache->getElementList(pathType).begin(),
                                                sheetCache->getElementList(pathType).end());
        EXPECT_EQ(namesOf(paths), "a b c ");
        EXPECT_EQ(taken[2]->getChild(0)->getPageElementCache(), sheetCache.get());
    }
}

} // namespace
