#include "core/Point.h"

#include "core/GeometryText.h"

#include <cmath>
#include <locale>
#include <ostream>
#include <sstream>

namespace Qvist {

Point::Point(const std::string& text) : x(0), y(0) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> *this;
}

Point& Point::operator+=(const Point& o) {
    x += o.x;
    y += o.y;
    return *this;
}

Point& Point::operator-=(const Point& o) {
    x -= o.x;
    y -= o.y;
    return *this;
}

float Point::length() const {
    return std::sqrt(x * x + y * y);
}

Point Point::normalise() const {
    float len = length();
    return Point(x / len, y / len);
}

std::string Point::toString() const {
    std::ostringstream out;
    out << *this;
    return out.str();
}

std::string Point::toExactString() const {
    return GeometryText::exactNumber(x) + ", " + GeometryText::exactNumber(y);
}

std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << GeometryText::number(p.x, out.precision()) << ", "
               << GeometryText::number(p.y, out.precision());
}

std::istream& operator>>(std::istream& in, Point& p) {
    GeometryText::readSeparated(in, {&p.x, &p.y});
    return in;
}

} // namespace Qvist
