// A flat table from names to small values, for names looked up many times in one go: open
// addressing over a power-of-two array and a hash that reads eight bytes at a time, so that a
// lookup costs one hash and, nearly always, one comparison. The table holds views of the names:
// their bytes must outlive it. clear() keeps the array, so a table refilled job after job stops
// allocating.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Qvist {

// The hash and comparison of names: eight bytes at a time, so that a lookup costs one hash and,
// nearly always, one comparison. Inline, so that the hash of a name known when compiling is
// worked out then.
struct NameHash {
    static uint64_t of(std::string_view name) {
        const char* bytes = name.data();
        const size_t size = name.size();
        uint64_t h = size * 0x9E3779B97F4A7C15ull;
        if (size < 8)
            return mix(h, shortWord(bytes, size));
        for (size_t at = 0; at + 8 < size; at += 8)
            h = mix(h, word(bytes + at));
        return mix(h, word(bytes + size - 8));
    }
    // Eight bytes as one word; a fixed-size copy compiles to a single load.
    static uint64_t word(const char* bytes) {
        uint64_t w;
        std::memcpy(&w, bytes, 8);
        return w;
    }
    // Fewer than eight bytes as one word without a loop over them: two overlapping four-byte
    // loads, or the first, middle and last byte. Names of one size give one word each, and the
    // size goes into the hash and the comparison besides.
    static uint64_t shortWord(const char* bytes, size_t count) {
        if (count >= 4) {
            uint32_t first, last;
            std::memcpy(&first, bytes, 4);
            std::memcpy(&last, bytes + count - 4, 4);
            return first | static_cast<uint64_t>(last) << 32;
        }
        if (count == 0)
            return 0;
        auto byte = [&](size_t at) { return static_cast<uint64_t>(static_cast<unsigned char>(bytes[at])); };
        return byte(0) | byte(count / 2) << 8 | byte(count - 1) << 16;
    }
    // The names' bytes compared word by word (the hash parts being equal already).
    static bool sameName(std::string_view a, std::string_view b) {
        const size_t size = a.size();
        if (size != b.size())
            return false;
        if (size < 8)
            return shortWord(a.data(), size) == shortWord(b.data(), size);
        for (size_t at = 0; at + 8 < size; at += 8)
            if (word(a.data() + at) != word(b.data() + at))
                return false;
        return word(a.data() + size - 8) == word(b.data() + size - 8);
    }
    static uint64_t mix(uint64_t h, uint64_t w) {
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        return h ^ (h >> 32);
    }
};

// A name with its hash, made where the name is given: a name known when compiling has its hash
// worked out then, and a lookup that takes it does not hash again.
struct HashedName {
    HashedName(std::string_view name) : text(name), hash(NameHash::of(name)) {}
    HashedName(const char* name) : HashedName(std::string_view(name)) {}
    HashedName(const std::string& name) : HashedName(std::string_view(name)) {}
    std::string_view text;
    uint64_t hash;
};

template <class T> class NameTable {
public:
    void clear() {
        std::fill(slots_.begin(), slots_.end(), Slot{});
        items_.clear();
    }
    size_t size() const { return items_.size(); }

    // Adds the name with the value unless the table holds the name already; true when added.
    bool insert(const HashedName& name, T value) {
        if (2 * (items_.size() + 1) > slots_.size())
            grow();
        Slot& slot = slots_[indexFor(name)];
        if (slot.item != 0)
            return false;
        items_.push_back({name.text, std::move(value)});
        slot = {tag(name.hash), static_cast<uint32_t>(items_.size())};
        return true;
    }
    // The value of the name; null when the table lacks it.
    const T* find(const HashedName& name) const {
        if (items_.empty())
            return nullptr;
        const Slot& slot = slots_[indexFor(name)];
        return slot.item != 0 ? &items_[slot.item - 1].value : nullptr;
    }
    T* find(const HashedName& name) {
        return const_cast<T*>(static_cast<const NameTable*>(this)->find(name));
    }

private:
    // The probed array holds only a part of each hash and the place of the item, eight bytes a
    // slot, so that a table of a few hundred names stays in a few cache lines' reach; the names
    // and values lie in insertion order beside it and are read once the hash part matches.
    struct Slot {
        uint32_t tag = 0;
        uint32_t item = 0; // the item's index plus one; 0 for a free slot
    };
    struct Item {
        std::string_view name;
        T value;
    };

    static uint32_t tag(uint64_t h) { return static_cast<uint32_t>(h >> 32); }
    // The slot that holds the name, or the free slot where it would go.
    size_t indexFor(const HashedName& name) const {
        const size_t mask = slots_.size() - 1;
        const uint32_t t = tag(name.hash);
        for (size_t at = name.hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.item == 0 ||
                (slot.tag == t && NameHash::sameName(items_[slot.item - 1].name, name.text)))
                return at;
        }
    }
    void grow() {
        slots_.assign(slots_.size() < 8 ? 16 : 2 * slots_.size(), Slot{});
        const size_t mask = slots_.size() - 1;
        for (size_t i = 0; i < items_.size(); ++i) {
            const uint64_t h = NameHash::of(items_[i].name);
            size_t at = h & mask;
            while (slots_[at].item != 0)
                at = (at + 1) & mask;
            slots_[at] = {tag(h), static_cast<uint32_t>(i + 1)};
        }
    }

    std::vector<Slot> slots_;
    std::vector<Item> items_;
};

} // namespace Qvist
