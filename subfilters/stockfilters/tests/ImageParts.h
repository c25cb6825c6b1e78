// Images for the image subfilters' tests: encoded files and rasters as page resources, and image
// brushes showing them.
#pragma once
#include "PageParts.h"

#include "dom/ImageBrush.h"
#include "resources/JpegImage.h"
#include "resources/PngImage.h"
#include "resources/RawImage.h"
#include "sdk/tests/support/Rasters.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/Pictures.h"

#include <string>

namespace StockTesting {

inline Qvist::SmartPtr<Qvist::Image> jpegOf(const std::string& id, const std::string& file) {
    return Qvist::SmartPtr<Qvist::Image>(new Qvist::JpegImage(id, QvTesting::storeWithText(file)));
}
inline Qvist::SmartPtr<Qvist::Image> pngOf(const std::string& id, const std::string& file) {
    return Qvist::SmartPtr<Qvist::Image>(new Qvist::PngImage(id, QvTesting::storeWithText(file), 96.0f));
}

// A JPEG whose Huffman table holds more codes of one length than there are: its header reads,
// its decoding fails.
inline std::string brokenJpeg() {
    std::string file = QvTesting::encodeJpeg(QvTesting::pattern(16, 16, 3));
    const size_t dht = file.find("\xff\xc4");
    if (dht == std::string::npos)
        return file;
    const size_t counts = dht + 5; // marker, length, class and id
    for (size_t length = 15; length > 0; --length) {
        if (static_cast<uint8_t>(file[counts + length]) >= 3) {
            file[counts + length] = static_cast<char>(static_cast<uint8_t>(file[counts + length]) - 3);
            file[counts] = 3; // three codes of one bit
            break;
        }
    }
    return file;
}

// An image brush showing the image, with the attributes.
inline Qvist::SmartPtr<Qvist::Dom::ImageBrush> imageBrush(const Qvist::SmartPtr<Qvist::Image>& image,
                                                          Attrs attrs = {}) {
    Qvist::SmartPtr<Qvist::Dom::ImageBrush> brush = element("ImageBrush", attrs);
    brush->setImageResource(Qvist::SmartPtr<Qvist::Resource>(image));
    return brush;
}

// A path filled by the brush.
inline Qvist::SmartPtr<Qvist::Dom::INode> filledBy(const char* name, Qvist::SmartPtr<Qvist::Dom::INode> brush,
                                                   Attrs attrs = {}) {
    Qvist::SmartPtr<Qvist::Dom::INode> p = path(name, attrs, {property("Path", "Fill", std::move(brush))});
    return p;
}

// The image a brush shows now.
inline Qvist::SmartPtr<Qvist::Image> imageOf(const Qvist::SmartPtr<Qvist::Dom::ImageBrush>& brush) {
    return Qvist::SmartPtr<Qvist::Image>(brush->getImageResource());
}

} // namespace StockTesting
