// The owning pointer of reference-counted objects, and its non-owning counterpart.
#pragma once
#include <cstddef>
#include <utility>

namespace Qvist {

template <class T> class SmartPtr {
public:
    SmartPtr() : p_(nullptr) {}
    SmartPtr(std::nullptr_t) : p_(nullptr) {}
    SmartPtr(T* p) : p_(p) {
        if (p_)
            p_->addRef();
    }
    SmartPtr(const SmartPtr& other) : p_(other.p_) {
        if (p_)
            p_->addRef();
    }
    // A move takes the other's reference over and leaves the other null.
    SmartPtr(SmartPtr&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
    // Conversion from another kind: a dynamic cast; the wrong kind gives null.
    template <class U> SmartPtr(const SmartPtr<U>& other) : p_(dynamic_cast<T*>(other.get())) {
        if (p_)
            p_->addRef();
    }
    // The same from a pointer given up: a conversion takes its reference over and leaves it
    // null; one to the wrong kind leaves it as it was.
    template <class U> SmartPtr(SmartPtr<U>&& other) noexcept : p_(dynamic_cast<T*>(other.get())) {
        if (p_)
            other.p_ = nullptr;
    }
    ~SmartPtr() {
        if (p_)
            p_->relRef();
    }
    SmartPtr& operator=(const SmartPtr& other) {
        T* n = other.p_;
        if (n)
            n->addRef();
        T* old = p_;
        p_ = n;
        if (old)
            old->relRef();
        return *this;
    }
    // A move into itself keeps what it holds.
    SmartPtr& operator=(SmartPtr&& other) noexcept {
        T* n = other.p_;
        other.p_ = nullptr;
        T* old = p_;
        p_ = n;
        if (old)
            old->relRef();
        return *this;
    }
    SmartPtr& operator=(T* p) { return *this = SmartPtr(p); }

    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    T* get() const { return p_; }
    bool isNull() const { return p_ == nullptr; }
    // Gives the reference up to the caller, who must let it go, and leaves this null.
    T* detach() noexcept { return std::exchange(p_, nullptr); }
    explicit operator bool() const { return p_ != nullptr; }

    template <class U> bool operator==(const SmartPtr<U>& o) const { return p_ == o.get(); }
    bool operator==(const T* o) const { return p_ == o; }
    bool operator==(std::nullptr_t) const { return p_ == nullptr; }
    template <class U> bool operator<(const SmartPtr<U>& o) const { return p_ < o.get(); }

private:
    template <class U> friend class SmartPtr;
    T* p_;
};

template <class T> class RawPtr {
public:
    RawPtr() : p_(nullptr) {}
    RawPtr(T* p) : p_(p) {}
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    T* get() const { return p_; }
    bool isNull() const { return p_ == nullptr; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RawPtr& o) const { return p_ == o.p_; }

private:
    T* p_;
};

} // namespace Qvist
