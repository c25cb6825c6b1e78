#include "ui/components/peers/PeerFactory.h"

namespace Qvist::XUL {

PeerBuilder::~PeerBuilder() = default;

SmartPtr<Peer> FuncPeerBuilder::construct(RawPtr<Visible> owner, SmartPtr<Peer> parent) {
    return function_(owner, parent);
}

PeerFactory::PeerFactory() = default;

PeerFactory::~PeerFactory() = default;

void PeerFactory::addBuilder(const std::string& kindName, SmartPtr<PeerBuilder> builder) {
    builders_[kindName] = builder;
}

SmartPtr<Peer> PeerFactory::construct(const std::string& kindName, RawPtr<Visible> owner,
                                      SmartPtr<Peer> parent) {
    auto it = builders_.find(kindName);
    if (it == builders_.end())
        return nullptr;
    return it->second->construct(owner, parent);
}

} // namespace Qvist::XUL
