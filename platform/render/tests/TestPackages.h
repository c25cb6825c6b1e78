// Packages and pages of the rendering stand-in's tests.
#pragma once
#include "testing/ZipBuilder.h"

#include <string>

namespace QvRenderTesting {

using QvTesting::ZipBuilder;

// A page as XPS files write it.
inline const std::string kPage =
    "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\" Width=\"816\" Height=\"1056\" "
    "xml:lang=\"en-GB\">"
    "<Canvas RenderTransform=\"1,0,0,1,48,96\" Clip=\"M 0,0 L 100,0 100,100 0,100 Z\">"
    "<Path Data=\"M 10,10 A 5,5 0 0 1 20,20\" StrokeThickness=\"1.5\"><Path.Stroke>"
    "<LinearGradientBrush MappingMode=\"Absolute\" StartPoint=\"0,0\" "
    "EndPoint=\"100,0\"><LinearGradientBrush.GradientStops>"
    "<GradientStop Color=\"#80FF0000\" Offset=\"0\"/><GradientStop Color=\"#0000FF\" Offset=\"1\"/>"
    "</LinearGradientBrush.GradientStops></LinearGradientBrush></Path.Stroke></Path>"
    "<Glyphs Fill=\"#FF00FF00\" FontUri=\"../Resources/font.odttf\" FontRenderingEmSize=\"12\" "
    "OriginX=\"10\" "
    "OriginY=\"20\" UnicodeString=\"Hello\"/>"
    "<Path Data=\"M 0,0 L 10,10\"><Path.Fill><ImageBrush ImageSource=\"/Resources/a.png\" "
    "Viewbox=\"0,0,10,10\" "
    "ViewboxUnits=\"Absolute\" Viewport=\"0,0,5,5\" ViewportUnits=\"Absolute\" "
    "TileMode=\"Tile\"/></Path.Fill></Path>"
    "</Canvas></FixedPage>";

// A package of two documents, three pages in all, with the package relationship.
inline std::string package(const std::string& pageTwo = "<FixedPage Width=\"96\" Height=\"96\"/>") {
    // References are written in two ways on purpose: "Documents/1/FixedDoc.fdoc" is relative to
    // the sequence part, while "/Documents/2/FixedDoc.fdoc" starts at the package root. Both
    // documents name "Pages/1.fpage", which gives two different parts because each is resolved
    // from its own document's folder. Entry names passed to add() have no leading slash, though
    // the tests ask for parts with one. The pageTwo argument replaces only the second page of the
    // first document, so the list of parts stays the same whatever markup a caller supplies. The
    // font and image that kPage refers to are not added as parts.
    return ZipBuilder()
        .add("_rels/.rels", "<Relationships><Relationship "
                            "Type=\"http://schemas.microsoft.com/xps/2005/06/fixedrepresentation\" "
                            "Target=\"/FixedDocSeq.fdseq\" Id=\"R0\"/></Relationships>")
        .add("FixedDocSeq.fdseq",
             "<FixedDocumentSequence><DocumentReference Source=\"Documents/1/FixedDoc.fdoc\"/>"
             "<DocumentReference Source=\"/Documents/2/FixedDoc.fdoc\"/></FixedDocumentSequence>")
        .add("Documents/1/FixedDoc.fdoc", "<FixedDocument><PageContent Source=\"Pages/1.fpage\"/>"
                                          "<PageContent Source=\"Pages/2.fpage\"/></FixedDocument>")
        .add("Documents/2/FixedDoc.fdoc",
             "<FixedDocument><PageContent Source=\"Pages/1.fpage\"/></FixedDocument>")
        .add("Documents/1/Pages/1.fpage", kPage)
        .add("Documents/1/Pages/2.fpage", pageTwo)
        .add("Documents/2/Pages/1.fpage", "<FixedPage Width=\"192\" Height=\"96\"/>")
        .build();
}

} // namespace QvRenderTesting
