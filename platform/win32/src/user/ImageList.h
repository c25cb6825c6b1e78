// The image lists' part of the window manager's census and reset.
#pragma once
#include <string>
#include <vector>

namespace QvWin32::User {

// One line per live image list: its handle, picture size and number of pictures.
std::vector<std::string> imageListCensus();
void forgetImageLists();

} // namespace QvWin32::User
