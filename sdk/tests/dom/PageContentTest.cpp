/*
 * Checks the typed page elements, such as glyphs, paths, brushes and gradient stops, whose getters
 * and setters work on the attributes and children of an ordinary node. Many tests write one way
 * and read the other: a raw attribute is set as markup would give it and read through a typed
 * getter, or a typed setter is called and the stored attribute is inspected. Brushes for fills and
 * strokes sit in child elements such as "Path.Fill", which a getter can create from a colour
 * attribute, so child names are compared to show that none is duplicated. The last test clones a
 * whole page and changes the copy to show that nothing is shared.
 */
#include "core/Exceptions.h"
#include "dom/Canvas.h"
#include "dom/FixedPage.h"
#include "dom/Glyphs.h"
#include "dom/GradientStop.h"
#include "dom/ImageBrush.h"
#include "dom/LinearGradientBrush.h"
#include "dom/NodeFactory.h"
#include "dom/PathElement.h"
#include "dom/RadialGradientBrush.h"
#include "dom/SolidColourBrush.h"
#include "dom/VisualBrush.h"
#include "resources/ColorProfileResource.h"
#include "sdk/tests/support/StoreText.h"

#include "sdk/tests/support/PageNodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::Dom;
using QvTesting::makeNode;

namespace {

// What a getter gives: its value as text, or "raises" and the attribute it names.
std::string outcome(const std::function<std::string()>& get) {
    // Turns a value and a raised error into comparable text, so one table can hold both: a missing
    // origin gives "raises OriginX". Exceptions of other types pass through and fail the test.
    try {
        return get();
    } catch (const AttributeException& e) {
        return "raises " + e.msg();
    }
}

std::string num(double v) {
    // Formats through Attribute, which writes 10 as "10"; std::to_string would give "10.000000".
    return Attribute(v).toString();
}

// The names of a node's children, in order.
std::string childNames(INode& node) {
    // Puts a space between names but none at the end, so expected strings have no trailing blank.
    std::string out;
    for (size_t i = 0; i < node.getNumChildren(); ++i)
        out += (i ? " " : "") + node.getChild(i)->getName();
    return out;
}

} // namespace

