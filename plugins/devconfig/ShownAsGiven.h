// Texts from outside the driver (a service's labels and descriptions) shown as they are. The
// views localise every "$name;" reference they show, so each "$" of such a text is written as a
// reference to the package's dollar sign, which shows as "$" and starts no reference of its own.
#pragma once
#include <string>

namespace Qvist {

std::wstring shownAsGiven(const std::wstring& text);
// The text `shownAsGiven` was made from.
std::wstring givenFromShown(const std::wstring& shown);

} // namespace Qvist
