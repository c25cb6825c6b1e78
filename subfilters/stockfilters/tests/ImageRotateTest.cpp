// Image rotate: the rotation classes, and on its own and in a job the records it builds for the
// brushes of a page (the upright copies, their viewboxes), the page itself unchanged.
#include "ImageParts.h"
#include "OneSubfilter.h"
#include "colour/SubfilterImageRotate.h"

#include "core/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

using namespace Qvist;
using namespace StockTesting;
using StockTesting::OneSubfilter;
using Bytes = std::vector<uint8_t>;
using QvTesting::rasterOf;
using QvTesting::rowsOf;

// Image rotate keeping what it worked out for each brush.
class RecordingImageRotate : public SubfilterImageRotate {
public:
    using SubfilterImageRotate::SubfilterImageRotate;
    // One record for each brush reported, in the order in which the brushes were done; tests index
    // it by the place of the brush on the page.
    std::vector<ImageBrushRotation> records;

protected:
    void brushDone(const ImageBrushRotation& record) override { records.push_back(record); }
};

// An image of a kind the subfilter does not turn.
class OtherKindImage : public Image {
public:
    // The type given also makes up the other two names, so "bmp" yields ".bmp" and "other.bmp".
    explicit OtherKindImage(const std::string& type) : Image(type, "." + type, "other." + type) {}
    // Claims to be good, so that being passed over can be put down to its type and not to a
    // damaged image.
    bool good() const override { return true; }
    SmartPtr<Image> getRawImage() override { return nullptr; }
};

// Only the linear part matters to these cases, so both offsets are left at 0.
Matrix m(float m11, float m12, float m21, float m22) {
    return Matrix(m11, m12, m21, m22, 0, 0);
}

TEST(ImageRotateTest, TheBrushTransformUnderItsAncestorsGivesTheClass) {
    struct Case {
        const char* what;
        Matrix transform;
        std::vector<Matrix> ancestors;
        int rotation;
    };
    // Sends the x axis, 1, 0, to 0, 1. With y pointing down the page, that is a quarter turn
    // clockwise.
    const Matrix quarter = m(0, 1, -1, 0);
    // Classes 1 to 5 need both diagonal values near zero, or, for the half turn, both at -1; 0
    // stands for everything else. The near-zero cases place the tolerance between 5e-8 and 2e-7,
    // and they apply it to m12 as well as to the diagonal.
    const Case cases[] = {
        {"a quarter turn", quarter, {}, 1},
        {"its negation", m(0, -1, 1, 0), {}, 3},
        {"a half turn", m(-1, 0, 0, -1), {}, 2},
        {"a transposition", m(0, 1, 1, 0), {}, 4},
        {"the other transposition", m(0, -1, -1, 0), {}, 5},
        {"scaled and turned", m(0, 2, -3, 0), {}, 1},
        {"upright", m(1, 0, 0, 1), {}, 0},
        {"mirrored", m(-1, 0, 0, 1), {}, 0},
        {"5e-8 counts as zero", m(5e-8f, 1, -1, -5e-8f), {}, 1},
        {"2e-7 does not", m(2e-7f, 1, -1, 0), {}, 0},
        {"m21 zero", m(0, 1, 0, 0), {}, 0},
        {"a tiny m12 is zero", m(0, 5e-8f, -1, 0), {}, 0},
        {"upright under a quarter-turned canvas", m(1, 0, 0, 1), {quarter}, 1},
        {"turned back under a quarter-turned canvas", m(0, -1, 1, 0), {quarter}, 0},
        {"under two quarter turns", m(1, 0, 0, 1), {quarter, quarter}, 2},
    };
    for (const Case& c : cases) {
        // The list begins with a default matrix, so a case without ancestors still passes one
        // transform. Ancestors are then combined with the brush's own: two quarter turns make
        // class 2, and a quarter turn with its inverse makes 0.
        std::vector<Matrix> transforms{Matrix()};
        transforms.insert(transforms.end(), c.ancestors.begin(), c.ancestors.end());
        EXPECT_EQ(SubfilterImageRotate::classifyRotation(c.transform, transforms), c.rotation) << c.what;
    }
}

