#include "core/Rect.h"

#include "core/GeometryText.h"

#include <locale>
#include <ostream>
#include <sstream>

namespace Qvist {

Rect::Rect(const std::string& text) : x(0), y(0), width(0), height(0) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    float* fields[] = {&x, &y, &width, &height};
    for (size_t i = 0; i < 4; ++i) {
        char separator;
        if (i && !(in >> separator))
            return;
        if (!GeometryText::readNumber(in, *fields[i]))
            return;
    }
}

Rect& Rect::operator=(const Rect& o) {
    RefCount::operator=(o);
    x = o.x;
    y = o.y;
    width = o.width;
    height = o.height;
    return *this;
}

Rect::~Rect() = default;

Rect& Rect::operator+=(const Point& p) {
    x += p.x;
    y += p.y;
    return *this;
}

Rect& Rect::operator-=(const Point& p) {
    x -= p.x;
    y -= p.y;
    return *this;
}

Rect& Rect::operator*=(float f) {
    width *= f;
    height *= f;
    return *this;
}

Rect& Rect::operator/=(float f) {
    width /= f;
    height /= f;
    return *this;
}

bool Rect::operator==(const Rect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
}
bool Rect::operator<(const Rect& o) const {
    return x < o.x && y < o.y && width < o.width && height < o.height;
}
bool Rect::operator<=(const Rect& o) const {
    return x <= o.x && y <= o.y && width <= o.width && height <= o.height;
}

std::string Rect::toString() const {
    std::ostringstream out;
    out << *this;
    return out.str();
}

std::string Rect::toExactString() const {
    std::string out;
    for (float v : {x, y, width, height})
        out += (out.empty() ? "" : ", ") + GeometryText::exactNumber(v);
    return out;
}

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    const auto p = out.precision();
    return out << GeometryText::number(r.x, p) << ", " << GeometryText::number(r.y, p) << ", "
               << GeometryText::number(r.width, p) << ", " << GeometryText::number(r.height, p);
}

std::istream& operator>>(std::istream& in, Rect& r) {
    GeometryText::readSeparated(in, {&r.x, &r.y, &r.width, &r.height});
    return in;
}

} // namespace Qvist
