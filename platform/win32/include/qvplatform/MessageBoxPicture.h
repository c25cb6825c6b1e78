// A picture of a message box as the user sees it, for the box's calls the stand-in records (it
// shows no window of its own): the caption with the title, the icon's mark, the message and the
// buttons of the box's style.
#pragma once
#include "qvplatform/Gdi.h"
#include "qvplatform/Windows.h"

namespace QvPlatform::Windows {

// The box drawn through the GDI stand-in: a caption bar with the title, the information icon's
// mark (MB_ICONINFORMATION; other icons draw none), the text wrapped beside it and the buttons of
// the style's button set (MB_OK ... MB_RETRYCANCEL) right-aligned below, the first the default.
Gdi::Picture drawMessageBox(const MessageBoxCall& box);

} // namespace QvPlatform::Windows
