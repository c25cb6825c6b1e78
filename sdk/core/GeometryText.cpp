#include "core/GeometryText.h"

#include "core/WinCrt.h"

#include <istream>

namespace Qvist::GeometryText {

bool readNumber(std::istream& in, float& target) {
    float v = 0;
    if (!(in >> v))
        return false;
    target = v;
    return true;
}

// A word read after a number would take in a number glued to its comma ("1.5,2"), so a
// comma is taken on its own; anything else is skipped as one word.
bool readSeparator(std::istream& in) {
    in >> std::ws;
    if (in.peek() == ',') {
        in.get();
        return true;
    }
    std::string word;
    return static_cast<bool>(in >> word);
}

void readSeparated(std::istream& in, std::initializer_list<float*> fields) {
    bool first = true;
    for (float* f : fields) {
        if (!first && !readSeparator(in))
            return;
        if (!readNumber(in, *f))
            return;
        first = false;
    }
}

std::string number(float v, std::streamsize precision) {
    return WinCrt::formatG(v, static_cast<int>(precision));
}

std::string exactNumber(float v) {
    return WinCrt::formatGExact(v);
}

} // namespace Qvist::GeometryText
