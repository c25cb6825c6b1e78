#include "core/Registry.h"
#include "core/TextConv.h"
#include "ui/components/Font.h"
#include "ui/components/Toolkit.h"

#include "qvplatform/Gdi.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Registry.h"
#include "qvplatform/Windows.h"
#include "qvplatform/Text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace Qvist;
using Qvist::XUL::Font;

namespace {

const wchar_t* const kCharsets = L"SYSTEM\\ControlSet001\\Control\\FontAssoc\\Associated Charset";
constexpr uint16_t kJapanese = 0x0411;
constexpr uint16_t kChinese = 0x0804;

LOGFONTW logFontOf(HFONT handle) {
    LOGFONTW font{};
    EXPECT_EQ(GetObjectW(handle, sizeof font, &font), static_cast<int>(sizeof font));
    return font;
}

std::wstring faceOf(const LOGFONTW& font) {
    return QvPlatform::fromUnits(font.lfFaceName, LF_FACESIZE);
}

// The font association values of a Japanese system; an empty text leaves the value out.
void setAssociation(const std::wstring& ansi, const std::wstring& oem, const std::wstring& symbol) {
    Registry key(HKEY_LOCAL_MACHINE, kCharsets);
    const std::pair<const wchar_t*, std::wstring> values[] = {
        {L"ANSI(00)", ansi}, {L"OEM(FF)", oem}, {L"SYMBOL(02)", symbol}};
    for (const auto& [name, value] : values)
        if (!value.empty())
            key.setValue(name, value);
}

class Fonts : public ::testing::Test {
protected:
    void TearDown() override {
        QvPlatform::Gdi::reset();
        QvPlatform::Locale::reset();
        QvPlatform::Version::reset();
        QvPlatform::Registry::reset();
    }

