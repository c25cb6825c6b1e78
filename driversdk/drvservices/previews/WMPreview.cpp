#include "previews/WMPreview.h"

#include "properties/NumberText.h"
#include "ui/components/Toolkit.h"
#include "ui/components/peers/PeerFactory.h"

#include <array>
#include <cstdio>

namespace Qvist::XUL {

namespace {

constexpr std::array<const char*, 12> kPositionNames{"UL", "UC", "UR", "CL",     "CC",     "CR",
                                                     "LL", "LC", "LR", "HSP_UL", "HSP_UC", "HSP_UR"};

bool isHighSurrogate(wchar_t unit) {
    const auto u = static_cast<uint32_t>(unit) & 0xFFFF;
    return u >= 0xD800 && u < 0xDC00;
}

} // namespace

std::string textPosName(eWMTexPos position) {
    const auto index = static_cast<size_t>(position);
    return index < kPositionNames.size() ? kPositionNames[index] : std::string();
}

WMPreview::WMPreview(SmartPtr<Toolkit> toolkit) : Visible(toolkit) {}

WMPreview::WMPreview(SmartPtr<Toolkit> toolkit, const std::wstring& value)
    : Visible(toolkit), value_(value) {}

WMPreview::~WMPreview() = default;

void WMPreview::realise() {
    peer = constructPeer("WMPreview");
}

WMPreviewPeer* WMPreview::previewPeer() const {
    return dynamic_cast<WMPreviewPeer*>(peer.get());
}

std::wstring WMPreview::getAttribute(const std::wstring& key) {
    if (key == L"fontfamily")
        return fontFamily_;
    if (key == L"fontsize")
        return stringifyW<double>(fontSize_);
    if (key == L"fontstyle")
        return bold_ && italic_ ? L"BoldItalic" : bold_ ? L"Bold" : italic_ ? L"Italic" : L"Regular";
    if (key == L"textcolor") {
        char text[8];
        std::snprintf(text, sizeof text, "#%02X%02X%02X", textColour_.red(), textColour_.green(),
                      textColour_.blue());
        return widen(text);
    }
    if (key == L"textopacity")
        return stringifyW<double>(opacity_);
    if (key == L"textalign")
        return textPos_ >= HSP_UL ? std::wstring() : widen(textPosName(textPos_));
    if (key == L"textangle")
        return stringifyW<int>(textAngle_);
    return Visible::getAttribute(key);
}

void WMPreview::setValue(const std::wstring& value) {
    value_ = value;
}

void WMPreview::setMaxLen(int32_t length) {
    maxLen_ = length;
    if (static_cast<int64_t>(length) < static_cast<int64_t>(text_.size()))
        setText(std::wstring(text_));
}

void WMPreview::setTextPos(const std::string& name) {
    eWMTexPos position = CC;
    for (size_t i = 0; i < kPositionNames.size(); ++i)
        if (name == kPositionNames[i]) {
            position = static_cast<eWMTexPos>(i);
            break;
        }
    setTextPos(position);
}

void WMPreview::setTextPos(eWMTexPos position) {
    textPos_ = position;
    if (WMPreviewPeer* p = previewPeer())
        p->setTextPos(textPos_);
}

void WMPreview::setTextAngle(int32_t degrees) {
    textAngle_ = degrees < 0 ? 0 : degrees > 360 ? 360 : degrees;
    if (WMPreviewPeer* p = previewPeer())
        p->setTextAngle(textAngle_);
}

void WMPreview::setMinFontSize(uint64_t size) {
    if (size > maxFontSize_)
        return;
    minFontSize_ = size;
    if (static_cast<double>(size) > fontSize_)
        setFontSize(static_cast<double>(size));
}

void WMPreview::setMaxFontSize(uint64_t size) {
    if (size < minFontSize_)
        return;
    maxFontSize_ = size;
    if (fontSize_ > static_cast<double>(size))
        setFontSize(static_cast<double>(size));
}

void WMPreview::setRepeating(bool repeating) {
    repeating_ = repeating;
    if (WMPreviewPeer* p = previewPeer())
        p->setRepeating(repeating_);
}

void WMPreview::setTextColour(Colour colour) {
    textColour_ = colour;
    if (WMPreviewPeer* p = previewPeer())
        p->setTextColour(textColour_);
}

void WMPreview::setOpacity(double opacity) {
    opacity_ = opacity;
    if (WMPreviewPeer* p = previewPeer())
        p->setOpacity(opacity_);
}

void WMPreview::setFontSize(double size) {
    const auto minimum = static_cast<double>(minFontSize_);
    const auto maximum = static_cast<double>(maxFontSize_);
    fontSize_ = size < minimum ? minimum : size > maximum ? maximum : size;
    if (WMPreviewPeer* p = previewPeer())
        p->setFontSize(fontSize_);
}

void WMPreview::setImage(SmartPtr<Image> image) {
    image_ = image;
    if (WMPreviewPeer* p = previewPeer())
        p->setImage(image_);
}

void WMPreview::setStyleBold(bool bold) {
    bold_ = bold;
    if (WMPreviewPeer* p = previewPeer())
        p->setStyleBold(bold_);
}

void WMPreview::setStyleItalic(bool italic) {
    italic_ = italic;
    if (WMPreviewPeer* p = previewPeer())
        p->setStyleItalic(italic_);
}

void WMPreview::setFontFamily(const std::wstring& family) {
    fontFamily_ = family;
    if (WMPreviewPeer* p = previewPeer())
        p->setFontFamily(fontFamily_);
}

void WMPreview::setText(const std::wstring& text) {
    if (maxLen_ < 0 || static_cast<size_t>(maxLen_) >= text.size()) {
        text_ = text;
    } else {
        // A surrogate pair that the limit would halve is left out whole.
        size_t keep = static_cast<size_t>(maxLen_);
        if (keep > 0 && isHighSurrogate(text[keep - 1]))
            --keep;
        text_ = text.substr(0, keep);
    }
    if (WMPreviewPeer* p = previewPeer())
        p->setText(text_);
}

} // namespace Qvist::XUL
