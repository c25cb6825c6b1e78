// A bitmap of the driver's package for a list entry's picture.
#pragma once
#include "core/SmartPtr.h"
#include "resources/Image.h"
#include "ui/components/Toolkit.h"

#include <string>

namespace Qvist {

// The bitmap at the chrome address, named by it; null when the address does not resolve or the
// file does not decode, so that the entry is shown without a picture.
SmartPtr<Image> loadPackageBitmap(XUL::Toolkit& toolkit, const std::wstring& url);

} // namespace Qvist
