// Base of every object whose member functions are connected to signals. It records each
// connection it takes part in, so that the connection is cut from whichever side goes first.
#pragma once
#include "core/Base.h"

#include <vector>

namespace Qvist {

class SignalBase;

class SignalTarget : public virtual Base {
public:
    SignalTarget() = default;
    // A copy is a new target: it starts with no connections (the connections belong to the
    // original; sharing the records would disconnect the same slots twice).
    SignalTarget(const SignalTarget&) : Base() {}
    // Assignment keeps the target's own connections.
    SignalTarget& operator=(const SignalTarget&) { return *this; }
    // Disconnects this target from every signal it is connected to.
    virtual ~SignalTarget();

    // The destructor's work, for a class whose slots were connected through a base that reaches
    // this one virtually: its own destructor calls this while the whole object still stands.
    void disconnectAll();

    void addSignalConnection(SignalBase* signal, void* slot);
    // Removes the first record matching both; nothing when there is none.
    void removeSignalConnection(SignalBase* signal, void* slot);

private:
    struct Connection {
        SignalBase* signal;
        void* slot;
    };
    std::vector<Connection> connections_;
};

} // namespace Qvist
