/*
 * Drives the Windows colour calls, from opening a profile through building a transform to
 * translating colours, on profiles made in memory and on the sRGB profile of the colour folder.
 * Helpers in Colour supply the profile bytes, make a named call fail on demand and count open
 * handles and translated colours. Those counts and pending failures outlive a single call, so the
 * base fixture clears the failures and expects no open handle after each test. A derived fixture
 * adds one RGB to RGB transform for the tests of threads, deletion, injected failure and
 * translation in place.
 */
#include "icm.h"
#include "qvplatform/ColourSystem.h"
#include "qvplatform/Paths.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

namespace Colour = QvPlatform::ColourSystem;

// Opens a profile straight from memory; there is no file, so the share and creation arguments are
// 0. Null means refusal, with the reason left in GetLastError. Callers keep the vector alive and
// unchanged while the profile is open.
HPROFILE openBytes(std::vector<uint8_t>& bytes) {
    PROFILE p{PROFILE_MEMBUFFER, bytes.data(), static_cast<DWORD>(bytes.size())};
    return OpenColorProfileW(&p, PROFILE_READ, 0, 0);
}

class ColourSystemTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A failure that was set but never used up would otherwise hit a call of the next test.
        Colour::clearFailures();
        EXPECT_EQ(Colour::openProfiles(), 0);
        EXPECT_EQ(Colour::openTransforms(), 0);
    }
};

TEST_F(ColourSystemTest, TheColourFolderHoldsTheSystemSrgbProfile) {
    WCHAR folder[260] = {};
    // The size counts bytes, not characters: 4 bytes cannot hold the path, while sizeof folder
    // below offers the whole array.
    DWORD size = 4;
    EXPECT_FALSE(GetColorDirectoryW(nullptr, folder, &size));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    size = sizeof folder;
    ASSERT_TRUE(GetColorDirectoryW(nullptr, folder, &size));
    EXPECT_EQ(std::wstring(folder), L"C:\\Windows\\System32\\spool\\drivers\\color");
    EXPECT_EQ(access(QvPlatform::Paths::toHost(Colour::srgbProfilePath()).c_str(), R_OK), 0);

    std::wstring path = Colour::srgbProfilePath();
    // The length is in bytes, two for each character. The record points into `path`, which has to
    // live until the second open further down.
    PROFILE byName{PROFILE_FILENAME, path.data(), static_cast<DWORD>(path.size() * 2)};
    HPROFILE srgb = OpenColorProfileW(&byName, PROFILE_READ, FILE_SHARE_READ, OPEN_EXISTING);
    ASSERT_NE(srgb, nullptr);
    PROFILEHEADER header{};
    ASSERT_TRUE(GetColorProfileHeader(srgb, &header));
    EXPECT_EQ(header.phDataColorSpace, static_cast<DWORD>(SPACE_RGB));
    EXPECT_EQ(header.phSignature, 0x61637370u); // 'acsp'
    EXPECT_TRUE(CloseColorProfile(srgb));
    // The first close ends the handle, so closing it again has to fail.
    EXPECT_FALSE(CloseColorProfile(srgb));

    Colour::removeSrgbProfile();
    EXPECT_EQ(OpenColorProfileW(&byName, PROFILE_READ, FILE_SHARE_READ, OPEN_EXISTING), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(ColourSystemTest, TranslatesThroughProfilesOfEachKind) {
    std::vector<uint8_t> rgbBytes = Colour::makeProfile(SPACE_RGB),
                         cmykBytes = Colour::makeProfile(SPACE_CMYK),
                         greyBytes = Colour::makeProfile(SPACE_GRAY);
    HPROFILE rgb = openBytes(rgbBytes), cmyk = openBytes(cmykBytes), grey = openBytes(greyBytes);
    ASSERT_TRUE(rgb && cmyk && grey);
    DWORD intent = INTENT_SATURATION;

    // The order of the chain is the direction: colours enter as RGB and leave as CMYK.
    HPROFILE toCmyk[] = {rgb, cmyk};
    HTRANSFORM t = CreateMultiProfileTransform(toCmyk, 2, &intent, 1, BEST_MODE, INDEX_DONT_CARE);
    ASSERT_NE(t, nullptr);
    COLOR in[2]{}, out[2]{};
    in[0].rgb = {0, 0, 0};
    in[1].rgb = {65535, 65535, 65535};
    ASSERT_TRUE(TranslateColors(t, in, 2, COLOR_RGB, out, COLOR_CMYK));
    // Channels run from 0 to 65535. Black has to come out nearly full of black ink and white
    // nearly free of it; the bounds leave room for rounding and for the profile's own curve.
    EXPECT_GT(out[0].cmyk.black, 60000);
    EXPECT_LT(out[1].cmyk.black, 5000);
    // Colour types must fit the profiles' spaces.
    EXPECT_FALSE(TranslateColors(t, in, 1, COLOR_CMYK, out, COLOR_CMYK));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_COLORSPACE));
    EXPECT_TRUE(DeleteColorTransform(t));

    HPROFILE toGrey[] = {rgb, grey};
    t = CreateMultiProfileTransform(toGrey, 2, &intent, 1, BEST_MODE, INDEX_DONT_CARE);
    ASSERT_NE(t, nullptr);
    // Only the white colour goes in. Grey counts light, not ink, so white ends near 65535 here
    // although its black ink was near 0 above.
    ASSERT_TRUE(TranslateColors(t, &in[1], 1, COLOR_RGB, out, COLOR_GRAY));
    EXPECT_GT(out[0].gray.gray, 65000);
    EXPECT_TRUE(DeleteColorTransform(t));

    for (HPROFILE p : {rgb, cmyk, grey})
        EXPECT_TRUE(CloseColorProfile(p));
}

