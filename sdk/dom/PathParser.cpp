/*
 * Turns path-data text into segments by moving one cursor, pos_, from the start of the text to
 * end_. The command loop looks at the next letter and calls its handler, which consumes the
 * letter, reads numbers and points into a local Segment and inserts that into the path once it is
 * complete. Readers skip the blanks or separators after what they read, so the cursor rests on the
 * next token when control returns to the loop. Any malformed token throws PathException, and
 * segments inserted before it stay in the path.
 */
#include "dom/PathParser.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "dom/Path.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <utility>

namespace Qvist {

namespace {

const char* const kNotAPoint = "Not a point";

// The table is built once, on first use. Indexing goes through unsigned char because a plain char
// above 127 may be negative and would index before the array.
bool isBlank(char c) {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        for (char w : whitespaceChars<char>())
            t[static_cast<unsigned char>(w)] = true;
        return t;
    }();
    return table[static_cast<unsigned char>(c)];
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether a number the conversion found out of range is too small rather than too large:
// the decimal exponent of its first significant digit is negative. The digits run from
// `begin` to the exponent letter (or `end`); the exponent follows it.
bool underflows(const char* begin, const char* end) {
    // Counts the power of ten of the first significant digit. For "0.001e-50" the two zeros and
    // the 1 after the point give -3, the exponent makes it -53, so it underflows; "123e400" gives
    // 2 + 400 = 402, so it does not.
    long magnitude = 0;
    bool seenPoint = false, seenSignificant = false;
    const char* p = begin;
    for (; p != end && (isDigit(*p) || *p == '.'); ++p) {
        if (*p == '.') {
            seenPoint = true;
        } else if (!seenSignificant && *p == '0') {
            if (seenPoint)
                --magnitude;
        } else if (!seenSignificant) {
            seenSignificant = true;
            if (seenPoint)
                --magnitude;
        } else if (!seenPoint) {
            ++magnitude;
        }
    }
    long exponent = 0;
    // number() includes the letter only when digits follow it, so reading *p after the step stays
    // inside the text.
    if (p != end) { // the exponent letter
        ++p;
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        // The cap keeps a very long exponent from overflowing the long.
        for (; p != end; ++p)
            exponent = std::min(exponent * 10 + (*p - '0'), 100000L);
        if (negative)
            exponent = -exponent;
    }
    return magnitude + exponent < 0;
}

} // namespace

// pos_ and end_ point into the text, so the string must outlive the parser and stay unchanged
// meanwhile.
PathParser::PathParser(const std::string& text, Path& path)
    : pos_(text.data()), end_(text.data() + text.size()), path_(path) {}

void PathParser::parse() {
    path_.setFillRule(EvenOdd);
    skipBlanks();
    while (!atEnd())
        command();
}

// Unlike parse(), this skips no leading blanks and leaves the fill rule alone, so the text must
// begin with a command letter. CubicBezier also accepts the smooth commands, since cubic() decides
// by the letter it finds.
void PathParser::parseCommands(SegmentType type) {
    while (!atEnd()) {
        switch (type) {
        case LineTo:
            lineTo();
            break;
        case CubicBezier:
            cubic();
            break;
        case QuadraticBezier:
            quadratic();
            break;
        default:
            // Nothing would move the cursor for other types, so without this return the loop would
            // not end.
            return;
        }
    }
}

void PathParser::command() {
    switch (peek()) {
    // Handlers that read numbers already swallow trailing commas; this case takes those at the
    // start of the text, after a fill rule or after a close.
    case ',':
        ++pos_;
        skipBlanks();
        return;
    case 'F':
        return fillRule();
    case 'M':
    case 'm':
        return moveTo();
    case 'L':
    case 'l':
        return lineTo();
    case 'H':
    case 'h':
        return horiz();
    case 'V':
    case 'v':
        return vert();
    case 'C':
    case 'c':
    case 'S':
    case 's':
        return cubic();
    case 'Q':
    case 'q':
        return quadratic();
    case 'A':
    case 'a':
        return arc();
    case 'Z':
    case 'z':
        return close();
    default:
        throw PathException("Unknown command");
    }
}

void PathParser::fillRule() {
    ++pos_;
    skipBlanks();
    const char c = peek();
    if (c != '0' && c != '1')
        throw PathException("Unknown Fill Rule");
    path_.setFillRule(c == '0' ? EvenOdd : NonZero);
    ++pos_;
    skipBlanks();
}

// Accepts the command's capital or its small letter, 'M' or 'm', and returns true for the small
// one, which means relative coordinates.
bool PathParser::letter(char absolute, const char* message) {
    const char c = peek();
    if (c != absolute && c != absolute - 'A' + 'a')
        throw PathException(message);
    ++pos_;
    skipBlanks();
    return c != absolute;
}

// Further points after the first are lines of the same kind (an implicit line command).
void PathParser::moveTo() {
    const bool relative = letter('M', "Unknown MoveTo command");
    Segment move(relative ? RelMoveTo : MoveTo);
    move.insert(point());
    // The move goes in before the line points are read, so an error among those leaves the move in
    // the path. "M 1,2 3,4 5,6" gives a move to (1,2) and one line segment holding (3,4) and
    // (5,6).
    path_.insert(std::move(move));
    Segment lines(relative ? RelLineTo : LineTo);
    groups(lines, 1);
    if (lines.size())
        path_.insert(std::move(lines));
}

void PathParser::lineTo() {
    Segment lines(letter('L', "Unknown LineTo command") ? RelLineTo : LineTo);
    groups(lines, 1);
    path_.insert(std::move(lines));
}

// Each number is a segment of its own, so that every horizontal line holds one point.
void PathParser::horiz() {
    const SegmentType type =
        letter('H', "Unknown HorizontalLine command") ? RelHorizontalLine : HorizontalLine;
    do {
        Segment line(type);
        // The y of 0 only fills the point; "H 5 7" becomes two segments holding (5,0) and (7,0).
        // At least one number is required, since the loop tests after reading.
        line.insert(Point(number(), 0));
        path_.insert(std::move(line));
    } while (moreNumbers());
}

void PathParser::vert() {
    const SegmentType type = letter('V', "Unknown VerticalLine command") ? RelVerticalLine : VerticalLine;
    do {
        Segment line(type);
        line.insert(Point(0, number()));
        path_.insert(std::move(line));
    } while (moreNumbers());
}

void PathParser::cubic() {
    // The letter must be looked at before letter() consumes it, because it decides both the
    // segment type and the group size: two points for a smooth curve, three for a plain one.
    const char c = peek();
    const bool smooth = c == 'S' || c == 's';
    const bool relative = letter(smooth ? 'S' : 'C', "Unknown CubicBezier command");
    Segment curve(smooth ? (relative ? RelSmoothCubicBezier : SmoothCubicBezier)
                         : (relative ? RelCubicBezier : CubicBezier));
    groups(curve, smooth ? 2 : 3);
    path_.insert(std::move(curve));
}

void PathParser::quadratic() {
    Segment curve(letter('Q', "Unknown QuadraticBezier command") ? RelQuadraticBezier : QuadraticBezier);
    // The first pair is read outside groups(), which would accept none, so a quadratic command
    // without points throws.
    curve.insert(point());
    skipSeparators();
    curve.insert(point());
    groups(curve, 2);
    path_.insert(std::move(curve));
}

// Each arc: its size as a point, its rotation angle, the large-arc and sweep flags, and its
// end point.
void PathParser::arc() {
    Segment arcs(letter('A', "Unknown Arc command") ? RelArc : Arc);
    do {
        ArcParameters a;
        a.size = point();
        skipSeparators();
        a.rotationAngle = number();
        // A flag is one character, so flags may touch: in "A 5,5 30 01 10,20" the large-arc flag
        // is 0, the sweep flag 1 and the end point (10,20).
        a.isLargeArc = flag();
        a.sweepDirection = flag();
        skipSeparators();
        arcs.insertArc(a, point());
    } while (moreNumbers());
    path_.insert(std::move(arcs));
}

void PathParser::close() {
    letter('Z', "Unknown ClosePath command");
    path_.closePath();
}

// Reads whole groups until no number follows. A group once begun must be completed: four points
// after a cubic letter throw at the missing fifth.
void PathParser::groups(Segment& segment, int pointsPerGroup) {
    while (moreNumbers()) {
        for (int i = 0; i < pointsPerGroup; ++i) {
            if (i)
                skipSeparators();
            segment.insert(point());
        }
    }
}

// Consumes separators even when it returns false, which leaves the cursor on the next command
// letter.
bool PathParser::moreNumbers() {
    skipSeparators();
    return atNumber();
}

void PathParser::skipBlanks() {
    while (pos_ != end_ && isBlank(*pos_))
        ++pos_;
}

void PathParser::skipSeparators() {
    while (pos_ != end_ && (isBlank(*pos_) || *pos_ == ','))
        ++pos_;
}

// Judges by the first character alone, so a lone "-" passes here and then throws in number().
bool PathParser::atNumber() const {
    const char c = peek();
    return isDigit(c) || c == '-' || c == '+' || c == '.';
}

// A sign, digits with at most one decimal point (at least one digit), and an exponent when
// "e" or "E" is followed by digits. A value beyond the float range is not a coordinate;
// one too small to tell from zero reads as zero.
float PathParser::number() {
    const char* p = pos_;
    const bool negative = p != end_ && *p == '-';
    if (p != end_ && (*p == '-' || *p == '+'))
        ++p;
    // The sign is left out of the conversion and applied afterwards, because std::from_chars does
    // not accept a leading plus.
    const char* digits = p;
    bool anyDigit = false;
    for (; p != end_ && isDigit(*p); ++p)
        anyDigit = true;
    if (p != end_ && *p == '.')
        for (++p; p != end_ && isDigit(*p); ++p)
            anyDigit = true;
    if (!anyDigit)
        throw PathException(kNotAPoint);
    if (p != end_ && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e != end_ && (*e == '-' || *e == '+'))
            ++e;
        // Without digits after it, the "e" is not part of the number and stays unread for the
        // caller.
        if (e != end_ && isDigit(*e))
            for (p = e; p != end_ && isDigit(*p); ++p) {
            }
    }
    double value = 0;
    const auto result = std::from_chars(digits, p, value);
    if (result.ec == std::errc::result_out_of_range) {
        if (!underflows(digits, p))
            throw PathException(kNotAPoint);
        value = 0;
    } else if (result.ec != std::errc() || result.ptr != p) {
        throw PathException(kNotAPoint);
    }
    const float f = static_cast<float>(negative ? -value : value);
    // Catches values that fit a double but not a float, such as 1e39.
    if (!std::isfinite(f))
        throw PathException(kNotAPoint);
    // The cursor moves only after success; until then the scan runs on the local p.
    pos_ = p;
    skipBlanks();
    return f;
}

// Two numbers with a comma between them; blanks may stand around the comma.
Point PathParser::point() {
    const float x = number();
    // The comma inside a pair is required, so "1 2" throws, while pairs may be parted by blanks or
    // commas: "1,2,3,4" reads as (1,2) and (3,4).
    if (peek() != ',')
        throw PathException(kNotAPoint);
    ++pos_;
    skipBlanks();
    const float y = number();
    return Point(x, y);
}

bool PathParser::flag() {
    skipSeparators();
    const char c = peek();
    if (c != '0' && c != '1')
        throw PathException(kNotAPoint);
    ++pos_;
    return c == '1';
}

} // namespace Qvist
