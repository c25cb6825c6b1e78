// Pictures for peer tests: raw images painted pixel by pixel and PNG files whose decoder makes a
// new raw image on each request.
#pragma once
#include "resources/PngImage.h"
#include "resources/RawImage.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/Pictures.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace QvTesting {

// A raw image of `mode` whose pixel (x, y) has the components `pixel` gives.
inline Qvist::SmartPtr<Qvist::RawImage>
rawPicture(int32_t width, int32_t height, Qvist::ColourMode mode,
           const std::function<std::vector<uint8_t>(int32_t x, int32_t y)>& pixel,
           const std::string& id = "picture") {
    Qvist::SmartPtr<Qvist::RawImage> image(new Qvist::RawImage(id, size_t{0}));
    image->setWidth(width);
    image->setHeight(height);
    image->setColourMode(mode);
    image->setComponents(Qvist::componentsOf(mode));
    image->setBPC(8);
    image->writeHeader();
    std::vector<uint8_t> bytes;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            std::vector<uint8_t> p = pixel(x, y);
            bytes.insert(bytes.end(), p.begin(), p.end());
        }
    image->writeImageData(bytes.data(), bytes.size());
    return image;
}

// A one-colour RGB picture.
inline Qvist::SmartPtr<Qvist::RawImage> solidPicture(int32_t width, int32_t height, uint8_t r, uint8_t g,
                                                     uint8_t b, const std::string& id = "picture") {
    return rawPicture(
        width, height, Qvist::RGB,
        [&](int32_t, int32_t) {
            return std::vector<uint8_t>{r, g, b};
        },
        id);
}

// A PNG picture of varied RGB pixels.
inline Qvist::SmartPtr<Qvist::Image> pngPicture(uint32_t width, uint32_t height) {
    return new Qvist::PngImage("png", storeWithText(encodePng(pattern(width, height, 3))), 96.0f);
}

} // namespace QvTesting
