// The peer interface of the watermark preview: one operation per sample setting, each handed the
// value the widget has just stored.
#pragma once
#include "core/Colour.h"
#include "resources/Image.h"
#include "ui/components/peers/Peer.h"

#include <string>

namespace Qvist::XUL {

// The place of the watermark text in the sample; the names are those of "textalign".
enum eWMTexPos {
    UL = 0,
    UC = 1,
    UR = 2,
    CL = 3,
    CC = 4,
    CR = 5,
    LL = 6,
    LC = 7,
    LR = 8,
    HSP_UL = 9,
    HSP_UC = 10,
    HSP_UR = 11,
};

class WMPreviewPeer : public virtual Peer {
public:
    WMPreviewPeer() = default;
    ~WMPreviewPeer() override = default;

    virtual void setTextPos(eWMTexPos position) = 0;
    virtual void setTextAngle(int32_t degrees) = 0;
    virtual void setRepeating(bool repeating) = 0;
    virtual void setTextColour(Colour colour) = 0;
    virtual void setOpacity(double opacity) = 0;
    virtual void setFontSize(double size) = 0;
    virtual void setFontFamily(std::wstring family) = 0;
    virtual void setImage(SmartPtr<Image> image) = 0;
    virtual void setText(std::wstring text) = 0;
    virtual void setStyleBold(bool bold) = 0;
    virtual void setStyleItalic(bool italic) = 0;
};

} // namespace Qvist::XUL
