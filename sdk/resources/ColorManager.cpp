/*
 * Converts single colours by arithmetic alone, without profiles. The longer conversions are chains
 * of the short ones: CMYK goes to CMY, then to RGB, then to grey, so a change to an early step
 * alters every later one. The float and byte versions use separate formulas and can differ
 * slightly; a change to one has to be carried over to the other by hand.
 */
#include "resources/ColorManager.h"

#include "resources/ColorConverter_WCS.h"

#include <algorithm>

namespace {

float grey(float r, float g, float b) {
    // The weights add up to 1, so equal channels keep their value apart from float rounding.
    return (g * 0.715f + r * 0.213f) + b * 0.072f;
}

// A colour channel under black, rounded up in the division by 256.
uint8_t underBlack(uint8_t channel, uint8_t k) {
    // Adding 255 before the shift keeps the ends exact: channel 255 with k 0 gives 65280 >> 8 =
    // 255, and 0 with 0 stays 0. Channel 100 with k 50 gives (20500 + 12750 + 255) >> 8 = 130.
    return static_cast<uint8_t>((channel * (255 - k) + 255 * k + 255) >> 8);
}

} // namespace

IColorConverterFactory* ColorManager::createColorConverterFactory() {
    return new ColorConverterFactory_WCS();
}

void ColorManager::convert_RGB_to_CMY(float r, float g, float b, float* c, float* m, float* y) {
    *c = 1.0f - r;
    *m = 1.0f - g;
    *y = 1.0f - b;
}

void ColorManager::convert_CMY_to_RGB(float c, float m, float y, float* r, float* g, float* b) {
    // Both directions are the same complement, 1 minus the channel.
    convert_RGB_to_CMY(c, m, y, r, g, b);
}

void ColorManager::convert_RGB_to_Gray(float r, float g, float b, float* gray) {
    *gray = grey(r, g, b);
}

void ColorManager::convert_RGB_to_CMYK(float r, float g, float b, float* c, float* m, float* y, float* k) {
    float cc, mm, yy;
    convert_RGB_to_CMY(r, g, b, &cc, &mm, &yy);
    // RGB 0.2, 0.5, 0.9 has the complements 0.8, 0.5, 0.1, so black is 0.1 and C, M, Y become 0.7,
    // 0.4, 0.
    const float black = std::min(cc, std::min(mm, yy));
    *c = cc - black;
    *m = mm - black;
    *y = yy - black;
    *k = black;
}

// Black covers the part the colour leaves free: C 0.4 with K 0.25 gives 0.75 × 0.4 + 0.25 = 0.55,
// and K 1 gives 1 in all three.
void ColorManager::convert_CMYK_to_CMY(float c, float m, float y, float k, float* c2, float* m2, float* y2) {
    *c2 = (1.0f - k) * c + k;
    *m2 = (1.0f - k) * m + k;
    *y2 = (1.0f - k) * y + k;
}

void ColorManager::convert_CMYK_to_RGB(float c, float m, float y, float k, float* r, float* g, float* b) {
    float cc, mm, yy;
    convert_CMYK_to_CMY(c, m, y, k, &cc, &mm, &yy);
    convert_CMY_to_RGB(cc, mm, yy, r, g, b);
}

// Uses the plain CMYK formula; no SWOP profile takes part.
void ColorManager::convert_SwopCMYK_to_sRGB(float c, float m, float y, float k, float* r, float* g,
                                            float* b) {
    convert_CMYK_to_RGB(c, m, y, k, r, g, b);
}

void ColorManager::convert_CMYK_to_Gray(float c, float m, float y, float k, float* gray) {
    float r, g, b;
    convert_CMYK_to_RGB(c, m, y, k, &r, &g, &b);
    *gray = grey(r, g, b);
}

void ColorManager::convert_CMY_to_RGB_8bit(uint8_t c, uint8_t m, uint8_t y, uint8_t* r, uint8_t* g,
                                           uint8_t* b) {
    *r = static_cast<uint8_t>(255 - c);
    *g = static_cast<uint8_t>(255 - m);
    *b = static_cast<uint8_t>(255 - y);
}

// The weights add up to 1024, so white stays 255, and the 512 rounds to the nearest value: pure
// red gives (55590 + 512) >> 10 = 54.
void ColorManager::convert_RGB_to_Gray_8bit(uint8_t r, uint8_t g, uint8_t b, uint8_t* gray) {
    *gray = static_cast<uint8_t>((218 * r + 732 * g + 74 * b + 512) >> 10);
}

void ColorManager::convert_CMYK_to_CMY_8bit(uint8_t c, uint8_t m, uint8_t y, uint8_t k, uint8_t* c2,
                                            uint8_t* m2, uint8_t* y2) {
    *c2 = underBlack(c, k);
    *m2 = underBlack(m, k);
    *y2 = underBlack(y, k);
}

void ColorManager::convert_CMYK_to_RGB_8bit(uint8_t c, uint8_t m, uint8_t y, uint8_t k, uint8_t* r,
                                            uint8_t* g, uint8_t* b) {
    uint8_t cc, mm, yy;
    convert_CMYK_to_CMY_8bit(c, m, y, k, &cc, &mm, &yy);
    convert_CMY_to_RGB_8bit(cc, mm, yy, r, g, b);
}

void ColorManager::convert_SwopCMYK_to_sRGB_8bit(uint8_t c, uint8_t m, uint8_t y, uint8_t k, uint8_t* r,
                                                 uint8_t* g, uint8_t* b) {
    convert_CMYK_to_RGB_8bit(c, m, y, k, r, g, b);
}

// Passes through byte RGB, so rounding happens twice, once under black and once in the grey sum.
void ColorManager::convert_CMYK_to_Gray_8bit(uint8_t c, uint8_t m, uint8_t y, uint8_t k, uint8_t* gray) {
    uint8_t r, g, b;
    convert_CMYK_to_RGB_8bit(c, m, y, k, &r, &g, &b);
    convert_RGB_to_Gray_8bit(r, g, b, gray);
}

void ColorManager::convert_SwopCMYK_to_Gray_8bit(uint8_t c, uint8_t m, uint8_t y, uint8_t k, uint8_t* gray) {
    convert_CMYK_to_Gray_8bit(c, m, y, k, gray);
}
