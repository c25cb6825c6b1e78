// The rule for files a job names for the overlay subfilters to write or read: with the job's
// user taken on, any absolute file path the user may reach; without, only files inside the
// user's folder ("orvelle.user.path"), so a job cannot make the pipeline's own identity read or
// write files elsewhere. Relative paths and device paths are refused either way.
#pragma once
#include "core/SmartPtr.h"
#include "core/UserToken.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

#include <optional>
#include <string>

namespace Qvist::Stock {

// Takes on the user whose token the job carries in "XPS.UserToken" for the object's life; no
// one when the job carries none or the user cannot be taken on.
class AsJobUser {
public:
    explicit AsJobUser(const SubfilterCore& filter);
    AsJobUser(const AsJobUser&) = delete;
    AsJobUser& operator=(const AsJobUser&) = delete;

    // The thread acts as the job's user.
    bool active() const { return impersonation_ && impersonation_->active(); }

private:
    SmartPtr<UserToken> user_;
    std::optional<Impersonation> impersonation_;
};

// Whether the filter may open the file for the job; false, with a warning, when the rule above
// refuses it. `asUser`: the job's user is taken on.
bool mayOpenJobFile(const SubfilterCore& filter, const std::wstring& path, bool asUser);

} // namespace Qvist::Stock
