// The generic event arguments: the sender and an optional number.
#pragma once
#include "core/Base.h"
#include "core/SmartPtr.h"

#include <cstddef>

namespace Qvist {

// Holds a reference to the sending object.
template <class T> class EventArg : public virtual Base {
public:
    explicit EventArg(SmartPtr<T> sender) : sender_(sender), varData_(0) {}
    EventArg(SmartPtr<T> sender, size_t varData) : sender_(sender), varData_(varData) {}
    EventArg(const EventArg&) = default;
    EventArg& operator=(const EventArg&) = default;
    virtual ~EventArg() {}

    T& getSender() const { return *sender_; }
    size_t getVarData() const { return varData_; }

private:
    SmartPtr<T> sender_;
    size_t varData_;
};

// Refers to the sender without holding it.
template <class T> class EventArgRef : public virtual Base {
public:
    explicit EventArgRef(T& sender) : sender_(&sender), varData_(0) {}
    EventArgRef(T& sender, size_t varData) : sender_(&sender), varData_(varData) {}
    EventArgRef(const EventArgRef&) = default;
    EventArgRef& operator=(const EventArgRef&) = default;
    virtual ~EventArgRef() {}

    T& getSender() const { return *sender_; }
    size_t getVarData() const { return varData_; }

private:
    T* sender_;
    size_t varData_;
};

} // namespace Qvist
