#include "pipeline/HeldPageForm.h"

#include "core/Colour.h"
#include "core/Exception.h"
#include "core/LittleEndian.h"
#include "core/Matrix.h"
#include "dom/KeptMaker.h"
#include "dom/Node.h"
#include "dom/Path.h"
#include "services/DomParser.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace Qvist::HeldPageForm {
namespace {

// "QVHP" and the form's version.
constexpr char kMark[] = {'Q', 'V', 'H', 'P', 3};
constexpr size_t kMarkSize = sizeof kMark;

// Records: a node's start (its name, its attributes), a node's end, and the form's end with the
// number of nodes written (which the form's head holds as well, so that the reader can set the
// nodes' memory aside at once).
constexpr char kStart = 'N', kEnd = 'E', kFormEnd = 'Z';

// How an attribute's value is kept: the value itself for the common kinds, else the tagged text
// the archive form writes for it.
enum Kind : uint8_t { kString, kInteger, kDouble, kColour, kMatrix, kPath, kTagged };

// Names of nodes and attributes: the first of each is written as its text and numbered in
// order, later ones by their number, up to this many numbered names a form.
constexpr uint32_t kNewName = 0xFFFFFFFF;
constexpr size_t kNamesNumbered = 64;
// The least a node's start record takes, so that a damaged count of nodes sets nothing aside.
constexpr size_t kLeastNodeRecord = 9;
// A path's segment record: its type and its number of points.
constexpr size_t kSegmentRecord = 5;

// Whether every number is finite: one pass over the bit patterns, with no branch a number.
bool allFinite(std::span<const Point> points) {
    constexpr uint32_t kExponent = 0x7F800000;
    bool finite = true;
    for (const Point& p : points)
        finite &= (std::bit_cast<uint32_t>(p.x) & kExponent) != kExponent &&
                  (std::bit_cast<uint32_t>(p.y) & kExponent) != kExponent;
    return finite;
}

// Whether the path's text reads back as an equal path, segment by segment, so that its segments
// can be kept as they are: one point to a move, one to a horizontal or vertical line with the
// other coordinate +0, whole groups of curve points, no arcs, nothing in a close and something
// in every other segment, finite numbers.
bool readsBackEqual(const Path& path) {
    if (path.getFillRule() != EvenOdd && path.getFillRule() != NonZero)
        return false;
    for (const auto& s : path) {
        if (!s.getArcs().empty())
            return false;
        const size_t n = s.size();
        if ((s.getType() == ClosePath) != (n == 0))
            return false;
        bool ok = false;
        switch (s.getType()) {
        case MoveTo:
        case RelMoveTo:
            ok = n == 1;
            break;
        case LineTo:
        case RelLineTo:
        case ClosePath:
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
            ok = n % 2 == 0;
            break;
        default:
            break;
        }
        if (!ok)
            return false;
    }
    return allFinite(path.getAllPoints());
}

// Points as little-endian pairs of float bit patterns.
void storePoints(const Point* points, size_t n, char* at) {
    if constexpr (std::endian::native == std::endian::little && sizeof(Point) == 8) {
        std::memcpy(at, points, n * 8);
    } else {
        for (size_t i = 0; i < n; ++i, at += 8) {
            LittleEndian::storeU32(reinterpret_cast<uint8_t*>(at), std::bit_cast<uint32_t>(points[i].x));
            LittleEndian::storeU32(reinterpret_cast<uint8_t*>(at + 4), std::bit_cast<uint32_t>(points[i].y));
        }
    }
}

void loadPoints(const char* at, size_t n, Point* points) {
    if constexpr (std::endian::native == std::endian::little && sizeof(Point) == 8) {
        std::memcpy(points, at, n * 8);
    } else {
        for (size_t i = 0; i < n; ++i, at += 8) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(at);
            points[i] = Point(std::bit_cast<float>(LittleEndian::loadU32(bytes)),
                              std::bit_cast<float>(LittleEndian::loadU32(bytes + 4)));
        }
    }
}

