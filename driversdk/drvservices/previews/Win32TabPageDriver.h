// The Win32 peer of a driver tab page: a Win32 tab page, so the print system's sheet can take its
// page record.
#pragma once
#include "ui/components/peers/win32/Win32TabPage.h"

namespace Qvist::XUL {

class Win32TabPageDriver : public Win32TabPage {
public:
    Win32TabPageDriver(RawPtr<TabPage> page, SmartPtr<Win32Peer> parent) : Win32TabPage(page, parent) {}
};

} // namespace Qvist::XUL
