// This computer's DNS host name as the stored eco device names it: its first 15 characters.
#pragma once
#include <string>

namespace Qvist::XUL {

// Empty when the system cannot tell the name.
std::wstring shortDnsHostName();

} // namespace Qvist::XUL
