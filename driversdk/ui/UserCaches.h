// The user's downloaded customisation of a printer: the download service's data file and the
// local customisation, plug-in and data folders the configuration names.
#pragma once
#include "properties/Property.h"

#include <string>

namespace Qvist {

// Deletes, each when its key is configured and it exists, the file "orvelle.printer.fennickdata.path"
// and the folders "orvelle.user.localcust.path", "orvelle.user.localplugins.path" and
// "orvelle.user.localdata.path" with all they hold. A path is deleted only when, made absolute
// with "." and ".." resolved and links not followed, it lies strictly inside the user's folder
// "orvelle.user.path"; any other is left, with a Warning. A link in a cache's place is deleted as
// a link.
void clearUserCaches(const Property& config);

// Whether `path`, made absolute, lies strictly inside `folder` (names without case).
bool isStrictlyInside(const std::wstring& path, const std::wstring& folder);

} // namespace Qvist
