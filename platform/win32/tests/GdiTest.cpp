/*
 * Checks the life of GDI fonts, from creation and description to deletion, and the system metrics
 * and Windows version reported to callers. The tests use the ordinary Windows calls and steer or
 * inspect the platform through QvPlatform, for example to make font creation fail or to set a
 * version. Those settings are shared by the whole process, so the fixture resets them after each
 * test. Buffers are often filled with 0xEE beforehand, which makes untouched bytes visible.
 */
#include "qvplatform.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Windows.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class Gdi : public ::testing::Test {
protected:
    // GoogleTest runs this even after a failed ASSERT has left the test early, so a forced failure
    // or a changed version does not reach the next test.
    void TearDown() override {
        QvPlatform::Gdi::reset();
        QvPlatform::Version::reset();
    }
};

// The caller owns the font and must delete it. The tests below rely on its height of -12, bold
// weight and italic flag.
HFONT arial() {
    return CreateFontW(-12, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Arial");
}

TEST_F(Gdi, AFontDescribesItselfAndIsDeletedOnce) {
    // Counts are taken relative to this value, so fonts alive before the test do not matter.
    const size_t before = QvPlatform::Gdi::liveFonts();
    HFONT font = arial();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(QvPlatform::Gdi::liveFonts(), before + 1);
    // With a null buffer the call returns the size needed: five 4-byte fields, eight single bytes
    // and 32 two-byte units make 20 + 8 + 64 = 92.
    EXPECT_EQ(GetObjectW(font, 0, nullptr), 92);
    LOGFONTW made;
    std::memset(&made, 0xEE, sizeof made);
    EXPECT_EQ(GetObjectW(font, sizeof made, &made), 92);
    EXPECT_EQ(made.lfHeight, -12);
    EXPECT_EQ(made.lfWeight, FW_BOLD);
    EXPECT_EQ(made.lfItalic, 1);
    EXPECT_EQ(made.lfPitchAndFamily, FF_SWISS);
    EXPECT_EQ(QvPlatform::fromUnits(made.lfFaceName, LF_FACESIZE), L"Arial");
    // A short buffer gets the fields that fit.
    LONG height = 0;
    // Four bytes hold just lfHeight, the first field, and the return value is the number of bytes
    // written.
    EXPECT_EQ(GetObjectW(font, sizeof height, &height), 4);
    EXPECT_EQ(height, -12);
    // A copy made from the description is another font with the same description.
    HFONT copy = CreateFontIndirectW(&made);
    LOGFONTW copied{};
    GetObjectW(copy, sizeof copied, &copied);
    EXPECT_NE(copy, font);
    // One buffer started as 0xEE and the other as zero, so they match only if the bytes after the
    // end of the face name are written as well.
    EXPECT_EQ(std::memcmp(&copied, &made, sizeof made), 0);

    EXPECT_TRUE(DeleteObject(font));
    // A deleted handle stays invalid: a second delete fails with an error code, and GetObjectW
    // returns 0 for it.
    EXPECT_FALSE(DeleteObject(font));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GetObjectW(font, sizeof made, &made), 0);
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(0x1234)));
    EXPECT_TRUE(DeleteObject(copy));
    EXPECT_EQ(QvPlatform::Gdi::liveFonts(), before);
}

TEST_F(Gdi, LiveFontsAreInTheCensus) {
    QvPlatform::Windows::reset();
    HFONT font = arial();
    std::string report = QvPlatform::Windows::censusReport();
    EXPECT_NE(report.find("live font: "), std::string::npos) << report;
    EXPECT_NE(report.find("\"Arial\" height -12 weight 700, made by CreateFontW"), std::string::npos)
        << report;
    DeleteObject(font);
    EXPECT_EQ(QvPlatform::Windows::censusReport(), "");
}

