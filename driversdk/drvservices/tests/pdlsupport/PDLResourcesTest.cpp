/*
 * Runs the same checks over three resource classes that wrap a backing store, then one check on
 * the registry of resource kinds. A table row supplies a factory, the expected type and extension,
 * and a class test, so each parameterised test is written once against Resource. The tests follow
 * a resource from construction through serialise and reconstruct, and through a page cache that is
 * deflated and inflated. Sharing of the data is watched by pointer and by reference count.
 */
#include "pdlsupport/GDIColorAdjustResource.h"
#include "pdlsupport/GDIColorTransResource.h"
#include "pdlsupport/PSResource.h"

#include "dom/Attribute.h"
#include "dom/NodeFactory.h"
#include "pipeline/PageElementCache.h"
#include "resources/ResourceKinds.h"
#include "sdk/tests/support/StoreText.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Qvist;
using QvTesting::storeWithText;
using QvTesting::textOfStore;

struct Kind {
    const char* type;
    const char* extension;
    std::function<SmartPtr<Resource>(const std::string&, SmartPtr<BackingStore>)> make;
    std::function<bool(Resource*)> isOwnClass;
};

template <class R> Kind kind(const char* type, const char* extension) {
    // The lambdas carry R into the table, where rows of one plain type cannot name it.
    // dynamic_cast yields null for an unrelated class, so isOwnClass tells resources apart behind
    // the common base.
    return {type, extension,
            [](const std::string& id, SmartPtr<BackingStore> data) {
                return SmartPtr<Resource>(new R(id, data));
            },
            [](Resource* r) { return dynamic_cast<R*>(r) != nullptr; }};
}

// The three resources of the PDL writers.
const Kind kKinds[] = {
    kind<PSResource>("pson", ".ps"),
    kind<GDIColorTransResource>("Qv_GDIColorTrans", ".coltrans"),
    kind<GDIColorAdjustResource>("Qv_GDIColorAdjust", ".coladjst"),
};

class PDLResourcesTest : public ::testing::TestWithParam<Kind> {};

TEST_P(PDLResourcesTest, KeepsItsTypeExtensionIdAndData) {
    SmartPtr<BackingStore> data = storeWithText("bytes");
    SmartPtr<Resource> r = GetParam().make("res/one", data);
    EXPECT_EQ(r->getType(), GetParam().type);
    EXPECT_EQ(r->getExt(), GetParam().extension);
    EXPECT_EQ(r->getId(), "res/one");
    EXPECT_EQ(r->getData().get(), data.get());
    EXPECT_EQ(r->getData().get(), r->getData().get());
    EXPECT_FALSE(r->getXMLRepr());
}

TEST_P(PDLResourcesTest, TheDataOutlivesTheResourceWhileHeld) {
    SmartPtr<BackingStore> held;
    {
        SmartPtr<Resource> r = GetParam().make("id", storeWithText("kept"));
        held = r->getData();
    }
    // The resource is gone here, so the one count left is held itself; a 2 would mean a leaked
    // reference.
    EXPECT_EQ(held->getRefCount(), 1u);
    EXPECT_EQ(textOfStore(*held), "kept");
}

TEST_P(PDLResourcesTest, ReadsBackAsItsOwnClassWithItsBytes) {
    // The length is explicit because a plain C string would stop at the null after four
    // characters. The 14 also takes in the literal's closing null.
    const std::string bytes("%!PS\0\xff binary", 14);
    SmartPtr<Resource> back =
        Resource::reconstruct(GetParam().make("res/table", storeWithText(bytes))->serialise());
    ASSERT_TRUE(back);
    EXPECT_TRUE(GetParam().isOwnClass(back.get()));
    EXPECT_EQ(back->getType(), GetParam().type);
    EXPECT_EQ(back->getExt(), GetParam().extension);
    EXPECT_EQ(back->getId(), "res/table");
    EXPECT_EQ(textOfStore(*back->getData()), bytes);
}

TEST_P(PDLResourcesTest, AHeldPageKeepsTheResourceThroughDeflateAndInflate) {
    auto make = [](const char* name) { return Dom::NodeFactory::getInstance()->createNodeInstance(name); };
    SmartPtr<Dom::INode> page = make("FixedPage");
    SmartPtr<Dom::INode> path = make("Path");
    page->addChild(path);
    SmartPtr<Resource> resource = GetParam().make("res/page", storeWithText("table"));
    path->setAttr("GDIColorTrans", Dom::Attribute(static_cast<RefCount*>(resource.get())));
    SmartPtr<PageElementCache> cache(new PageElementCache);
    SmartPtr<Dom::INode> job = make("Job"), document = make("Document");
    cache->addPageElement(job);
    cache->addPageElement(document);
    cache->addPageElementTree(page);

    cache->deflate();
    // Drops the test's own reference before inflating, so what comes back must have been kept by
    // the page or its cache.
    resource = nullptr;
    cache->inflate();

    ASSERT_EQ(page->getNumChildren(), 1u);
    SmartPtr<Resource> back = page->getChild(0)->getAttr("GDIColorTrans").toResource();
    ASSERT_TRUE(back);
    EXPECT_TRUE(GetParam().isOwnClass(back.get()));
    EXPECT_EQ(back->getId(), "res/page");
    EXPECT_EQ(textOfStore(*back->getData()), "table");
}

TEST(PDLResourceKindsTest, AKindAddedAgainKeepsItsFirstClass) {
    // add refuses a type that is already registered and returns false; the reconstruct below shows
    // that the first factory is still the one in use.
    EXPECT_FALSE(ResourceKinds::add(PSResource::kType, ResourceKinds::make<GDIColorTransResource>));
    SmartPtr<Resource> back = Resource::reconstruct(PSResource("a.ps", storeWithText("x")).serialise());
    EXPECT_TRUE(dynamic_cast<PSResource*>(back.get()));
}

INSTANTIATE_TEST_SUITE_P(EachKind, PDLResourcesTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             std::string name = info.param.type;
                             // "pson" has no underscore: find gives npos, adding 1 wraps to 0 and
                             // the whole name stays. "Qv_GDIColorTrans" gives 2 + 1, hence
                             // "GDIColorTrans".
                             return name.substr(name.find('_') + 1);
                         });

} // namespace
