// The font family callback in its two passes over the families the GDI stand-in reports.
#include "kvtc/snmp/FontFamilyList.h"
#include "pdlsupport/TextOutline.h"
#include "qvplatform/Gdi.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

namespace Gdi = QvPlatform::Gdi;
using Qvist::FontFamilyList;

struct Stored {
    std::wstring face;
    uint32_t type;
    uint16_t charSet;
    friend bool operator==(const Stored&, const Stored&) = default;
};

class FontFamilyCallback : public ::testing::Test {
protected:
    void SetUp() override { dc = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr); }
    void TearDown() override {
        DeleteDC(dc);
        Gdi::reset();
    }
    int16_t count() {
        FontFamilyList list;
        EnumFontFamiliesW(dc, nullptr, Qvist::fontFamilyCallback, reinterpret_cast<LPARAM>(&list));
        return list.count;
    }
    // The filling pass into buffers for `families` families (and their longest names).
    std::vector<Stored> fill(int16_t families) {
        std::vector<wchar_t> names(static_cast<size_t>(families) * LF_FACESIZE + 1, L'#');
        std::vector<uint32_t> types(static_cast<size_t>(families) + 1, 0xDEAD);
        std::vector<uint16_t> charSets(static_cast<size_t>(families) + 1, 0xBEEF);
        FontFamilyList list;
        list.names = list.next = names.data();
        list.types = types.data();
        list.charSets = charSets.data();
        list.nameCapacity = static_cast<size_t>(families) * LF_FACESIZE;
        list.familyCapacity = families;
        EnumFontFamiliesW(dc, nullptr, Qvist::fontFamilyCallback, reinterpret_cast<LPARAM>(&list));
        EXPECT_EQ(types[static_cast<size_t>(families)], 0xDEADu) << "nothing past the families' entries";
        EXPECT_EQ(charSets[static_cast<size_t>(families)], 0xBEEF);
        EXPECT_EQ(names[static_cast<size_t>(families) * LF_FACESIZE], L'#');
        std::vector<Stored> out;
        const wchar_t* at = names.data();
        for (int16_t i = 0; i < list.count; ++i) {
            std::wstring face(at);
            out.push_back({face, types[static_cast<size_t>(i)], charSets[static_cast<size_t>(i)]});
            at += face.size() + 1;
        }
        return out;
    }

    HDC dc = nullptr;
};

TEST_F(FontFamilyCallback, RasterFontsAreSkippedAndADuplicateIsCountedButStoredOnce) {
    Gdi::setFontFamilies({{L"Sans", TRUETYPE_FONTTYPE, ANSI_CHARSET},
                          {L"Fixedsys", RASTER_FONTTYPE, ANSI_CHARSET},
                          {L"Printer Font", DEVICE_FONTTYPE, SYMBOL_CHARSET},
                          {L"Sans", TRUETYPE_FONTTYPE, SHIFTJIS_CHARSET},
                          {L"Both", DEVICE_FONTTYPE | TRUETYPE_FONTTYPE, ANSI_CHARSET}});
    const int16_t counted = count();
    EXPECT_EQ(counted, 4) << "the raster font is not counted, the duplicate is";
    EXPECT_EQ(fill(counted), (std::vector<Stored>{{L"Sans", Qvist::kTrueTypeFamily, ANSI_CHARSET},
                                                  {L"Printer Font", Qvist::kDeviceFamily, SYMBOL_CHARSET},
                                                  {L"Both", 64018, ANSI_CHARSET}}));
}

TEST_F(FontFamilyCallback, ASecondPassThatSeesMoreFamiliesStopsAtTheBuffersCapacities) {
    Gdi::setFontFamilies(
        {{L"One", TRUETYPE_FONTTYPE, ANSI_CHARSET}, {L"Two", TRUETYPE_FONTTYPE, ANSI_CHARSET}});
    const int16_t counted = count();
    Gdi::setFontFamilies({{L"One", TRUETYPE_FONTTYPE, ANSI_CHARSET},
                          {L"Two", TRUETYPE_FONTTYPE, ANSI_CHARSET},
                          {L"Three", TRUETYPE_FONTTYPE, ANSI_CHARSET},
                          {L"Four", TRUETYPE_FONTTYPE, ANSI_CHARSET}});
    const std::vector<Stored> stored = fill(counted);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].face, L"Two");
}

TEST_F(FontFamilyCallback, TheFontListingKeepsItsResults) {
    Gdi::setFontFamilies({{L"Sans", TRUETYPE_FONTTYPE, ANSI_CHARSET},
                          {L"Fixedsys", RASTER_FONTTYPE, ANSI_CHARSET},
                          {L"Printer Font", DEVICE_FONTTYPE, ANSI_CHARSET},
                          {L"Sans", TRUETYPE_FONTTYPE, ANSI_CHARSET}});
    std::map<std::wstring, std::wstring> families{{L"Kept", L"value"}};
    ASSERT_TRUE(Qvist::getFontFamilies(families));
    EXPECT_EQ(families, (std::map<std::wstring, std::wstring>{
                            {L"Kept", L"value"}, {L"Printer Font", L""}, {L"Sans", L""}}));
}

} // namespace
