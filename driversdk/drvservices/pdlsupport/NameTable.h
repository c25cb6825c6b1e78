// A flat table from names to small values, for names looked up many times in one go: open
// addressing over a power-of-two array and a hash that reads eight bytes at a time, so that a
// lookup costs one hash and, nearly always, one comparison. The table holds views of the names:
// their bytes must outlive it. clear() keeps the array, so a table refilled job after job stops
// allocating.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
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
        Slot& slot = slotFor(name);
        if (slot.used)
            return false;
        slot = Slot{name, std::move(value), true};
        ++count_;
        return true;
    }
    // The value of the name; null when the table lacks it.
    const T* find(std::string_view name) const {
        if (count_ == 0)
            return nullptr;
        const Slot& slot = const_cast<NameTable*>(this)->slotFor(name);
        return slot.used ? &slot.value : nullptr;
    }
    T* find(std::string_view name) { return const_cast<T*>(static_cast<const NameTable*>(this)->find(name)); }

    static uint64_t hash(std::string_view name) {
        uint64_t h = name.size() * 0x9E3779B97F4A7C15ull;
        size_t at = 0;
        for (; at + 8 <= name.size(); at += 8)
            h = mix(h, word(name.data() + at, 8));
        return mix(h, word(name.data() + at, name.size() - at));
    }

private:
    struct Slot {
        std::string_view name;
        T value{};
        bool used = false;
    };

    static uint64_t word(const char* bytes, size_t count) {
        uint64_t w = 0;
        std::memcpy(&w, bytes, count);
        return w;
    }
    static uint64_t mix(uint64_t h, uint64_t w) {
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        return h ^ (h >> 32);
    }
    // The slot that holds the name, or the free slot where it would go.
    Slot& slotFor(std::string_view name) {
        const size_t mask = slots_.size() - 1;
        for (size_t at = hash(name) & mask;; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (!slot.used || slot.name == name)
                return slot;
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