// Gathers the form in a buffer of its own and appends it to the output a run at a time, so
// that each number costs a copy and no call.
class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    void flush() {
        out_.append(buffer_, size_t(at_ - buffer_));
        at_ = buffer_;
    }
    // Room for n bytes in the buffer; null when n is more than the buffer holds.
    char* room(size_t n) {
        if (size_t(std::end(buffer_) - at_) < n)
            return roomAfterFlush(n);
        char* here = at_;
        at_ += n;
        return here;
    }
    void bytes(const char* p, size_t n) {
        if (char* here = room(n))
            std::memcpy(here, p, n);
        else
            out_.append(p, n);
    }
    void byte(char value) { *room(1) = value; }
    void u32(uint32_t value) { LittleEndian::storeU32(reinterpret_cast<uint8_t*>(room(4)), value); }
    void u64(uint64_t value) { LittleEndian::storeU64(reinterpret_cast<uint8_t*>(room(8)), value); }
    void text(std::string_view value) {
        u32(static_cast<uint32_t>(value.size()));
        bytes(value.data(), value.size());
    }
    // A node's or attribute's name: its number when written before, else its text. Names are
    // known by their kept copies' addresses (a text kept twice is numbered twice), the last
    // one seen in a slot of a small table by address first. A name is numbered into its slot
    // unless another holds it, and a slot once filled stays filled: a name whose slot is empty
    // is new, without a search of the numbered ones.
    void name(const std::string& value) {
        Seen& seen = seen_[(reinterpret_cast<uintptr_t>(&value) >> 4) % std::size(seen_)];
        if (seen.name == &value) {
            u32(seen.number);
            return;
        }
        if (seen.name) {
            for (size_t i = 0; i < numbered_; ++i) {
                if (names_[i] == &value) {
                    seen = {&value, static_cast<uint32_t>(i)};
                    u32(seen.number);
                    return;
                }
            }
        }
        u32(kNewName);
        text(value);
        if (numbered_ < kNamesNumbered) {
            if (!seen.name)
                seen = {&value, static_cast<uint32_t>(numbered_)};
            names_[numbered_++] = &value;
        }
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
            char* at = room(5);
            at[0] = kColour;
            at[1] = char(c.alpha());
            at[2] = char(c.red());
            at[3] = char(c.green());
            at[4] = char(c.blue());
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
            const Path* path = pathIn(object.get());
            if (!path)
                return false;
            if (readsBackEqual(*path)) {
                pathAsItIs(*path);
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
    // The object as a path, null when it is none: a path's own class is told without the
    // search of a cast.
    static const Path* pathIn(const RefCount* object) {
        if (object && typeid(*object) == typeid(Path))
            return static_cast<const Path*>(object);
        return dynamic_cast<const Path*>(object);
    }
    [[gnu::noinline]] char* roomAfterFlush(size_t n) {
        flush();
        if (n > sizeof buffer_)
            return nullptr;
        at_ += n;
        return buffer_;
    }
    // The fill rule, the counts, each segment's type and number of points, then all the points:
    // each part a run at a time, whatever the number of segments and points.
    void pathAsItIs(const Path& path) {
        byte(kPath);
        byte(char(path.getFillRule()));
        const size_t segments = path.size();
        u32(static_cast<uint32_t>(segments));
        u32(static_cast<uint32_t>(path.getPointCount()));
        constexpr size_t kRecordRun = sizeof buffer_ / kSegmentRecord;
        auto segment = path.begin();
        for (size_t done = 0; done < segments;) {
            const size_t run = std::min(kRecordRun, segments - done);
            char* at = room(run * kSegmentRecord);
            for (size_t i = 0; i < run; ++i, ++segment, at += kSegmentRecord) {
                at[0] = char((*segment).getType());
                LittleEndian::storeU32(reinterpret_cast<uint8_t*>(at + 1),
                                       static_cast<uint32_t>((*segment).size()));
            }
            done += run;
        }
        const std::span<const Point> points = path.getAllPoints();
        constexpr size_t kPointRun = sizeof buffer_ / 8;
        for (size_t done = 0; done < points.size();) {
            const size_t run = std::min(kPointRun, points.size() - done);
            storePoints(points.data() + done, run, room(run * 8));
            done += run;
        }
    }

    std::string& out_;
    char buffer_[4096];
    char* at_ = buffer_;
    const std::string* names_[kNamesNumbered]; // the first numbered_ in use
    size_t numbered_ = 0;
    struct Seen {
        const std::string* name = nullptr;
        uint32_t number = 0;
    };
    Seen seen_[32];
    std::string tagged_;
};

// A name of the form as the reader knows it: its text and, once a node has been made of it,
// what makes such nodes. A thread keeps the names its reader numbered for the next forms it
// reads: pages mostly number the same names alike, so a name met again under its number is not
// looked up again (its maker while the factory's classes stay as they were).
struct Name {
    Dom::KeptMaker kept; // the text, and the maker of its nodes
    bool glyphs = false; // a glyph run, whose colour fill is read as its brush element
    // Of an attribute's name: the shared names' copy, once looked up (null when they are full).
    bool sharedKnown = false;
    const std::string* shared = nullptr;

    const std::string& text() const { return kept.name(); }
    // The name under its number in a new form: what is known of it stays when the text does.
    void meet(std::string_view read) {
        if (!kept.rename(read))
            return;
        glyphs = read == "Glyphs";
        sharedKnown = false;
    }
    const std::string* sharedName() {
        if (!sharedKnown) {
            shared = Dom::NodeArena::internShared(text());
            sharedKnown = true;
        }
        return shared;
    }
};

class Reader {
public:
    Reader(const char* bytes, size_t size) : at_(bytes), end_(bytes + size), names_(numberedNames()) {}

    [[noreturn]] static void damaged() { throw Exception("HeldPageForm", "the held page is damaged"); }

    const char* take(size_t n) {
        if (size_t(end_ - at_) < n)
            damaged();
        const char* here = at_;
        at_ += n;
        return here;
    }
    size_t left() const { return size_t(end_ - at_); }
    char byte() { return *take(1); }
    uint32_t u32() { return LittleEndian::loadU32(reinterpret_cast<const uint8_t*>(take(4))); }
    uint64_t u64() { return LittleEndian::loadU64(reinterpret_cast<const uint8_t*>(take(8))); }
    std::string_view text() {
        const uint32_t n = u32();
        return std::string_view(take(n), n);
    }
    bool atEnd() const { return at_ == end_; }

    // A name as the writer numbered it. The reference stays valid until the next name is read.
    Name& name() {
        const uint32_t number = u32();
        if (number != kNewName) {
            if (number >= numbered_)
                damaged();
            return names_[number];
        }
        const std::string_view read = text();
        Name& name = numbered_ < kNamesNumbered ? numberedName(numbered_++) : unnumbered_;
        name.meet(read);
        return name;
    }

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
            const char* c = take(4);
            return Dom::Attribute(Colour(static_cast<unsigned char>(c[1]), static_cast<unsigned char>(c[2]),
                                         static_cast<unsigned char>(c[3]), static_cast<unsigned char>(c[0])));
        }
        case kMatrix: {
            float m[9];
            for (float& e : m)
                e = std::bit_cast<float>(u32());
            return Dom::Attribute(Matrix(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]));
        }
        case kPath:
            return Dom::Attribute(static_cast<RefCount*>(path().get()));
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
    SmartPtr<Path> path() {
        SmartPtr<Path> path(new Path(byte() == char(NonZero) ? NonZero : EvenOdd));
        const uint32_t segments = u32(), points = u32();
        if (segments > left() / kSegmentRecord || points > (left() - segments * kSegmentRecord) / 8)
            damaged();
        const char* records = take(segments * kSegmentRecord);
        const char* at = take(size_t(points) * 8);
        auto segmentAt = [records](size_t i) {
            const char* record = records + i * kSegmentRecord;
            return std::pair(static_cast<SegmentType>(static_cast<uint8_t>(record[0])),
                             LittleEndian::loadU32(reinterpret_cast<const uint8_t*>(record + 1)));
        };
        uint64_t held = 0;
        for (uint32_t i = 0; i < segments; ++i) {
            const auto [type, n] = segmentAt(i);
            if ((type == ClosePath) != (n == 0))
                damaged();
            held += n;
        }
        if (held != points)
            damaged();
        Point* to = path->appendSegments(segments, points, segmentAt);
        if (points > 0)
            loadPoints(at, points, to);
        return path;
    }

    const char* at_;
    const char* end_;
    std::vector<Name>& names_; // the thread's, looked up once a form
    // The thread's numbered names, which never move.
    static std::vector<Name>& numberedNames() {
        static thread_local std::vector<Name> names = [] {
            std::vector<Name> made;
            made.reserve(kNamesNumbered);
            return made;
        }();
        return names;
    }
    Name& numberedName(size_t number) {
        return number < names_.size() ? names_[number] : names_.emplace_back();
    }

    size_t numbered_ = 0; // in this form
    Name unnumbered_;     // a name past the numbered ones
};

