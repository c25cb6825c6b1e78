// The peer factory of a toolkit that shows windows: one builder per kind name the framework's
// widgets realise themselves with.
#pragma once
#include "ui/components/peers/PeerFactory.h"

namespace Qvist::XUL {

class Win32PeerFactory : public PeerFactory {
public:
    Win32PeerFactory();
    ~Win32PeerFactory() override;
};

} // namespace Qvist::XUL
