// Single colours between RGB, CMY, CMYK and grey by fixed formulas, in floats (0.0-1.0) and in
// bytes, and the factory of profile-based colour converters.
#pragma once
#include "resources/ColorConverter.h"

#include <cstdint>

class ColorManager {
public:
    // A new factory owned by the caller.
    static IColorConverterFactory* createColorConverterFactory();
    static void initialize() {}
    static void cleanup() {}

    static void convert_RGB_to_CMY(float r, float g, float b, float* c, float* m, float* y);
    static void convert_CMY_to_RGB(float c, float m, float y, float* r, float* g, float* b);
    static void convert_RGB_to_Gray(float r, float g, float b, float* gray);
    // Black is the smallest of C, M and Y, taken off each; the colours are not rescaled.
    static void convert_RGB_to_CMYK(float r, float g, float b, float* c, float* m, float* y, float* k);
    static void convert_CMYK_to_CMY(float c, float m, float y, float k, float* c2, float* m2, float* y2);
    static void convert_CMYK_to_RGB(float c, float m, float y, float k, float* r, float* g, float* b);
    static void convert_SwopCMYK_to_sRGB(float c, float m, float y, float k, float* r, float* g, float* b);
    static void convert_CMYK_to_Gray(float c, float m, float y, float k, float* gray);

    static void convert_CMY_to_RGB_8bit(uint8_t c, uint8_t m, uint8_t y, uint8_t* r, uint8_t* g, uint8_t* b);
    static void convert_RGB_to_Gray_8bit(uint8_t r, uint8_t g, uint8_t b, uint8_t* gray);
    static void convert_CMYK_to_CMY_8bit(uint8_t c, uint8_t m, uint8_t y, uint8_t k, uint8_t* c2, uint8_t* m2,
                                         uint8_t* y2);
    static void convert_CMYK_to_RGB_8bit(uint8_t c, uint8_t m, uint8_t y, uint8_t k, uint8_t* r, uint8_t* g,
                                         uint8_t* b);
    static void convert_SwopCMYK_to_sRGB_8bit(uint8_t c, uint8_t m, uint8_t y, uint8_t k, uint8_t* r,
                                              uint8_t* g, uint8_t* b);
    static void convert_CMYK_to_Gray_8bit(uint8_t c, uint8_t m, uint8_t y, uint8_t k, uint8_t* gray);
    static void convert_SwopCMYK_to_Gray_8bit(uint8_t c, uint8_t m, uint8_t y, uint8_t k, uint8_t* gray);
};
