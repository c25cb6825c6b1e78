// Builds the peer of a widget kind by name. The platform factories fill it; other libraries add
// kinds of their own through addBuilder.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "ui/components/Forward.h"
#include "ui/components/peers/Peer.h"

#include <map>
#include <string>

namespace Qvist::XUL {

class PeerBuilder : public RefCount {
public:
    ~PeerBuilder() override;
    virtual SmartPtr<Peer> construct(RawPtr<Visible> owner, SmartPtr<Peer> parent) = 0;
};

class FuncPeerBuilder : public PeerBuilder {
public:
    typedef SmartPtr<Peer> (*Function)(RawPtr<Visible> owner, SmartPtr<Peer> parent);
    explicit FuncPeerBuilder(Function function) : function_(function) {}
    SmartPtr<Peer> construct(RawPtr<Visible> owner, SmartPtr<Peer> parent) override;

private:
    Function function_;
};

class PeerFactory : public RefCount {
public:
    PeerFactory();
    ~PeerFactory() override;
    PeerFactory(const PeerFactory&) = delete;
    PeerFactory& operator=(const PeerFactory&) = delete;

    // The last builder registered under a name wins; the one it replaces is released.
    void addBuilder(const std::string& kindName, SmartPtr<PeerBuilder> builder);
    // A new peer for the kind (names compare exactly), or null for a kind nobody registered.
    // `parent` is the peer of the owner's parent widget, null when there is none.
    SmartPtr<Peer> construct(const std::string& kindName, RawPtr<Visible> owner, SmartPtr<Peer> parent);

private:
    std::map<std::string, SmartPtr<PeerBuilder>> builders_;
};

} // namespace Qvist::XUL
