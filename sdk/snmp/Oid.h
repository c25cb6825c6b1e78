// An SNMP object identifier: a sequence of unsigned 32-bit sub-identifiers, read from and
// written as dotted text ("1.3.6.1.2.1.1.2.0"; a leading dot is accepted).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Oid {
public:
    Oid() = default;
    // Invalid (empty) when the text is not a dotted sequence of decimal sub-identifiers, each
    // below 2^32, at most 128 of them.
    explicit Oid(const std::string& dotted);
    explicit Oid(const char* dotted) : Oid(std::string(dotted ? dotted : "")) {}
    Oid(const uint32_t* ids, size_t count) : ids_(ids, ids + count) {}
    explicit Oid(std::vector<uint32_t> ids) : ids_(std::move(ids)) {}

    bool valid() const { return !ids_.empty(); }
    size_t len() const { return ids_.size(); }
    uint32_t operator[](size_t i) const { return ids_[i]; }
    const std::vector<uint32_t>& ids() const { return ids_; }
    std::string get_printable() const;

    // Appends one sub-identifier.
    Oid& operator+=(uint32_t id) {
        ids_.push_back(id);
        return *this;
    }
    // Compares the first n sub-identifiers: 0 when they agree (a shorter identifier that runs
    // out first compares less), -1 or 1 otherwise.
    int nCompare(size_t n, const Oid& other) const;
    // Whether this identifier lies inside the subtree `base` names (or is `base` itself).
    bool startsWith(const Oid& base) const { return base.len() <= len() && nCompare(base.len(), base) == 0; }

    friend bool operator==(const Oid&, const Oid&) = default;
    friend auto operator<=>(const Oid& a, const Oid& b) { return a.ids_ <=> b.ids_; }

private:
    std::vector<uint32_t> ids_;
};
