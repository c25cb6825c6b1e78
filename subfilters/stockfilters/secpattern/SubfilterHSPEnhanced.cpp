#include "secpattern/SubfilterHSPEnhanced.h"

#include "assistant/AssistantExchange.h"

#include "CachePage.h"
#include "NodeCreation.h"
#include "SorterWeights.h"
#include "Trace.h"
#include "core/Colour.h"
#include "core/LittleEndian.h"
#include "pdlsupport/JobSettingQueries.h"
#include "pdlsupport/SubfilterSorter_DriverCustom.h"
#include "resources/Image.h"

#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qvist;

namespace {

constexpr size_t kHeaderSize = 20;

std::string textOf(const Property& property) {
    return static_cast<std::string>(property);
}

bool isTurned(const std::string& orientation) {
    return orientation == "Landscape" || orientation == "ReverseLandscape";
}

uint32_t field(const std::string& file, size_t at) {
    return LittleEndian::loadU32(reinterpret_cast<const uint8_t*>(file.data() + at));
}

} // namespace

SubfilterHSPEnhanced::SubfilterHSPEnhanced(SmartPtr<Controller> controller)
    : SubfilterCore("hspenhanced", PRE_SPLIT, std::move(controller)) {}

SubfilterHSPEnhanced::~SubfilterHSPEnhanced() {
    removeDataFile();
}

void SubfilterHSPEnhanced::clearJobState() {
    serialNumber.clear();
    jobName.clear();
    trackingData.clear();
    dataFilePath.clear();
    lastPageWidth = lastPageHeight = 0;
    modelClass = thickDensity = 0;
    modelClassKnown = serialNumberRead = false;
}

void SubfilterHSPEnhanced::removeDataFile() const {
    if (!dataFilePath.empty())
        DeleteFileW(dataFilePath.c_str());
}

void SubfilterHSPEnhanced::startJob() {
    removeDataFile();
    clearJobState();
    const SmartPtr<Dom::JobNode> job = getJob();
    setEnabled(job->hasProperty("HspOn", true) && textOf(job->getProperty("HspOn")) == "On" &&
               textOf(job->getProperty("HspSelectedPattern")) == "HSPENHANCED");
}

void SubfilterHSPEnhanced::endJob() {
    // The data file holds the job's tracking data: it goes with the job.
    removeDataFile();
    SubfilterCore::endJob();
}

void SubfilterHSPEnhanced::configureSorter(SmartPtr<Controller> controller, SubfilterSorter* sorter) {
    auto* driverSorter = dynamic_cast<SubfilterSorter_DriverCustom*>(sorter);
    if (!driverSorter)
        return;
    Custom_EntryComparator& comparator = driverSorter->getComparator();
    if (const size_t hsp = Stock::weightOf(comparator, "hsp"); hsp != 0)
        comparator.addWeight("hspenhanced", hsp + 50);
}

bool SubfilterHSPEnhanced::bitonal() const {
    const std::string pdl = textOf(getJob("OutputPDL"));
    return (pdl == "PCLXL" && textOf(getJob("Color")) != "Black-White") || pdl == "PS";
}

uint32_t SubfilterHSPEnhanced::at600(int value) const {
    const float resolution = float(getJob("orvelle.defaultdpi.value"));
    const float f = resolution > 0 ? float(600.0 / double(resolution)) : 0.0f;
    const float scaled = float(value) * f;
    return scaled > 0 && scaled < 4294967040.0f ? uint32_t(scaled) : 0;
}

SmartPtr<RawImage> SubfilterHSPEnhanced::patternImageOf(const std::string& file, bool bitonal,
                                                        uint32_t maxWidth, uint32_t maxHeight) {
    if (file.size() < kHeaderSize || field(file, 0) != kDataMagic)
        return nullptr;
    const uint64_t offset = field(file, 4), n = field(file, 8), width = field(file, 12),
                   height = field(file, 16);
    const uint64_t side = std::max(maxWidth, maxHeight);
    const uint64_t rowBytes = (width + 7) / 8;
    if (offset < kHeaderSize || offset > file.size() || width == 0 || height == 0 || width > side ||
        height > side || !Image::withinPixelLimit(int64_t(width), int64_t(height), Image::getPixelLimit()) ||
        n < height * rowBytes)
        return nullptr;
    // Rows the file does not hold are paper.
    const size_t rasterBytes = height * rowBytes;
    std::string padded;
    const char* raster = file.data() + offset;
    if (file.size() - offset < rasterBytes) {
        padded.assign(rasterBytes, '\xFF');
        std::copy(file.begin() + static_cast<std::ptrdiff_t>(offset), file.end(), padded.begin());
        raster = padded.data();
    }

    SmartPtr<RawImage> image(new RawImage("tlwimg.rim", size_t(0)));
    image->setWidth(static_cast<int32_t>(width));
    image->setHeight(static_cast<int32_t>(height));
    image->setComponents(bitonal ? 1 : 2);
    image->setBPC(bitonal ? 1 : 8);
    image->setColourMode(bitonal ? Gray : GrayAlpha);
    image->writeHeader();
    if (bitonal) {
        image->writeImageData(reinterpret_cast<const unsigned char*>(raster), rasterBytes);
        return image;
    }
    // Row by row into the room the header reserved.
    const SmartPtr<BackingStore> out = image->getImageData();
    std::vector<char> line(width * 2);
    for (uint64_t y = 0; y < height; ++y) {
        const unsigned char* bits = reinterpret_cast<const unsigned char*>(raster) + y * rowBytes;
        char* at = line.data();
        for (uint64_t x = 0; x < width; ++x) {
            const bool paper = (bits[x / 8] >> (7 - x % 8)) & 1;
            *at++ = paper ? '\xFF' : '\0';
            *at++ = paper ? '\0' : '\xFF';
        }
        out->write(line.data(), line.size());
    }
    return image;
}

