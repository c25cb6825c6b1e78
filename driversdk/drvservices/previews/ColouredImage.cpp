#include "previews/ColouredImage.h"

#include "resources/ColourMode.h"

#include <cstring>
#include <limits>
#include <vector>

namespace Qvist {

SmartPtr<RawImage> createColouredImage(Colour colour, uint32_t width, uint32_t height, std::string id) {
    if (width == 0 || height == 0 || id.empty())
        return SmartPtr<RawImage>();
    const uint64_t rowBytes = 3ull * width;
    const uint64_t bytes = rowBytes * height;
    if (bytes > std::numeric_limits<uint32_t>::max())
        return SmartPtr<RawImage>();
    std::vector<unsigned char> pixels(static_cast<size_t>(bytes));
    for (uint64_t x = 0; x < rowBytes; x += 3) {
        pixels[x] = colour.red();
        pixels[x + 1] = colour.green();
        pixels[x + 2] = colour.blue();
    }
    // The first row is copied into every other one.
    for (uint64_t y = 1; y < height; ++y)
        std::memcpy(pixels.data() + y * rowBytes, pixels.data(), static_cast<size_t>(rowBytes));
    SmartPtr<RawImage> image(new RawImage(id, static_cast<size_t>(0)));
    image->setWidth(width);
    image->setHeight(height);
    image->setScaleX(1.0f);
    image->setScaleY(1.0f);
    image->setComponents(3);
    image->setBPC(8);
    image->setColourMode(ColourMode::RGB);
    image->setIsIndexed(false);
    image->writeHeader();
    image->writeImageData(pixels.data(), pixels.size());
    return image;
}

SmartPtr<RawImage> createColouredImage(std::string colour, uint32_t width, uint32_t height, std::string id) {
    if (id.empty())
        id = colour + ".rim";
    return createColouredImage(Colour(colour), width, height, std::move(id));
}

} // namespace Qvist