// A node the writer walks, and the next of its children to write.
struct Frame {
    const Dom::INode* node;
    size_t next;
};

// The thread's stack of frames, which keeps its room from one page to the next: found by a call
// of its own, so that the walk reads its address once.
[[gnu::noinline]] std::vector<Frame>& threadFrames() {
    static thread_local std::vector<Frame> frames;
    return frames;
}

// The node's start record; false when one of its values is for the archive form.
bool writeStart(Writer& w, const Dom::INode& node) {
    w.byte(kStart);
    w.name(node.getName());
    // An element's attributes are read straight from its table, any other node's through its calls.
    const Dom::Node* element = const_cast<Dom::INode&>(node).asElement();
    const uint32_t count = element ? element->attrCount() : static_cast<uint32_t>(node.getAttrNum());
    w.u32(count);
    for (uint32_t i = 0; i < count; ++i) {
        w.name(element ? element->attrNameAt(i) : node.getAttrName(int(i)));
        if (!w.attribute(element ? element->attrAt(i) : node.getAttr(int(i))))
            return false;
    }
    return true;
}

// A node from its start record, built as the archive's reader builds it: the element's class
// for its name, the attributes at its end when it starts without any, and a glyph run's colour
// fill as its brush element.
SmartPtr<Dom::INode> readStart(Reader& r) {
    Name& name = r.name();
    const bool glyphs = name.glyphs;
    SmartPtr<Dom::INode> node = name.kept.make();
    if (!node)
        Reader::damaged();
    const uint32_t count = r.u32();
    Dom::Node* element = node->asElement();
    if (element && element->getAttrNum() == 0)
        element->reserveAttrs(count);
    else
        element = nullptr;
    SmartPtr<Dom::INode> fill;
    for (uint32_t i = 0; i < count; ++i) {
        Name& attribute = r.name();
        Dom::Attribute value = r.attribute();
        if (glyphs && attribute.text() == "Fill" && value.getType() == Dom::ATTR_COLOUR)
            fill = Services::DomParser::fillOf(value.toColour().toString());
        else if (!element)
            node->setAttr(attribute.text(), value);
        else if (const std::string* shared = attribute.sharedName())
            element->appendSharedAttr(*shared, std::move(value));
        else
            element->appendAttr(attribute.text(), std::move(value));
    }
    if (fill)
        node->addChild(fill);
    return node;
}

} // namespace