SmartPtr<Dom::ImageBrush> SubfilterHSPEnhanced::loadEnhancedPatternBrush() const {
    if (dataFilePath.empty())
        return nullptr;
    std::string file, failure;
    const size_t limit = kHeaderSize + size_t(Image::getPixelLimit() / 8) + 1;
    if (!Stock::readWholeFile(dataFilePath, limit, file, failure))
        return nullptr;
    SmartPtr<RawImage> image =
        patternImageOf(file, bitonal(), at600(lastPageWidth) + 1, at600(lastPageHeight) + 1);
    if (!image)
        return nullptr;
    SmartPtr<Dom::ImageBrush> brush = createImageBrushNode();
    brush->setViewBox(0, 0, float(image->getWidth()), float(image->getHeight()));
    if (isTurned(textOf(getJob("Orientation"))))
        brush->setViewPort(0, 0, float(lastPageHeight), float(lastPageWidth));
    else
        brush->setViewPort(0, 0, float(lastPageWidth), float(lastPageHeight));
    brush->setSourceTransparent(1);
    brush->setColorMask(Colour::fromGray(255));
    brush->setNoLossyCompress(1);
    brush->setImageResource(SmartPtr<Resource>(image.get()));
    return brush;
}

void SubfilterHSPEnhanced::applyFilter(SmartPtr<PageElementCache> cache) {
    Stock::traceApplyFilter("SubfilterHSPEnhanced::applyFilter");
    const SmartPtr<Dom::FixedPage> page = Stock::inflatedPage(cache);
    if (!page) {
        outputPage(cache);
        return;
    }
    const int w = int(page->getWidth()), h = int(page->getHeight());
    if (w != lastPageWidth || h != lastPageHeight) {
        lastPageWidth = w;
        lastPageHeight = h;
        runEnhancedPatternGenerator();
    }
    const SmartPtr<Dom::ImageBrush> brush = loadEnhancedPatternBrush();
    if (!brush) {
        outputPage(cache);
        return;
    }
    const std::string orientation = textOf(getJob("Orientation"));
    const bool turned = isTurned(orientation);
    SmartPtr<Dom::PathElement> area = createPathElementNode();
    area->setFill(SmartPtr<Dom::Brush>(brush.get()));
    SmartPtr<Path> rectangle(new Path(NonZero));
    *rectangle = turned ? Rect(0, 0, float(h), float(w)) : Rect(0, 0, float(w), float(h));
    rectangle->setFillRule(NonZero);
    area->setPathData(rectangle);
    area->setFillRule(NonZero);

    SmartPtr<Dom::Canvas> canvas = createCanvasNode();
    canvas->addChild(SmartPtr<Dom::INode>(area.get()));
    const std::string mirror = textOf(getJob("MirrorImage"));
    const bool mirrored = mirror == "MirrorImage" || mirror == "MirrorImageHeight";
    if (turned)
        canvas->setRenderTransform(0, 1, -1, 0, float(w), 0);
    if (mirrored) {
        // A turned page keeps both: the turned canvas inside a mirrored one.
        SmartPtr<Dom::Canvas> outer = turned ? createCanvasNode() : canvas;
        outer->setRenderTransform(getMirrorTransform(mirror, orientation, float(w), float(h)));
        if (turned)
            outer->addChild(SmartPtr<Dom::INode>(canvas.get()));
        canvas = outer;
    }
    if (bool(getJob("HspOverlay")))
        page->addChild(SmartPtr<Dom::INode>(canvas.get()));
    else
        page->addChild(SmartPtr<Dom::INode>(canvas.get()), 0);
    outputPage(cache);
}