// A matrix from the six affine values of page markup, "m11,m12,m21,m22,dx,dy".
Dom::Attribute affine(const char* values) {
    // Starts at zero, so values that sscanf cannot read stay 0.
    float v[6] = {};
    std::sscanf(values, "%f,%f,%f,%f,%f,%f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    return Dom::Attribute(Matrix(v[0], v[1], v[2], v[3], v[4], v[5]));
}

SmartPtr<Dom::INode> canvas(const char* transform, std::initializer_list<SmartPtr<Dom::INode>> children) {
    return element("Canvas", {{"RenderTransform", affine(transform)}}, children);
}

// A brush drawn through its transform.
SmartPtr<Dom::ImageBrush> turned(const SmartPtr<Image>& image, const char* transform, const char* viewbox) {
    // The MatrixTransform attribute is needed for the transform to count: a later test leaves it
    // out and gets class 0 without any decoding.
    return imageBrush(image,
                      {{"MatrixTransform", "1"}, {"Transform", affine(transform)}, {"Viewbox", viewbox}});
}

// 3 x 2 grey pixels, a b c over d e f.
SmartPtr<Image> abcdef() {
    // Letters as grey values let the turned rows be read as text, and unequal sides show whether
    // width and height were exchanged.
    return rasterOf(3, 2, 1, 8, Gray, {'a', 'b', 'c', 'd', 'e', 'f'}, {}, 0, "abc.rim");
}

// Gives one string for each row, cut by the stride. With 8-bit grey a byte is a pixel, so a copy 2
// wide and 3 high comes out as three strings of two letters.
std::vector<std::string> rowTexts(const SmartPtr<RawImage>& image) {
    const Bytes rows = rowsOf(SmartPtr<Image>(image));
    std::vector<std::string> out;
    for (size_t at = 0; at < rows.size(); at += image->getStride())
        out.emplace_back(rows.begin() + at, rows.begin() + at + image->getStride());
    return out;
}

TEST(ImageRotateTest, EachClassGivesTheUprightCopyOfThePixelsAndItsViewbox) {
    struct Case {
        const char* transform;
        int rotation;
        std::vector<std::string> rows;
    };
    // In class 1 the left column, read from the bottom up, becomes the first row: d, a. Class 3
    // starts from the right column read downwards: c, f. Classes 4 and 5 are the transpositions,
    // where 4 simply makes columns into rows: a, d first.
    const Case cases[] = {
        {"0,1,-1,0,0,0", 1, {"da", "eb", "fc"}},  {"-1,0,0,-1,0,0", 2, {"fed", "cba"}},
        {"0,-1,1,0,0,0", 3, {"cf", "be", "ad"}},  {"0,1,1,0,0,0", 4, {"ad", "be", "cf"}},
        {"0,-1,-1,0,0,0", 5, {"fc", "eb", "da"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transform);
        OneSubfilter<RecordingImageRotate> one(QvTesting::LayoutSettings{});
        one.filter->startJob();
        ASSERT_EQ(one.run(page({filledBy("p", turned(abcdef(), c.transform, "0,0,3,2"))})).size(), 1u);
        ASSERT_EQ(one.filter->records.size(), 1u);
        const ImageBrushRotation& r = one.filter->records[0];
        EXPECT_EQ(r.rotation, c.rotation);
        ASSERT_TRUE(r.uprightPixels);
        EXPECT_EQ(rowTexts(r.uprightPixels), c.rows);
        EXPECT_EQ(r.uprightPixels->getId(), "abc.rim");
        ASSERT_TRUE(r.uprightImage);
        // The pixels keep the source's name, while the image over them adds the transform to it,
        // so copies turned differently from one source have different names.
        EXPECT_EQ(r.uprightImage->getId(), "abc.rim" + r.transform.toString());
        EXPECT_EQ(rowTexts(r.uprightImage), c.rows) << "over the same pixels";
        // Each class here except the half turn exchanges the sides, so a viewbox of 3 x 2 becomes
        // 2 x 3.
        const bool quarter = c.rotation != 2;
        EXPECT_EQ(r.targetViewbox.width, quarter ? 2 : 3);
        EXPECT_EQ(r.targetViewbox.height, quarter ? 3 : 2);
    }
}

// A viewbox reaching 10 units past the right edge of a 100-pixel image: R is -10 and the copy
// holds the 80 columns there are.
TEST(ImageRotateTest, AViewboxPastTheImagesEdgeIsCutToThePixelsThereAre) {
    OneSubfilter<RecordingImageRotate> one(QvTesting::LayoutSettings{});
    one.filter->startJob();
    const SmartPtr<Image> wide = rasterOf(100, 4, 1, 8, Gray, Bytes(400, 7), {}, 0, "wide.rim");
    // The viewbox runs from x = 20 to 110 on an image 100 wide, so columns 20 to 99 exist, 80 of
    // them.
    ASSERT_EQ(one.run(page({filledBy("p", turned(wide, "-1,0,0,-1,0,0", "20,0,90,4"))})).size(), 1u);
    const ImageBrushRotation& r = one.filter->records.at(0);
    EXPECT_EQ(r.rotation, 2);
    // The half turn brings the right edge to the left, so the 10 missing units now lie before the
    // first column and the viewbox starts at 100 - 110 = -10.
    EXPECT_EQ(r.targetViewbox.x, -10);
    EXPECT_EQ(r.targetViewbox.y, 0);
    ASSERT_TRUE(r.uprightPixels);
    EXPECT_EQ(r.uprightPixels->getWidth(), 80);
    EXPECT_EQ(r.uprightPixels->getHeight(), 4);
}

TEST(ImageRotateTest, EachBrushIsClassifiedByItsOwnAncestorsAndOnlyTurnableKindsAreDecoded) {
    OneSubfilter<RecordingImageRotate> one(QvTesting::LayoutSettings{});
    one.filter->startJob();
    const SmartPtr<Image> photo = jpegOf("photo.jpg", QvTesting::encodeJpeg(QvTesting::pattern(8, 6, 3)));
    const char* upright = "1,0,0,1,0,0";
    // The two canvases with a quarter turn hold brushes with different results, and the
    // half-turned one stands between them. A transform left over from an earlier canvas would
    // therefore change the class of a later brush.
    ASSERT_EQ(
        one
            .run(page({
                canvas("0,1,-1,0,0,0", {filledBy("quarter", turned(photo, upright, "0,0,8,6"))}),
                canvas("-1,0,0,-1,0,0", {filledBy("half", turned(photo, upright, "0,0,8,6"))}),
                canvas("0,1,-1,0,0,0", {filledBy("turned back", turned(photo, "0,-1,1,0,0,0", "0,0,8,6"))}),
                filledBy("no MatrixTransform", imageBrush(photo, {{"Transform", affine("0,1,-1,0,0,0")}})),
                filledBy("wdp", turned(new OtherKindImage("wdp"), "0,1,-1,0,0,0", "0,0,1,1")),
                filledBy("bmp", turned(new OtherKindImage("bmp"), "0,1,-1,0,0,0", "0,0,1,1")),
            }))
            .size(),
        1u);
    const std::vector<ImageBrushRotation>& r = one.filter->records;
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].rotation, 1);
    EXPECT_EQ(r[1].rotation, 2);
    EXPECT_EQ(r[2].rotation, 0);
    EXPECT_TRUE(r[0].uprightPixels && r[1].uprightPixels);
    // Turned back to upright, this brush is decoded but needs no copy.
    EXPECT_FALSE(r[2].uprightPixels);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(r[i].decoded) << i;
    // The brush without MatrixTransform and the two other kinds of image are still reported, but
    // with class 0 and nothing decoded.
    for (size_t i = 3; i < 6; ++i) {
        EXPECT_FALSE(r[i].decoded) << i;
        EXPECT_EQ(r[i].rotation, 0) << i;
    }
}

