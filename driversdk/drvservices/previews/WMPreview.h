// The watermark preview widget: keeps the picture, text and text settings it is given for its
// peer to draw (peer kind "WMPreview").
#pragma once
#include "resources/Image.h"
#include "ui/components/base/Visible.h"

#include <string>

namespace Qvist::XUL {

class WMPreview : public Visible {
public:
    explicit WMPreview(SmartPtr<Toolkit> toolkit) : Visible(toolkit) {}

    void realise() override { peer = constructPeer("WMPreview"); }

    void setOpacity(float value) { opacity = value; }
    void setTextPos(const std::string& value) { textPos = value; }
    void setFontSize(float value) { fontSize = value; }
    void setFontFamily(const std::wstring& value) { fontFamily = value; }
    void setImage(SmartPtr<Image> value) { image = value; }
    void setText(const std::wstring& value) { text = value; }

    float getOpacity() const { return opacity; }
    const std::string& getTextPos() const { return textPos; }
    float getFontSize() const { return fontSize; }
    const std::wstring& getFontFamily() const { return fontFamily; }
    SmartPtr<Image> getImage() const { return image; }
    const std::wstring& getText() const { return text; }

private:
    float opacity = 0;
    std::string textPos;
    float fontSize = 0;
    std::wstring fontFamily;
    SmartPtr<Image> image;
    std::wstring text;
};

} // namespace Qvist::XUL
