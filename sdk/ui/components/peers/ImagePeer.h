// The peer of a picture ("StaticImage").
#pragma once
#include "resources/Image.h"
#include "ui/components/peers/Peer.h"

namespace Qvist::XUL {

class ImagePeer : public virtual Peer {
public:
    ~ImagePeer() override = default;
    virtual void setImage(SmartPtr<Image> image, SmartPtr<Image> previous) = 0;
};

} // namespace Qvist::XUL
