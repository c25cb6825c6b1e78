#include "pipeline/HeldPageForm.h"

#include "core/Colour.h"
#include "core/Exception.h"
#include "core/LittleEndian.h"
#include "core/Matrix.h"
#include "dom/Node.h"
#include "dom/NodeFactory.h"
#include "dom/Path.h"
#include "services/DomParser.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace Qvist::HeldPageForm {
namespace {

// "QVHP" and the form's version.
constexpr char kMark[] = {'Q', 'V', 'H', 'P', 1};
constexpr size_t kMarkSize = sizeof kMark;

// Records: a node's start (its name, its attributes), a node's end, and the form's end with the
// number of nodes written.
constexpr char kStart = 'N', kEnd = 'E', kFormEnd = 'Z';

// How an attribute's value is kept: the value itself for the common kinds, else the tagged text
// the archive form writes for it.
enum Kind : uint8_t { kString, kInteger, kDouble, kColour, kMatrix, kPath, kTagged };

bool finite(const Point& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Whether the path's text reads back as an equal path, segment by segment, so that its segments
// can be kept as they are: one point to a move, one to a horizontal or vertical line with the
// other coordinate +0, whole groups of curve points, no arcs, nothing in a close, finite numbers.
bool readsBackEqual(const Path& path) {
    if (path.getFillRule() != EvenOdd && path.getFillRule() != NonZero)
        return false;
    for (const auto& s : path) {
        if (!s.getArcs().empty())
            return false;
        const size_t n = s.size();
        bool ok = false;
        switch (s.getType()) {
        case MoveTo:
        case RelMoveTo:
            ok = n == 1;
            break;
        case LineTo:
        case RelLineTo:
            ok = true;
            break;
        case HorizontalLine:
        case RelHorizontalLine:
            ok = n == 1 && std::bit_cast<uint32_t>(s[0].y) == 0;
            break;
        case VerticalLine:
        case RelVerticalLine:
            ok = n == 1 && std::bit_cast<uint32_t>(s[0].x) == 0;
            break;
        case CubicBezier:
        case RelCubicBezier:
            ok = n % 3 == 0;
            break;
        case SmoothCubicBezier:
        case RelSmoothCubicBezier:
            ok = n % 2 == 0;
            break;
        case QuadraticBezier:
        case RelQuadraticBezier:
            ok = n >= 2 && n % 2 == 0;
            break;
        case ClosePath:
            ok = n == 0;
            break;
        default:
            break;
        }
        if (!ok)
            return false;
        for (const Point& p : s)
            if (!finite(p))
                return false;
    }
    return true;
}

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    void u32(uint32_t value) {
        uint8_t bytes[4];
        LittleEndian::storeU32(bytes, value);
        out_.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    void text(std::string_view value) {
        u32(static_cast<uint32_t>(value.size()));
        out_.append(value);
    }
    void byte(char value) { out_ += value; }
    void u64(uint64_t value) {
        uint8_t bytes[8];
        LittleEndian::storeU64(bytes, value);
        out_.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }

    // False for a value the archive form keeps as a part or could not read back here.
    bool attribute(const Dom::Attribute& value) {
        switch (value.getType()) {
        case Dom::ATTR_STRING:
            byte(kString);
            text(value.toString());
            return true;
        case Dom::ATTR_INTEGER:
            byte(kInteger);
            u32(static_cast<uint32_t>(static_cast<int32_t>(value.toInt())));
            return true;
        case Dom::ATTR_DOUBLE:
            byte(kDouble);
            u64(std::bit_cast<uint64_t>(value.toReal()));
            return true;
        case Dom::ATTR_COLOUR: {
            const Colour c = value.toColour();
            byte(kColour);
            byte(char(c.alpha()));
            byte(char(c.red()));
            byte(char(c.green()));
            byte(char(c.blue()));
            return true;
        }
        case Dom::ATTR_MATRIX: {
            const Matrix m = value.toMatrix();
            byte(kMatrix);
            for (size_t row = 0; row < 3; ++row)
                for (size_t column = 0; column < 3; ++column)
                    u32(std::bit_cast<uint32_t>(m(row, column)));
            return true;
        }
        case Dom::ATTR_REFCOUNT: {
            const SmartPtr<RefCount> object = value.toRefCount();
            const auto* path = dynamic_cast<const Path*>(object.get());
            if (!path)
                return false;
            if (readsBackEqual(*path)) {
                byte(kPath);
                byte(char(path->getFillRule()));
                u32(static_cast<uint32_t>(path->size()));
                for (const auto& s : *path) {
                    byte(char(s.getType()));
                    u32(static_cast<uint32_t>(s.size()));
                    for (const Point& p : s) {
                        u32(std::bit_cast<uint32_t>(p.x));
                        u32(std::bit_cast<uint32_t>(p.y));
                    }
                }
                return true;
            }
            [[fallthrough]];
        }
        default:
            byte(kTagged);
            tagged_.clear();
            value.appendSerialised(tagged_);
            text(tagged_);
            return true;
        }
    }

private:
    std::string& out_;
    std::string tagged_;
};

class Reader {
public:
    Reader(const char* bytes, size_t size) : at_(bytes), end_(bytes + size) {}

    [[noreturn]] static void damaged() { throw Exception("HeldPageForm", "the held page is damaged"); }

    const char* take(size_t n) {
        if (size_t(end_ - at_) < n)
            damaged();
        const char* here = at_;
        at_ += n;
        return here;
    }
    char byte() { return *take(1); }
    uint32_t u32() { return LittleEndian::loadU32(reinterpret_cast<const uint8_t*>(take(4))); }
    uint64_t u64() { return LittleEndian::loadU64(reinterpret_cast<const uint8_t*>(take(8))); }
    std::string_view text() {
        const uint32_t n = u32();
        return std::string_view(take(n), n);
    }
    bool atEnd() const { return at_ == end_; }

    Dom::Attribute attribute() {
        switch (static_cast<uint8_t>(byte())) {
        case kString: {
            const std::string_view value = text();
            return Dom::Attribute(value.data(), value.size());
        }
        case kInteger:
            return Dom::Attribute(static_cast<int>(static_cast<int32_t>(u32())));
        case kDouble:
            return Dom::Attribute(std::bit_cast<double>(u64()));
        case kColour: {
            const unsigned char a = static_cast<unsigned char>(byte()),
                                r = static_cast<unsigned char>(byte()),
                                g = static_cast<unsigned char>(byte()),
                                b = static_cast<unsigned char>(byte());
            return Dom::Attribute(Colour(r, g, b, a));
        }
        case kMatrix: {
            float m[9];
            for (float& e : m)
                e = std::bit_cast<float>(u32());
            return Dom::Attribute(Matrix(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]));
        }
        case kPath: {
            SmartPtr<Path> path(new Path(byte() == char(NonZero) ? NonZero : EvenOdd));
            const uint32_t segments = u32();
            path->reserve(segments);
            for (uint32_t i = 0; i < segments; ++i) {
                Segment s(static_cast<SegmentType>(byte()));
                const uint32_t n = u32();
                s.reserve(n);
                for (uint32_t k = 0; k < n; ++k) {
                    const float x = std::bit_cast<float>(u32());
                    s.insert(Point(x, std::bit_cast<float>(u32())));
                }
                path->insert(std::move(s));
            }
            return Dom::Attribute(static_cast<RefCount*>(path.get()));
        }
        case kTagged: {
            const std::string_view value = text();
            try {
                return Dom::Attribute::fromString(value);
            } catch (const Exception&) {
                return Dom::Attribute(value.data(), value.size()); // as the archive's reader keeps it
            }
        }
        default:
            damaged();
        }
    }

private:
    const char* at_;
    const char* end_;
};

// The node's start record; false when one of its values is for the archive form.
bool writeStart(Writer& w, const Dom::INode& node) {
    w.byte(kStart);
    w.text(node.getName());
    const int count = node.getAttrNum();
    w.u32(static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        w.text(node.getAttrName(i));
        if (!w.attribute(node.getAttr(i)))
            return false;
    }
    return true;
}

// A node from its start record, built as the archive's reader builds it: the element's class
// for its name, the attributes at its end when it starts without any, and a glyph run's colour
// fill as its brush element.
SmartPtr<Dom::INode> readStart(Reader& r) {
    SmartPtr<Dom::INode> node = Dom::NodeFactory::getInstance()->createNodeInstance(std::string(r.text()));
    if (!node)
        Reader::damaged();
    const uint32_t count = r.u32();
    auto* element = dynamic_cast<Dom::Node*>(node.get());
    if (element && element->getAttrNum() == 0)
        element->reserveAttrs(count);
    else
        element = nullptr;
    const bool glyphs = node->getName() == "Glyphs";
    SmartPtr<Dom::INode> fill;
    for (uint32_t i = 0; i < count; ++i) {
        const std::string_view name = r.text();
        Dom::Attribute value = r.attribute();
        if (glyphs && name == "Fill" && value.getType() == Dom::ATTR_COLOUR)
            fill = Services::DomParser::fillOf(value.toColour().toString());
        else if (element)
            element->appendAttr(name, std::move(value));
        else
            node->setAttr(std::string(name), value);
    }
    if (fill)
        node->addChild(fill);
    return node;
}

} // namespace

