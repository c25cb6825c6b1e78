/*
 * Checks how the accessors of page and canvas nodes map onto the attributes and child elements
 * that hold their values, and what a clone takes over from its source. Nodes come from makeNode,
 * get changed through setters or raw setAttr, addChild and removeAttr calls, and are read back
 * through the getters. Within a test the steps build on one another: later expectations depend on
 * the attributes and children left by earlier lines, so statements can't be reordered freely. Two
 * helpers reduce a raised exception and an attribute list to strings that can be compared
 * directly.
 */
#include "core/Exceptions.h"
#include "dom/Canvas.h"
#include "dom/DocumentNode.h"
#include "dom/FixedPage.h"
#include "dom/JobNode.h"
#include "dom/NodeFactory.h"

#include "sdk/tests/support/PageNodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace Qvist;
using namespace Qvist::Dom;
using QvTesting::makeNode;

namespace {

// The attribute name a call raises AttributeException with, or "" when it does not raise.
std::string missing(const std::function<void()>& call) {
    // Only AttributeException is turned into a result; any other exception leaves the helper and
    // fails the calling test.
    try {
        call();
    } catch (const AttributeException& e) {
        return e.msg();
    }
    return "";
}

// The names of the node's attributes in their order.
std::string attrsOf(const INode& node) {
    std::string out;
    // Each name is followed by a blank, so expected strings must end with one too.
    for (int i = 0; i < node.getAttrNum(); ++i)
        out += node.getAttrName(i) + " ";
    return out;
}

} // namespace

TEST(FixedPage, GettersGiveTheDefaultsAndTheStrictOnesNameWhatIsMissing) {
    SmartPtr<FixedPage> page = makeNode<FixedPage>("FixedPage");
    EXPECT_EQ(page->getType(), 4u);
    EXPECT_EQ(page->getName(), "FixedPage");
    EXPECT_EQ(page->getLang(), "en-US");
    EXPECT_EQ(page->getWidth(), 793.7008f);
    EXPECT_EQ(page->getHeight(), 1122.5197f);
    EXPECT_EQ(page->getBleedBox(), Rect(0, 0, 793.7008f, 1122.5197f));
    EXPECT_EQ(page->getContentBox(), Rect(0, 0, 793.7008f, 1122.5197f));
    page->setWidth(500); // the default boxes follow
    EXPECT_EQ(page->getBleedBox(), Rect(0, 0, 500, 1122.5197f));
    page->setContentBox(Rect(10, 10, 100, 100));
    EXPECT_EQ(page->getContentBox(), Rect(10, 10, 100, 100));
    // The setter takes a float, yet the attribute is held as a double.
    EXPECT_EQ(page->getAttr("Width").getType(), ATTR_DOUBLE);

    // From here the getters have no default to fall back on: a removed attribute raises. The bleed
    // box was never set, so it is still worked out from the page size and needs both attributes.
    page->removeAttr("Height");
    EXPECT_EQ(missing([&] { page->getHeight(); }), "Height");
    EXPECT_EQ(missing([&] { page->getBleedBox(); }), "Height");
    EXPECT_EQ(missing([&] { page->getContentBox(); }), ""); // it has one of its own
    page->removeAttr("Width");
    EXPECT_EQ(missing([&] { page->getBleedBox(); }), "Height"); // the height is asked first
    page->removeAttr("lang");
    EXPECT_EQ(missing([&] { page->getLang(); }), "lang");

    // Read from markup, the attributes are text and convert.
    page->setAttr("Width", Attribute("612"));
    page->setAttr("Height", Attribute("792"));
    // With no bleed box stored, the texts "612" and "792" set above become its width and height.
    EXPECT_EQ(page->getBleedBox(), Rect(0, 0, 612, 792));
}

TEST(Canvas, OpacityIsStoredBelowOneRemovedAtOneAndOtherwiseIgnored) {
    struct Case {
        float set;
        bool stored; // "Opacity" present afterwards
        float read;
    };
    // Zero is inside the stored range and one is outside it. For the ignored values, the expected
    // 0.25 is what the loop stored beforehand.
    const Case cases[] = {
        {0, true, 0},        {0.25f, true, 0.25f}, {1, false, 1},
        {1.5f, true, 0.25f}, {-0.1f, true, 0.25f}, {std::numeric_limits<float>::quiet_NaN(), true, 0.25f},
    };
    SmartPtr<Canvas> canvas = makeNode<Canvas>("Canvas");
    EXPECT_EQ(canvas->getOpacity(), 1.0f);
    canvas->setOpacity(0.25f);
    for (const auto& c : cases) {
        // The range test is negated so that NaN, for which both comparisons are false, also gets
        // the starting value. Without this step the 1.5 row would find no attribute, because the
        // row before it removes "Opacity".
        if (c.set == 1 || !(c.set >= 0 && c.set < 1))
            canvas->setOpacity(0.25f); // start each ignored case from a stored value
        canvas->setOpacity(c.set);
        EXPECT_EQ(canvas->containsAttr("Opacity"), c.stored) << c.set;
        EXPECT_EQ(canvas->getOpacity(), c.read) << c.set;
    }
}

