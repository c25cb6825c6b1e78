// The form in which the device takes codes and box passwords: for every byte, the hexadecimal
// digits of its complement's low and high halves, then "ff". It is the framework's text scramble
// (`Qvist::Encrypt`): an encoding the device reads, reversible by anyone, not a protection.
#pragma once
#include <string>

namespace Qvist {

// Four lower-case characters per byte of `text`; empty for an empty text.
std::string complementHexEncode(const std::string& text);

} // namespace Qvist