TEST_F(ColourSystemTest, RefusesWhatItCannotUse) {
    // 200 bytes are more than the 128 of an ICC header, but the 'acsp' signature is not among
    // them.
    std::vector<uint8_t> junk(200, 0x41);
    EXPECT_EQ(openBytes(junk), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PROFILE));

    std::vector<uint8_t> bytes = Colour::makeProfile(SPACE_RGB);
    // An injected failure serves one call: this open fails, and the next one with the same bytes
    // succeeds.
    Colour::failCall("OpenColorProfileW", ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(openBytes(bytes), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    HPROFILE rgb = openBytes(bytes);
    ASSERT_NE(rgb, nullptr);
    DWORD intent = INTENT_SATURATION;
    HPROFILE chain[] = {rgb, rgb};
    Colour::failCall("CreateMultiProfileTransform", ERROR_INVALID_TRANSFORM);
    EXPECT_EQ(CreateMultiProfileTransform(chain, 2, &intent, 1, BEST_MODE, 0), nullptr);
    // The first entry is valid and the second is not, so a check of the first handle alone would
    // let this chain through. The error expected also shows that the failure injected above was
    // used up.
    HPROFILE stale[] = {rgb, reinterpret_cast<HPROFILE>(0x1234)};
    EXPECT_EQ(CreateMultiProfileTransform(stale, 2, &intent, 1, BEST_MODE, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(CloseColorProfile(rgb));
}

// A transform of sRGB to sRGB over profiles the fixture closes again.
class TranslationTest : public ColourSystemTest {
protected:
    void SetUp() override {
        rgb_ = openBytes(bytes_);
        ASSERT_NE(rgb_, nullptr);
        HPROFILE chain[] = {rgb_, rgb_};
        DWORD intent = INTENT_SATURATION;
        transform_ = CreateMultiProfileTransform(chain, 2, &intent, 1, BEST_MODE, INDEX_DONT_CARE);
        ASSERT_NE(transform_, nullptr);
        // Tests compare the count with exact totals, so it has to start from zero.
        Colour::resetTranslatedColours();
    }
    void TearDown() override {
        // Null when a test has deleted the transform itself or SetUp stopped early.
        if (transform_)
            DeleteColorTransform(transform_);
        CloseColorProfile(rgb_);
        // Runs last, because it expects that no profile or transform is open any more.
        ColourSystemTest::TearDown();
    }

    // Gives the same colour for the same number, so threads can compute their input apart. For 1
    // the channels are 257, 7919 and 104729 - 65536 = 39193. The product with 104729 fits an int
    // up to i = 20505.
    static COLOR colourOf(int i) {
        COLOR c{};
        c.rgb = {static_cast<WORD>(i * 257 % 65536), static_cast<WORD>(i * 7919 % 65536),
                 static_cast<WORD>(i * 104729 % 65536)};
        return c;
    }
    // Works on a copy, so a temporary from colourOf can be passed and the caller's colour stays as
    // it was.
    bool translate(const COLOR& in, COLOR& out) {
        COLOR source = in;
        return TranslateColors(transform_, &source, 1, COLOR_RGB, &out, COLOR_RGB);
    }

    std::vector<uint8_t> bytes_ = Colour::makeProfile(SPACE_RGB);
    HPROFILE rgb_ = nullptr;
    HTRANSFORM transform_ = nullptr;
};

TEST_F(TranslationTest, ThreadsTranslatingAtOnceGetTheColoursOfOneThreadAndAreAllCounted) {
    constexpr int kColours = 2000, kThreads = 4;
    std::vector<COLOR> expected(kColours);
    // The reference colours come from one thread before the others start. They count too: (4 + 1)
    // * 2000 = 10000 in the end.
    for (int i = 0; i < kColours; ++i)
        ASSERT_TRUE(translate(colourOf(i), expected[i]));
    // All rows are allocated up front and each thread writes only its own, so no lock is needed.
    std::vector<std::vector<COLOR>> results(kThreads, std::vector<COLOR>(kColours));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Results are not checked here; a failed call would show in the comparison or in the
            // total below.
            for (int i = 0; i < kColours; ++i)
                translate(colourOf(i), results[t][i]);
        });
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kColours; ++i)
            ASSERT_EQ(std::memcmp(&results[t][i], &expected[i], sizeof(COLOR)), 0)
                << "thread " << t << ", colour " << i;
    // The counts of threads that have ended stay in the total.
    EXPECT_EQ(Colour::translatedColours(), (kThreads + 1) * kColours);
}

