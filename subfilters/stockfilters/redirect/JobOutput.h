// What the redirect subfilters share: the job's output-language writer library, the job's user,
// a writer registered on a stream of their choice, and names Windows compares without case.
#pragma once
#include "core/OutputStream.h"
#include "core/SmartPtr.h"
#include "core/UserToken.h"
#include "pipeline/SubfilterCore.h"

#include <optional>
#include <string>
#include <vector>

namespace Qvist::Stock {

// "orvelle.pdlwriter.path", a backslash and "orvelle.pdlwriter.dll"; empty when the folder is not
// set (no library is ever looked for in the current folder) or no such file exists.
std::wstring writerLibraryOf(const SubfilterCore& filter);

// The user whose token the job carries in "XPS.UserToken"; null when it carries none.
SmartPtr<UserToken> jobUserOf(const SubfilterCore& filter);

// Runs `work` as the job's user when `asUser` holds and the job carries one; false, with a
// warning and nothing run, when that user cannot be taken on. The impersonation ends with it.
template <class Work> bool asJobUser(const SubfilterCore& filter, bool asUser, Work work);

// The writer the library gives for the stream, appended to the controller's writers; null when
// it gives none (the list is then as it was).
SmartPtr<SubfilterCore> registerWriter(Controller& controller, const std::wstring& library,
                                       SmartPtr<OutputStream> stream);

// Removes every writer of the controller but `kept`, from the last to the first.
void removeWritersBut(Controller& controller, const std::vector<SmartPtr<SubfilterCore>>& kept);

// Texts compared as Windows compares printer names and paths: without case.
bool equalNoCase(const std::wstring& a, const std::wstring& b);

// One warning line on the controller's log.
void warn(const SubfilterCore& filter, const std::string& text);

template <class Work> bool asJobUser(const SubfilterCore& filter, bool asUser, Work work) {
    const SmartPtr<UserToken> user = asUser ? jobUserOf(filter) : nullptr;
    std::optional<Impersonation> impersonation;
    if (user && !impersonation.emplace(*user).active()) {
        warn(filter, "the job's user could not be taken on");
        return false;
    }
    work();
    return true;
}

} // namespace Qvist::Stock
