// Reading and writing the numbers of the geometry values' text forms.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <string>

namespace Qvist::GeometryText {

// One float by stream extraction; the target is only changed when the read succeeds.
bool readNumber(std::istream& in, float& target);
// The separator between two numbers: a comma right after the number, or one word.
bool readSeparator(std::istream& in);
// Numbers with a separator between each two, into the fields in order; stops at the first
// failure, leaving the fields not reached as they were.
void readSeparated(std::istream& in, std::initializer_list<float*> fields);
// The number in the default stream form.
std::string number(float v, std::streamsize precision);
// The number with the digits that read back as the same float (six where they are enough).
std::string exactNumber(float v);

} // namespace Qvist::GeometryText
