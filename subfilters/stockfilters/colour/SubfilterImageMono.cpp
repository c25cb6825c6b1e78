/*
 * Replaces the images of a page's image brushes by grey ones and remembers the results by resource
 * id. For each brush, convertBrush decides whether the job wants the image converted,
 * convertImageToGray looks for a kept result, and makeGrayImage does the work on a miss, through
 * the PNG reader, the palette or the pixels. The page callbacks keep the count by which kept
 * images age: startPage drops the old ones before the page is handled, and endPage counts the page
 * afterwards.
 */
#include "colour/SubfilterImageMono.h"

#include "Trace.h"
#include "colour/ColourValue.h"
#include "colour/ElementWalk.h"
#include "colour/GrayPalette.h"
#include "colour/GrayWeights.h"

#include "core/Exception.h"
#include "properties/PropertyValue.h"
#include "resources/PngImage.h"

#include <optional>
#include <vector>

using namespace Qvist;

namespace {

// The reference resolution of every reader and writer.
constexpr float kReferenceDpi = 96.0f;

// The id up to its last "." followed by "_mono.rim": "image1.png" gives "image1_mono.rim".
std::string monoName(const std::string& id) {
    // An id without a dot is kept whole: "image1" gives "image1_mono.rim".
    const size_t dot = id.rfind('.');
    return (dot == std::string::npos ? id : id.substr(0, dot)) + "_mono.rim";
}

bool isGray(ColourMode mode) {
    return mode == Gray || mode == GrayAlpha;
}

// The brush's parent carries "FillGDIRop4"; for a brush in a property element ("Path.Fill") that
// is the element holding it.
bool hasRopParent(Dom::ImageBrush& brush) {
    SmartPtr<Dom::INode> parent = brush.getParent();
    if (!parent)
        return false;
    if (parent->containsAttr("FillGDIRop4"))
        return true;
    SmartPtr<Dom::INode> owner = parent->getParent();
    // The dot is part of the comparison: "Path.Fill" under "Path" passes, while a parent that is
    // an ordinary element, not a property of its owner, does not.
    return owner && parent->getName().starts_with(owner->getName() + ".") &&
           owner->containsAttr("FillGDIRop4");
}

// The raster in `mode` at 8 bits a sample. changeFormat gives the raster itself when it has the
// mode already, at whatever depth; such a raster goes through another mode first.
SmartPtr<RawImage> eightBitIn(RawImage& raw, ColourMode mode) {
    SmartPtr<RawImage> converted = raw.changeFormat(mode);
    // When the detour gives nothing, the raster keeps its other depth, and convertPixelsToGray has
    // to refuse it.
    if (converted && converted->getBPC() != 8)
        if (SmartPtr<RawImage> other = raw.changeFormat(mode == RGBA ? ABGR : BGR))
            converted = other->changeFormat(mode);
    return converted;
}

// One row of RGB (RGBA) pixels as grey (grey and alpha) bytes; the steps fixed, so that the
// compiler can unroll the row.
template <bool kAlpha>
void grayRow(const uint8_t* in, uint8_t* out, size_t pixels, const Services::GrayFunc& gray) {
    for (size_t x = 0; x < pixels; ++x, in += kAlpha ? 4 : 3) {
        *out++ = gray(in[0], in[1], in[2]);
        if (kAlpha)
            *out++ = in[3];
    }
}

} // namespace

SubfilterImageMono::SubfilterImageMono(SmartPtr<Controller> controller)
    : SubfilterCore("image.mono", PER_PAGE, std::move(controller)) {}

void SubfilterImageMono::startJob() {
    setEnabled(true);
    monoMode = getJob("Color") == PropertyValue("Black-White") ||
               static_cast<bool>(getJob("morwick.printticket.forcemono"));
    grayFunc = Stock::jobGrayWeights(*this);
    pagesBeforeDiscard = static_cast<int>(getJob("morwick.discardcontrol.pagesbeforediscard"));
}