TEST_F(TranslationTest, ADeletedTransformIsRefusedOnTheThreadThatUsedItLast) {
    COLOR out{};
    std::thread other([&] { EXPECT_TRUE(translate(colourOf(1), out)); });
    other.join();
    ASSERT_TRUE(translate(colourOf(1), out));
    std::thread user([&] {
        EXPECT_TRUE(translate(colourOf(2), out));
        // The handle is deleted on the main thread between the two translations.
        while (Colour::openTransforms() != 0)
            std::this_thread::yield();
        // This thread used the handle successfully a moment ago; nothing it remembers from that
        // call may keep the deleted handle usable.
        EXPECT_FALSE(translate(colourOf(2), out));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    });
    // Three translations are one by `other`, one by the main thread and the first by `user`.
    // Deleting before the third is counted could make that first translation fail.
    while (Colour::translatedColours() < 3)
        std::this_thread::yield();
    EXPECT_TRUE(DeleteColorTransform(transform_));
    user.join();
    EXPECT_FALSE(translate(colourOf(1), out));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // Keeps TearDown from deleting the handle a second time.
    transform_ = nullptr;
}

TEST_F(TranslationTest, AFailureInjectedAfterATranslationStillFailsTheNextCall) {
    COLOR out{};
    ASSERT_TRUE(translate(colourOf(3), out));
    Colour::failCall("TranslateColors", ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_FALSE(translate(colourOf(3), out));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_TRUE(translate(colourOf(3), out));
    // Of three calls the middle one failed, and a failed call adds nothing to the count.
    EXPECT_EQ(Colour::translatedColours(), 2);
}

TEST_F(TranslationTest, ColoursTranslatedInPlaceMatchThoseTranslatedIntoAnotherBuffer) {
    COLOR colours[3] = {colourOf(4), colourOf(5), colourOf(6)}, apart[3]{};
    // The separate buffer has to be filled first, since the second call overwrites its own input.
    ASSERT_TRUE(TranslateColors(transform_, colours, 3, COLOR_RGB, apart, COLOR_RGB));
    ASSERT_TRUE(TranslateColors(transform_, colours, 3, COLOR_RGB, colours, COLOR_RGB));
    EXPECT_EQ(std::memcmp(colours, apart, sizeof colours), 0);
    // Without buffers the call is refused, also right after a translation.
    EXPECT_FALSE(TranslateColors(transform_, nullptr, 1, COLOR_RGB, apart, COLOR_RGB));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

} // namespace
