#include "dom/Path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

// The message of the PathException the text raises, or "" when it parses.
std::string parseError(const std::string& text) {
    try {
        Path p(text);
    } catch (const PathException& e) {
        return e.msg();
    }
    return "";
}

std::vector<Point> points(const Segment& s) {
    return s.getPoints();
}

} // namespace

TEST(Path, TextReadsTheAbbreviatedSyntaxAndWritesTextThatReadsBackEqual) {
    struct Case {
        const char* text;
        const char* written; // or the PathException message when `fails`
        bool fails = false;
    };
    const Case cases[] = {
        {"", "F 0 "},
        {"F 1", "F 1 "},
        {"F 2 M 0,0", "Unknown Fill Rule", true},
        {"F 1 M 10,10 L 20,10 20,20 Z", "F 1 M 10,10 L 20,10 20,20 Z "},
        {" \t\v\fM 1 , 2\r\n", "F 0 M 1,2 "}, // the six blanks, and blanks around the comma
        {"M0,0L10,0 10,10Z", "F 0 M 0,0 L 10,0 10,10 Z "},
        // Further points after a move are lines of the same kind.
        {"M 0,0 10,10", "F 0 M 0,0 L 10,10 "},
        {"m 1,1 2,2,3,3", "F 0 m 1,1 l 2,2 3,3 "},
        {"M 10 20", "Not a point", true}, // two numbers without a comma are not a point
        {"L 1,2,3,4", "F 0 L 1,2 3,4 "},
        {"L", "F 0 L "},
        // Arcs keep their seven numbers; the flags may stand without blanks.
        {"M 0,0 L 5,5 A 10,10 0 0 1 20,20 L 1,1", "F 0 M 0,0 L 5,5 A 10,10 0 0 1 20,20 L 1,1 "},
        {"M 0,0 a 10,5 30 1 0 20,20 5,5 45 0 1 -3,-4", "F 0 M 0,0 a 10,5 30 1 0 20,20 5,5 45 0 1 -3,-4 "},
        {"A 1,1 0 1110,10", "F 0 A 1,1 0 1 1 10,10 "},
        {"A 10,10 0 2 1 20,20", "Not a point", true},
        {"A 10,10 0 0", "Not a point", true},
        // Numbers: an exponent of either case, a plus sign, a leading point.
        {"M 1e-3,2", "F 0 M 0.001,2 "},
        {"M 1E3,2", "F 0 M 1000,2 "},
        {"M +1,2", "F 0 M 1,2 "},
        {"L .5,1", "F 0 L 0.5,1 "},
        {"L -.5,1.5.5,2", "F 0 L -0.5,1.5 0.5,2 "},
        {"M 1e-400,0", "F 0 M 0,0 "},      // too small to tell from zero
        {"M 1e39,0", "Not a point", true}, // beyond the float range
        {"M -,0", "Not a point", true},
        // Coordinates written with the digits that read back as the same float.
        {"M 0.1,3.14159274 L 16777216,1e-7", "F 0 M 0.1,3.1415927 L 16777216,1e-007 "},
        {"M 1234567,0", "F 0 M 1234567,0 "},
        // Horizontal and vertical lines: one number each, repeated numbers as further lines.
        {"H 5,0 L 1,1", "F 0 H 5 H 0 L 1,1 "},
        {"h 5 v -7 8", "F 0 h 5 v -7 v 8 "},
        {"V", "Not a point", true},
        {"C 1,1 2,2 3,3 4,4 5,5 6,6", "F 0 C 1,1 2,2 3,3 4,4 5,5 6,6 "},
        {"C 1,1 2,2", "Not a point", true},
        {"s 1,1 2,2 3,3 4,4", "F 0 s 1,1 2,2 3,3 4,4 "},
        {"Q 1,1 2,2 3,3 4,4", "F 0 Q 1,1 2,2 3,3 4,4 "},
        {"Q 1,1 2,2 3,3", "Not a point", true},
        {"Q", "Not a point", true},
        // Text that starts no command is an error, not the silent end of the data.
        {"M 0,0 T 1,1", "Unknown command", true},
        {"M 0,0 Z 5", "Unknown command", true},
        {"f 1", "Unknown command", true},
        {"M 0,0 1e,2", "Not a point", true}, // "e" without digits ends the number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.fails) {
            EXPECT_EQ(parseError(c.text), c.written);
            continue;
        }
        const Path parsed(c.text);
        const std::string written = parsed.toString();
        EXPECT_EQ(written, c.written);
        const Path again(written);
        EXPECT_EQ(again, parsed);
        EXPECT_EQ(again.toString(), written);
    }
}

