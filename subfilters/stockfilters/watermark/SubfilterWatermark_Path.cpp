// The watermark Path: the outline filled with the colour (its transparency as alpha), stroked
// for hollow text, or screened where the output language has no transparency: an 8 x 8 tile
// of the lightened colour and a masked key colour for PostScript, of the lightened colour on
// white (colour) or a grey level with a raster operation (black and white) for PCL XL.
#include "watermark/SubfilterWatermark.h"

#include "NodeCreation.h"

#include "core/Exceptions.h"
#include "resources/RawImage.h"
#include "services/logger/Logger.h"

#include <algorithm>
#include <array>

using namespace Qvist;

namespace {

// 0 is the colour, 1 the other; rows from the top.
constexpr std::array<std::array<uint8_t, 8>, 8> kScreen = {{
    {0, 0, 1, 1, 0, 0, 1, 1},
    {1, 1, 0, 0, 1, 1, 0, 0},
    {1, 0, 0, 1, 1, 0, 0, 1},
    {0, 1, 1, 0, 0, 1, 1, 0},
    {0, 1, 1, 0, 0, 1, 1, 0},
    {1, 0, 0, 1, 1, 0, 0, 1},
    {1, 1, 0, 0, 1, 1, 0, 0},
    {0, 0, 1, 1, 0, 0, 1, 1},
}};
constexpr int kGreyRop = 0xA0A0;
constexpr int kPaletteFormat = 5;

uint8_t lightened(uint8_t channel, float factor) {
    return static_cast<uint8_t>(static_cast<int>((255 - channel) * factor + channel));
}

uint8_t levelOf(float factor) {
    return static_cast<uint8_t>(std::min(static_cast<int>(factor * 255), 255));
}

SmartPtr<Dom::ImageBrush> tiledBrush(SmartPtr<Resource> image, float viewport) {
    SmartPtr<Dom::ImageBrush> brush = Stock::createNode<Dom::ImageBrush>();
    brush->setViewBox(0, 0, 8, 8);
    brush->setViewPort(0, 0, viewport, viewport);
    brush->setTileMode(Dom::TileMode::Tile);
    brush->setImageResource(std::move(image));
    return brush;
}

} // namespace

SmartPtr<Dom::PathElement> SubfilterWatermark::buildWatermarkPath(const std::string& outlineText) {
    SmartPtr<Dom::PathElement> path = createPathElementNode();
    const float factor = std::clamp(static_cast<float>(transparency) / 100.0f, 0.0f, 1.0f);
    opacityFactor = factor;
    const Colour base(colour.red(), colour.green(), colour.blue(),
                      static_cast<uint8_t>(255 - levelOf(factor)));
    if (resultCode != 0)
        return path;
    try {
        path->setData(outlineText);
    } catch (const Exception& e) {
        if (SmartPtr<Controller> controller = getController())
            controller->log().print(Services::Logger::kWarning,
                                    std::string("watermark: the assistant's outline is not path data: ") +
                                        e.repr());
        return createPathElementNode();
    }
    path->setStrokeThickness(fill ? 0.2f : 0.5f);
    if (passThrough)
        path->setFeature("wm");
    if (!fill) {
        path->setStroke(Colour(colour.red(), colour.green(), colour.blue(), 255));
        path->setStrokeLineJoin(Dom::LineJoin::Round);
        path->setStrokeStartLineCap(Dom::LineCap::Round);
        path->setStrokeEndLineCap(Dom::LineCap::Round);
        return path;
    }
    const std::string jobtype(getJob("morwick.output.jobtype"));
    if (factor <= 0 || (factor >= 1 && jobtype != "PS"))
        path->setFill(base);
    else if (jobtype == "PS")
        fillScreenForPostScript(*path, factor);
    else if (jobtype == "PCLXL" && std::string(getJob("Color")) != "Black-White")
        fillScreenForPclXl(*path, factor);
    else if (jobtype == "PCLXL") {
        const uint8_t grey = levelOf(factor);
        path->setFill(Colour(grey, grey, grey, 255));
        path->setFillGDIRop4(kGreyRop);
    } else
        path->setFill(base);
    return path;
}

// An empty 8 x 8 raster of 8-bit components; no header is written yet.
SmartPtr<RawImage> SubfilterWatermark::screenImage(const std::string& name, int components, ColourMode mode) {
    SmartPtr<RawImage> image(new RawImage(name, size_t(0)));
    image->setWidth(8);
    image->setHeight(8);
    image->setComponents(components);
    image->setBPC(8);
    image->setColourMode(mode);
    return image;
}

// Palette entry 0 the lightened colour, entry 1 the key colour (128, 0, 0) that the brush's
// colour mask makes transparent; a colour equal to the key is lightened from red 129, so the
// two entries never meet.
void SubfilterWatermark::fillScreenForPostScript(Dom::PathElement& path, float factor) {
    SmartPtr<RawImage> image = screenImage("wm_opcmask.rim", 1, RGB);
    image->setIsIndexed(true);
    image->setPaletteInfo(6, 3, kPaletteFormat);
    image->writeHeader();
    const bool isKey = colour.red() == 128 && colour.green() == 0 && colour.blue() == 0;
    const uint8_t red = isKey ? 129 : colour.red();
    const uint8_t palette[6] = {lightened(red, factor),
                                lightened(colour.green(), factor),
                                lightened(colour.blue(), factor),
                                128,
                                0,
                                0};
    image->writePaletteData(palette);
    image->writeImageData(&kScreen[0][0], 64);
    SmartPtr<Dom::ImageBrush> brush = tiledBrush(SmartPtr<Resource>(image.get()), 32);
    brush->setColorMask(Colour(1ULL));
    path.setFill(SmartPtr<Dom::Brush>(brush.get()));
}

// Four bytes a cell, white, the colour's cells the lightened colour.
void SubfilterWatermark::fillScreenForPclXl(Dom::PathElement& path, float factor) {
    SmartPtr<RawImage> raw = screenImage("raw", 4, RGBA);
    std::array<uint8_t, 256> cells;
    cells.fill(255);
    for (size_t row = 0; row < 8; ++row)
        for (size_t column = 0; column < 8; ++column)
            if (kScreen[row][column] == 0) {
                uint8_t* cell = &cells[(row * 8 + column) * 4];
                cell[0] = lightened(colour.red(), factor);
                cell[1] = lightened(colour.green(), factor);
                cell[2] = lightened(colour.blue(), factor);
            }
    raw->writeHeader();
    raw->writeImageData(cells.data(), cells.size());
    SmartPtr<RawImage> image(new RawImage("wm_opcmask.rim", raw->getData()));
    SmartPtr<Dom::ImageBrush> brush = tiledBrush(SmartPtr<Resource>(image.get()), 8);
    brush->setNoLossyCompress(1);
    path.setFill(SmartPtr<Dom::Brush>(brush.get()));
}
