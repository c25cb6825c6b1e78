#include "core/Matrix.h"
#include "core/Point.h"
#include "core/Rect.h"
#include "core/SmartPtr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

using namespace Qvist;

namespace {
template <class T> T readFrom(const std::string& text, T start, bool* ok = nullptr) {
    std::istringstream in(text);
    in >> start;
    if (ok)
        *ok = !in.fail();
    return start;
}
template <class T> std::string written(const T& v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
::testing::AssertionResult samePoint(const Point& a, const Point& b) {
    if (a == b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") != (" << b.x << ", " << b.y << ")";
}
::testing::AssertionResult sameRect(const Rect& a, const Rect& b) {
    if (a == b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.toString() << " != " << b.toString();
}
::testing::AssertionResult sameMatrix(const Matrix& a, const Matrix& b) {
    if (a == b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.toString() << "!= " << b.toString();
}
const float qnan = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST(Point, TextForms) {
    EXPECT_EQ(Point(1.5, 2).toString(), "1.5, 2");
    EXPECT_EQ(Point(1234567, 0.00001f).toString(), "1.23457e+006, 1e-005");
    EXPECT_EQ(written(Point(-0.25f, 3)), "-0.25, 3");
    struct Case {
        const char* text;
        Point p;
    };
    const Case cases[] = {
        {"1.5, 2", {1.5f, 2}},  {"1.5,2", {1.5f, 2}}, // a number glued to the comma is still read
        {"1.5 , 2", {1.5f, 2}}, {"1.5 x 2", {1.5f, 2}}, {"1e-005, 1.23457e+006", {1e-5f, 1234570}},
        {"1.5", {1.5f, 0}},     {"1.5;2", {1.5f, 0}}, // the word ";2" is the separator
        {"abc", {0, 0}},        {"", {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(samePoint(Point(std::string(c.text)), c.p)) << c.text;
        EXPECT_TRUE(samePoint(readFrom(c.text, Point()), c.p)) << c.text;
    }
    for (const Point& p : {Point(0.5f, -3.25f), Point(1e-5f, 100), Point(-7, 123456)})
        EXPECT_TRUE(samePoint(Point(p.toString()), p)) << p.toString();
}

TEST(Point, FailedStreamReadKeepsWhatItDidNotReach) {
    bool ok = true;
    EXPECT_TRUE(samePoint(readFrom("3", Point(7, 8), &ok), Point(3, 8)));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(samePoint(readFrom("x", Point(7, 8), &ok), Point(7, 8)));
    EXPECT_FALSE(ok);
}

TEST(Point, Arithmetic) {
    EXPECT_TRUE(samePoint(Point(1, 2) + Point(3, 5), Point(4, 7)));
    EXPECT_TRUE(samePoint(Point(1, 2) - Point(3, 5), Point(-2, -3)));
    EXPECT_TRUE(samePoint(-Point(1, -2), Point(-1, 2)));
    EXPECT_TRUE(samePoint(Point(1, 2) * 3, Point(3, 6)));
    Point p(1, 1);
    p += Point(2, 3);
    p -= Point(1, 1);
    EXPECT_TRUE(samePoint(p, Point(2, 3)));
    EXPECT_EQ(Point(3, 4).length(), 5);
    EXPECT_TRUE(samePoint(Point(3, 4).normalise(), Point(0.6f, 0.8f)));
    Point z = Point().normalise();
    EXPECT_TRUE(std::isnan(z.x) && std::isnan(z.y));
}

TEST(Point, ComparisonsHoldForBothComponents) {
    EXPECT_FALSE(Point(1, 1) < Point(2, 0));
    EXPECT_FALSE(Point(2, 0) < Point(1, 1));
    EXPECT_FALSE(Point(2, 0) >= Point(1, 1));
    EXPECT_TRUE(Point(1, 1) < Point(2, 2));
    EXPECT_TRUE(Point(2, 2) > Point(1, 1));
    EXPECT_TRUE(Point(1, 1) <= Point(1, 2));
    EXPECT_FALSE(Point(1, 1) < Point(1, 2));
    EXPECT_TRUE(Point(1, 2) >= Point(1, 2));
    EXPECT_FALSE(Point(qnan, 0) == Point(qnan, 0));
    EXPECT_TRUE(Point(qnan, 0) != Point(qnan, 0));
}

TEST(Rect, TextForms) {
    EXPECT_EQ(Rect(0, 0, 10, 20).toString(), "0, 0, 10, 20");
    EXPECT_EQ(written(Rect(0.5f, 1, 2, 1e6f)), "0.5, 1, 2, 1e+006");
    struct Case {
        const char* text;
        Rect constructed;
        Rect streamed;
    };
    const Case cases[] = {
        {"1;2;3;4", {1, 2, 3, 4}, {1, 0, 0, 0}}, {"1, 2, 3, 4", {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"1,2,3,4", {1, 2, 3, 4}, {1, 2, 3, 4}}, {"1, 2", {1, 2, 0, 0}, {1, 2, 0, 0}},
        {"", {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(sameRect(Rect(std::string(c.text)), c.constructed)) << c.text;
        EXPECT_TRUE(sameRect(readFrom(c.text, Rect()), c.streamed)) << c.text;
    }
    const Rect r(-1.5f, 2.25f, 1e-5f, 640);
    EXPECT_TRUE(sameRect(Rect(r.toString()), r));
    EXPECT_TRUE(sameRect(readFrom(written(r), Rect()), r));
}

TEST(Rect, ArithmeticMovesOriginOrScalesSize) {
    EXPECT_TRUE(sameRect(Rect(1, 2, 10, 20) * 2, Rect(1, 2, 20, 40)));
    EXPECT_TRUE(sameRect(Rect(1, 2, 10, 20) / 2, Rect(1, 2, 5, 10)));
    EXPECT_TRUE(sameRect(Rect(1, 2, 10, 20) + Point(5, 5), Rect(6, 7, 10, 20)));
    EXPECT_TRUE(sameRect(Rect(1, 2, 10, 20) - Point(1, 1), Rect(0, 1, 10, 20)));
    EXPECT_TRUE(Rect(0, 0, 1, 1) < Rect(1, 1, 2, 2));
    EXPECT_FALSE(Rect(0, 0, 1, 1) < Rect(1, 1, 2, 1));
    EXPECT_TRUE(Rect(0, 0, 1, 1) <= Rect(1, 1, 2, 1));
    EXPECT_TRUE(Rect(1, 1, 2, 2) > Rect(0, 0, 1, 1));
    EXPECT_FALSE(Rect(1, 1, 2, 2) != Rect(1, 1, 2, 2));
}

TEST(Rect, ValueCopiesAreNotShared) {
    SmartPtr<Rect> held(new Rect(1, 2, 3, 4));
    Rect copy = *held;
    EXPECT_EQ(copy.getRefCount(), 0u);
    copy = Rect(5, 6, 7, 8);
    EXPECT_EQ(held->getRefCount(), 1u);
    EXPECT_TRUE(sameRect(*held, Rect(1, 2, 3, 4)));
}

TEST(Matrix, TextForms) {
    EXPECT_EQ(Matrix().toString(), "1 0 0 0 1 0 0 0 1 ");
    EXPECT_EQ(written(Matrix(2, 0, 0, 2, 10.5f, 1e7f)), "2, 0, 0, 0, 2, 0, 10.5, 1e+007, 1");
    struct Case {
        const char* text;
        Matrix m;
    };
    const Case cases[] = {
        {"1 0 0 0 1 0 0 0 1", Matrix()},
        {" 2 0 0\n0 2 0\t10 20 1 ", Matrix(2, 0, 0, 2, 10, 20)},
        {"2 0 0 0 2", Matrix(2, 0, 0, 0, 2, 0, 0, 0, 1)}, // the rest as in the identity
        {"not numbers", Matrix()},
        {"", Matrix()},
        {"2 0 0 0 2 0 10 20 1 5 x", Matrix(2, 0, 0, 2, 10, 20)},  // nine read, the rest left
        {"2 0 0 0 2 0 1e400", Matrix(2, 0, 0, 0, 2, 0, 0, 0, 1)}, // out of range: the reading stops
        {"2 0 +1.5 0 2", Matrix(2, 0, 1.5f, 0, 2, 0, 0, 0, 1)},
        {"2 0 1.5x 0 2", Matrix(2, 0, 1.5f, 0, 1, 0, 0, 0, 1)},
        // The page markup's affine form: six numbers and commas, all six or none.
        {"0,1,-1,0,5,6", Matrix(0, 1, -1, 0, 5, 6)},
        {" 2 , 0,0 ,2, 10.5 ,1e3 ", Matrix(2, 0, 0, 2, 10.5f, 1000)},
        {"1,0,0,1,+7,-8", Matrix(1, 0, 0, 1, 7, -8)},
        {"2,0,0,2,10", Matrix()},
        {"2,0,0,2,10,20,1", Matrix()},
        {"2,0,0,2,x,20", Matrix()},
        {"2,0,0,2,,20", Matrix()},
        {"2 0 0 2 10 20,", Matrix()},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(sameMatrix(Matrix(std::string(c.text)), c.m)) << c.text;

    const Matrix m(0.5f, -1, 2.25f, 3, 1e-5f, 640, 7, 8, 9);
    EXPECT_TRUE(sameMatrix(Matrix(m.toString()), m));
    EXPECT_TRUE(sameMatrix(readFrom(written(m), Matrix()), m));
    EXPECT_TRUE(sameMatrix(readFrom("2,0,0,0,2,0,10,20,1", Matrix()), Matrix(2, 0, 0, 2, 10, 20)));
    bool ok = true;
    EXPECT_TRUE(sameMatrix(readFrom("5, 6", Matrix(), &ok), Matrix(5, 6, 0, 0, 1, 0, 0, 0, 1)));
    EXPECT_FALSE(ok);
}

TEST(Matrix, AffineFormAndProducts) {
    const Matrix t(2, 0, 0, 2, 10, 20);
    EXPECT_EQ(t[4], 10);
    EXPECT_EQ(t[5], 20);
    EXPECT_EQ(t(2, 2), 1);
    EXPECT_EQ(t(0, 2), 0);
    EXPECT_TRUE(sameMatrix(t.cross(Matrix()), t));
    EXPECT_TRUE(sameMatrix(Matrix().cross(t), t));

    // Row vectors: translate then scale maps (1, 1) to ((1 + 10) * 2, (1 + 20) * 2).
    const Matrix translate(1, 0, 0, 1, 10, 20), scale(2, 0, 0, 2, 0, 0);
    const Matrix both = translate.cross(scale);
    EXPECT_EQ(1 * both(0, 0) + 1 * both(1, 0) + both(2, 0), 22);
    EXPECT_EQ(1 * both(0, 1) + 1 * both(1, 1) + both(2, 1), 42);
    EXPECT_TRUE(sameMatrix(scale.cross(translate), Matrix(2, 0, 0, 2, 10, 20)));

    const Matrix a(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_TRUE(sameMatrix(a.transpose(), Matrix(1, 4, 7, 2, 5, 8, 3, 6, 9)));
    EXPECT_TRUE(sameMatrix(a.cross(a), Matrix(30, 36, 42, 66, 81, 96, 102, 126, 150)));
    EXPECT_TRUE(sameMatrix(a + a, a * 2));
    EXPECT_TRUE(sameMatrix((a * 2) / 2, a));
    EXPECT_TRUE(sameMatrix(a - a, Matrix(0, 0, 0, 0, 0, 0, 0, 0, 0)));
    Matrix b = a;
    b[0] = 99;
    EXPECT_EQ(b(0, 0), 99);
    EXPECT_NE(b, a);
}