TEST(PageContent, NewElementsGiveTheirDefaultsAndTheStrictGettersNameWhatIsMissing) {
    SmartPtr<Glyphs> g = makeNode<Glyphs>("Glyphs");
    SmartPtr<ImageBrush> image = makeNode<ImageBrush>("ImageBrush");
    SmartPtr<VisualBrush> visual = makeNode<VisualBrush>("VisualBrush");
    SmartPtr<LinearGradientBrush> linear = makeNode<LinearGradientBrush>("LinearGradientBrush");
    SmartPtr<RadialGradientBrush> radial = makeNode<RadialGradientBrush>("RadialGradientBrush");
    // Comes from its own creating function and starts without a "Color" attribute, so reading its
    // colour below raises.
    SmartPtr<SolidColourBrush> solid = createSolidColourBrush();
    SmartPtr<GradientStop> stop = makeNode<GradientStop>("GradientStop");
    SmartPtr<PathElement> path = makeNode<PathElement>("Path");
    struct Case {
        const char* what;
        // Kept as a function so that the getter runs inside outcome. A value computed while the
        // table is built would throw outside the handler.
        std::function<std::string()> get;
        std::string expected;
    };
    // Flags and null checks are printed as 1 or 0, so "1" for an isNull row means that the getter
    // gave a null pointer instead of raising. Whether a getter has a default depends on the
    // element and the form asked for: the image brush's tile mode reads 0 while the visual brush's
    // raises, and the glyphs' clip path is null while their clip rectangle raises "Clip". The name
    // raised is the attribute's, not the getter's: getImageResource names "ImageSource".
    const Case cases[] = {
        {"glyphs em size", [&] { return num(g->getFontRenderingEmSize()); }, "10"},
        {"glyphs style simulations", [&] { return g->getStyleSimulations(); }, "None"},
        {"glyphs bidi level", [&] { return std::to_string(g->getBidiLevel()); }, "0"},
        {"glyphs sideways", [&] { return std::to_string(g->getIsSideways()); }, "0"},
        {"glyphs DBCS", [&] { return std::to_string(g->getDBCS()); }, "0"},
        {"glyphs device font", [&] { return g->getDeviceFontName(); }, ""},
        {"glyphs text", [&] { return g->getUnicodeString(); }, ""},
        {"glyphs transform", [&] { return g->getRenderTransform().toString(); }, Matrix().toString()},
        {"glyphs opacity", [&] { return num(g->getOpacity()); }, "1"},
        {"glyphs font", [&] { return std::to_string(g->getFontUri().isNull()); }, "1"},
        {"glyphs indices kind", [&] { return std::to_string(g->getIndices().getType()); }, "9"},
        {"glyphs indices object", [&] { return std::to_string(g->getIndices().toRefCount().isNull()); }, "1"},
        {"glyphs clip path", [&] { return std::to_string(g->getClipRegionPathGeometry().isNull()); }, "1"},
        {"glyphs origin x", [&] { return num(g->getOriginX()); }, "raises OriginX"},
        {"glyphs origin y", [&] { return num(g->getOriginY()); }, "raises OriginY"},
        {"glyphs size", [&] { return num(g->getSize()); }, "raises Size"},
        {"glyphs caret stops", [&] { return g->getCaretStops(); }, "raises CaretStops"},
        {"glyphs GDI mix", [&] { return std::to_string(g->getFillGDIMix()); }, "raises FillGDIMix"},
        {"glyphs clip rect", [&] { return g->getClipRegionRect().toString(); }, "raises Clip"},
        {"image tile mode", [&] { return std::to_string(static_cast<int>(image->getTileMode())); }, "0"},
        {"image no lossy", [&] { return std::to_string(image->getNoLossyCompress()); }, "0"},
        {"image transparent", [&] { return std::to_string(image->getSourceTransparent()); },
         "raises SourceTransparent"},
        {"image source", [&] { return std::to_string(image->getImageResource().isNull()); },
         "raises ImageSource"},
        {"image viewbox", [&] { return image->getViewBox().toString(); }, "raises Viewbox"},
        {"image transform", [&] { return image->getTransform().toString(); }, "raises Transform"},
        {"image colour mask", [&] { return image->getColorMask().toString(); }, "raises ColorMask"},
        {"image has rop", [&] { return std::to_string(image->hasFillGDIRop4()); }, "0"},
        {"image rop", [&] { return std::to_string(image->getFillGDIRop4()); }, "raises FillGDIRop4"},
        {"visual tile mode", [&] { return std::to_string(visual->getTileMode()); }, "raises TileMode"},
        {"visual viewport", [&] { return visual->getViewPort().toString(); }, "raises Viewport"},
        {"visual visual", [&] { return std::to_string(visual->getVisual().isNull()); }, "1"},
        {"linear start", [&] { return linear->getStartPoint().toString(); }, "raises StartPoint"},
        {"linear spread", [&] { return std::to_string(static_cast<int>(linear->getSpreadMethod())); },
         "raises SpreadMethod"},
        {"radial radius", [&] { return num(radial->getRadiusX()); }, "raises RadiusX"},
        {"radial centre", [&] { return radial->getCenter().toString(); }, "raises Center"},
        {"solid colour", [&] { return solid->getColour().toString(); }, "raises Color"},
        {"stop offset", [&] { return num(stop->getOffset()); }, "raises Offset"},
        {"path data", [&] { return path->getData(); }, "raises Data"},
        {"path geometry", [&] { return std::to_string(path->getPathData().isNull()); }, "raises Data"},
        {"path thickness", [&] { return num(path->getStrokeThickness()); }, "raises StrokeThickness"},
        {"path start cap", [&] { return std::to_string(static_cast<int>(path->getStrokeStartLineCap())); },
         "raises StrokeStartLineCap"},
        {"path join", [&] { return std::to_string(static_cast<int>(path->getStrokeLineJoin())); },
         "raises StrokeLineJoin"},
        {"path fill rule", [&] { return std::to_string(path->getFillRule()); }, "raises FillRule"},
        {"path colour transform", [&] { return std::to_string(path->getGDIColorTrans().isNull()); },
         "raises GDIColorTrans"},
        {"path feature", [&] { return path->getFeature(); }, "raises Feature"},
        {"path clip path", [&] { return std::to_string(path->getClipRegionPathGeometry().isNull()); }, "1"},
        {"path opacity", [&] { return num(path->getOpacity()); }, "1"},
        {"path fill", [&] { return std::to_string(path->getFill().isNull()); }, "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcome(c.get), c.expected) << c.what;
    EXPECT_EQ(g->getNumChildren(), 0u); // nothing was added by the reads
    EXPECT_EQ(path->getNumChildren(), 0u);
}

TEST(PageContent, EveryBrushFollowsTheOpacityRule) {
    for (const char* name : {"Brush", "GradientBrush", "ImageBrush", "LinearGradientBrush",
                             "RadialGradientBrush", "SolidColorBrush", "VisualBrush"}) {
        // The cast to the common base gives null for a node that is no brush, hence the ASSERT
        // before it is used.
        SmartPtr<Brush> brush = makeNode<Brush>(name);
        ASSERT_TRUE(brush) << name;
        IBrush& asBrush = *brush; // one IBrush, reached from every brush interface
        EXPECT_EQ(asBrush.getOpacity(), 1.0f) << name;
        // A quarter is exact in binary, so the value can be compared with plain equality after it
        // has been stored and read.
        asBrush.setOpacity(0.25f);
        EXPECT_EQ(brush->getOpacity(), 0.25f) << name;
        // 1 is what an absent attribute reads as, so setting it has to take away the stored 0.25
        // and leave no "Opacity" at all.
        asBrush.setOpacity(1);
        EXPECT_FALSE(brush->containsAttr("Opacity")) << name;
    }
    SmartPtr<LinearGradientBrush> linear = makeNode<LinearGradientBrush>("LinearGradientBrush");
    ILinearGradientBrush& asLinear = *linear;
    asLinear.setOpacity(0.5f);
    // Written through the most derived interface and read through the one above it. Both must
    // reach the same opacity, or a brush would seem to change with the interface it is held by.
    EXPECT_EQ(static_cast<IGradientBrush&>(asLinear).getOpacity(), 0.5f);
}

TEST(PageContent, FillsGivenAsColoursBecomeBrushesOnce) {
    struct Case {
        const char* element;
        const char* propertyElement;
        const char* attribute;
        std::function<SmartPtr<Brush>(INode&)> get;
        // Tells whether the colour attribute is still there once it has been turned into a brush.
        // Of these four it goes only for "FillGDIBrush".
        bool attributeKept;
    };
    const Case cases[] = {
        {"Glyphs", "Glyphs.Fill", "Fill", [](INode& n) { return dynamic_cast<Glyphs&>(n).getFill(); }, true},
        {"Path", "Path.Fill", "Fill", [](INode& n) { return dynamic_cast<PathElement&>(n).getFill(); }, true},
        {"Path", "Path.Stroke", "Stroke", [](INode& n) { return dynamic_cast<PathElement&>(n).getStroke(); },
         true},
        {"Path", "Path.FillGDIBrush", "FillGDIBrush",
         [](INode& n) { return dynamic_cast<PathElement&>(n).getFillGDIBrush(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.propertyElement);
        SmartPtr<INode> element = makeNode<INode>(c.element);
        // An unrelated child comes first, so the getter has to find its property element by name
        // and append a new one after the canvas.
        element->addChild(makeNode<INode>("Canvas"));
        element->setAttr(c.attribute, Attribute("#FF204060")); // as markup gives it: opaque
        SmartPtr<Brush> first = c.get(*element);
        auto* solid = dynamic_cast<SolidColourBrush*>(first.get());
        ASSERT_NE(solid, nullptr);
        // The text has alpha first and Colour takes it last: "#FF204060" is red 0x20, green 0x40,
        // blue 0x60 and alpha 0xFF.
        EXPECT_EQ(solid->getColour().colour(), Colour(0x20, 0x40, 0x60, 0xFF).colour());
        EXPECT_EQ(childNames(*element), std::string("Canvas ") + c.propertyElement);
        // The first read creates the property element and the second must return its brush.
        // Converting the colour again would lose changes made to the first brush.
        EXPECT_EQ(c.get(*element).get(), first.get()); // the same object later
        EXPECT_EQ(element->containsAttr(c.attribute), c.attributeKept);
    }
    // An empty property element hides the colour; one holding no brush reads as no brush.
    SmartPtr<Glyphs> glyphs = makeNode<Glyphs>("Glyphs");
    glyphs->setAttr("Fill", Attribute("#80FF0000"));
    glyphs->addChild(new Node("Glyphs.Fill"));
    // The property element wins even when it is empty: the getter gives null and does not fall
    // back on the colour attribute.
    EXPECT_FALSE(glyphs->getFill());
    SmartPtr<PathElement> path = makeNode<PathElement>("Path");
    path->setAttr("Fill", Attribute("#FF0000"));
    SmartPtr<INode> wrong(new Node("Path.Fill"));
    wrong->addChild(makeNode<INode>("Canvas"));
    path->addChild(wrong);
    EXPECT_FALSE(path->getFill());
    // The failed read must not add a second "Path.Fill" beside the one that holds the canvas.
    EXPECT_EQ(path->getNumChildren(), 1u);
    // "#AARRGGBB" keeps its alpha.
    glyphs = makeNode<Glyphs>("Glyphs");
    glyphs->setAttr("Fill", Attribute("#80FF0000"));
    EXPECT_EQ(dynamic_cast<SolidColourBrush*>(glyphs->getFill().get())->getColour().alpha(), 0x80);
}

TEST(PageContent, SettingAFillTwiceLeavesOnePropertyElement) {
    SmartPtr<Glyphs> glyphs = makeNode<Glyphs>("Glyphs");
    glyphs->setAttr("Fill", Attribute("#FF000000"));
    glyphs->setFill(Colour(1, 2, 3, 255));
    // The second call replaces the brush inside the existing property element, so one child
    // remains and it holds the later colour.
    glyphs->setFill(Colour(4, 5, 6, 255));
    EXPECT_EQ(childNames(*glyphs), "Glyphs.Fill");
    EXPECT_EQ(dynamic_cast<SolidColourBrush*>(glyphs->getFill().get())->getColour().colour(),
              Colour(4, 5, 6, 255).colour());
    // The old black attribute stays beside the new brush. Reads still give the brush, since the
    // property element goes first.
    EXPECT_TRUE(glyphs->containsAttr("Fill"));

    SmartPtr<PathElement> path = makeNode<PathElement>("Path");
    path->setFill(Colour(1, 1, 1, 255));
    path->setFill(Colour(2, 2, 2, 255));
    path->setStroke(Colour(3, 3, 3, 255));
    // Fill and stroke have separate property elements, so setting one twice does not disturb the
    // other.
    EXPECT_EQ(childNames(*path), "Path.Fill Path.Stroke");
    path->setAttr("FillGDIBrush", Attribute("#FFFFFFFF"));
    path->setFillGDIBrush(Colour(9, 9, 9, 255));
    // Unlike setFill, this setter drops the attribute of the same name, in line with what its
    // getter does when it converts a colour.
    EXPECT_FALSE(path->containsAttr("FillGDIBrush"));

    SmartPtr<SolidColourBrush> made = createSolidColourBrush();
    EXPECT_FALSE(made->containsAttr("Color"));
    made->setColour(10, 20, 30); // three channels set for drawing are opaque
    EXPECT_EQ(made->getColour().colour(), Colour(10, 20, 30, 255).colour());
    // A fourth argument of 0 must be kept as full transparency and not taken for an alpha that was
    // left out.
    made->setColour(10, 20, 30, 0);
    EXPECT_EQ(made->getColour().alpha(), 0);
    // A null brush is refused with an error; it is not a way to clear the fill.
    EXPECT_THROW(path->setFill(SmartPtr<Brush>()), AttributeException);
}

TEST(PageContent, GradientStopsGoIntoOneContainerInCallOrder) {
    SmartPtr<LinearGradientBrush> brush = makeNode<LinearGradientBrush>("LinearGradientBrush");
    // A foreign child stands first, so the container can't be taken to be child 0; it ends up at
    // index 1.
    brush->addChild(new Node("Other"));
    // The first stop creates the container and the two later ones must find and reuse it. Three
    // channels without an alpha make an opaque stop.
    brush->addStop(255, 0, 0, 0);
    brush->addStop(0, 255, 0, 0.5f);
    brush->addStop(0, 0, 255, 1);
    EXPECT_EQ(childNames(*brush), "Other GradientBrush.GradientStops");
    SmartPtr<INode> stops = brush->getChild(1);
    ASSERT_EQ(stops->getNumChildren(), 3u);
    const float offsets[] = {0, 0.5f, 1};
    const Colour colours[] = {Colour(255, 0, 0, 255), Colour(0, 255, 0, 255), Colour(0, 0, 255, 255)};
    for (size_t i = 0; i < 3; ++i) {
        // Conversion to the typed pointer gives null for any other node, which the ASSERT catches
        // before the offset is read.
        SmartPtr<GradientStop> stop = stops->getChild(i);
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->getOffset(), offsets[i]);
        EXPECT_EQ(stop->getColour().colour(), colours[i].colour());
    }
    brush->setSpreadMethod(SpreadMethod::Reflect);
    // The spread method is stored as a number, Reflect being 1, whereas the image brush stores its
    // tile mode as text.
    EXPECT_EQ(brush->getAttr("SpreadMethod").toInt(), 1);
    EXPECT_EQ(brush->getSpreadMethod(), SpreadMethod::Reflect);
    brush->setStartPoint(1, 2);
    EXPECT_EQ(brush->getStartPoint(), Point(1, 2));

    SmartPtr<INode> copy = brush->clone();
    EXPECT_EQ(childNames(*copy), "Other GradientBrush.GradientStops");
    EXPECT_EQ(copy->getChild(1)->getNumChildren(), 3u);
    // Different addresses show that the stops were copied and are not shared with the source
    // brush.
    EXPECT_NE(copy->getChild(1)->getChild(0).get(), stops->getChild(0).get());
}

TEST(PageContent, EnumerationTextsReadBackExactly) {
    SmartPtr<ImageBrush> image = makeNode<ImageBrush>("ImageBrush");
    image->setTileMode(TileMode::FlipXY);
    EXPECT_EQ(image->getAttr("TileMode").toString(), "FlipXY");
    EXPECT_EQ(image->getTileMode(), TileMode::FlipXY);
    image->setAttr("TileMode", Attribute("flipxy"));
    // Tile mode names are matched with their exact case. Text that does not match reads as None
    // and raises nothing.
    EXPECT_EQ(image->getTileMode(), TileMode::None);
    // The range check comes before the store, so the refused value leaves the earlier "flipxy" in
    // place.
    EXPECT_THROW(image->setTileMode(static_cast<TileMode>(5)), std::out_of_range);
    EXPECT_EQ(image->getAttr("TileMode").toString(), "flipxy"); // unchanged

    SmartPtr<PathElement> path = makeNode<PathElement>("Path");
    path->setStrokeStartLineCap(LineCap::Triangle);
    path->setStrokeEndLineCap(LineCap::Round);
    EXPECT_EQ(path->getAttr("StrokeStartLineCap").toString(), "Triangle");
    EXPECT_EQ(path->getStrokeStartLineCap(), LineCap::Triangle);
    EXPECT_EQ(path->getStrokeEndLineCap(), LineCap::Round);
    path->setStrokeLineJoin(LineJoin::Miter);
    EXPECT_EQ(path->getAttr("StrokeLineJoin").toString(), "Miter");
    EXPECT_EQ(path->getStrokeLineJoin(), LineJoin::Miter);
    // Line joins are more lenient than tile modes: lower-case "miter" is understood.
    path->setAttr("StrokeLineJoin", Attribute("miter"));
    EXPECT_EQ(path->getStrokeLineJoin(), LineJoin::Miter);
    path->setAttr("StrokeLineJoin", Attribute("Bevel"));
    EXPECT_EQ(path->getStrokeLineJoin(), LineJoin::Bevel);
    EXPECT_THROW(path->setStrokeStartLineCap(static_cast<LineCap>(4)), std::out_of_range);
    // A negative value tests the lower bound, which a check against the upper limit alone would
    // miss on a signed value.
    EXPECT_THROW(path->setStrokeLineJoin(static_cast<LineJoin>(-1)), std::out_of_range);
    EXPECT_THROW(path->setStrokeDashCap(static_cast<LineCap>(9)), std::out_of_range);
    path->setStrokeDashCap(LineCap::Square);
    // The dash cap is stored as an integer although the start and end caps of the same path are
    // stored by name, so raw readers must not treat them alike.
    EXPECT_EQ(path->getAttr("StrokeDashCap").getType(), ATTR_INTEGER);
    path->setFillRule(NonZero);
    EXPECT_EQ(path->getAttr("FillRule").toInt(), 1);
}

TEST(PageContent, ViewboxesCarryUnitsOnlyOnTheImageBrush) {
    SmartPtr<ImageBrush> image = makeNode<ImageBrush>("ImageBrush");
    image->setViewBox(0, 0, 100, 50);
    EXPECT_EQ(image->getViewBox(), Rect(0, 0, 100, 50));
    EXPECT_EQ(image->getAttr("ViewboxUnits").toString(), "Absolute");
    // A second brush is used for the Rect overloads, so the units written by the four-number form
    // can't make these checks pass.
    SmartPtr<ImageBrush> other = makeNode<ImageBrush>("ImageBrush");
    other->setViewBox(Rect(0, 0, 100, 50));
    other->setViewPort(Rect(1, 1, 2, 2));
    EXPECT_EQ(other->getAttr("ViewboxUnits").toString(), "Absolute");
    EXPECT_EQ(other->getAttr("ViewportUnits").toString(), "Absolute");
    SmartPtr<VisualBrush> visual = makeNode<VisualBrush>("VisualBrush");
    visual->setViewBox(0, 0, 100, 50);
    EXPECT_EQ(visual->getViewBox(), Rect(0, 0, 100, 50));
    // The same call on a visual brush stores the rectangle but adds no units.
    EXPECT_FALSE(visual->containsAttr("ViewboxUnits"));
    visual->setTileMode(4);
    // Here the tile mode is passed and kept as a plain integer, not as a name.
    EXPECT_EQ(visual->getAttr("TileMode").getType(), ATTR_INTEGER);
    SmartPtr<INode> content = makeNode<INode>("Canvas");
    visual->setVisual(content);
    // The brush hands back the very node it was given, not a copy, so later changes to that node
    // show in the brush.
    EXPECT_EQ(visual->getVisual().get(), content.get());
}

TEST(PageContent, PathDataIsParsedBeforeItIsStoredAndHandedOutAsTheHeldObject) {
    SmartPtr<PathElement> path = makeNode<PathElement>("Path");
    path->setData("M 0,0 L 10,0 10,10 Z");
    SmartPtr<Path> held = path->getPathData();
    EXPECT_EQ(path->getPathData().get(), held.get());
    // The text is written out from the parsed path, not kept as typed: it gains the "F 0 " prefix
    // and a trailing space.
    EXPECT_EQ(path->getData(), "F 0 M 0,0 L 10,0 10,10 Z ");
    // The line has an x but no y, so parsing fails. As parsing comes before storing, the path held
    // until now survives.
    EXPECT_THROW(path->setData("M 0,0 L 1"), PathException);
    EXPECT_EQ(path->getPathData().get(), held.get()); // the old "Data" stays
    held->closePath();
    EXPECT_EQ(path->getPathData()->size(), 4u); // changing the returned path changes the shape

    path->setClipRegion(std::string("M 1,1 L 2,2"));
    EXPECT_EQ(path->getClipRegionString(), "F 0 M 1,1 L 2,2 ");
    // Clip regions follow the same order, parse first and store after, so the earlier region is
    // still there.
    EXPECT_THROW(path->setClipRegion(std::string("Q")), PathException);
    EXPECT_EQ(path->getClipRegionString(), "F 0 M 1,1 L 2,2 ");

    // Read from markup, "Data" is text and is parsed on each read.
    path->setAttr("Data", Attribute("M 5,5 L 6,6"));
    // Text set directly comes back as it was written, without the "F 0 " that a path set through
    // setData shows.
    EXPECT_EQ(path->getData(), "M 5,5 L 6,6");
    // One move and one line make two segments.
    EXPECT_EQ(path->getPathData()->size(), 2u);

    SmartPtr<Resource> profile(new ColorProfileResource("p", QvTesting::storeWithText("icc")));
    path->setGDIColorTrans(profile);
    EXPECT_EQ(path->getGDIColorTrans().get(), profile.get());
    path->setAttr("GDIColorAdjust", Attribute("text"));
    // The attribute is there but holds text instead of a resource. The getter answers null and
    // does not raise.
    EXPECT_TRUE(path->getGDIColorAdjust().isNull());
}

TEST(PageContent, AClonedPageIsAnIndependentCopy) {
    SmartPtr<FixedPage> page = makeNode<FixedPage>("FixedPage");
    SmartPtr<Canvas> canvas = makeNode<Canvas>("Canvas");
    // The tree under test is a page with one canvas, which will hold the glyphs at index 0 and the
    // path at index 1. Fill and stroke lie deeper, in property elements.
    page->addChild(canvas);
    SmartPtr<Glyphs> glyphs = makeNode<Glyphs>("Glyphs");
    glyphs->setUnicodeString("Hello");
    glyphs->setOriginX(10);
    glyphs->setFill(Colour(0, 0, 0, 255));
    canvas->addChild(glyphs);
    SmartPtr<PathElement> path = makeNode<PathElement>("Path");
    path->setData("M 0,0 L 5,5");
    SmartPtr<RadialGradientBrush> stroke = makeNode<RadialGradientBrush>("RadialGradientBrush");
    stroke->addStop(1, 2, 3, 0);
    stroke->addStop(4, 5, 6, 1);
    path->setStroke(stroke);
    SmartPtr<ImageBrush> image = makeNode<ImageBrush>("ImageBrush");
    image->setTileMode(TileMode::Tile);
    path->setFill(image);
    canvas->addChild(path);

    // The typed pointer is null unless the clone is a real FixedPage, so the ASSERTs on this and
    // the nested pointers check that classes survive cloning, and they guard the reads that
    // follow.
    SmartPtr<FixedPage> copy = page->clone();
    ASSERT_TRUE(copy);
    SmartPtr<Canvas> canvasCopy = copy->getChild(0);
    ASSERT_TRUE(canvasCopy);
    SmartPtr<Glyphs> glyphsCopy = canvasCopy->getChild(0);
    SmartPtr<PathElement> pathCopy = canvasCopy->getChild(1);
    ASSERT_TRUE(glyphsCopy);
    ASSERT_TRUE(pathCopy);
    EXPECT_EQ(glyphsCopy->getUnicodeString(), "Hello");
    EXPECT_EQ(glyphsCopy->getOriginX(), 10);
    // A brush shared by both trees would let a colour change in the copy show in the source.
    EXPECT_NE(glyphsCopy->getFill().get(), glyphs->getFill().get());
    SmartPtr<RadialGradientBrush> strokeCopy = pathCopy->getStroke();
    ASSERT_TRUE(strokeCopy);
    EXPECT_NE(strokeCopy.get(), stroke.get());
    // One container with two stops: cloning must not add an empty container or copy the stops
    // twice.
    EXPECT_EQ(childNames(*strokeCopy), "GradientBrush.GradientStops");
    EXPECT_EQ(strokeCopy->getChild(0)->getNumChildren(), 2u);
    SmartPtr<ImageBrush> imageCopy = pathCopy->getFill();
    ASSERT_TRUE(imageCopy);
    EXPECT_EQ(imageCopy->getTileMode(), TileMode::Tile);
    // Compared as text, because the two paths need not hold the same path object.
    EXPECT_EQ(pathCopy->getData(), path->getData());

    // Changing the copy leaves the source alone.
    glyphsCopy->setUnicodeString("Changed");
    // Each change touches another level: an attribute of the glyphs, one of a brush inside a
    // property element, a stop nested two levels below the stroke's brush, and the canvas's child
    // list.
    imageCopy->setTileMode(TileMode::FlipY);
    strokeCopy->addStop(7, 8, 9, 0.5f);
    canvasCopy->removeChild(0);
    EXPECT_EQ(glyphs->getUnicodeString(), "Hello");
    EXPECT_EQ(image->getTileMode(), TileMode::Tile);
    // The copy's stroke now has three stops, so 2 here shows that the containers are separate.
    EXPECT_EQ(stroke->getChild(0)->getNumChildren(), 2u);
    // The copy lost its glyphs; the source canvas must still have both children.
    EXPECT_EQ(canvas->getNumChildren(), 2u);
}
