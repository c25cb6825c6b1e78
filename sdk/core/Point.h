// A position or offset on the page.
#pragma once
#include <iosfwd>
#include <string>

namespace Qvist {

class Point {
public:
    Point() : x(0), y(0) {}
    Point(float x, float y) : x(x), y(y) {}
    // "x, y" (also "x,y"); numbers that cannot be read stay 0.
    Point(const std::string& text);

    Point& operator+=(const Point& o);
    Point& operator-=(const Point& o);
    Point operator+(const Point& o) const { return Point(x + o.x, y + o.y); }
    Point operator-(const Point& o) const { return Point(x - o.x, y - o.y); }
    Point operator-() const { return Point(-x, -y); }
    Point operator*(float f) const { return Point(x * f, y * f); }

    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }
    // Each holds only when it holds for both components.
    bool operator<(const Point& o) const { return x < o.x && y < o.y; }
    bool operator<=(const Point& o) const { return x <= o.x && y <= o.y; }
    bool operator>(const Point& o) const { return x > o.x && y > o.y; }
    bool operator>=(const Point& o) const { return x >= o.x && y >= o.y; }

    float length() const;
    Point normalise() const;
    std::string toString() const;
    // The same form with every number in the digits that read back as the same float.
    std::string toExactString() const;

    float x;
    float y;
};

std::ostream& operator<<(std::ostream& out, const Point& p);
std::istream& operator>>(std::istream& in, Point& p);

} // namespace Qvist
