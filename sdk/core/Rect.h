// A rectangle: origin and size. Used as a value; reference-counted when held by SmartPtr.
#pragma once
#include "core/Point.h"
#include "core/RefCount.h"

#include <iosfwd>
#include <string>

namespace Qvist {

class Rect : public RefCount {
public:
    Rect() : x(0), y(0), width(0), height(0) {}
    Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    // Four numbers, each two separated by one character: "x, y, w, h" or "1;2;3;4".
    Rect(const std::string& text);
    Rect(const Rect& o) : RefCount(o), x(o.x), y(o.y), width(o.width), height(o.height) {}
    Rect& operator=(const Rect& o);
    ~Rect() override;

    // The origin moves; the size stays.
    Rect& operator+=(const Point& p);
    Rect& operator-=(const Point& p);
    // The size scales; the origin stays.
    Rect& operator*=(float f);
    Rect& operator/=(float f);
    Rect operator+(const Point& p) const { return Rect(*this) += p; }
    Rect operator-(const Point& p) const { return Rect(*this) -= p; }
    Rect operator*(float f) const { return Rect(*this) *= f; }
    Rect operator/(float f) const { return Rect(*this) /= f; }

    bool operator==(const Rect& o) const;
    bool operator!=(const Rect& o) const { return !(*this == o); }
    // Each holds only when it holds for all four fields.
    bool operator<(const Rect& o) const;
    bool operator<=(const Rect& o) const;
    bool operator>(const Rect& o) const { return o < *this; }
    bool operator>=(const Rect& o) const { return o <= *this; }

    std::string toString() const;
    // The same form with every number in the digits that read back as the same float.
    std::string toExactString() const;

    float x;
    float y;
    float width;
    float height;
};

std::ostream& operator<<(std::ostream& out, const Rect& r);
std::istream& operator>>(std::istream& in, Rect& r);

} // namespace Qvist
