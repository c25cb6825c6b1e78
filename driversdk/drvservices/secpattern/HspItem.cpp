#include "secpattern/HspItem.h"

#include "core/ShipmentCulture.h"
#include "secpattern/SessionTexts.h"

#include <string>
#include <utility>

namespace Qvist {

const wchar_t* const HspItem::kNoPatternId = L"877D93EC-0EFA-40ac-8DA6-3AB56D48C5D3";

namespace {

const char* const kListingImage = "ListingImage";

// The default settings, in the order they are set.
const struct {
    const char* key;
    const char* value;
} kDefaults[] = {
    {"value", ""},
    {"label", ""},
    {"String1", "None"},
    {"String2", "None"},
    {"String3", "None"},
    {"String1Edit", ""},
    {"String2Edit", ""},
    {"String3Edit", ""},
    {"FontName", ""},
    {"FontSize", "100"},
    {"Position", "Center"},
    {"Angle", "0"},
    {"Repeat", "False"},
    {"PatternName", "0"},
    {"Density", "0"},
    {"VisibleDotDensity", "0"},
    {"InvisibleDotDensity", "0"},
    {"Effect", "0"},
    {"StringOnly", "False"},
};

// A setting as text: a missing key, or one without a value, reads as the empty text.
std::wstring settingText(const Property& settings, const std::string& key) {
    const Property& value = settings[key];
    if (value.propertyType() == PropertyValue::Empty)
        return {};
    return static_cast<std::wstring>(value);
}

} // namespace

HspItem::HspItem() {
    reset();
}

HspItem::HspItem(const Property& settings)
    : settings(settings), id(settingText(settings, "value")), label(settingText(settings, "label")) {}

HspItem::HspItem(const HspItem& other) = default;

HspItem& HspItem::operator=(const HspItem& other) {
    settings = other.settings;
    id = other.id;
    label = other.label;
    return *this;
}

HspItem::~HspItem() = default;

std::wstring HspItem::text(const char* key) const {
    return settingText(settings, key);
}

SmartPtr<Image> HspItem::getImage() const {
    const Property& image = std::as_const(settings)[kListingImage];
    return SmartPtr<Image>(static_cast<SmartPtr<RefCount>>(image));
}

bool HspItem::hasMask() const {
    return settings.exists(kListingImage);
}

Colour HspItem::getMask() const {
    return hasMask() ? Colour(std::string("#FF0000")) : Colour(0, 0, 0);
}

std::wstring HspItem::lineText(int line) const {
    const std::string kindKey = "String" + std::to_string(line);
    const std::wstring kind = text(kindKey.c_str());
    if (kind == L"Text")
        return text((kindKey + "Edit").c_str());
    return sessionLineText(kind);
}

std::wstring HspItem::getText1() const {
    return lineText(1);
}

std::wstring HspItem::getText2() const {
    return lineText(2);
}

std::wstring HspItem::getText3() const {
    return lineText(3);
}

std::wstring HspItem::getFont() const {
    std::wstring font = text("FontName");
    if (!font.empty())
        return font;
    return isJapaneseShipment() ? L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF" : L"Arial";
}

std::wstring HspItem::getFontSize() const {
    return text("FontSize");
}

std::wstring HspItem::getPos() const {
    return text("Position");
}

std::wstring HspItem::getRepeat() const {
    return text("Repeat");
}

std::wstring HspItem::getPattern() const {
    return text("PatternName");
}

std::wstring HspItem::getAngle() const {
    return text("Angle");
}

std::wstring HspItem::getTxtOnly() const {
    return text("StringOnly");
}

std::wstring HspItem::getEffect() const {
    return text("Effect");
}

std::wstring HspItem::getDensity() const {
    return text("Density");
}

std::wstring HspItem::getVisibleDensity() const {
    return text("VisibleDotDensity");
}

std::wstring HspItem::getInvisibleDensity() const {
    return text("InvisibleDotDensity");
}

void HspItem::setId(const std::wstring& value) {
    id = value;
    settings["value"] = value;
}

void HspItem::setLabel(const std::wstring& value) {
    label = value;
    settings["label"] = value;
}

bool HspItem::isSame(const XUL::ListItem& other) const {
    return other.getId() == id;
}

void HspItem::reset() {
    id.clear();
    label.clear();
    for (const auto& [key, value] : kDefaults)
        settings[key] = value;
}

} // namespace Qvist