    // Height and character set of the dialog font (no name) in a locale.
    static std::pair<LONG, int> dialogFont(const std::wstring& locale) {
        SmartPtr<Font> font(new Font());
        font->setLocale(locale);
        LOGFONTW made = logFontOf(font->getFontHandle());
        EXPECT_EQ(faceOf(made), L"MS Shell Dlg");
        EXPECT_EQ(made.lfWeight, 500);
        EXPECT_EQ(made.lfPitchAndFamily, FF_SWISS);
        return {made.lfHeight, made.lfCharSet};
    }
};

TEST_F(Fonts, NamedFontsCarryTheirDescription) {
    struct Case {
        std::string name;
        int size;
        bool bold, italic;
        LONG weight;
    };
    for (const Case& c : {Case{"Arial", 13, true, false, 700}, Case{"Trebuchet MS", -9, false, true, 500},
                          Case{"\xE3\x83\xA1\xE3\x82\xA4\xE3\x83\xAA\xE3\x82\xAA", 16, true, true, 700}}) {
        SCOPED_TRACE(c.name);
        SmartPtr<Font> font(new Font(c.name, c.size, c.bold, c.italic));
        LOGFONTW made = logFontOf(font->getFontHandle());
        EXPECT_EQ(made.lfHeight, c.size);
        EXPECT_EQ(made.lfWidth, 0);
        EXPECT_EQ(made.lfWeight, c.weight);
        EXPECT_EQ(made.lfItalic, c.italic ? 1 : 0);
        EXPECT_EQ(made.lfUnderline, 0);
        EXPECT_EQ(made.lfStrikeOut, 0);
        EXPECT_EQ(made.lfCharSet, ANSI_CHARSET);
        EXPECT_EQ(made.lfPitchAndFamily, FF_SWISS);
        EXPECT_EQ(faceOf(made), widen(c.name));
    }
}

TEST_F(Fonts, AJapaneseSystemChoosesTheCharacterSetByLocale) {
    QvPlatform::Locale::setSystemLangId(kJapanese);
    setAssociation(L"YES", L"NO", L"NO");
    struct Case {
        std::wstring locale;
        LONG height;
        int charSet;
    };
    for (const Case& c : {Case{L"ru", 14, 204}, Case{L"en-gb", 12, 1}, Case{L"ja", 14, 136},
                          Case{L"zh-cn", 14, 136}, Case{L"zh-tw", 14, 136}, Case{L"", 12, 1}}) {
        SCOPED_TRACE(narrow(c.locale));
        EXPECT_EQ(dialogFont(c.locale), std::make_pair(c.height, c.charSet));
    }
}

TEST_F(Fonts, OtherFontAssociationsKeepCharacterSetZero) {
    QvPlatform::Locale::setSystemLangId(kJapanese);
    EXPECT_EQ(dialogFont(L"ru"), std::make_pair(LONG(14), 0)) << "no association key";
    setAssociation(L"YES", L"NO", L"");
    EXPECT_EQ(dialogFont(L"ru"), std::make_pair(LONG(14), 0)) << "a missing value reads as empty";
    setAssociation(L"YES", L"YES", L"NO");
    EXPECT_EQ(dialogFont(L"ru"), std::make_pair(LONG(14), 0));
    setAssociation(L"YES", L"NO", L"NO");
    QvPlatform::Registry::setAccess(HKEY_LOCAL_MACHINE, kCharsets, QvPlatform::Registry::Access::None);
    EXPECT_EQ(dialogFont(L"ru"), std::make_pair(LONG(14), 0)) << "a registry error";
}

TEST_F(Fonts, AChineseSystemReadsNoFontAssociation) {
    QvPlatform::Locale::setSystemLangId(kChinese);
    setAssociation(L"YES", L"NO", L"NO");
    EXPECT_EQ(dialogFont(L"ru"), std::make_pair(LONG(14), 0));
    EXPECT_EQ(dialogFont(L"en-gb"), std::make_pair(LONG(14), 0));
}

TEST_F(Fonts, OtherSystemsUseTheMessageFont) {
    LOGFONTW message{};
    message.lfHeight = -11;
    message.lfWeight = 400;
    message.lfItalic = 1;
    message.lfCharSet = 238;
    QvPlatform::toUnits(L"Tahoma", message.lfFaceName, LF_FACESIZE);
    QvPlatform::Gdi::setMessageFont(message);
    struct Case {
        uint32_t major;
        unsigned size;
    };
    for (const Case& c : {Case{5, 500}, Case{6, 504}, Case{10, 504}}) {
        SCOPED_TRACE(c.major);
        QvPlatform::Version::setWindowsVersion(c.major, 1);
        SmartPtr<Font> font(new Font());
        LOGFONTW made = logFontOf(font->getFontHandle());
        EXPECT_EQ(QvPlatform::Gdi::lastMetricsSize(), c.size);
        EXPECT_EQ(std::memcmp(&made, &message, sizeof made), 0);
    }
}

TEST_F(Fonts, AHandleOnceMadeIsKept) {
    QvPlatform::Locale::setSystemLangId(kJapanese);
    setAssociation(L"YES", L"NO", L"NO");
    SmartPtr<Font> font(new Font());
    font->setLocale(L"ja");
    HFONT handle = font->getFontHandle();
    font->setLocale(L"ru");
    font->setFont("Arial", 20, true, true);
    EXPECT_EQ(font->getFontHandle(), handle);
    EXPECT_EQ(logFontOf(handle).lfCharSet, 136);
    EXPECT_EQ(font->name(), "Arial");
}

TEST_F(Fonts, AFailedCreationIsTriedAgain) {
    SmartPtr<Font> font(new Font("Arial", 12, false, false));
    QvPlatform::Gdi::failFontCreation(1);
    EXPECT_EQ(font->getFontHandle(), nullptr);
    HFONT handle = font->getFontHandle();
    EXPECT_NE(handle, nullptr);
    EXPECT_EQ(font->getFontHandle(), handle);
}

TEST_F(Fonts, NoHandleOutlivesItsFontOrTheToolkit) {
    const size_t before = QvPlatform::Gdi::liveFonts();
    {
        SmartPtr<XUL::Toolkit> toolkit(new XUL::Toolkit(nullptr, false));
        SmartPtr<Font> named(new Font("Arial", 12, true, false));
        ASSERT_NE(toolkit->getDefaultFont()->getFontHandle(), nullptr);
        ASSERT_NE(named->getFontHandle(), nullptr);
        EXPECT_EQ(QvPlatform::Gdi::liveFonts(), before + 2);
        toolkit->setDefaultFont(named);
        EXPECT_EQ(QvPlatform::Gdi::liveFonts(), before + 1) << "the replaced default font is gone";
    }
    EXPECT_EQ(QvPlatform::Gdi::liveFonts(), before);
    EXPECT_EQ(QvPlatform::Windows::censusReport().find("live font"), std::string::npos);
}

} // namespace
