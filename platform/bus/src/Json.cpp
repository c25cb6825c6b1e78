/*
 * Parses JSON text into json values, writes them back as text and gives checked access to them.
 * parse feeds the nlohmann SAX parser's events to JsonBuilder, which puts each value straight into
 * its container; stringify walks the finished tree with Writer. Object members stay in insertion
 * order in a list that lookups scan. Integers are held as signed wherever they fit, a rule that
 * the conversions and operator== build on.
 */
#include "tessel/Json.h"

#include "tessel/TesselException.h"

#include "qvplatform/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>

namespace TesselCore {

namespace {

const char* kindName(int kind) {
    switch (kind) {
    case json::kObject:
        return "an object";
    case json::kNull:
        return "null";
    case json::kString:
        return "a string";
    case json::kBoolean:
        return "a boolean";
    case json::kArray:
        return "an array";
    // Integer, unsigned and real share this text, so a message about a wrong number kind says only
    // "a number".
    default:
        return "a number";
    }
}

[[noreturn]] void wrongKind(int kind, const char* wanted) {
    throw TesselException(std::string("json: ") + kindName(kind) + " where " + wanted + " was expected");
}

} // namespace

// Builds the value from the parser's events, iteratively, so no depth reaches the stack.
class JsonBuilder {
public:
    json root;