bool write(const Dom::INode& page, std::string& out) {
    const size_t start = out.size();
    Writer w(out);
    w.bytes(kMark, kMarkSize);
    w.u32(0); // the number of nodes, set at the end
    uint32_t nodes = 0;
    // Depth first without recursion: each frame is a node and the next of its children, on the
    // thread's stack of frames, which keeps its room from one page to the next.
    std::vector<Frame>& stack = threadFrames();
    stack.clear();
    stack.push_back({&page, 0});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.node->getNumChildren()) {
            if (stack.size() > 1)
                w.byte(kEnd);
            stack.pop_back();
            continue;
        }
        const Dom::INode* child = top.node->childAt(top.next++);
        if (!writeStart(w, *child)) {
            out.resize(start);
            return false;
        }
        ++nodes;
        stack.push_back({child, 0});
    }
    w.byte(kFormEnd);
    w.u32(nodes);
    w.flush();
    LittleEndian::storeU32(reinterpret_cast<uint8_t*>(out.data() + start + kMarkSize), nodes);
    return true;
}

bool isCompact(const char* bytes, size_t size) {
    return size >= kMarkSize && std::memcmp(bytes, kMark, kMarkSize) == 0;
}

std::vector<SmartPtr<Dom::INode>> read(const char* bytes, size_t size) {
    if (!isCompact(bytes, size))
        Reader::damaged();
    Reader r(bytes + kMarkSize, size - kMarkSize);
    const uint32_t count = r.u32();
    if (count > r.left() / kLeastNodeRecord)
        Reader::damaged();
    // The page's nodes are made together, and go together when the page is dropped.
    std::optional<Dom::INode::PlacedTogether> placed;
    if (count > 0)
        placed.emplace(count);
    std::vector<SmartPtr<Dom::INode>> children;
    children.reserve(std::min<size_t>(count, 1024));
    // The nodes whose children come next, each held by its parent or by `children`.
    std::vector<Dom::INode*> open;
    open.reserve(8);
    uint32_t nodes = 0;
    for (;;) {
        const char record = r.byte();
        if (record == kStart) {
            SmartPtr<Dom::INode> node = readStart(r);
            ++nodes;
            open.push_back(node.get());
            if (open.size() == 1)
                children.push_back(std::move(node));
            else
                open[open.size() - 2]->addChild(std::move(node));
        } else if (record == kEnd) {
            if (open.empty())
                Reader::damaged();
            open.pop_back();
        } else if (record == kFormEnd) {
            if (!open.empty() || r.u32() != nodes || nodes != count || !r.atEnd())
                Reader::damaged();
            return children;
        } else {
            Reader::damaged();
        }
    }
}

} // namespace Qvist::HeldPageForm