TEST(Canvas, ClipRegionInItsThreeForms) {
    SmartPtr<Canvas> canvas = makeNode<Canvas>("Canvas");
    EXPECT_EQ(canvas->getType(), 3u);
    // With nothing set, the three getters give an empty value of their own kind instead of
    // raising.
    EXPECT_EQ(canvas->getClipRegionRect(), Rect());
    EXPECT_EQ(canvas->getClipRegionString(), "");
    EXPECT_FALSE(canvas->getClipRegionPathGeometry());

    canvas->setClipRegion(10, 20, 30, 40);
    EXPECT_EQ(canvas->getClipRegionRect(), Rect(10, 20, 30, 40));
    // The rectangle is written as a move to its corner and four relative lines: 30 right, 40 down,
    // 30 back, 40 up.
    EXPECT_EQ(canvas->getClipRegionPathGeometry()->toString(), "F 0 M 10,20 l 30,0 0,40 -30,0 0,-40 Z ");

    canvas->addChild(new Node("Canvas.Clip"));
    // The typed empty string selects the text overload, as the typed null pointer further down
    // selects the path overload.
    canvas->setClipRegion(std::string()); // removes the property element, keeps "Clip"
    EXPECT_EQ(canvas->containsChild("Canvas.Clip"), -1);
    EXPECT_EQ(canvas->getClipRegionRect(), Rect(10, 20, 30, 40));
    canvas->setClipRegion(std::string("M 0,0 L 5,0 5,5 Z"));
    EXPECT_EQ(canvas->getClipRegionString(), "M 0,0 L 5,0 5,5 Z");
    // Segments are counted, not points: the move, one line segment holding both points, and the
    // close.
    EXPECT_EQ(canvas->getClipRegionPathGeometry()->size(), 3u);

    canvas->addChild(new Node("Canvas.Clip"));
    canvas->setClipRegion(SmartPtr<Path>()); // a null path changes nothing
    EXPECT_EQ(canvas->getClipRegionString(), "M 0,0 L 5,0 5,5 Z");
    SmartPtr<Path> path(new Path("M 1,1 L 2,2"));
    canvas->setClipRegion(path);
    EXPECT_EQ(canvas->getClipRegionPathGeometry().get(), path.get()); // the same object
    // A path given as an object is written out with its fill rule in front, whereas the text set
    // earlier came back unchanged.
    EXPECT_EQ(canvas->getClipRegionString(), "F 0 M 1,1 L 2,2 ");
    EXPECT_NE(canvas->containsChild("Canvas.Clip"), -1); // left alone by the path form
}

TEST(Canvas, OpacityMaskIsOnePropertyElementAndTheTransformDefaultsToIdentity) {
    SmartPtr<Canvas> canvas = makeNode<Canvas>("Canvas");
    EXPECT_FALSE(canvas->getOpacityMask());
    // An unrelated child comes first, which puts the mask element at index 1 and shows that
    // setting a mask leaves other children alone.
    canvas->addChild(new Node("Path"));
    SmartPtr<INode> a(new Node("A")), b(new Node("B"));
    canvas->setOpacityMask(a);
    // The second mask replaces the first inside the same property element: the canvas still has
    // two children, and the first mask loses its parent.
    canvas->setOpacityMask(b);
    ASSERT_EQ(canvas->getNumChildren(), 2u);
    EXPECT_EQ(canvas->getChild(1)->getName(), "Canvas.OpacityMask");
    EXPECT_EQ(canvas->getChild(1)->getNumChildren(), 1u);
    EXPECT_EQ(canvas->getOpacityMask().get(), b.get());
    EXPECT_EQ(a->getParent().get(), nullptr);
    // Null is refused with an exception; it is not a way to remove the mask.
    EXPECT_THROW(canvas->setOpacityMask(nullptr), AttributeException);

    EXPECT_EQ(canvas->getRenderTransform(), Matrix());
    const float values[6] = {0, 1, -1, 0, 5, 6};
    canvas->setRenderTransform(values);
    EXPECT_EQ(canvas->getRenderTransform(), Matrix(0, 1, -1, 0, 5, 6));
    canvas->setRenderTransform(2, 0, 0, 2, 1, 1);
    EXPECT_EQ(canvas->getRenderTransform(), Matrix(2, 0, 0, 2, 1, 1));
    // Nine numbers are read as three rows of three with the last column dropped: 1 0, 0 1 and 7 8
    // remain.
    canvas->setAttr("RenderTransform", Attribute("1 0 0 0 1 0 7 8 1"));
    EXPECT_EQ(canvas->getRenderTransform(), Matrix(1, 0, 0, 1, 7, 8));
    canvas->setAttr("RenderTransform", Attribute("0,1,-1,0,5,6"));
    EXPECT_EQ(canvas->getRenderTransform(), Matrix(0, 1, -1, 0, 5, 6)) << "the page markup's form";
}

