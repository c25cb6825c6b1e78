#include "secpattern/HspItem.h"

#include "qvplatform/Clock.h"
#include "qvplatform/Identity.h"
#include "resources/RawImage.h"
#include "secpattern/HspSettings.h"
#include "testing/FixedSessionTexts.h"
#include "ui/components/lists/DefaultListData.h"

#include <gtest/gtest.h>

using namespace Qvist;

namespace {

// A preset whose settings are the given pairs only.
HspItem presetOf(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    Property settings;
    for (const auto& [key, value] : pairs)
        settings[key] = value;
    return HspItem(settings);
}

TEST(HspItem, TheBuiltInPresetPrintsNothingInArialAtFullSizeInTheCentre) {
    HspSettings list;
    ASSERT_EQ(list.size(), 1u);
    HspItem& preset = list.at(0);
    EXPECT_EQ(preset.getId(), L"877D93EC-0EFA-40ac-8DA6-3AB56D48C5D3");
    EXPECT_EQ(preset.toProperty()["value"], PropertyValue("877D93EC-0EFA-40ac-8DA6-3AB56D48C5D3"));
    EXPECT_EQ(preset.getLabel(), L"");
    EXPECT_EQ(preset.getFont(), L"Arial");
    EXPECT_EQ(preset.getText1(), L"");
    EXPECT_EQ(preset.getText2(), L"");
    EXPECT_EQ(preset.getText3(), L"");
    EXPECT_EQ(preset.getFontSize(), L"100");
    EXPECT_EQ(preset.getPos(), L"Center");
    EXPECT_EQ(preset.getAngle(), L"0");
    EXPECT_EQ(preset.getRepeat(), L"False");
    EXPECT_EQ(preset.getTxtOnly(), L"False");
    EXPECT_EQ(preset.getState(), XUL::StateNormal);
}

TEST(HspItem, AnEmptyFontNameGivesTheShipmentsDefaultFont) {
    QvPlatform::Locale::setSystemLangId(0x0411);
    EXPECT_EQ(HspItem().getFont(), L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF");
    EXPECT_EQ(presetOf({{"FontName", "Courier New"}}).getFont(), L"Courier New");
    QvPlatform::Locale::setSystemLangId(0x0409);
    EXPECT_EQ(HspItem().getFont(), L"Arial");
    QvPlatform::Locale::reset();
}

TEST(HspItem, EachLinePrintsTheTextOfItsKind) {
    QvTesting::FixedSessionTexts session;
    struct Case {
        const char* kind;
        const wchar_t* text;
    } cases[] = {
        {"Text", L"Confidential"},
        {"DateTime", L"27/12/2026 16:05"},
        {"IPAddress", L"192.0.2.17"},
        {"Domain", L"office.example"},
        {"UserName", L"mfrost"},
        {"None", L""},
        {"text", L""}, // kinds are exact
        {"", L""},
    };
    for (const Case& c : cases) {
        // Every line reads its own kind and free text.
        HspItem preset = presetOf({{"String1", c.kind},
                                   {"String1Edit", "Confidential"},
                                   {"String2", c.kind},
                                   {"String2Edit", "Confidential"},
                                   {"String3", c.kind},
                                   {"String3Edit", "Confidential"}});
        EXPECT_EQ(preset.getText1(), c.text) << c.kind;
        EXPECT_EQ(preset.getText2(), c.text) << c.kind;
        EXPECT_EQ(preset.getText3(), c.text) << c.kind;
    }
    HspItem mixed = presetOf({{"String1", "UserName"},
                              {"String2", "Text"},
                              {"String2Edit", "Draft"},
                              {"String3", "Text"},
                              {"String1Edit", "not this one"}});
    EXPECT_EQ(mixed.getText1(), L"mfrost");
    EXPECT_EQ(mixed.getText2(), L"Draft");
    EXPECT_EQ(mixed.getText3(), L""); // no free text of its own
}

TEST(HspItem, SessionTextsAreAskedForAtEachCall) {
    HspItem preset = presetOf({{"String1", "DateTime"}, {"String2", "IPAddress"}});
    // The built-in provider asks the system: the user's date and time at a frozen clock, and no
    // address for a computer whose name does not resolve.
    QvPlatform::Clock::setSystemTime(QvPlatform::Clock::kUnixEpochAsFileTime + 1772895845ull * 10000000ull);
    QvPlatform::Clock::setUtcOffset(0);
    EXPECT_EQ(preset.getText1(), L"3/7/2026 15:04:05");
    EXPECT_EQ(preset.getText2(), L"");
    {
        QvTesting::FixedSessionTexts session;
        EXPECT_EQ(preset.getText1(), L"27/12/2026 16:05");
        session.time = L"16:06";
        EXPECT_EQ(preset.getText1(), L"27/12/2026 16:06");
    }
    EXPECT_EQ(preset.getText2(), L"");
}

TEST(HspItem, TheListingImageGivesThePictureAndARedMask) {
    HspItem plain;
    EXPECT_FALSE(plain.getImage());
    EXPECT_FALSE(plain.hasMask());
    EXPECT_EQ(plain.getMask().colour(), Colour(0, 0, 0).colour());

    SmartPtr<RawImage> picture(new RawImage("pattern", size_t{0}));
    Property settings = plain.toProperty();
    settings["ListingImage"] = PropertyValue(SmartPtr<RefCount>(picture));
    HspItem pictured(settings);
    EXPECT_EQ(pictured.getImage().get(), picture.get());
    EXPECT_TRUE(pictured.hasMask());
    EXPECT_EQ(pictured.getMask().colour(), Colour(0xFF, 0, 0).colour());

    // Another object is no picture, but the entry still counts as one with a mask.
    settings["ListingImage"] = PropertyValue(SmartPtr<RefCount>(new XUL::DefaultListData));
    HspItem other(settings);
    EXPECT_FALSE(other.getImage());
    EXPECT_TRUE(other.hasMask());
    EXPECT_EQ(other.getMask().colour(), Colour(0xFF, 0, 0).colour());
}

TEST(HspItem, IdAndLabelFollowTheSettingsBothWays) {
    HspItem preset = presetOf({{"value", "A1"}, {"label", "Staff only"}, {"Angle", "45"}});
    EXPECT_EQ(preset.getId(), L"A1");
    EXPECT_EQ(preset.getLabel(), L"Staff only");
    // Keys the settings lack read as empty, not as a number.
    EXPECT_EQ(preset.getFontSize(), L"");
    EXPECT_EQ(preset.getDensity(), L"");
    EXPECT_EQ(HspItem(Property()).getId(), L"");

    preset.setId(L"B2");
    preset.setLabel(L"Everyone");
    EXPECT_EQ(preset.toProperty()["value"], PropertyValue("B2"));
    EXPECT_EQ(preset.toProperty()["label"], PropertyValue("Everyone"));
    EXPECT_EQ(HspItem(preset.toProperty()).getId(), L"B2");

    EXPECT_TRUE(preset.isSame(presetOf({{"value", "B2"}})));
    EXPECT_FALSE(preset.isSame(presetOf({{"value", "b2"}})));
}

TEST(HspItem, ResetPutsTheDefaultsBackAndKeepsOtherKeys) {
    Property settings;
    settings["value"] = "A1";
    settings["Angle"] = "45";
    settings["String1"] = "Text";
    settings["Extra"] = "kept";
    HspItem preset(settings);
    preset.reset();
    EXPECT_EQ(preset.getId(), L"");
    EXPECT_EQ(preset.getLabel(), L"");
    EXPECT_EQ(preset.getAngle(), L"0");
    EXPECT_EQ(preset.getFontSize(), L"100");
    EXPECT_EQ(preset.toProperty()["String1"], PropertyValue("None"));
    EXPECT_EQ(preset.toProperty()["value"], PropertyValue(""));
    EXPECT_EQ(preset.toProperty()["Extra"], PropertyValue("kept"));
}

TEST(HspItem, CopiesAreIndependent) {
    HspItem original = presetOf({{"value", "A1"}, {"Angle", "45"}});
    HspItem copy(original);
    HspItem assigned;
    assigned = original;
    original.setId(L"changed");
    original.reset();
    for (const HspItem* item : {&copy, &assigned}) {
        EXPECT_EQ(item->getId(), L"A1");
        EXPECT_EQ(item->getAngle(), L"45");
    }
}

} // namespace
