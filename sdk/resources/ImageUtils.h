// New images made from existing ones of any kind, through their raw images: an image with alpha
// laid over an opaque one, a rectangle cut out, and a bilinear resampling to a new size.
#pragma once
#include "core/Rect.h"
#include "core/SmartPtr.h"
#include "resources/Image.h"

namespace Qvist {

class RawImage;

namespace ImageUtils {

// The overlay laid over the base by its alpha, in a new raster named overlay id + "_blended"
// with the base's size: where the overlay does not reach, the base stays. The overlay itself
// when it has no alpha; the base itself when the overlay's components are not the base's plus
// one. Bases in RGB, BGR and Gray are blended; Exception for any other mode and for samples
// that are not 8 bits.
SmartPtr<Image> alphaBlend(SmartPtr<Image> base, SmartPtr<Image> overlay);
// The branches of alphaBlend by the base's mode, for raw images at 8 bits whose overlay has one
// component more than the base. An RGB base, with the overlay's pixels read as RGBA:
SmartPtr<RawImage> alphaBlendMode0(SmartPtr<RawImage> base, SmartPtr<RawImage> overlay);
// A BGR base, brought into RGB (and so is the result):
SmartPtr<RawImage> alphaBlendMode1(SmartPtr<RawImage> base, SmartPtr<RawImage> overlay);
// A Gray base, with the overlay's pixels read as grey levels and alpha:
SmartPtr<RawImage> alphaBlendMode6(SmartPtr<RawImage> base, SmartPtr<RawImage> overlay);

// The rectangle (x, y, width, height; truncated to whole pixels and kept within the image) in a
// new raster named id + "cropped", with the source's layout and palette. The image itself when
// the rectangle covers it whole.
SmartPtr<Image> crop(SmartPtr<Image> image, Rect rect);

// The image resampled bilinearly to the rectangle's width and height (its x and y are not used)
// in a new 8-bit RGBA raster named id + "scaled", at scale 1. Fully transparent samples count
// as white. Exception for a size below one pixel.
SmartPtr<Image> scale(SmartPtr<Image> image, Rect rect);

} // namespace ImageUtils
} // namespace Qvist