TEST(PageElements, SettersReplaceAnAttributeWhereItStandsAndANewPageHoldsItsThreeInOrder) {
    SmartPtr<FixedPage> page = makeNode<FixedPage>("FixedPage");
    const std::string pageAttrs = "lang Width Height ";
    EXPECT_EQ(attrsOf(*page), pageAttrs);
    // The setters run in a different order from the stored one, so a setter that removed and
    // appended its attribute would change the list.
    page->setHeight(10);
    page->setLang("de-DE");
    page->setWidth(20);
    EXPECT_EQ(attrsOf(*page), pageAttrs);
    EXPECT_EQ(page->getLang(), "de-DE");

    // A transform read from markup as text is replaced by the matrix set, in its place.
    SmartPtr<Canvas> canvas = makeNode<Canvas>("Canvas");
    canvas->setRenderTransform(Matrix(1, 0, 0, 1, 3, 4));
    canvas->setOpacity(0.5f);
    EXPECT_EQ(attrsOf(*canvas), "RenderTransform Opacity ");
    canvas->setAttr("RenderTransform", Attribute("1,0,0,1,7,8"));
    // Removing and adding again would give "Opacity RenderTransform " here, as the opacity was
    // stored second.
    canvas->setRenderTransform(Matrix(2, 0, 0, 2, 5, 6));
    EXPECT_EQ(attrsOf(*canvas), "RenderTransform Opacity ");
    EXPECT_EQ(canvas->getAttr("RenderTransform").getType(), ATTR_MATRIX);
    EXPECT_EQ(canvas->getRenderTransform(), Matrix(2, 0, 0, 2, 5, 6));
}

TEST(PageElements, ClonesAreTheirOwnClassWithTheSourcesAttributesAndChildren) {
    SmartPtr<Canvas> canvas = makeNode<Canvas>("Canvas");
    canvas->setOpacity(0.5f);
    canvas->setOpacityMask(new Node("Mask"));
    canvas->addChild(makeNode<Canvas>("Canvas"));
    SmartPtr<Canvas> copy = canvas->clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getType(), 3u);
    EXPECT_EQ(copy->getOpacity(), 0.5f);
    ASSERT_EQ(copy->getNumChildren(), 2u);
    // The nested canvas must be cloned as a Canvas too, not as a plain node.
    EXPECT_TRUE(dynamic_cast<Canvas*>(copy->getChild(1).get()));
    EXPECT_NE(copy->getOpacityMask().get(), canvas->getOpacityMask().get());
    // Setting one removes the copy's "Opacity", and child 0 is its mask element. The source must
    // keep both.
    copy->setOpacity(1);
    copy->removeChild(0);
    EXPECT_EQ(canvas->getOpacity(), 0.5f);
    EXPECT_EQ(canvas->getNumChildren(), 2u);

    SmartPtr<DocumentNode> document = makeNode<DocumentNode>("Document");
    document->setProperty("A", "a", false);
    document->setAttr("Name", Attribute("doc"));
    SmartPtr<DocumentNode> documentCopy = document->clone();
    ASSERT_TRUE(documentCopy);
    EXPECT_EQ(documentCopy->getType(), 15u);
    EXPECT_EQ(documentCopy->getAttr("Name").toString(), "doc");
    EXPECT_FALSE(documentCopy->hasProperty("A", true)); // the bag is not copied

    SmartPtr<JobNode> job = makeNode<JobNode>("Job");
    job->setAttr("Name", Attribute("job"));
    job->addChild(document);
    SmartPtr<INode> jobCopy = job->clone();
    EXPECT_FALSE(dynamic_cast<JobNode*>(jobCopy.get())); // a plain element named "Job"
    EXPECT_EQ(jobCopy->getType(), 0u);
    EXPECT_EQ(jobCopy->getName(), "Job");
    EXPECT_EQ(jobCopy->getAttr("Name").toString(), "job");
    // The job's clone loses its class, but the document below it is still cloned as a
    // DocumentNode.
    EXPECT_TRUE(dynamic_cast<DocumentNode*>(jobCopy->getChild(0).get()));

    SmartPtr<FixedPage> page = makeNode<FixedPage>("FixedPage");
    // A new page starts with "lang", so a clone built from a fresh page without dropping the
    // defaults would bring it back.
    page->removeAttr("lang");
    page->setWidth(100);
    page->setProperty("PageSetting", "x", false);
    SmartPtr<FixedPage> pageCopy = page->clone();
    ASSERT_TRUE(pageCopy);
    EXPECT_FALSE(pageCopy->containsAttr("lang")); // the source's attributes, not the defaults
    EXPECT_EQ(pageCopy->getWidth(), 100);
    EXPECT_FALSE(pageCopy->hasProperty("PageSetting", false));
}