void SubfilterImageMono::startPage() {
    // Pages count from 0. With pagesBeforeDiscard 3, an image last asked for on page 0 is still
    // kept when page 3 starts (oldest 0) and is dropped when page 4 starts (oldest 1), after pages
    // 1, 2 and 3 went by without it.
    const int oldest = pageCount - pagesBeforeDiscard;
    if (oldest < 0)
        return;
    for (auto it = imageLastPage.begin(); it != imageLastPage.end();) {
        if (it->second < oldest) {
            grayImages.erase(it->first);
            it = imageLastPage.erase(it);
        } else {
            ++it;
        }
    }
}

void SubfilterImageMono::endPage() {
    ++pageCount;
}

void SubfilterImageMono::endDocument() {
    grayImages.clear();
    SubfilterCore::endDocument();
}

void SubfilterImageMono::applyFilter(SmartPtr<PageElementCache> page) {
    Stock::traceApplyFilter("SubfilterImageMono::applyFilter");
    Stock::forEachElement<Dom::ImageBrush>(*page, Stock::kImageBrushType, [this](Dom::ImageBrush& brush) {
        try {
            convertBrush(brush);
        } catch (const Exception&) {
            // A missing attribute, a broken file or a raster the decoder refuses: the brush stays.
        }
    });
    outputPage(page);
}

void SubfilterImageMono::convertBrush(Dom::ImageBrush& brush) {
    SmartPtr<Image> image = brush.getImageResource();
    if (!image)
        return;
    std::optional<Dom::Attribute> mask;
    // The mask becomes one grey level instead of a colour: with the default weights, pure red
    // gives about 76. It is worked out here but set only after the conversion, which may throw.
    if (monoMode && image->getColourMode() == RGB)
        if (std::optional<Colour> c = Stock::colourAttributeOf(brush, "ColorMask"))
            mask = Dom::Attribute(static_cast<int>(grayFunc(c->red(), c->green(), c->blue())));
    if (!monoMode) {
        // Only an indexed colour image can have a palette of greys.
        const bool candidate =
            image->isIndexed() && !isGray(image->getColourMode()) && !(image->getType() == "png" && xpsJob());
        // These tests hold for colour jobs only; a black-and-white job also converts images under
        // "FillGDIRop4" and the PNG images of an XPS job.
        if (hasRopParent(brush) || !candidate)
            return;
    }
    SmartPtr<Image> result = convertImageToGray(image);
    // Changed once the image is settled, so that a failure leaves the whole brush as it was.
    if (mask)
        brush.setAttr("ColorMask", *mask);
    // A null result (a colour job's palette that is not all grey) and the same image handed back
    // both mean that nothing was converted.
    if (result && result != image)
        brush.setImageResource(SmartPtr<Resource>(result));
}

SmartPtr<Image> SubfilterImageMono::convertImageToGray(SmartPtr<Image> image) {
    if (isGray(image->getColourMode()))
        return image;
    const std::string id = image->getId();
    // Stamped before the lookup, so that a hit prolongs the image's stay just as a new conversion
    // does.
    imageLastPage[id] = pageCount;
    if (auto kept = grayImages.find(id); kept != grayImages.end())
        return kept->second;
    SmartPtr<Image> made = makeGrayImage(image);
    // Failures are not kept, so the next brush with this image tries again.
    if (made && made != image)
        grayImages[id] = made;
    return made;
}

SmartPtr<Image> SubfilterImageMono::makeGrayImage(SmartPtr<Image> image) {
    const std::string name = monoName(image->getId());
    if (!monoMode)
        return convertGrayPalette(*image, name);
    if (image->getType() == "png") {
        // Asked of a reader of its own, so that the page's image keeps its own decoding.
        SmartPtr<PngImage> reader(new PngImage(image->getId(), image->getData(), kReferenceDpi));
        // A PNG can be decoded straight to grey. If the reader is not good, refuses the mode or
        // gives no raster, the general way below takes over.
        if (reader->good() && reader->setDecompressColourMode(image->hasAlpha() ? GrayAlpha : Gray))
            if (SmartPtr<Image> gray = reader->getRawImage())
                return gray;
    }
    SmartPtr<RawImage> raw = image->getRawImage();
    if (!raw)
        return image;
    SmartPtr<Image> gray =
        raw->isIndexed() ? convertPaletteToGray(*raw, name) : convertPixelsToGray(*raw, name);
    // A failed conversion gives the original image back, which the callers take as unchanged and
    // do not keep.
    return gray ? gray : image;
}

