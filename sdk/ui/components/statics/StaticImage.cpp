#include "ui/components/statics/StaticImage.h"

#include "core/TextConv.h"
#include "ui/components/peers/ImagePeer.h"

namespace Qvist::XUL {

StaticImage::StaticImage(SmartPtr<Toolkit> toolkit) : Visible(toolkit) {}

StaticImage::StaticImage(SmartPtr<Toolkit> toolkit, SmartPtr<Image> value) : Visible(toolkit) {
    setImage(value);
}

StaticImage::~StaticImage() = default;

void StaticImage::setImage(SmartPtr<Image> value) {
    SmartPtr<Image> previous = image;
    image = value;
    const Dimension size =
        image ? Dimension(unsigned(image->getWidth()), unsigned(image->getHeight())) : Dimension();
    setMinimumSize(size);
    setPreferredSize(size);
    if (SmartPtr<ImagePeer> imagePeer = peer)
        imagePeer->setImage(image, previous);
}

void StaticImage::realise() {
    peer = constructPeer("StaticImage");
    setImage(image);
}

void StaticImage::doDrop(SmartPtr<RefCount> object) {
    if (SmartPtr<Image> dropped = object)
        setImage(dropped);
}

std::wstring StaticImage::getAttribute(const std::wstring& key) {
    if (key == L"src")
        return image ? widen(image->getId()) : std::wstring();
    return Visible::getAttribute(key);
}

void StaticImage::setAttribute(const std::wstring& key, const std::wstring& value) {
    if (key == L"src")
        setImage(toolkit->loadImage(value));
    else
        Visible::setAttribute(key, value);
}

} // namespace Qvist::XUL