bool write(const Dom::INode& page, std::string& out) {
    const size_t start = out.size();
    Writer w(out);
    out.append(kMark, kMarkSize);
    uint32_t nodes = 0;
    // Depth first without recursion: each frame is a node and the next of its children.
    struct Frame {
        const Dom::INode* node;
        size_t next;
    };
    std::vector<Frame> stack{{&page, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.node->getNumChildren()) {
            if (stack.size() > 1)
                w.byte(kEnd);
            stack.pop_back();
            continue;
        }
        const SmartPtr<Dom::INode> child = top.node->getChild(top.next++);
        if (!writeStart(w, *child)) {
            out.resize(start);
            return false;
        }
        ++nodes;
        stack.push_back({child.get(), 0});
    }
    w.byte(kFormEnd);
    w.u32(nodes);
    return true;
}

bool isCompact(const char* bytes, size_t size) {
    return size >= kMarkSize && std::memcmp(bytes, kMark, kMarkSize) == 0;
}

std::vector<SmartPtr<Dom::INode>> read(const char* bytes, size_t size) {
    if (!isCompact(bytes, size))
        Reader::damaged();
    Reader r(bytes + kMarkSize, size - kMarkSize);
    std::vector<SmartPtr<Dom::INode>> children, open;
    uint32_t nodes = 0;
    for (;;) {
        const char record = r.byte();
        if (record == kStart) {
            SmartPtr<Dom::INode> node = readStart(r);
            ++nodes;
            if (open.empty())
                children.push_back(node);
            else
                open.back()->addChild(node);
            open.push_back(std::move(node));
        } else if (record == kEnd) {
            if (open.empty())
                Reader::damaged();
            open.pop_back();
        } else if (record == kFormEnd) {
            if (!open.empty() || r.u32() != nodes || !r.atEnd())
                Reader::damaged();
            return children;
        } else {
            Reader::damaged();
        }
    }
}

} // namespace Qvist::HeldPageForm