    bool null() { return add(json()); }
    bool boolean(bool v) { return add(json(v)); }
    bool number_integer(long long v) { return add(json(v)); }
    // The json constructor turns a value that fits a long long into a signed integer, so 5 has the
    // same kind whichever integer event brought it.
    bool number_unsigned(unsigned long long v) { return add(json(v)); }
    bool number_float(double v, const std::string&) { return add(json(v)); }
    bool string(std::string& v) { return add(json(std::move(v))); }
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_object(size_t) { return open(json::object()); }
    bool start_array(size_t) { return open(json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    // The key waits in key_ until add stores the value that follows it.
    bool key(std::string& k) {
        key_ = std::move(k);
        return true;
    }
    // Throwing here ends the parse at once, which is why parse need not check the result of
    // sax_parse.
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& e) {
        throw TesselException("json: not JSON text at byte " + std::to_string(position) + ": " + e.what());
    }

private:
    // An open container. The pointer stays valid because values go only into the innermost one:
    // the list that holds this container cannot grow, and so cannot move it, until it is closed.
    struct Frame {
        json* container;
        // Large objects index their keys so a repeated key is found without a scan.
        std::unique_ptr<std::unordered_map<std::string, size_t>> index;
    };
    // Below this many members a scan finds a repeated key; the member that brings an object to 16
    // also builds its index.
    static constexpr size_t kIndexFrom = 16;
    std::vector<Frame> stack_;
    std::string key_;

    // Places a value in the innermost open container, or as the root when none is open, and
    // returns where it now lives so that open can go on filling it there.
    json* add(json value) {
        if (stack_.empty()) {
            root = std::move(value);
            return &root;
        }
        Frame& top = stack_.back();
        if (top.container->isArray()) {
            auto& elements = top.container->elements_;
            elements.push_back(std::move(value));
            return &elements.back();
        }
        auto& members = top.container->members_;
        // For {"a":1,"b":2,"a":3} the result is a=3, b=2. A repeated key whose value is a
        // container starts again from an empty one; the two are not merged.
        if (json::Member* same = findKey(top, members)) {
            // A repeated key keeps its first place and takes the later value.
            same->value = std::move(value);
            key_.clear();
            return &same->value;
        }
        // Must come before the push_back: the size is still the new member's position, and key_
        // has not been moved away yet. Positions are stored, not pointers, because the list may
        // reallocate as it grows.
        if (top.index)
            top.index->emplace(key_, members.size());
        members.push_back({std::move(key_), std::move(value)});
        key_.clear();
        if (!top.index && members.size() >= kIndexFrom) {
            top.index = std::make_unique<std::unordered_map<std::string, size_t>>();
            for (size_t i = 0; i < members.size(); ++i)
                top.index->emplace(members[i].key, i);
        }
        return &members.back().value;
    }
    json::Member* findKey(Frame& top, json::Members& members) {
        if (top.index) {
            auto it = top.index->find(key_);
            return it == top.index->end() ? nullptr : &members[it->second];
        }
        for (json::Member& m : members)
            if (m.key == key_)
                return &m;
        return nullptr;
    }
    // The depth is checked before anything is placed, and the root container counts as the first
    // level. The limit also bounds the recursion of Writer and operator== over a parsed value.
    bool open(json container) {
        if (stack_.size() >= json::kMaxDepth)
            throw TesselException("json: nested deeper than " + std::to_string(json::kMaxDepth) + " levels");
        json* placed = add(std::move(container));
        stack_.push_back({placed, nullptr});
        return true;
    }
    // The container already sits in its parent, so closing it only drops the frame and its index.
    bool close() {
        stack_.pop_back();
        return true;
    }
};

namespace {

// Writes the text as a quoted JSON string. Valid UTF-8 sequences are copied unescaped; quotes,
// backslashes and control characters are escaped.
void appendString(std::string& out, const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    const char* s = text.data();
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        // Unsigned, because a plain char may be negative from 0x80 up and would then fail the test
        // below.
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            // Bytes that are no UTF-8 sequence are written as U+FFFD, so the text stays JSON.
            uint32_t cp;
            size_t len = QvPlatform::decodeUtf8(s + i, n - i, cp);
            if (len == 0) {
                out += "\xEF\xBF\xBD";
                // Moves on by one byte only, so a valid character right after a stray byte is kept
                // and each bad byte gives its own U+FFFD.
                ++i;
            } else {
                out.append(s + i, len);
                i += len;
            }
            continue;
        }
        ++i;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

// to_chars ignores the locale and gives a double its shortest text that reads back to the same
// value. 32 bytes hold the longest results: 20 characters for a 64-bit integer, 24 for a double.
template <class T> void appendNumber(std::string& out, T value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendReal(std::string& out, double value) {
    // JSON has no text for infinity or NaN, so such a value reads back as null.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    size_t start = out.size();
    // to_chars writes 3.0 as "3", which becomes "3.0"; 1e300 comes out as "1e+300" and needs no
    // mark. The search begins at start so that a dot in earlier output does not count.
    appendNumber(out, value);
    // A real keeps a mark of being one, so it reads back as a real.
    if (out.find_first_of(".e", start) == std::string::npos)
        out += ".0";
}

// Appends a value and everything in it to one string. depth counts spaces, not levels: each nested
// level adds indent_ to it, and only the pretty form uses it.
class Writer {
public:
    Writer(std::string& out, bool pretty, int indent) : out_(out), pretty_(pretty), indent_(indent) {}

    void write(const json& v, int depth) {
        switch (v.type()) {
        case json::kNull:
            out_ += "null";
            break;
        case json::kBoolean:
            out_ += v.asBool() ? "true" : "false";
            break;
        case json::kInteger:
            appendNumber(out_, v.asInt());
            break;
        case json::kUnsigned:
            appendNumber(out_, v.asUnsigned());
            break;
        case json::kReal:
            appendReal(out_, v.asReal());
            break;
        case json::kString:
            appendString(out_, v.asString());
            break;
        case json::kArray:
            writeContainer('[', ']', v.elements(), depth, [&](const json& e) { write(e, depth + indent_); });
            break;
        case json::kObject:
            writeContainer('{', '}', v.members(), depth, [&](const json::Member& m) {
                appendString(out_, m.key);
                out_ += pretty_ ? ": " : ":";
                write(m.value, depth + indent_);
            });
            break;
        }
    }

private:
    std::string& out_;
    bool pretty_;
    int indent_;

    void newLine(int depth) {
        out_ += '\n';
        // A negative depth would turn into a huge size_t, so it is held at 0.
        out_.append(static_cast<size_t>(std::max(0, depth)), ' ');
    }
    template <class List, class Each>
    void writeContainer(char open, char close, const List& list, int depth, Each each) {
        out_ += open;
        bool first = true;
        for (const auto& item : list) {
            if (!first)
                out_ += ',';
            first = false;
            if (pretty_)
                newLine(depth + indent_);
            each(item);
        }
        // An empty container stays on one line as [] or {} in the pretty form too.
        if (pretty_ && !list.empty())
            newLine(depth);
        out_ += close;
    }
};

} // namespace

// Keeps the rule that kUnsigned means a value above the long long maximum: 5 becomes kInteger,
// 2^63 stays kUnsigned. asInt can therefore refuse kUnsigned without looking at the number.
json::json(unsigned long long value) {
    if (value <= static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
        kind_ = kInteger;
        number_.integer = static_cast<long long>(value);
    } else {
        kind_ = kUnsigned;
        number_.unsignedInteger = value;
    }
}

json json::object() {
    json v;
    v.kind_ = kObject;
    return v;
}

json json::array() {
    json v;
    v.kind_ = kArray;
    return v;
}

// sax_parse is strict by default, so text left over after the value is an error. The root is a
// member of a local, which return would copy without the move.
json json::parse(std::string_view text) {
    JsonBuilder builder;
    nlohmann::json::sax_parse(text, &builder);
    return std::move(builder.root);
}

// currentIndent is the column of the line the value starts on. With indent 4 and currentIndent 2,
// the opening bracket is written as is, the items stand at 6 and the closing bracket at 2.
std::string json::stringify(bool pretty, int indent, int currentIndent) const {
    std::string out;
    Writer(out, pretty, indent).write(*this, currentIndent);
    return out;
}

const std::string& json::asString() const {
    if (kind_ != kString)
        wrongKind(kind_, "a string");
    return text_;
}

bool json::asBool() const {
    if (kind_ != kBoolean)
        wrongKind(kind_, "a boolean");
    return number_.boolean;
}

long long json::asInt() const {
    if (kind_ == kInteger)
        return number_.integer;
    // A whole real is accepted, so 3.0 gives 3 and 3.5 throws. The upper bound is exclusive
    // because the long long maximum has no exact double; 2^63 does. NaN fails the first
    // comparison.
    if (kind_ == kReal && std::trunc(number_.real) == number_.real && number_.real >= -0x1p63 &&
        number_.real < 0x1p63)
        return static_cast<long long>(number_.real);
    wrongKind(kind_, "a signed integer");
}

unsigned long long json::asUnsigned() const {
    if (kind_ == kUnsigned)
        return number_.unsignedInteger;
    if (kind_ == kInteger && number_.integer >= 0)
        return static_cast<unsigned long long>(number_.integer);
    // Same rule as in asInt, with the range from 0 up to but not including 2^64.
    if (kind_ == kReal && std::trunc(number_.real) == number_.real && number_.real >= 0 &&
        number_.real < 0x1p64)
        return static_cast<unsigned long long>(number_.real);
    wrongKind(kind_, "an unsigned integer");
}

double json::asReal() const {
    switch (kind_) {
    case kReal:
        return number_.real;
    case kInteger:
        // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
        return static_cast<double>(number_.integer);
    case kUnsigned:
        return static_cast<double>(number_.unsignedInteger);
    default:
        wrongKind(kind_, "a number");
    }
}

// Scans in order without checking the kind, which callers do first. The pointer is good only until
// a member is added or erased.
json::Member* json::findMember(std::string_view key) {
    for (Member& m : members_)
        if (m.key == key)
            return &m;
    return nullptr;
}

const json::Member* json::findMember(std::string_view key) const {
    return const_cast<json*>(this)->findMember(key);
}

// Even reading can change the value: on a null v, v["a"]["b"] leaves {"a":{"b":null}}. The
// reference may dangle once another member is added to the same object.
json& json::operator[](std::string_view key) {
    if (kind_ == kNull)
        kind_ = kObject;
    if (kind_ != kObject)
        wrongKind(kind_, "an object");
    if (Member* m = findMember(key))
        return m->value;
    members_.push_back({std::string(key), json()});
    return members_.back().value;
}

// A const value cannot gain a member, so a missing key throws here instead of being added.
const json& json::operator[](std::string_view key) const {
    if (kind_ != kObject)
        wrongKind(kind_, "an object");
    if (const Member* m = findMember(key))
        return m->value;
    throw TesselException("json: no member \"" + std::string(key) + "\"");
}

// Shares the const version's checks; unlike the key form, it never adds an element or turns null
// into a container.
json& json::operator[](size_t index) {
    return const_cast<json&>(static_cast<const json&>(*this)[index]);
}

const json& json::operator[](size_t index) const {
    if (kind_ != kArray)
        wrongKind(kind_, "an array");
    if (index >= elements_.size())
        throw TesselException("json: index " + std::to_string(index) + " past the end of " +
                              std::to_string(elements_.size()) + " elements");
    return elements_[index];
}

bool json::containsKey(std::string_view key) const {
    return kind_ == kObject && findMember(key) != nullptr;
}

bool json::erase(std::string_view key) {
    if (kind_ != kObject)
        return false;
    Member* m = findMember(key);
    if (!m)
        return false;
    // The pointer's distance from the start of the list is the member's position; later members
    // move down and keep their order.
    members_.erase(members_.begin() + (m - members_.data()));
    return true;
}

void json::push_back(json value) {
    if (kind_ == kNull)
        kind_ = kArray;
    if (kind_ != kArray)
        wrongKind(kind_, "an array");
    elements_.push_back(std::move(value));
}

// A scalar counts as one and null as none, so a string gives 1 whatever its length.
size_t json::size() const {
    switch (kind_) {
    case kObject:
        return members_.size();
    case kArray:
        return elements_.size();
    case kNull:
        return 0;
    default:
        return 1;
    }
}

// An iterator walks either members or elements; end must choose by the same test as begin, or a
// loop would compare pointers into different lists.
json::iterator json::begin() {
    return kind_ == kObject ? iterator(members_.data()) : iterator(elements_.data());
}
json::iterator json::end() {
    return kind_ == kObject ? iterator(members_.data() + members_.size())
                            : iterator(elements_.data() + elements_.size());
}
json::const_iterator json::begin() const {
    return kind_ == kObject ? const_iterator(members_.data()) : const_iterator(elements_.data());
}
json::const_iterator json::end() const {
    return kind_ == kObject ? const_iterator(members_.data() + members_.size())
                            : const_iterator(elements_.data() + elements_.size());
}

json::iterator json::find(std::string_view key) {
    Member* m = kind_ == kObject ? findMember(key) : nullptr;
    // A missing key and a value that is no object both give end(), so callers need no kind check
    // first.
    return m ? iterator(m) : end();
}
json::const_iterator json::find(std::string_view key) const {
    const Member* m = kind_ == kObject ? findMember(key) : nullptr;
    return m ? const_iterator(m) : end();
}

template <bool Const> const std::string& json::Iterator<Const>::key() const {
    if (!member_)
        throw TesselException("json: an array element has no key");
    return member_->key;
}
// The template's body is visible only in this source file, so both forms are instantiated here for
// other files to link to.
template class json::Iterator<false>;
template class json::Iterator<true>;

bool operator==(const json& a, const json& b) {
    // Numbers come before the kind check so that the integer 1 equals the real 1.0. With a real on
    // either side both are compared as doubles, with the rounding of asReal.
    if (a.isNumber() && b.isNumber()) {
        if (a.type() == json::kReal || b.type() == json::kReal)
            return a.asReal() == b.asReal();
        if (a.type() != b.type())
            return false; // an unsigned value lies above every signed one
        return a.type() == json::kInteger ? a.asInt() == b.asInt() : a.asUnsigned() == b.asUnsigned();
    }
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case json::kNull:
        return true;
    case json::kBoolean:
        return a.asBool() == b.asBool();
    case json::kString:
        return a.asString() == b.asString();
    case json::kArray:
        return a.elements() == b.elements();
    default:
        // Sizes are compared first because std::equal takes its length from the first list alone
        // and would run past a shorter second one. Members are compared by position, so
        // {"a":1,"b":2} and {"b":2,"a":1} differ.
        return a.members().size() == b.members().size() &&
               std::equal(a.members().begin(), a.members().end(), b.members().begin(),
                          [](const json::Member& x, const json::Member& y) {
                              return x.key == y.key && x.value == y.value;
                          });
    }
}

} // namespace TesselCore