// Viewboxes and scales that give no pixel rectangle pass the brush over: no copy is made.
TEST(ImageRotateTest, AViewboxOrScaleThatIsNotAFiniteSizePassesTheBrushOver) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SmartPtr<RawImage> flat = rasterOf(3, 2, 1, 8, Gray, Bytes(6, 1), {}, 0, "flat.rim");
    // The scale is set to 0 after the raster is built, and the header is written again so that it
    // holds the new value.
    flat->setScaleX(0);
    flat->writeHeader();
    struct Case {
        const char* what;
        SmartPtr<Image> image;
        Rect viewbox;
    };
    const Case cases[] = {
        {"NaN width", abcdef(), Rect(0, 0, nan, 2)},
        {"infinite x", abcdef(), Rect(-std::numeric_limits<float>::infinity(), 0, 3, 2)},
        {"beyond 32 bits", abcdef(), Rect(0, 0, 1e30f, 2)},
        {"right of the image", abcdef(), Rect(5, 0, 3, 2)},
        {"no size", abcdef(), Rect(0, 0, 0, 2)},
        {"a scale of 0", flat, Rect(0, 0, 3, 2)},
    };
    for (const Case& c : cases) {
        OneSubfilter<RecordingImageRotate> one(QvTesting::LayoutSettings{});
        one.filter->startJob();
        SmartPtr<Dom::ImageBrush> brush = turned(c.image, "0,1,-1,0,0,0", "0,0,1,1");
        // Set directly as a rectangle, replacing the harmless one given as text above, so NaN and
        // infinity reach the subfilter as floats.
        brush->setViewBox(c.viewbox);
        ASSERT_EQ(one.run(page({filledBy("p", brush)})).size(), 1u) << c.what;
        // The class comes from the transform alone and is found even when the viewbox is of no
        // use; only the copy is left out.
        EXPECT_EQ(one.filter->records.at(0).rotation, 1) << c.what;
        EXPECT_FALSE(one.filter->records.at(0).uprightPixels) << c.what;
    }
}

// Through the library, turned brushes (one of them a JPEG that does not decode) leave the page
// exactly as it came.
TEST(ImageRotateTest, ThePageLeavesAsItCame) {
    const SmartPtr<Image> photo = jpegOf("photo.jpg", QvTesting::encodeJpeg(QvTesting::pattern(8, 6, 3)));
    const SmartPtr<Image> cut = jpegOf("cut.jpg", brokenJpeg());
    // Each call builds new brushes and paths, so the pages used for the expected text are separate
    // from those handed to the job.
    const auto pageIn = [&] {
        return page({canvas("0,1,-1,0,0,0", {filledBy("quarter", turned(photo, "1,0,0,1,0,0", "0,0,8,6"))}),
                     filledBy("half", turned(abcdef(), "-1,0,0,-1,0,0", "0,0,3,2")),
                     filledBy("cut", turned(cut, "0,1,-1,0,0,0", "0,0,8,8"))});
    };
    // Compares the complete text of both pages, so any changed attribute, image name or viewbox
    // would show, also on the brush whose JPEG fails.
    EXPECT_EQ(jobPages({}, pageIn, 2), (std::vector<std::string>{text(pageIn()), text(pageIn())}));
}

} // namespace
