// The download service's valid packages as rows of the details list: the package manager on the
// bus ("PKG.ListValidPackages" in the browse session) lists them, each row showing the title,
// kind and access, generation, version and size of one package. Texts of the service are shown
// as given.
#pragma once
#include "core/SmartPtr.h"
#include "tessel/Json.h"
#include "ui/components/lists/ListViewData.h"
#include "ui/components/lists/ListViewItem.h"

#include <string>

namespace Qvist {

// The package list's address for a service URI.
std::string packageListUrl(const std::wstring& uri);
// Appends one row per entry of the answer that is valid: an object with a "valid" true and a
// text "Namespace" and "Type". Every entry counts for the ids ("Plugin_000" followed by its
// position).
void appendPackageRows(const TesselCore::json& answer, XUL::DefaultListViewData& list);
// Appends the rows of the service's valid packages; a failing call leaves the list as it was.
void fillPackageList(const std::wstring& uri, SmartPtr<XUL::DefaultListViewData> list);

} // namespace Qvist