SmartPtr<Image> SubfilterImageMono::convertPaletteToGray(RawImage& raw, const std::string& name) const {
    const std::vector<Stock::PaletteEntry> entries = Stock::paletteEntries(raw);
    if (entries.empty())
        return nullptr;
    std::vector<uint8_t> grays;
    for (const Stock::PaletteEntry& e : entries) {
        grays.push_back(grayFunc(e.colour[0], e.colour[1], e.colour[2]));
        // The new palette holds one byte per entry, or two with alpha, grey before alpha: an
        // opaque red entry gives about 76, then 255.
        if (raw.hasAlpha())
            grays.push_back(e.alpha);
    }
    return Stock::withGrayPalette(raw, name, grays);
}

SmartPtr<Image> SubfilterImageMono::convertGrayPalette(Image& image, const std::string& name) const {
    SmartPtr<RawImage> raw = image.getRawImage();
    if (!raw || !raw->isIndexed())
        return nullptr;
    const std::vector<Stock::PaletteEntry> entries = Stock::paletteEntries(*raw);
    std::vector<uint8_t> grays;
    for (const Stock::PaletteEntry& e : entries) {
        // One coloured entry, even 10, 10, 11, rules out the whole image. Entries that pass keep
        // their own level, without the job's weights.
        if (e.colour[0] != e.colour[1] || e.colour[0] != e.colour[2])
            return nullptr;
        grays.push_back(e.colour[0]);
        if (raw->hasAlpha())
            grays.push_back(e.alpha);
    }
    return entries.empty() ? nullptr : Stock::withGrayPalette(*raw, name, grays);
}

SmartPtr<Image> SubfilterImageMono::convertPixelsToGray(RawImage& raw, const std::string& name) const {
    const bool alpha = raw.hasAlpha();
    SmartPtr<RawImage> source = eightBitIn(raw, alpha ? RGBA : RGB);
    // grayRow steps 3 or 4 bytes a pixel over the raw raster's width, so a source of another
    // depth, component count or width would be misread or overrun the row buffer.
    if (!source || source->getBPC() != 8 || source->getComponents() != (alpha ? 4 : 3) ||
        source->getWidth() != raw.getWidth())
        return nullptr;
    SmartPtr<RawImage> gray(new RawImage(name, size_t{0}));
    gray->setWidth(raw.getWidth());
    gray->setHeight(raw.getHeight());
    gray->setBPC(8);
    gray->setComponents(alpha ? 2 : 1);
    gray->setColourMode(alpha ? GrayAlpha : Gray);
    const bool xps = xpsJob();
    if (xps) {
        gray->setScaleX(raw.getScaleX());
        gray->setScaleY(raw.getScaleY());
    }
    gray->setPaletteInfo(0, 0, raw.getIndexedImageFormat());
    // Size, depth and colour mode have to be set by now, since the header describes the rows
    // written after it.
    gray->writeHeader();

    const size_t pixels = static_cast<size_t>(gray->getWidth());
    std::vector<uint8_t> in(source->getStride()), out(gray->getStride());
    SmartPtr<BackingStore> from = source->getImageData();
    SmartPtr<BackingStore> to = gray->getImageData();
    // Only one source row and one grey row are buffered at a time. A short read gives up the copy,
    // and makeGrayImage then falls back to the original image.
    for (int32_t row = 0; row < gray->getHeight(); ++row) {
        if (from->read(reinterpret_cast<char*>(in.data()), in.size()) != in.size())
            return nullptr;
        (alpha ? grayRow<true> : grayRow<false>)(in.data(), out.data(), pixels, grayFunc);
        to->write(reinterpret_cast<const char*>(out.data()), out.size());
    }
    // An XPS job gets the grey raster compressed as PNG, other jobs the raster itself.
    if (xps)
        return PngImage::compress(gray, kReferenceDpi);
    return gray;
}

bool SubfilterImageMono::xpsJob() const {
    return getJob("orvelle.driver.tech") == PropertyValue("XPS");
}
