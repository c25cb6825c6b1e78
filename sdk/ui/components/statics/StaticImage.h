// A picture with a colour drawn transparent. Its size is the picture's, and an image dropped on
// it replaces the picture.
#pragma once
#include "core/Colour.h"
#include "resources/Image.h"
#include "ui/components/base/Visible.h"

namespace Qvist::XUL {

class StaticImage : public Visible {
public:
    explicit StaticImage(SmartPtr<Toolkit> toolkit);
    StaticImage(SmartPtr<Toolkit> toolkit, SmartPtr<Image> image);
    ~StaticImage() override;

    void realise() override;
    // An Image replaces the picture; anything else is ignored.
    void doDrop(SmartPtr<RefCount> object) override;
    // "src" is the picture's resource id (set: loaded through the toolkit).
    std::wstring getAttribute(const std::wstring& key) override;
    void setAttribute(const std::wstring& key, const std::wstring& value) override;

    SmartPtr<Image> getImage() const { return image; }
    // Also sets the minimum and preferred sizes to the picture's (0 × 0 for none).
    void setImage(SmartPtr<Image> value);
    const Colour& getMaskColour() const { return maskColour; }
    // Read by the peer when it draws.
    void setMaskColour(const Colour& colour) { maskColour = colour; }

protected:
    SmartPtr<Image> image;
    Colour maskColour{255, 0, 0, 0};
};

} // namespace Qvist::XUL