TEST(Path, ParsedSegmentsKeepTheirStoredForms) {
    const Path p("M 1,2 3,4 H 5 v 6 A 10,5 30 1 0 20,21");
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].getType(), MoveTo);
    EXPECT_EQ(points(p[0]), (std::vector<Point>{{1, 2}}));
    EXPECT_EQ(p[1].getType(), Qvist::LineTo);
    EXPECT_EQ(points(p[1]), (std::vector<Point>{{3, 4}}));
    EXPECT_EQ(p[2].getType(), HorizontalLine);
    EXPECT_EQ(points(p[2]), (std::vector<Point>{{5, 0}}));
    EXPECT_EQ(p[3].getType(), RelVerticalLine);
    EXPECT_EQ(points(p[3]), (std::vector<Point>{{0, 6}}));
    EXPECT_EQ(p[4].getType(), Arc);
    EXPECT_EQ(points(p[4]), (std::vector<Point>{{20, 21}})); // the end point
    const ArcParameters arc = p[4].arcAt(0);
    EXPECT_EQ(arc.size, Point(10, 5));
    EXPECT_EQ(arc.rotationAngle, 30);
    EXPECT_TRUE(arc.isLargeArc);
    EXPECT_FALSE(arc.sweepDirection);
    EXPECT_EQ(p.getPointCount(), 5u);
    EXPECT_THROW(p[5], std::out_of_range);
}

TEST(Path, ParsingAppendsAndKeepsWhatWasReadBeforeAnError) {
    Path p("F 1 M 0,0");
    p = "M 0,0";
    EXPECT_EQ(p.getFillRule(), EvenOdd); // each parse starts from fill rule 0
    EXPECT_EQ(p.toString(), "F 0 M 0,0 M 0,0 ");

    Path partial;
    EXPECT_THROW(partial = "M 1,1 L 2,2 C 3,3", PathException);
    EXPECT_EQ(partial.toString(), "F 0 M 1,1 L 2,2 ");

    // The command parser reads commands of its kind, each with its letter.
    Path lines;
    lines.parsePoints("L 1,1 2,2 L 3,3", Qvist::LineTo);
    EXPECT_EQ(lines.toString(), "F 0 L 1,1 2,2 L 3,3 ");
    Path curves;
    EXPECT_THROW(curves.parsePoints("Q 1,1 2,2 C 1,1 2,2 3,3", QuadraticBezier), PathException);
    try {
        Path q;
        q.parsePoints("L 1,1", CubicBezier);
        FAIL();
    } catch (const PathException& e) {
        EXPECT_EQ(e.msg(), "Unknown CubicBezier command");
        EXPECT_EQ(e.name(), "PathException");
    }
    Path other;
    other.parsePoints("M 1,1", MoveTo); // not a kind it reads
    EXPECT_TRUE(other.empty());
}

TEST(Path, WritingAnUnknownFillRuleRaises) {
    Path p(static_cast<FillRule>(2));
    try {
        p.toString();
        FAIL();
    } catch (const PathException& e) {
        EXPECT_EQ(e.msg(), "Path::toString()::Unknown fill rule.");
    }
}

TEST(Path, RectanglesBecomeRelativeOutlinesOrAppendedAbsoluteOnes) {
    EXPECT_EQ(Path(Rect(1, 2, 3, 4)).toString(), "F 0 M 1,2 l 3,0 0,4 -3,0 0,-4 Z ");
    Path p("F 1 M 9,9");
    p = Rect(1, 2, 3, 4);
    EXPECT_EQ(p.getFillRule(), NonZero);
    EXPECT_EQ(p.toString(), "F 1 M 9,9 M 1,2 L 4,2 4,6 1,6 Z ");
}

