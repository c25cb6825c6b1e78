// The date and time formats of the user's locale by name: the length asked first, then the text
// in the user's pictures; other locales and calendars refused; failures a test injects.
#include "qvplatform/Identity.h"

#include <winbase.h>
#include <winnls.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The pictures and the injected failures are shared by all callers in the process, so the fixture
// resets them on both sides of a test.
class DateTimeFormat : public ::testing::Test {
protected:
    void SetUp() override { QvPlatform::Locale::reset(); }
    void TearDown() override { QvPlatform::Locale::reset(); }

    // The third field is the day of the week and the fourth the day: Wednesday, 4 March 2026,
    // 18:06:07.
    const SYSTEMTIME when{2026, 3, 3, 4, 18, 6, 7, 0};

    std::wstring date(LPCWSTR locale = LOCALE_NAME_USER_DEFAULT, LPCWSTR calendar = nullptr) {
        // Without a buffer the call returns the length needed, terminator included, so the vector
        // filled below can be returned as a plain C string.
        const int length = GetDateFormatEx(locale, DATE_SHORTDATE, &when, nullptr, nullptr, 0, calendar);
        if (length <= 0)
            return L"(failed)";
        std::vector<wchar_t> text(static_cast<size_t>(length));
        EXPECT_EQ(GetDateFormatEx(locale, DATE_SHORTDATE, &when, nullptr, text.data(), length, calendar), length);
        return text.data();
    }
    // Asks twice in the same way as date(), but has no calendar to pass.
    std::wstring time(LPCWSTR locale = LOCALE_NAME_USER_DEFAULT) {
        const int length = GetTimeFormatEx(locale, 0, &when, nullptr, nullptr, 0);
        if (length <= 0)
            return L"(failed)";
        std::vector<wchar_t> text(static_cast<size_t>(length));
        EXPECT_EQ(GetTimeFormatEx(locale, 0, &when, nullptr, text.data(), length), length);
        return text.data();
    }
};

TEST_F(DateTimeFormat, TheUsersPicturesAfterTheLength) {
    EXPECT_EQ(date(), L"3/4/2026");
    EXPECT_EQ(time(), L"6:06:07 PM");
    QvPlatform::Locale::setShortDateFormat(L"dd.MM.yyyy");
    QvPlatform::Locale::setTimeFormat(L"HH:mm:ss");
    // Day and month are filled to two digits by dd and MM, where the default picture gave 3/4.
    EXPECT_EQ(date(), L"04.03.2026");
    EXPECT_EQ(time(), L"18:06:07");
}

TEST_F(DateTimeFormat, OtherLocalesCalendarsAndInjectedFailuresFail) {
    EXPECT_EQ(date(L"de-DE"), L"(failed)");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(date(LOCALE_NAME_USER_DEFAULT, L"gregorian"), L"(failed)");
    EXPECT_EQ(time(L"de-DE"), L"(failed)");
    // A failed length call ends date() at once, so each call uses up one failure: two fail and the
    // third succeeds.
    QvPlatform::Locale::failDateFormat(2);
    EXPECT_EQ(date(), L"(failed)");
    EXPECT_EQ(date(), L"(failed)");
    EXPECT_EQ(date(), L"3/4/2026");
    QvPlatform::Locale::failTimeFormat();
    EXPECT_EQ(time(), L"(failed)");
    EXPECT_EQ(time(), L"6:06:07 PM");
}

} // namespace
