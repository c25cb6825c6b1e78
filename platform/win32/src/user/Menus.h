// The menus' part of the window manager's census and reset.
#pragma once
#include <string>
#include <vector>

namespace QvWin32::User {

// One line per live menu: its handle, kind and number of items.
std::vector<std::string> menuCensus();
void forgetMenus();

} // namespace QvWin32::User
