// The reduction of a page's raster images for PostScript output, shared by the layouts that
// shrink pages onto sheets (n-up and booklet): a page drawn at a scale below 1 shows fewer
// pixels than its images carry, so each suitable 8-bit image is replaced by a smaller raw image
// and its brush's view box scaled with it, the picture covering the same area as before.
#pragma once
#include "core/Rect.h"
#include "core/SmartPtr.h"
#include "pipeline/PageElementCache.h"
#include "resources/Image.h"

#include <cstdint>

namespace Qvist::Stock {

// The fill raster operation with which a brush draws an RGBA image as a mask colour over
// transparency: such an image is reduced with a coverage threshold instead of averaging.
inline constexpr int kMaskColourRop = 0xB8B8;

// The share of a reduced pixel's area (in 1/256) that the mask colour must cover for the pixel
// to keep it, by pages per sheet: the smaller the pages, the lower. 0 for a count without one.
uint32_t maskColourThreshold(int pagesPerSheet);

// A new raw image of the source's pixels reduced by a box filter to target.width by
// target.height pixels (truncated), with the source's id and mode, scale 1 and packed rows.
// Each output pixel covers its share of the source in 1/256 pixel; with a threshold of 0 every
// component is the weighted average, otherwise (an RGBA image) the pixel is the first opaque
// colour of its area with alpha 255 when that colour covers at least threshold / 256 of the
// area, and 0 when it does not or no pixel of the area is opaque. Null when the source's pixels
// cannot be had as an 8-bit direct-colour raster, the target has no pixel, or the source's
// store ends before its last row; the source store is brought into memory for the reduction and
// offered for spilling again after it.
SmartPtr<Image> downsampleImage(const SmartPtr<Image>& source, const Rect& target, uint32_t threshold);

// The image pass over the page of the cache, drawn at `scale`, when that is below 1: every
// image brush with an 8-bit direct-colour image without alpha, or an RGBA image drawn with
// kMaskColourRop, whose image shows at less than its own resolution gets the image reduced to
// the resolution it shows at and its view box scaled by the same factor. Mask-colour images
// take the threshold of `pagesPerSheet`. A brush whose image cannot be reduced, or whose view
// box or viewport has no size, stays as it is. A held (deflated) page is held again afterwards.
void reducePageImages(const SmartPtr<PageElementCache>& cache, float scale, int pagesPerSheet);

} // namespace Qvist::Stock
