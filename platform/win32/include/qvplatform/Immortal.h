// State that lives as long as the process: it is never destroyed, so threads still running
// while the process exits (a thread asked to stop may still be winding down) never meet a
// destroyed lock or table.
#pragma once
#include <new>
#include <utility>

namespace QvPlatform {

template <class T> class Immortal {
public:
    template <class... A> explicit Immortal(A&&... args) {
        ::new (static_cast<void*>(storage_)) T(std::forward<A>(args)...);
    }
    Immortal(const Immortal&) = delete;
    Immortal& operator=(const Immortal&) = delete;
    T& get() { return *std::launder(reinterpret_cast<T*>(storage_)); }

private:
    alignas(T) unsigned char storage_[sizeof(T)];
};

} // namespace QvPlatform
