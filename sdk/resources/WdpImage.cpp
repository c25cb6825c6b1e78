#include "resources/WdpImage.h"

#include "core/HugePages.h"
#include "core/Memory.h"
#include "resources/ColorManager.h"
#include "resources/RawImage.h"
#include "resources/WdpCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace Qvist {
namespace {

const char* const kType = "wdp";
const char* const kExtension = ".wdp";

// A block from the framework allocator, freed with it; zero-filled unless the caller fills it.
struct Block {
    enum Fill { kZeroed, kFilledByCaller };
    explicit Block(size_t size, Fill fill = kZeroed)
        : data(size ? static_cast<uint8_t*>(allocate_impl(size)) : nullptr) {
        if (data && fill == kZeroed)
            std::memset(data, 0, size);
        else
            HugePages::advise(data, size);
    }
    ~Block() { deallocate_impl(data); }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    uint8_t* data;
};

// The profile colour space of a source format; false when it has none.
bool sourceSpaceOf(const PixelDescription& source, ColorConvert_ColorSpace* space) {
    switch (source.colourFormat) {
    case PixelGrey:
        *space = ColorConvert_Gray;
        return true;
    case PixelCmyk:
        *space = ColorConvert_CMYK;
        return true;
    case PixelRgb:
        *space = ColorConvert_RGB;
        return true;
    case PixelRgbe:
        *space = ColorConvert_RGBE;
        return true;
    case PixelNChannel: {
        const size_t colours = source.channels - ((source.flags & kPixelHasAlpha) ? 1 : 0);
        if (colours < 3 || colours > 8)
            return false;
        *space = static_cast<ColorConvert_ColorSpace>(ColorConvert_3Channel + (colours - 3));
        return true;
    }
    default:
        return false;
    }
}

// A converter from the source's profile to sRGB from the colour folder; null when either
// profile or the converter cannot be had.
IColorConverter* sRgbConverter(const PixelDescription& source, SmartPtr<BackingStore> profile,
                               std::vector<uint8_t>& embedded) {
    ColorConvert_ColorSpace space;
    if (!sourceSpaceOf(source, &space))
        return nullptr;
    std::unique_ptr<IColorConverterFactory> factory(ColorManager::createColorConverterFactory());
    ColorConverterParams params;
    if (profile) {
        params.source = ColorConverterProfile::createFromSharedMem(space, profile);
    } else {
        void* bytes = embedded.data();
        params.source = ColorConverterProfile::createFromMem(space, &bytes, embedded.size());
    }
    std::string name = ColorConverterProfile::PROFILE_sRGB_Windows;
    params.destination = ColorConverterProfile::createFromFile(ColorConvert_RGB, name.data());
    if (!params.destination) {
        name = ColorConverterProfile::PROFILE_sRGB;
        params.destination = ColorConverterProfile::createFromFile(ColorConvert_RGB, name.data());
    }
    IColorConverter* converter = nullptr;
    factory->createColorConverter(&params, &converter);
    return converter;
}

ColourMode modeOf(const PixelFormatId& target) {
    if (target == PixelFormats::Rgba32)
        return RGBA;
    if (target == PixelFormats::Rgb24)
        return RGB;
    return Gray;
}

size_t bytesPerRow(uint32_t pixelBits, int32_t width) {
    return (static_cast<size_t>(pixelBits) * static_cast<size_t>(width) + 7) / 8;
}

} // namespace

struct WdpImage::DecodeState {
    // What one decode holds; the header pass keeps it, a full decode lets it go.
    struct Held {
        std::unique_ptr<Block> file;
        tagPKImageDecode* decoder = nullptr;
        tagPKFormatRowConverter* rows = nullptr;
        std::unique_ptr<IColorConverter> colour;

        Held() = default;
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        void swap(Held& other) {
            std::swap(file, other.file);
            std::swap(decoder, other.decoder);
            std::swap(rows, other.rows);
            std::swap(colour, other.colour);
        }
        ~Held() {
            WdpCodec::release(&decoder);
            if (rows)
                rows->Release(&rows);
        }
    };

    Held kept;
    size_t inputBytesPerRow = 0;
    size_t outputBytesPerRow = 0;
    PixelFormatId outputFormat{};
    float resX = 0;
    float resY = 0;
};

WdpImage::WdpImage(const std::string& name, SmartPtr<BackingStore> data, SmartPtr<BackingStore> profile)
    : Image(kType, kExtension, name), state_(std::make_unique<DecodeState>()) {
    if (data)
        setData(data);
    decode(Mode::Header, profile);
}

WdpImage::~WdpImage() = default;

SmartPtr<Image> WdpImage::getRawImage() {
    return decode(Mode::Full, nullptr);
}

SmartPtr<Image> WdpImage::compress(SmartPtr<RawImage> raw) {
    const std::string id = raw ? raw->getId() : std::string();
    return new WdpImage(id + kExtension, new BackingStore(0, nullptr), nullptr);
}

