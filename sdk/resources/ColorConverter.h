// Colour conversion through ICC profiles: the colour spaces, a profile's bytes, the pair a
// converter is built from, and the converter and factory interfaces.
#pragma once
#include "core/BackingStore.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"

#include <cstddef>
#include <cstdint>

enum ColorConvert_ColorSpace : uint32_t {
    ColorConvert_Unknown = 0,
    ColorConvert_RGB = 1,
    ColorConvert_CMYK = 2,
    ColorConvert_Gray = 3,
    ColorConvert_3Channel = 4,
    ColorConvert_4Channel = 5,
    ColorConvert_5Channel = 6,
    ColorConvert_6Channel = 7,
    ColorConvert_7Channel = 8,
    ColorConvert_8Channel = 9,
    ColorConvert_RGBE = 10,
};

// A profile's colour space and its bytes.
class ColorConverterProfile : public virtual Qvist::RefCount {
public:
    static const char* const PROFILE_sRGB;
    static const char* const PROFILE_sRGB_Windows;
    static const char* const PROFILE_SWOP;

    ColorConverterProfile() = default;
    ColorConverterProfile(ColorConvert_ColorSpace space, Qvist::SmartPtr<Qvist::BackingStore> data)
        : space(space), data(std::move(data)) {}
    ~ColorConverterProfile() override = default;

    // A copy of `size` bytes from *data in a memory-only store, left positioned after them.
    static Qvist::SmartPtr<ColorConverterProfile> createFromMem(ColorConvert_ColorSpace space, void** data,
                                                                size_t size);
    // The caller's store, shared and rewound.
    static Qvist::SmartPtr<ColorConverterProfile>
    createFromSharedMem(ColorConvert_ColorSpace space, Qvist::SmartPtr<Qvist::BackingStore> store);
    // The file `name` in the system colour folder, else `name` itself as a path; empty when
    // neither opens.
    static Qvist::SmartPtr<ColorConverterProfile> createFromFile(ColorConvert_ColorSpace space, char* name);

    ColorConvert_ColorSpace space = ColorConvert_Unknown;
    Qvist::SmartPtr<Qvist::BackingStore> data;
};

// The source and destination profiles of a conversion.
class ColorConverterParams : public virtual Qvist::RefCount {
public:
    ~ColorConverterParams() override = default;

    Qvist::SmartPtr<ColorConverterProfile> source;
    Qvist::SmartPtr<ColorConverterProfile> destination;
};

class IColorConverter : public virtual Qvist::RefCount {
public:
    ~IColorConverter() override = default;
    // `count` colours of the source space's channels from src into the destination's in dst,
    // channels in 0.0-1.0; false when nothing could be converted or a colour failed.
    virtual bool convert(const float* src, float* dst, size_t count) = 0;
    virtual ColorConvert_ColorSpace getSourceColorSpace() = 0;
    virtual ColorConvert_ColorSpace getDestColorSpace() = 0;
};

class IColorConverterFactory : public virtual Qvist::RefCount {
public:
    ~IColorConverterFactory() override = default;
    // Sets *out to a new converter (owned by the caller) when both profiles are set.
    virtual bool createColorConverter(ColorConverterParams* params, IColorConverter** out) = 0;
};
