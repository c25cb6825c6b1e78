#include "core/SignalTarget.h"
#include "core/SignalBase.h"

#include <algorithm>
#include <utility>

namespace Qvist {

SignalBase::~SignalBase() {}

SignalTarget::~SignalTarget() {
    disconnectAll();
}

void SignalTarget::disconnectAll() {
    // Take the list out first: each disconnect calls back into removeSignalConnection, which
    // then finds nothing to do.
    std::vector<Connection> taken;
    taken.swap(connections_);
    for (const Connection& c : taken)
        c.signal->disconnect(c.slot);
}

void SignalTarget::addSignalConnection(SignalBase* signal, void* slot) {
    connections_.push_back({signal, slot});
}

void SignalTarget::removeSignalConnection(SignalBase* signal, void* slot) {
    auto it = std::find_if(connections_.begin(), connections_.end(),
                           [&](const Connection& c) { return c.signal == signal && c.slot == slot; });
    if (it != connections_.end())
        connections_.erase(it);
}

} // namespace Qvist
