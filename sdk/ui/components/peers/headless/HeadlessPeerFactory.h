// The peer factory of a toolkit that shows no window: every widget kind it knows gets a peer
// that only writes its calls to the log. Kinds it does not know stay unrealised.
#pragma once
#include "ui/components/peers/PeerFactory.h"

namespace Qvist::XUL {

class HeadlessPeerFactory : public PeerFactory {
public:
    HeadlessPeerFactory();
    ~HeadlessPeerFactory() override;
};

} // namespace Qvist::XUL
