#include "ui/components/peers/Peer.h"

namespace Qvist::XUL {

Peer::EventHolder::~EventHolder() = default;

Peer::~Peer() = default;

} // namespace Qvist::XUL
