// One counted reference to a COM object, released when the holder goes: `ComRef<T> p;` then
// `object->Get(p.out())` takes a reference handed out through an out-pointer, `ComRef<T>(x)`
// adopts one the caller already holds, `ComRef<T>::share(x)` adds its own.
#pragma once
#include "unknwn.h"

#include <utility>

namespace QvPlatform {

template <class T> class ComRef {
public:
    ComRef() = default;
    explicit ComRef(T* adopted) : object_(adopted) {}
    static ComRef share(T* object) {
        if (object)
            object->AddRef();
        return ComRef(object);
    }
    ComRef(const ComRef& other) : object_(other.object_) {
        if (object_)
            object_->AddRef();
    }
    ComRef(ComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ComRef& operator=(ComRef other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~ComRef() { reset(); }

    void reset() {
        if (T* held = std::exchange(object_, nullptr))
            held->Release();
    }
    // The slot for an out-pointer; what was held is released first.
    T** out() {
        reset();
        return &object_;
    }
    // The object asked for another of its interfaces; empty when it has none.
    template <class U> ComRef<U> as(const IID& iid) const {
        ComRef<U> other;
        if (object_)
            object_->QueryInterface(iid, reinterpret_cast<void**>(other.out()));
        return other;
    }
    // Hands the reference over to the caller.
    T* release() { return std::exchange(object_, nullptr); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

} // namespace QvPlatform