SmartPtr<Image> WdpImage::decode(Mode mode, SmartPtr<BackingStore> profile) {
    // A full decode knows the geometry from the header pass: nothing is read for a raster
    // beyond the pixel limit.
    if (mode == Mode::Full && !withinPixelLimit(getWidth(), getHeight()))
        return nullptr;
    DecodeState::Held held;
    BackingStore& source = store();
    source.seekStart(0);
    const size_t size = static_cast<uint32_t>(std::min<size_t>(source.size(), UINT32_MAX));
    if (size == 0)
        return nullptr;
    // A full decode reads a store held whole in memory where it lies (its decoder ends with the
    // decode, and the codec only reads); the header pass, whose decoder is kept, reads a copy.
    size_t inMemory = 0;
    const char* whole = mode == Mode::Full ? source.contiguousBytes(&inMemory) : nullptr;
    uint8_t* bytes = nullptr;
    if (whole && inMemory == size) {
        bytes = reinterpret_cast<uint8_t*>(const_cast<char*>(whole));
    } else {
        held.file = std::make_unique<Block>(size, Block::kFilledByCaller);
        if (!held.file->data)
            return nullptr;
        source.seekStart(0);
        const size_t got = source.read(reinterpret_cast<char*>(held.file->data), size);
        if (got == 0)
            return nullptr;
        // What a short read left out reads as zeros.
        std::memset(held.file->data + std::min(got, size), 0, size - std::min(got, size));
        bytes = held.file->data;
    }

    WdpCodec::Frame frame;
    held.decoder = WdpCodec::open(bytes, size, &frame);
    PixelFormatId target{};
    PixelDescription in{}, out{};
    if (!held.decoder || !WdpCodec::targetFormat(frame.format, &target) ||
        !lookUpPixelFormat(frame.format, &in) || !lookUpPixelFormat(target, &out) ||
        (mode == Mode::Full && !withinPixelLimit(frame.width, frame.height)))
        return nullptr;
    if (!frame.profile.empty() || profile)
        held.colour.reset(sRgbConverter(in, profile, frame.profile));
    if (PKFormatRowConverter_Create(frame.format, target, &held.rows, held.colour.get()) != 0 ||
        held.rows->Initialize(held.rows, static_cast<size_t>(frame.width)) != 0 ||
        !WdpCodec::prepare(held.decoder, in))
        return nullptr;

    state_->resX = frame.resX;
    state_->resY = frame.resY;
    state_->inputBytesPerRow = bytesPerRow(in.pixelBits, frame.width);
    state_->outputBytesPerRow = bytesPerRow(out.pixelBits, frame.width);
    state_->outputFormat = target;
    setComponents(static_cast<int>(out.channels));
    setBPC(static_cast<int>(out.channelBits));
    setWidth(frame.width);
    setHeight(frame.height);
    setScaleX(frame.resX / 96.0f);
    setScaleY(frame.resY / 96.0f);
    // The raster's mode follows the rows it gets.
    setColourMode(modeOf(target));

    if (mode == Mode::Header) {
        state_->kept.swap(held);
        return nullptr;
    }
    const size_t height = static_cast<size_t>(frame.height);
    const size_t inRow = state_->inputBytesPerRow, outRow = state_->outputBytesPerRow;
    if (height == 0)
        return nullptr;
    SmartPtr<RawImage> raw(new RawImage(getId() + kExtension, SmartPtr<Image>(this)));
    raw->writeHeader();
    SmartPtr<BackingStore> data = raw->getImageData();
    data->reserve(data->tell() + height * outRow);
    tagPKFormatRowConverter* rows = held.rows;
    const WdpCodec::RowConvert convert = [rows](const uint8_t* from, uint8_t* to) {
        return rows->Convert(rows, from, to) == 0;
    };
    bool decoded = false;
    if (!held.colour) {
        // Rows are converted in the decoding child as they come: only output rows come back.
        decoded = WdpCodec::copy(held.decoder, frame.width, frame.height, static_cast<uint32_t>(inRow),
                                 convert, outRow, [&](const uint8_t* converted, size_t count) {
                                     data->write(reinterpret_cast<const char*>(converted), count * outRow);
                                     return true;
                                 });
    } else {
        // The colour system takes locks another thread may hold when the child is made, so
        // colour-managed rows are converted here, where the decoder left them, through one row.
        Block row(outRow);
        if (!row.data)
            return nullptr;
        decoded =
            WdpCodec::copy(held.decoder, frame.width, frame.height, static_cast<uint32_t>(inRow), nullptr,
                           inRow, [&](const uint8_t* pixels, size_t count) {
                               for (size_t y = 0; y < count && convert(pixels + y * inRow, row.data); ++y)
                                   data->write(reinterpret_cast<const char*>(row.data), outRow);
                               return true;
                           });
    }
    if (!decoded)
        return nullptr;
    data->seekStart(0);
    return raw;
}

const PixelFormatId& WdpImage::getPixelFormat() const {
    return state_->outputFormat;
}
size_t WdpImage::getInputBytesPerRow() const {
    return state_->inputBytesPerRow;
}
size_t WdpImage::getOutputBytesPerRow() const {
    return state_->outputBytesPerRow;
}
tagPKImageDecode* WdpImage::getImageDecoder() const {
    return state_->kept.decoder;
}
tagPKFormatRowConverter* WdpImage::getRowConverter() const {
    return state_->kept.rows;
}
float WdpImage::getResX() const {
    return state_->resX;
}
float WdpImage::getResY() const {
    return state_->resY;
}

} // namespace Qvist
