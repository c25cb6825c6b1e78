// Colour conversion through the system colour engine: a transform from the source profile to
// the destination profile, one colour per translation.
#pragma once
#include "resources/ColorConverter.h"

#include "core/Allocator.h"

#include <icm.h>

#include <vector>

class ColorConverter_WCS : public IColorConverter {
public:
    // Failures of the colour system are not thrown: the converter then converts nothing.
    explicit ColorConverter_WCS(ColorConverterParams* params);
    ~ColorConverter_WCS() override;
    ColorConverter_WCS(const ColorConverter_WCS&) = delete;
    ColorConverter_WCS& operator=(const ColorConverter_WCS&) = delete;

    bool convert(const float* src, float* dst, size_t count) override;
    ColorConvert_ColorSpace getSourceColorSpace() override { return sourceSpace_; }
    ColorConvert_ColorSpace getDestColorSpace() override { return destSpace_; }

private:
    // An open memory profile and the bytes it reads, kept alive as long as the handle.
    struct OpenProfile {
        HPROFILE handle = nullptr;
        std::vector<BYTE, Qvist::Allocator<BYTE>> bytes; // std::bad_alloc when short
    };
    static OpenProfile open(ColorConverterProfile* profile);

    HTRANSFORM transform_ = nullptr;
    COLORTYPE inputType_;
    COLORTYPE outputType_;
    size_t inputChannels_;
    size_t outputChannels_;
    ColorConvert_ColorSpace sourceSpace_;
    ColorConvert_ColorSpace destSpace_;
    OpenProfile source_;
    OpenProfile dest_;
};

class ColorConverterFactory_WCS : public IColorConverterFactory {
public:
    bool createColorConverter(ColorConverterParams* params, IColorConverter** out) override;
};
