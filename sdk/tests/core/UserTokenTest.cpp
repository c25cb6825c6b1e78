/*
 * Checks that UserToken makes the calling thread act as a user and that the scope object
 * Impersonation undoes this at its end. The platform records impersonate and revert calls, and the
 * tests read that record as well as the thread's current token, so a needless revert shows up too.
 * The fixture resets this state around each test.
 */
#include "core/SmartPtr.h"
#include "core/UserToken.h"

#include "qvplatform/Token.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <future>

using namespace Qvist;

namespace {

HANDLE const kAlice = reinterpret_cast<HANDLE>(0xA11CE);

class UserTokens : public ::testing::Test {
protected:
    void SetUp() override { QvPlatform::Token::reset(); }
    void TearDown() override {
        // A test that stops early may still be impersonating, which would carry over to the next
        // test on this thread.
        RevertToSelf();
        QvPlatform::Token::reset();
    }
};

TEST_F(UserTokens, ImpersonationIsRecordedAndRevertedAtScopeEnd) {
    SmartPtr<UserToken> token(new UserToken(kAlice));
    {
        Impersonation as(*token);
        EXPECT_TRUE(as.active());
        EXPECT_EQ(QvPlatform::Token::current(), kAlice);
        // Impersonation belongs to the calling thread.
        EXPECT_EQ(std::async(std::launch::async, [] { return QvPlatform::Token::current(); }).get(), nullptr);
    }
    EXPECT_EQ(QvPlatform::Token::current(), nullptr);
    auto calls = QvPlatform::Token::calls();
    // One call from the constructor of Impersonation and one from its destructor.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].impersonate);
    EXPECT_EQ(calls[0].token, kAlice);
    EXPECT_TRUE(calls[0].succeeded);
    EXPECT_EQ(calls[0].threadId, GetCurrentThreadId());
    EXPECT_FALSE(calls[1].impersonate);
    EXPECT_EQ(calls[1].threadId, GetCurrentThreadId());
}

TEST_F(UserTokens, FailedImpersonationIsReportedAndNotReverted) {
    // The failure stays in force for both attempts below, until it is set back to 0.
    QvPlatform::Token::failImpersonation(ERROR_ACCESS_DENIED);
    UserToken token(kAlice);
    EXPECT_FALSE(token.impersonate());
    // Read straight after the failed call, before another call can replace the thread's last
    // error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    {
        // An inactive scope must not revert at its end, or it would drop an impersonation that it
        // did not make.
        Impersonation as(token);
        EXPECT_FALSE(as.active());
        EXPECT_EQ(QvPlatform::Token::current(), nullptr);
    }
    auto calls = QvPlatform::Token::calls();
    ASSERT_EQ(calls.size(), 2u); // two failed attempts, no revert
    EXPECT_FALSE(calls[0].succeeded);
    EXPECT_FALSE(calls[1].succeeded);
    EXPECT_TRUE(calls[1].impersonate);

    // A null token cannot be impersonated either.
    QvPlatform::Token::failImpersonation(0);
    EXPECT_FALSE(UserToken(nullptr).impersonate());
    EXPECT_EQ(QvPlatform::Token::current(), nullptr);
}

TEST_F(UserTokens, CopiesImpersonateTheSameUserAndRevertWithoutImpersonationIsHarmless) {
    UserToken token(kAlice);
    token.revert();
    EXPECT_EQ(QvPlatform::Token::current(), nullptr);
    UserToken copy(token);
    UserToken assigned(nullptr);
    assigned = token;
    // The assigned token began with a null handle, so its success shows that assignment took over
    // the user.
    for (const UserToken* t : {&copy, &assigned}) {
        ASSERT_TRUE(t->impersonate());
        EXPECT_EQ(QvPlatform::Token::current(), kAlice);
        t->revert();
        EXPECT_EQ(QvPlatform::Token::current(), nullptr);
    }
    // The reference count is not copied.
    SmartPtr<UserToken> held(new UserToken(kAlice));
    // held's object has one owner, while the copy on the stack has none; a copied count would give
    // 1 here.
    UserToken fresh(*held);
    EXPECT_EQ(fresh.getRefCount(), 0u);
}

} // namespace
