// Opens a detail dialog's document under the GUI: null when it cannot be loaded or built, so
// that the dialog is simply not shown.
#pragma once
#include "core/Exception.h"
#include "core/SmartPtr.h"
#include "ui/xul/GUI.h"

#include <string>

namespace Qvist {

inline SmartPtr<XUL::GUI> openDialogDocument(XUL::GUI& parent, const std::wstring& url) {
    try {
        return parent.openSubDialog(url);
    } catch (const Exception&) {
        return SmartPtr<XUL::GUI>();
    }
}

} // namespace Qvist
