// Colour values: a packed 8-bit RGBA colour, and a colour of any number of float channels.
#pragma once
#include "core/ColourChannels.h"
#include "services/GrayFunc.h"

#include <cstddef>
#include <deque>
#include <string>

namespace Qvist {

// 8 bytes: red, green, blue, alpha, then four zero bytes; also readable as one unsigned
// 64-bit value (red + green << 8 + blue << 16 + alpha << 24).
class Colour {
public:
    Colour() : value_(0) {}
    Colour(unsigned char r, unsigned char g, unsigned char b) : Colour(r, g, b, 0) {}
    Colour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) : value_(0) {
        setColour(r, g, b, a);
    }
    Colour(unsigned long long packed) : value_(packed) {}
    // "#AARRGGBB" or "#RRGGBB" (the "#" optional, white space around ignored).
    Colour(const std::string& text);

    // The four channels in one store, so a read of the whole value right after finds it whole.
    void setColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
        value_ = static_cast<unsigned long long>(r) | static_cast<unsigned long long>(g) << 8 |
                 static_cast<unsigned long long>(b) << 16 | static_cast<unsigned long long>(a) << 24;
    }

    unsigned char& red() { return byte(0); }
    unsigned char& green() { return byte(1); }
    unsigned char& blue() { return byte(2); }
    unsigned char& alpha() { return byte(3); }
    const unsigned char& red() const { return byte(0); }
    const unsigned char& green() const { return byte(1); }
    const unsigned char& blue() const { return byte(2); }
    const unsigned char& alpha() const { return byte(3); }
    unsigned long long& colour() { return value_; }
    const unsigned long long& colour() const { return value_; }

    // "#" and eight upper-case digits: alpha, red, green, blue.
    std::string toString() const;

    unsigned char toGrayNTSC() const;
    unsigned char toGrayREC() const;
    // Red, green and blue set to the grey level; alpha kept.
    Colour toGrayscaleNTSC() const;
    Colour toGrayscaleREC() const;
    Colour toGrayscale(Services::GrayFunc f) const;

    static Colour fromGrayNTSC(unsigned char v) { return Colour(v, v, v); }
    // A one-channel grey colour: the level in red.
    static Colour fromGray(unsigned char v) { return Colour(v, 0, 0); }

private:
    unsigned char& byte(size_t i) { return reinterpret_cast<unsigned char*>(&value_)[i]; }
    const unsigned char& byte(size_t i) const { return reinterpret_cast<const unsigned char*>(&value_)[i]; }
    Colour withGray(unsigned char level) const { return Colour(level, level, level, alpha()); }

    unsigned long long value_;
};

static_assert(sizeof(Colour) == 8);

// A colour of float channels, in channel order.
class ContextColour {
public:
    ContextColour() = default;
    ContextColour(const std::deque<float>& channels) {
        for (float v : channels)
            channels_.push_back(v);
    }
    // The first `count` values of `channels`.
    ContextColour(const float* channels, size_t count) : channels_(channels, count) {}
    // Takes the channels over; the given queue is empty afterwards. Null gives no channels.
    ContextColour(std::deque<float>* channels);
    // Comma-separated numbers; pieces that are not exactly one number are skipped.
    ContextColour(const std::string& text);
    ContextColour(const ContextColour&) = default;
    ContextColour& operator=(const ContextColour&) = default;
    // A colour of `count` channels, each 0, to be filled in place.
    static ContextColour zeros(size_t count) { return ContextColour(count, Zeros{}); }

    size_t getNumOfChannels() const { return channels_.size(); }
    float& operator[](size_t i) { return channels_[i]; }
    const float& operator[](size_t i) const { return channels_[i]; }
    bool getColorChannel(size_t i, float* out) const;
    bool setColorChannel(size_t i, float v);

    // The channels in the default number form, joined by ", ".
    std::string toString() const;
    // The same form with every channel in the digits that read back as the same float.
    std::string toExactString() const;

private:
    struct Zeros {};
    ContextColour(size_t count, Zeros) : channels_(count) {}
    template <class F> std::string joined(F&& number) const;
    ColourChannels channels_;
};

} // namespace Qvist
