// The windowless peer of the watermark preview: each operation only traces its name.
#pragma once
#include "previews/WMPreview.h"
#include "ui/components/peers/headless/HeadlessKind.h"

namespace Qvist::XUL {

namespace HeadlessNames {
inline constexpr HeadlessPeer::LifeNames kWMPreview{"Qvist::XUL::HeadlessWMPreview::HeadlessWMPreview",
                                                    "Qvist::XUL::HeadlessWMPreview::~HeadlessWMPreview"};
} // namespace HeadlessNames

class HeadlessWMPreview final : public HeadlessKind<WMPreviewPeer, WMPreview, HeadlessNames::kWMPreview> {
public:
    using HeadlessKind::HeadlessKind;

    void setTextPos(eWMTexPos position) override;
    void setTextAngle(int32_t degrees) override;
    void setRepeating(bool repeating) override;
    void setTextColour(Colour colour) override;
    void setOpacity(double opacity) override;
    void setFontSize(double size) override;
    void setFontFamily(std::wstring family) override;
    void setImage(SmartPtr<Image> image) override;
    void setText(std::wstring text) override;
    void setStyleBold(bool bold) override;
    void setStyleItalic(bool italic) override;
};

} // namespace Qvist::XUL