TEST(Path, SegmentsAreBuiltPointByPoint) {
    Path p;
    EXPECT_THROW(p.addSegmentPoint(1, 1, 0), std::out_of_range);
    p << Point(1, 1); // nothing to append to
    EXPECT_TRUE(p.empty());

    p.addNewSegment(1, 2, CubicBezier, 2, true); // the first point and room for two more
    EXPECT_EQ(points(p[0]), (std::vector<Point>{{1, 2}, {0, 0}, {0, 0}}));
    p.addSegmentPoint(3, 4, 1);
    p.addSegmentPoint(Point(5, 6), 2);
    EXPECT_THROW(p.addSegmentPoint(7, 8, 3), std::out_of_range);
    EXPECT_EQ(points(p[0]), (std::vector<Point>{{1, 2}, {3, 4}, {5, 6}}));

    p.addNewSegment(Point(7, 8), Qvist::LineTo, 10, false); // room for ten, one point
    EXPECT_EQ(points(p[1]), (std::vector<Point>{{7, 8}}));
    EXPECT_THROW(p.addSegmentPoint(1, 1, 1), std::out_of_range);

    p.addPoint(Point(9, 9), Qvist::LineTo); // joins the last segment of its type
    p.addPoint(Point(1, 0), MoveTo);        // starts a new one
    p << Point(2, 0);
    p.closePath();
    EXPECT_EQ(p.toString(), "F 0 C 1,2 3,4 5,6 L 7,8 9,9 M 1,0 2,0 Z ");

    Path q("M 0,0");
    q += p;
    EXPECT_EQ(q.size(), 5u);
    EXPECT_EQ(q.getFillRule(), EvenOdd);
    q.clear();
    EXPECT_TRUE(q.empty());
}

TEST(Path, TranslationMovesOnlyAbsolutePoints) {
    Path p("M 0,0 l 1,1 H 3 A 1,2 0 0 1 2,2 a 1,1 0 0 0 2,2 Z");
    p += Point(5, 5);
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(points(p[0]), (std::vector<Point>{{5, 5}}));
    EXPECT_EQ(points(p[1]), (std::vector<Point>{{1, 1}}));
    EXPECT_EQ(points(p[2]), (std::vector<Point>{{8, 5}})); // both coordinates, as any point
    EXPECT_EQ(points(p[3]), (std::vector<Point>{{7, 7}}));
    EXPECT_EQ(p[3].arcAt(0).size, Point(1, 2)); // the radii stay
    EXPECT_EQ(points(p[4]), (std::vector<Point>{{2, 2}}));
}

TEST(Path, ScalingLeavesHorizontalAndVerticalLinesAsStored) {
    Path p("M 1,1 H 3 V 4 l 1,2 A 10,5 0 0 1 20,0");
    p *= Point(2, 3);
    EXPECT_EQ(p.toString(), "F 0 M 2,3 H 3 V 4 l 2,6 A 20,15 0 0 1 40,0 ");
}

TEST(Path, MatrixTakesItsOffsetFromRowTwoForAbsolutePointsOnly) {
    Path p("M 1,1 l 2,2 L 3,3 c 1,0 0,1 1,1");
    p *= Matrix(1, 0, 0, 1, 7, 9);
    EXPECT_EQ(p.toString(), "F 0 M 8,10 l 2,2 L 10,12 c 1,0 0,1 1,1 ");
}

TEST(Path, RotationThenTranslationGivesTheDirectlyComputedPoints) {
    const float angle = 30 * 3.14159265f / 180;
    const float c = std::cos(angle), s = std::sin(angle);
    const std::vector<Point> source = {{0, 0}, {10, 0}, {10, 5}, {-3, 7.5f}};
    Path p;
    p.addPoint(source[0], MoveTo);
    for (size_t i = 1; i < source.size(); ++i)
        p.addPoint(source[i], Qvist::LineTo);
    p *= Matrix(c, s, -s, c, 0, 0);
    p += Point(100, 200);
    std::vector<Point> expected;
    for (const auto& q : source)
        expected.emplace_back(q.x * c - q.y * s + 100, q.x * s + q.y * c + 200);
    std::vector<Point> got = points(p[0]);
    const auto lines = points(p[1]);
    got.insert(got.end(), lines.begin(), lines.end());
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-4) << i;
    }
}

