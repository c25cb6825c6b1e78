/*
 * Covers the token a thread carries while it impersonates a user, and the profile folder looked up
 * through that token. A test registers a folder for the user's handle, impersonates the user,
 * opens the thread's token and asks for the folder. Impersonation and registered folders both
 * outlast a test body, so the fixture undoes them after each test.
 */
#include "qvplatform/Token.h"
#include "userenv.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <future>

namespace {

// Just a number that identifies the user; no object stands behind it.
const HANDLE kBob = reinterpret_cast<HANDLE>(0xB0B);

class ThreadToken : public ::testing::Test {
protected:
    // Runs even when an assertion ends a test early, so the next test starts without impersonation
    // and without a folder.
    void TearDown() override {
        RevertToSelf();
        QvPlatform::Token::clearProfileFolder(kBob);
    }

    // The caller owns the returned handle and closes it.
    static HANDLE open(DWORD access = TOKEN_QUERY) {
        HANDLE token = nullptr;
        EXPECT_TRUE(OpenThreadToken(GetCurrentThread(), access, TRUE, &token));
        return token;
    }
};

TEST_F(ThreadToken, AThreadActingAsItselfHasNoToken) {
    HANDLE token = nullptr;
    EXPECT_FALSE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_TOKEN));

    ASSERT_TRUE(ImpersonateLoggedOnUser(kBob));
    // launch::async forces a new thread. A deferred call would run inside get() on this thread,
    // which does have a token.
    auto other = std::async(std::launch::async, [] {
        HANDLE t = nullptr;
        return OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &t) ? 0 : GetLastError();
    });
    EXPECT_EQ(other.get(), static_cast<DWORD>(ERROR_NO_TOKEN)) << "impersonation belongs to one thread";
}

TEST_F(ThreadToken, TheProfileFolderComesWithTheTwoCallSizeProtocol) {
    QvPlatform::Token::setProfileFolder(kBob, L"C:\\Users\\bob");
    ASSERT_TRUE(ImpersonateLoggedOnUser(kBob));
    HANDLE token = open();

    DWORD size = 0;
    EXPECT_FALSE(GetUserProfileDirectoryW(token, nullptr, &size));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // The path has 12 characters, and the terminator makes 13.
    EXPECT_EQ(size, 13u);
    wchar_t shortBuffer[12];
    // Room for the text but not for its terminator, so the call fails and raises size to 13, which
    // the next call passes on.
    size = 12;
    EXPECT_FALSE(GetUserProfileDirectoryW(token, shortBuffer, &size));
    EXPECT_EQ(size, 13u);
    wchar_t buffer[13];
    EXPECT_TRUE(GetUserProfileDirectoryW(token, buffer, &size));
    EXPECT_EQ(std::wstring(buffer), L"C:\\Users\\bob");

    EXPECT_TRUE(CloseHandle(token));
    EXPECT_FALSE(GetUserProfileDirectoryW(token, buffer, &size));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(ThreadToken, AUserWithoutAProfileOrATokenWithoutQueryRightGivesNoFolder) {
    ASSERT_TRUE(ImpersonateLoggedOnUser(kBob));
    HANDLE token = open();
    DWORD size = 0;
    EXPECT_FALSE(GetUserProfileDirectoryW(token, nullptr, &size));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    CloseHandle(token);

    QvPlatform::Token::setProfileFolder(kBob, L"C:\\Users\\bob");
    // The folder exists now, so this failure comes only from the token, which was opened without
    // the right to query.
    token = open(0);
    EXPECT_FALSE(GetUserProfileDirectoryW(token, nullptr, &size));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(token);
}

} // namespace
