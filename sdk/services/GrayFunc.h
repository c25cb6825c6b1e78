// A grey level as a weighted sum of red, green and blue.
#pragma once
#include <cstdint>

namespace Qvist::Services {

struct GrayFunc {
    // Weights 0.299, 0.587 and 0.114 (at single precision); integer weights 306, 601, 117.
    GrayFunc();
    // Red and green weights as given (the default ones when they add up to more than 1),
    // blue the rest up to 1; integer weights rounded from weight x 1024.
    GrayFunc(double red, double green);

    double operator()(double red, double green, double blue) const;
    // (weighted sum with the integer weights + 512) >> 10, low 8 bits. Inline: image filters
    // call it once a pixel.
    unsigned char operator()(unsigned char red, unsigned char green, unsigned char blue) const {
        const uint32_t sum = red * static_cast<uint32_t>(redIntWeight) +
                             green * static_cast<uint32_t>(greenIntWeight) +
                             blue * static_cast<uint32_t>(blueIntWeight) + 512u;
        return static_cast<unsigned char>((sum >> 10) & 0xFF);
    }

    double redWeight;
    double greenWeight;
    double blueWeight;
    int32_t redIntWeight;
    int32_t greenIntWeight;
    int32_t blueIntWeight;
};

} // namespace Qvist::Services
