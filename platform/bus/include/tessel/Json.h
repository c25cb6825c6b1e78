// The bus's JSON value: every argument and result of a bus call travels as one. Objects keep
// their members in the order they were added or parsed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TesselCore {

class json {
public:
    // The kind numbers callers test against.
    enum Kind : int {
        kObject = 1,
        kNull = 2,
        kString = 3,
        kBoolean = 4,
        kInteger = 5,
        kArray = 6,
        kUnsigned = 7, // an integer above the signed range
        kReal = 8,
    };
    // Parsing refuses documents nested deeper than this (containers within containers).
    static constexpr size_t kMaxDepth = 512;

    struct Member;
    using Members = std::vector<Member>;
    using Elements = std::vector<json>;

    json() = default;
    json(std::nullptr_t);
    json(const char* text);
    json(std::string text);
    json(std::string_view text);
    json(bool value);
    json(int value);
    json(long value);
    json(long long value);
    json(unsigned value);
    json(unsigned long value);
    json(unsigned long long value);
    json(double value);

    static json object();
    static json array();
    // Strict JSON text (UTF-8); anything else throws TesselException naming the fault.
    static json parse(std::string_view text);

    int type() const { return kind_; }
    bool isNull() const { return kind_ == kNull; }
    bool isObject() const { return kind_ == kObject; }
    bool isArray() const { return kind_ == kArray; }
    bool isString() const { return kind_ == kString; }
    bool isBool() const { return kind_ == kBoolean; }
    bool isNumber() const { return kind_ == kInteger || kind_ == kUnsigned || kind_ == kReal; }

    // JSON text: compact with `pretty` false; otherwise each member on a line of its own,
    // `indent` spaces deeper per level, starting `currentIndent` spaces in.
    std::string stringify(bool pretty = false, int indent = 0, int currentIndent = 0) const;

    // Typed reads: each throws TesselException for a value of another kind. Integers read as
    // reals; a real reads as an integer only when it is one.
    const std::string& asString() const;
    bool asBool() const;
    long long asInt() const;
    unsigned long long asUnsigned() const;
    double asReal() const;

    // Members by key. The non-const form adds a null member when the key is absent (a null
    // value becomes an empty object first); the const form throws for a missing key. Both
    // throw for a value that is no object.
    json& operator[](std::string_view key);
    const json& operator[](std::string_view key) const;
    json& operator[](const char* key) { return (*this)[std::string_view(key)]; }
    const json& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    json& operator[](const std::string& key) { return (*this)[std::string_view(key)]; }
    const json& operator[](const std::string& key) const { return (*this)[std::string_view(key)]; }
    // Elements by index; an index past the end throws.
    json& operator[](size_t index);
    const json& operator[](size_t index) const;
    json& operator[](int index) { return (*this)[static_cast<size_t>(index)]; }
    const json& operator[](int index) const { return (*this)[static_cast<size_t>(index)]; }

    bool containsKey(std::string_view key) const;
    // Removes the member; whether there was one.
    bool erase(std::string_view key);
    // Appends an element; a null value becomes an empty array first.
    void push_back(json value);
    // Members of an object, elements of an array, 0 for null, 1 for any other value.
    size_t size() const;
    bool empty() const { return size() == 0; }

    // Iteration over an object's members or an array's elements: key() names the member (it
    // throws for an element), value() is the value.
    template <bool Const> class Iterator;
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;
    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;
    iterator find(std::string_view key);
    const_iterator find(std::string_view key) const;

    // Equal kinds and values; numbers compare by value whatever their kind, objects member by
    // member in order.
    friend bool operator==(const json& a, const json& b);

    // An object's members and an array's elements; a temporary value hands them over, so a loop
    // over the elements of a call's result keeps them alive.
    const Members& members() const& { return members_; }
    Members members() &&;
    const Elements& elements() const& { return elements_; }
    Elements elements() &&;

private:
    friend class JsonBuilder;

    Kind kind_ = kNull;
    union {
        bool boolean;
        long long integer;
        unsigned long long unsignedInteger;
        double real;
    } number_{};
    std::string text_;
    Elements elements_;
    Members members_;

    Member* findMember(std::string_view key);
    const Member* findMember(std::string_view key) const;
};

struct json::Member {
    std::string key;
    json value;
};

// Defined here, where Member is complete.
inline json::Members json::members() && {
    return std::move(members_);
}
inline json::Elements json::elements() && {
    return std::move(elements_);
}
inline json::json(std::nullptr_t) {}
inline json::json(const char* text) : kind_(kString), text_(text) {}
inline json::json(std::string text) : kind_(kString), text_(std::move(text)) {}
inline json::json(std::string_view text) : kind_(kString), text_(text) {}
inline json::json(bool value) : kind_(kBoolean) {
    number_.boolean = value;
}
inline json::json(int value) : json(static_cast<long long>(value)) {}
inline json::json(long value) : json(static_cast<long long>(value)) {}
inline json::json(long long value) : kind_(kInteger) {
    number_.integer = value;
}
inline json::json(unsigned value) : json(static_cast<unsigned long long>(value)) {}
inline json::json(unsigned long value) : json(static_cast<unsigned long long>(value)) {}
inline json::json(double value) : kind_(kReal) {
    number_.real = value;
}

template <bool Const> class json::Iterator {
    using Value = std::conditional_t<Const, const json, json>;
    using MemberPtr = std::conditional_t<Const, const Member*, Member*>;

public:
    Iterator() = default;
    Iterator(MemberPtr member) : member_(member) {}
    Iterator(Value* element) : element_(element) {}

    const std::string& key() const;
    Value& value() const { return member_ ? member_->value : *element_; }
    Value& operator*() const { return value(); }
    Value* operator->() const { return &value(); }
    Iterator& operator++() {
        if (member_)
            ++member_;
        else
            ++element_;
        return *this;
    }
    bool operator==(const Iterator& o) const { return member_ == o.member_ && element_ == o.element_; }

private:
    MemberPtr member_ = nullptr;
    Value* element_ = nullptr;
};

} // namespace TesselCore
