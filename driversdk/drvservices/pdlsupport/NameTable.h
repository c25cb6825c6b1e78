// A flat table from names to small values, for names looked up many times in one go: open
// addressing over a power-of-two array and a hash that reads eight bytes at a time, so that a
// lookup costs one hash and, nearly always, one comparison. The table holds views of the names:
// their bytes must outlive it. clear() keeps the array, so a table refilled job after job stops
// allocating.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace Qvist {

template <class T> class NameTable {
public:
    void clear() {
        for (Slot& slot : slots_)
            slot.used = false;
        count_ = 0;
    }
    size_t size() const { return count_; }

    // Adds the name with the value unless the table holds the name already; true when added.
    bool insert(std::string_view name, T value) {
        if (2 * (count_ + 1) > slots_.size())
            grow();
        const uint64_t h = hash(name);
        Slot& slot = slots_[indexFor(name, h)];
        if (slot.used)
            return false;
        slot.name = name;
        slot.hash = h;
        slot.value = std::move(value);
        slot.used = true;
        ++count_;
        return true;
    }
    // The value of the name; null when the table lacks it.
    const T* find(std::string_view name) const {
        if (count_ == 0)
            return nullptr;
        const Slot& slot = slots_[indexFor(name, hash(name))];
        return slot.used ? &slot.value : nullptr;
    }
    T* find(std::string_view name) { return const_cast<T*>(static_cast<const NameTable*>(this)->find(name)); }

    static uint64_t hash(std::string_view name) {
        const char* bytes = name.data();
        const size_t size = name.size();
        uint64_t h = size * 0x9E3779B97F4A7C15ull;
        if (size < 8)
            return mix(h, shortWord(bytes, size));
        for (size_t at = 0; at + 8 < size; at += 8)
            h = mix(h, word(bytes + at));
        return mix(h, word(bytes + size - 8));
    }

private:
    struct Slot {
        std::string_view name;
        uint64_t hash = 0;
        T value{};
        bool used = false;
    };

    // Eight bytes as one word, and fewer than eight; fixed-size copies compile to single loads.
    static uint64_t word(const char* bytes) {
        uint64_t w;
        std::memcpy(&w, bytes, 8);
        return w;
    }
    static uint64_t shortWord(const char* bytes, size_t count) {
        uint64_t w = 0;
        for (size_t i = 0; i < count; ++i)
            w |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
        return w;
    }
    // The names' bytes compared word by word (the hashes being equal already).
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
    // The slot that holds the name (of hash `h`), or the free slot where it would go.
    size_t indexFor(std::string_view name, uint64_t h) const {
        const size_t mask = slots_.size() - 1;
        for (size_t at = h & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (!slot.used || (slot.hash == h && sameName(slot.name, name)))
                return at;
        }
    }
    void grow() {
        std::vector<Slot> old(slots_.size() < 8 ? 16 : 2 * slots_.size());
        old.swap(slots_);
        count_ = 0;
        for (Slot& slot : old)
            if (slot.used)
                insert(slot.name, std::move(slot.value));
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};

} // namespace Qvist
