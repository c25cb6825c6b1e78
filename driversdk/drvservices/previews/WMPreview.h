// The watermark preview widget (XUL "preview"): a watermark's text, font, colour, opacity, angle
// and place over a background picture. It keeps the settings within their limits and hands each
// change to its peer (kind "WMPreview"); the peer draws, reading the settings back.
#pragma once
#include "previews/WMPreviewPeer.h"
#include "resources/Image.h"
#include "ui/components/base/Visible.h"

#include <cstdint>
#include <string>

namespace Qvist::XUL {

class WMPreview : public Visible {
public:
    explicit WMPreview(SmartPtr<Toolkit> toolkit);
    WMPreview(SmartPtr<Toolkit> toolkit, const std::wstring& value);
    ~WMPreview() override;

    // Asks the peer factory for a "WMPreview" peer; the stored settings are not passed to it.
    void realise() override;
    // "fontfamily", "fontsize", "fontstyle", "textcolor", "textopacity", "textalign" and
    // "textangle"; other names as any widget answers them.
    std::wstring getAttribute(const std::wstring& key) override;

    // Free text for the widget's users; not part of the sample.
    virtual void setValue(const std::wstring& value);
    // A negative limit means none; a limit below the text's length cuts it.
    virtual void setMaxLen(int32_t length);
    // By name ("UL" .. "HSP_UR", exactly); any other name, the empty one included, is "CC".
    virtual void setTextPos(const std::string& name);
    virtual void setTextPos(eWMTexPos position);
    // Kept within 0..360.
    virtual void setTextAngle(int32_t degrees);
    // Ignored above the maximum (below the minimum); the font size follows into the new range.
    virtual void setMinFontSize(uint64_t size);
    virtual void setMaxFontSize(uint64_t size);
    virtual void setRepeating(bool repeating);
    virtual void setTextColour(Colour colour);
    // Stored as given; the drawing clamps it into [0, 1].
    virtual void setOpacity(double opacity);

    // Kept within the minimum and maximum font size.
    void setFontSize(double size);
    void setImage(SmartPtr<Image> image);
    void setStyleBold(bool bold);
    void setStyleItalic(bool italic);
    void setFontFamily(const std::wstring& family);
    // Cut to the maximum length, at a character boundary.
    void setText(const std::wstring& text);

    const std::wstring& getValue() const { return value_; }
    int32_t getMaxLen() const { return maxLen_; }
    eWMTexPos getTextPos() const { return textPos_; }
    int32_t getTextAngle() const { return textAngle_; }
    uint64_t getMinFontSize() const { return minFontSize_; }
    uint64_t getMaxFontSize() const { return maxFontSize_; }
    bool getRepeating() const { return repeating_; }
    Colour getTextColour() const { return textColour_; }
    double getOpacity() const { return opacity_; }
    double getFontSize() const { return fontSize_; }
    bool isStyleBold() const { return bold_; }
    bool isStyleItalic() const { return italic_; }
    std::wstring getFontFamily() const { return fontFamily_; }
    std::wstring getText() const { return text_; }
    SmartPtr<Image> getImage() const { return image_; }

    static constexpr int32_t kDefaultMaxLen = 67;
    static constexpr uint64_t kDefaultMinFontSize = 20;
    static constexpr uint64_t kDefaultMaxFontSize = 300;

private:
    // The peer as a preview peer while realised, else null.
    WMPreviewPeer* previewPeer() const;

    std::wstring value_;
    int32_t maxLen_ = kDefaultMaxLen;
    eWMTexPos textPos_ = CC;
    int32_t textAngle_ = 0;
    uint64_t minFontSize_ = kDefaultMinFontSize;
    uint64_t maxFontSize_ = kDefaultMaxFontSize;
    bool repeating_ = false;
    Colour textColour_{0, 0, 0};
    double opacity_ = 1.0;
    bool bold_ = false;
    bool italic_ = false;
    std::wstring fontFamily_ = L"Arial";
    double fontSize_ = 72.0;
    std::wstring text_;
    SmartPtr<Image> image_;
};

// The name of a position as "textalign" gives it ("UL" .. "HSP_UR"); empty outside 0..11.
std::string textPosName(eWMTexPos position);

} // namespace Qvist::XUL