TEST_F(Gdi, LongFaceNamesAreCutToTheStructure) {
    const std::wstring face(40, L'f');
    HFONT font = CreateFontW(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, face.c_str());
    LOGFONTW made{};
    GetObjectW(font, sizeof made, &made);
    // LF_FACESIZE is 32 including the terminator, so 31 of the 40 letters remain.
    EXPECT_EQ(QvPlatform::fromUnits(made.lfFaceName, LF_FACESIZE), face.substr(0, 31));
    DeleteObject(font);
}

TEST_F(Gdi, CreationFailsWhileTold) {
    // The next two creations fail, whichever function makes them: CreateFontW uses up one and
    // CreateFontIndirectW the other, so the third succeeds.
    QvPlatform::Gdi::failFontCreation(2);
    EXPECT_EQ(arial(), nullptr);
    LOGFONTW any{};
    EXPECT_EQ(CreateFontIndirectW(&any), nullptr);
    HFONT third = arial();
    EXPECT_NE(third, nullptr);
    DeleteObject(third);
    // Zero sets no count: creation goes on failing until reset.
    QvPlatform::Gdi::failFontCreation(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(arial(), nullptr);
    QvPlatform::Gdi::reset();
    HFONT again = arial();
    EXPECT_NE(again, nullptr);
    DeleteObject(again);
}

TEST_F(Gdi, NonClientMetricsComeInTheSizesOfTheVersion) {
    LOGFONTW message{};
    message.lfHeight = -15;
    QvPlatform::toUnits(L"Tahoma", message.lfFaceName, LF_FACESIZE);
    QvPlatform::Gdi::setMessageFont(message);
    struct Case {
        uint32_t major;
        UINT size;
        bool answered;
    };
    // The 504-byte structure ends with iPaddedBorderWidth, a 4-byte field that the 500-byte one
    // lacks. Version 5 accepts only the short size, 6 accepts both, and 400 matches neither.
    const Case cases[] = {{5, 500, true}, {5, 504, false}, {6, 500, true},
                          {6, 504, true}, {10, 504, true}, {10, 400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << " " << c.size);
        QvPlatform::Version::setWindowsVersion(c.major, 0);
        NONCLIENTMETRICSW metrics;
        std::memset(&metrics, 0xEE, sizeof metrics);
        metrics.cbSize = c.size;
        EXPECT_EQ(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, c.size, &metrics, 0),
                  c.answered ? TRUE : FALSE);
        // The size asked for is recorded even when the call is refused.
        EXPECT_EQ(QvPlatform::Gdi::lastMetricsSize(), c.size);
        if (!c.answered)
            continue;
        EXPECT_EQ(metrics.lfMessageFont.lfHeight, -15);
        EXPECT_EQ(QvPlatform::fromUnits(metrics.lfMessageFont.lfFaceName, LF_FACESIZE), L"Tahoma");
        // Nothing is written beyond the size the caller gave.
        EXPECT_EQ(metrics.iPaddedBorderWidth, c.size == 504 ? 0 : static_cast<int>(0xEEEEEEEE));
    }
}

TEST_F(Gdi, TheVersionIsTheOneSet) {
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&info)));
    // Expects the default version, so it must run before setWindowsVersion.
    EXPECT_EQ(info.dwMajorVersion, 10u);
    QvPlatform::Version::setWindowsVersion(5, 1, 2600);
    OSVERSIONINFOW plain{};
    plain.dwOSVersionInfoSize = sizeof plain;
    ASSERT_TRUE(GetVersionExW(&plain));
    EXPECT_EQ(plain.dwMajorVersion, 5u);
    EXPECT_EQ(plain.dwMinorVersion, 1u);
    EXPECT_EQ(plain.dwBuildNumber, 2600u);
    EXPECT_EQ(plain.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
    // The size field tells the call which structure it was given; 12 bytes fits neither and is
    // refused.
    plain.dwOSVersionInfoSize = 12;
    EXPECT_FALSE(GetVersionExW(&plain));
}

} // namespace
