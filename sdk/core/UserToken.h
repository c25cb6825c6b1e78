// A user's access token, so that a thread can act as that user for a while. The caller owns
// the token: this object never opens or closes it.
#pragma once
#include "core/RefCount.h"

namespace Qvist {

class UserToken : public RefCount {
public:
    explicit UserToken(void* token) : token_(token) {}
    UserToken(const UserToken& other) : RefCount(other), token_(other.token_) {}
    UserToken& operator=(const UserToken& other) {
        token_ = other.token_;
        return *this;
    }
    ~UserToken() override;

    // Makes the calling thread act as the token's user. False when that failed: the thread
    // then keeps its own identity, and per-user work must not go ahead as if it were the user.
    [[nodiscard]] bool impersonate() const;
    // Ends any impersonation of the calling thread.
    void revert() const;

private:
    void* token_;
};

// Impersonates a user for a block and reverts at its end, on the same thread.
class Impersonation {
public:
    explicit Impersonation(const UserToken& token) : token_(token), active_(token.impersonate()) {}
    ~Impersonation() {
        if (active_)
            token_.revert();
    }
    Impersonation(const Impersonation&) = delete;
    Impersonation& operator=(const Impersonation&) = delete;

    // False when the impersonation failed.
    bool active() const { return active_; }

private:
    const UserToken& token_;
    bool active_;
};

} // namespace Qvist