TEST(Path, ArcsTransformAsTheirEllipses) {
    struct Case {
        const char* name;
        Matrix m;
        Point size;
        float angle;
        bool sweep;
        Point end;
    };
    const Case cases[] = {
        {"rotation by 90 degrees", Matrix(0, 1, -1, 0, 0, 0), {10, 5}, 90, true, {0, 20}},
        {"uniform scale", Matrix(2, 0, 0, 2, 1, 1), {20, 10}, 0, true, {41, 1}},
        {"mirror across the y axis", Matrix(-1, 0, 0, 1, 0, 0), {10, 5}, 0, false, {-20, 0}},
        {"stretch along the minor axis", Matrix(1, 0, 0, 4, 0, 0), {20, 10}, 90, true, {20, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Path p("M 0,0 A 10,5 0 1 1 20,0");
        p *= c.m;
        const ArcParameters a = p[1].arcAt(0);
        EXPECT_NEAR(a.size.x, c.size.x, 1e-4);
        EXPECT_NEAR(a.size.y, c.size.y, 1e-4);
        // The axis direction, whichever way it is written.
        EXPECT_NEAR(std::remainder(a.rotationAngle - c.angle, 180.0f), 0, 1e-3);
        EXPECT_TRUE(a.isLargeArc);
        EXPECT_EQ(a.sweepDirection, c.sweep);
        EXPECT_NEAR(p[1][0].x, c.end.x, 1e-4);
        EXPECT_NEAR(p[1][0].y, c.end.y, 1e-4);
    }
}

TEST(Path, RectangleTestOverPointSets) {
    struct Case {
        const char* text;
        bool rect;
    };
    const Case cases[] = {
        {"M 0,0 L 1,0 1,1 0,1 Z", true},
        {"M 0,0 L 1,0 1,1 0,1", false}, // four points need the close
        {"M 0,0 L 1,0 1,1 0,1 0,0 Z", true},
        {"M 0,0 L 1,0 1,1 0,1 0,0", true}, // five points back to the first need none
        {"M 0,0 L 0,1 1,1 1,0 Z", true},   // the other corner order
        {"M 0,0 L 0,1 1,1 1,0 0,0", true},
        {"M 0,0 L 2,0 1,1 0,1 Z", false},
        {"M 0,0 L 1,0 1,1 0,1 0,2", false},
        {"M 0,0 L 1,0 1,1 Z", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Path(c.text).isRect(), c.rect) << c.text;
    EXPECT_TRUE(Path("M 0,0 L 1,0 1,1 0,1 0,0 Z").onlyNPoints(4));
    EXPECT_FALSE(Path("M 0,0 L 1,0 1,1 0,1 0,0").onlyNPoints(4));
    EXPECT_TRUE(Path("M 0,0 L 0,0 Z").onlyNPoints(1));
    Path oneSegment; // the repeat must be in another segment
    oneSegment.addPoint(Point(0, 0), MoveTo);
    oneSegment.addPoint(Point(0, 0), MoveTo);
    oneSegment.closePath();
    EXPECT_FALSE(oneSegment.onlyNPoints(1));
}

TEST(Path, PointsAreHandedOutByAddress) {
    Path p("M 1,1 L 2,2 3,3");
    std::vector<Point*> out;
    EXPECT_TRUE(p.getNPoints(2, out));
    ASSERT_EQ(out.size(), 2u);
    out[1]->x = 20;
    EXPECT_EQ(p[1][0], Point(20, 2));
    EXPECT_FALSE(p.getNPoints(5, out)); // all three appended after the two already there
    EXPECT_EQ(out.size(), 5u);
    std::vector<Point*> none;
    EXPECT_FALSE(p.getNPoints(0, none));
    EXPECT_TRUE(none.empty());
}

TEST(Path, RectangleWalkGivesEachCandidateAndItsBox) {
    // Three rectangles: the second drawn the other way round, the third of five points
    // ending the path.
    Path p("M 0,0 L 10,0 10,5 0,5 Z M 20,0 L 20,5 30,5 30,0 Z M 40,0 L 50,0 50,5 40,5 40,0");
    struct Box {
        float x, y, w, h;
    };
    const Box expected[] = {{0, 0, 10, 5}, {30, 0, -10, 5}, {40, 0, 10, 5}};
    auto it = p.begin();
    for (const auto& box : expected) {
        ASSERT_NE(it, p.end());
        const auto [rect, next] = p.isRectSegments(it);
        EXPECT_TRUE(rect);
        float x, y, w, h;
        p.getRectSegments(it, &x, &y, &w, &h);
        EXPECT_EQ(x, box.x);
        EXPECT_EQ(y, box.y);
        EXPECT_EQ(w, box.w);
        EXPECT_EQ(h, box.h);
        it = next;
    }
    EXPECT_EQ(it, p.end());
}

TEST(Path, RectangleWalkStopsWhereACandidateFails) {
    struct Case {
        const char* text;
        size_t next; // index of the segment the walk goes on from
    };
    const Case cases[] = {
        {"L 1,1", 0},                                 // not a move
        {"M 0,0", 1},                                 // nothing after the move
        {"M 0,0 C 1,1 2,2 3,3", 1},                   // no lines
        {"M 0,0 L 1,0 1,1 0,1", 2},                   // four points ending the path
        {"M 0,0 L 1,0 1,1 0,1 L 0,0 1,0", 2},         // a line segment past five points
        {"M 0,0 L 1,0 1,1 0,1 0,2 Z", 2},             // five points not back at the first
        {"M 0,0 L 1,0 1,1 0,1 0,0 C 1,1 2,2 3,3", 2}, // five points followed by a curve
        {"M 0,0 L 2,0 1,1 0,1 Z", 3},                 // four points, not a rectangle
    };
    for (const auto& c : cases) {
        Path p(c.text);
        const auto [rect, next] = p.isRectSegments(p.begin());
        EXPECT_FALSE(rect) << c.text;
        EXPECT_EQ(next - p.begin(), static_cast<std::ptrdiff_t>(c.next)) << c.text;
    }
    Path bare;
    bare.insert(Segment(MoveTo));
    bare.closePath();
    EXPECT_THROW(bare.isRectSegments(bare.begin()), std::out_of_range);
}

TEST(Path, MergeSkipsClosedFiguresAlreadyHeld) {
    Path p("M 0,0 L 1,0 1,1 Z");
    p.merge(Path("M 0,0 L 1,0 1,1 Z M 0,0 L 1,0 2,2 Z M 5,5 L 6,6 Z L 7,7"));
    EXPECT_EQ(p.toString(), "F 0 M 0,0 L 1,0 1,1 Z M 0,0 L 1,0 2,2 Z M 5,5 L 6,6 Z L 7,7 ");
    const std::string before = p.toString();
    p.merge(p);
    EXPECT_EQ(p.toString(), before + "L 7,7 "); // every closed figure is held already
    Path open("M 0,0 L 1,0");
    open.merge(Path("M 0,0 L 1,0"));
    EXPECT_EQ(open.toString(), "F 0 M 0,0 L 1,0 M 0,0 L 1,0 "); // an open figure is no match
}

TEST(Path, OrientationPassesOverRepeatedPoints) {
    struct Case {
        const char* text;
        bool clockwise;
    };
    const Case cases[] = {
        {"M 0,0 L 10,0 10,10 0,10 Z", true},
        {"M 0,0 L 0,10 10,10 10,0 Z", false},
        {"M 0,0 L 0,0 10,0 10,10 0,10 Z", true},
        {"M 0,0 0,0 L 0,10 10,10 10,0 Z", false},
        {"M 5,5", true},
        {"M 5,5 L 5,5 5,5", true},
        {"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Path(c.text).isClockwise(), c.clockwise) << c.text;
}

TEST(Path, CopiesAreDeep) {
    Path a("M 1,1 L 2,2");
    Path b(a);
    Path c;
    c = a;
    b[0][0] = Point(9, 9);
    c[1].insert(Point(3, 3));
    EXPECT_EQ(a.toString(), "F 0 M 1,1 L 2,2 ");
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
}

TEST(Path, ASegmentChangedInTheMiddleKeepsTheSegmentsAfterIt) {
    // Each edit of segment 1 or 2, then the whole path moved: the later segments keep their own
    // points and arcs, and the path equals one read from the text it writes.
    const char* const source = "M 0,0 L 1,1 2,2 A 1,1 0 0 1 3,3 L 5,5 A 2,2 30 1 0 4,4 Z";
    struct Case {
        const char* name;
        void (*edit)(Path&);
        const char* written;
    };
    const Case cases[] = {
        {"a point added", [](Path& p) { p[1].insert(Point(7, 7)); },
         "F 0 M 10,0 L 11,1 12,2 17,7 A 1,1 0 0 1 13,3 L 15,5 A 2,2 30 1 0 14,4 Z "},
        {"cut to one point", [](Path& p) { p[1].resize(1); },
         "F 0 M 10,0 L 11,1 A 1,1 0 0 1 13,3 L 15,5 A 2,2 30 1 0 14,4 Z "},
        {"emptied", [](Path& p) { p[1].resize(0); },
         "F 0 M 10,0 L A 1,1 0 0 1 13,3 L 15,5 A 2,2 30 1 0 14,4 Z "},
        {"grown by zero points", [](Path& p) { p[1].resize(3); },
         "F 0 M 10,0 L 11,1 12,2 10,0 A 1,1 0 0 1 13,3 L 15,5 A 2,2 30 1 0 14,4 Z "},
        {"made relative", [](Path& p) { p[1].setType(RelLineTo); },
         "F 0 M 10,0 l 1,1 2,2 A 1,1 0 0 1 13,3 L 15,5 A 2,2 30 1 0 14,4 Z "},
        {"an arc added", [](Path& p) { p[2].insertArc({Point(6, 6), 45, true, true}, Point(8, 8)); },
         "F 0 M 10,0 L 11,1 12,2 A 1,1 0 0 1 13,3 6,6 45 1 1 18,8 L 15,5 A 2,2 30 1 0 14,4 Z "},
        {"a point moved", [](Path& p) { p[1][1] = Point(9, 9); },
         "F 0 M 10,0 L 11,1 19,9 A 1,1 0 0 1 13,3 L 15,5 A 2,2 30 1 0 14,4 Z "},
    };
    for (const auto& c : cases) {
        Path p(source);
        c.edit(p);
        p += Point(10, 0);
        EXPECT_EQ(p.toString(), c.written) << c.name;
        EXPECT_EQ(p, Path(c.written)) << c.name;
        EXPECT_EQ(p.getPointCount(), Path(c.written).getPointCount()) << c.name;
    }
    // An arc given to a segment of points without arcs: zero radii for the points before it.
    Path lines("M 0,0 L 1,1 2,2 Z");
    lines[1].insertArc({Point(3, 3), 0, false, true}, Point(4, 4));
    EXPECT_EQ(lines[1].arcAt(0).size, Point(0, 0));
    EXPECT_EQ(lines[1].arcAt(2).size, Point(3, 3));
    EXPECT_EQ(lines[2].getType(), ClosePath);
}

TEST(Path, EqualPathsHoldTheSameSegmentsNotOnlyTheSamePoints) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"M 0,0 L 1,1 2,2 Z", "M 0,0 L 1,1 2,2 Z", true},
        {"M 0,0 L 1,1 2,2", "M 0,0 L 1,1 L 2,2", false}, // the same points in other segments
        {"M 0,0 L 1,1", "M 0,0 l 1,1", false},
        {"M 0,0 L 1,1", "F 1 M 0,0 L 1,1", false},
        {"A 1,1 0 0 1 2,2", "A 1,1 0 1 1 2,2", false}, // only an arc's flag differs
        {"A 1,1 0 0 1 2,2 Z", "A 1,1 0 0 1 2,2 Z", true},
        {"M 0,0 Z Z", "M 0,0 Z", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Path(c.a) == Path(c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(Path(c.b) == Path(c.a), c.equal) << c.a << " / " << c.b;
    }
}

TEST(Path, APathAppendedToItselfOrMovedAwayStaysWhole) {
    Path p("M 0,0 L 1,1 A 1,1 0 0 1 2,2 Z");
    p += p;
    EXPECT_EQ(p.toString(), "F 0 M 0,0 L 1,1 A 1,1 0 0 1 2,2 Z M 0,0 L 1,1 A 1,1 0 0 1 2,2 Z ");
    p.appendMoved(Path("M 1,1 l 1,1 A 1,1 0 0 1 2,2"), Point(1, 2));
    EXPECT_EQ(p.toString(),
              "F 0 M 0,0 L 1,1 A 1,1 0 0 1 2,2 Z M 0,0 L 1,1 A 1,1 0 0 1 2,2 Z M 2,3 l 1,1 A 1,1 0 0 1 3,4 ");

    const std::string before = p.toString();
    Path moved(std::move(p));
    EXPECT_EQ(moved.toString(), before);
    EXPECT_TRUE(p.empty()); // what a move leaves is an empty path, still usable
    EXPECT_EQ(p.getPointCount(), 0u);
    p.addPoint(Point(5, 5), MoveTo);
    EXPECT_EQ(p.toString(), "F 0 M 5,5 ");
    Path assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.toString(), before);
}
