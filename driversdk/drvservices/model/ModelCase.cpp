#include "model/ModelCase.h"

#include <algorithm>

namespace Qvist {

namespace {

template <class Text> Text upperLetters(Text text) {
    using Char = typename Text::value_type;
    std::transform(text.begin(), text.end(), text.begin(), [](Char c) {
        return c >= Char('a') && c <= Char('z') ? static_cast<Char>(c - Char('a') + Char('A')) : c;
    });
    return text;
}

} // namespace

std::string upperAscii(std::string text) {
    return upperLetters(std::move(text));
}

std::wstring upperAscii(std::wstring text) {
    return upperLetters(std::move(text));
}

} // namespace Qvist
