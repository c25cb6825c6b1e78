// The intrusive reference count every shared framework object carries.
#pragma once
#include "core/Base.h"

#include <atomic>
#include <cstdint>

namespace Qvist {

class RefCount : public virtual Base {
public:
    RefCount() : count_(0) {}
    RefCount(const RefCount&) : Base(), count_(0) {} // a copy starts unowned
    RefCount& operator=(const RefCount&) { return *this; }
    virtual ~RefCount();

    // The counting operations return the signed 32-bit count sign-extended to 64 bits. A release
    // below zero is defined: it returns -1 sign-extended and deletes nothing.
    uint64_t addRef() { return signExtend(count_.fetch_add(1) + 1); }
    uint64_t relRef() {
        int32_t now = count_.fetch_sub(1) - 1;
        if (now == 0)
            delete this;
        return signExtend(now);
    }
    uint64_t getRefCount() const { return signExtend(count_.load(std::memory_order_relaxed)); }
    // Whether the caller's reference is the only one. Then no other thread can take another,
    // and what other threads did through the references they let go is visible here.
    bool isOnlyReference() const { return count_.load(std::memory_order_acquire) == 1; }
    // Lets go of the only reference (isOnlyReference held) without an atomic step.
    void relOnlyRef() {
        count_.store(0, std::memory_order_relaxed);
        delete this;
    }

private:
    static uint64_t signExtend(int32_t v) { return static_cast<uint64_t>(static_cast<int64_t>(v)); }
    std::atomic<int32_t> count_;
};

} // namespace Qvist
