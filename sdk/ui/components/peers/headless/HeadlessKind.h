// The shape of a headless peer class that derives from the base directly: built for a widget of
// class `Widget` behind the peer interface `Interface`, it writes its own constructor pair once
// its bases are built and its destructor pair before they go.
#pragma once
#include "ui/components/peers/headless/HeadlessPeer.h"

namespace Qvist::XUL {

template <class Interface, class Widget, const HeadlessPeer::LifeNames& kLife>
class HeadlessKind : public HeadlessPeer, public virtual Interface {
public:
    // The parent peer is not kept: a headless peer holds nothing but its owner.
    HeadlessKind(RawPtr<Widget> owner, SmartPtr<HeadlessPeer>) : HeadlessPeer(owner.get()) {
        Trace trace(kLife.built);
    }
    ~HeadlessKind() override { Trace trace(kLife.destroyed); }
};

} // namespace Qvist::XUL
