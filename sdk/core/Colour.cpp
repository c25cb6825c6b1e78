#include "core/Colour.h"

#include "core/TextConv.h"
#include "core/WinCrt.h"

#include <cstdio>
#include <locale>
#include <sstream>

namespace Qvist {

namespace {

// 0-9, then A-Z and a-z as 10-35; anything else 0.
unsigned digitValue(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned>(c - 'A' + 10);
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned>(c - 'a' + 10);
    return 0;
}

unsigned char channelAt(const std::string& text, size_t i) {
    return static_cast<unsigned char>((digitValue(text[i]) * 16 + digitValue(text[i + 1])) & 0xFF);
}

unsigned char weighted(const Colour& c, unsigned r, unsigned g, unsigned b) {
    return static_cast<unsigned char>((r * c.red() + g * c.green() + b * c.blue() + 512) >> 10);
}

} // namespace

Colour::Colour(const std::string& text) : value_(0) {
    const std::string ws = whitespaceChars<char>();
    size_t first = text.find_first_not_of(ws);
    if (first == std::string::npos)
        return;
    std::string t = text.substr(first, text.find_last_not_of(ws) - first + 1);
    if (!t.empty() && t[0] == '#')
        t.erase(0, 1);
    if (t.size() < 6)
        return;
    if (t.size() < 8)
        setColour(channelAt(t, 0), channelAt(t, 2), channelAt(t, 4), 0);
    else
        setColour(channelAt(t, 2), channelAt(t, 4), channelAt(t, 6), channelAt(t, 0));
}

std::string Colour::toString() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", alpha(), red(), green(), blue());
    return buf;
}

unsigned char Colour::toGrayNTSC() const {
    return weighted(*this, 306, 601, 117);
}
unsigned char Colour::toGrayREC() const {
    return weighted(*this, 218, 732, 74);
}
Colour Colour::toGrayscaleNTSC() const {
    return withGray(toGrayNTSC());
}
Colour Colour::toGrayscaleREC() const {
    return withGray(toGrayREC());
}
Colour Colour::toGrayscale(Services::GrayFunc f) const {
    return withGray(f(red(), green(), blue()));
}

ContextColour::ContextColour(std::deque<float>* channels) {
    if (!channels)
        return;
    while (!channels->empty()) {
        channels_.push_back(channels->front());
        channels->pop_front();
    }
}

ContextColour::ContextColour(const std::string& text) {
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        std::istringstream in(
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        in.imbue(std::locale::classic());
        float v = 0;
        in >> v;
        // Valid only when the number was read and nothing is left after it.
        if (!in.fail() && in.peek() == std::char_traits<char>::eof())
            channels_.push_back(v);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

bool ContextColour::getColorChannel(size_t i, float* out) const {
    if (i >= channels_.size())
        return false;
    *out = channels_[i];
    return true;
}

bool ContextColour::setColorChannel(size_t i, float v) {
    if (i >= channels_.size())
        return false;
    channels_[i] = v;
    return true;
}

template <class F> std::string ContextColour::joined(F&& number) const {
    std::string out;
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (i)
            out += ", ";
        out += number(channels_[i]);
    }
    return out;
}

std::string ContextColour::toString() const {
    return joined([](float v) { return WinCrt::formatG(v); });
}

std::string ContextColour::toExactString() const {
    return joined([](float v) { return WinCrt::formatGExact(v); });
}

} // namespace Qvist
