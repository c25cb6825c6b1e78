// Image brushes as cairo patterns: the brush's image decoded once for the writer's job, changed
// to cairo's premultiplied 32-bit layout, and mapped from its viewbox onto its viewport through
// the brush's transform, tiled as its tile mode asks. A brush whose "ColorMask" is set with
// "SourceTransparent" 1 shows the mask's grey as transparent.
#pragma once
#include "core/SmartPtr.h"
#include "dom/ImageBrush.h"
#include "resources/Resource.h"

#include <cairo.h>

#include <map>

namespace QvPdl {

class ImagePattern {
public:
    ImagePattern() = default;
    ImagePattern(const ImagePattern&) = delete;
    ImagePattern& operator=(const ImagePattern&) = delete;
    ~ImagePattern();

    // The brush's pattern (the caller destroys it); null when its image cannot be had.
    cairo_pattern_t* patternOf(Qvist::Dom::ImageBrush& brush);
    // Forgets the decoded images (at a job's end).
    void clear();

private:
    struct Decoded {
        Qvist::SmartPtr<Qvist::Resource> resource; // keeps the key alive
        cairo_surface_t* surface = nullptr;        // null when the image does not decode
        double scaleX = 1, scaleY = 1;             // pixels per 1/96 inch
    };
    const Decoded& decoded(const Qvist::SmartPtr<Qvist::Resource>& resource, int maskGrey);

    // By resource and the grey made transparent (-1: none).
    std::map<std::pair<const Qvist::Resource*, int>, Decoded> images_;
};

} // namespace QvPdl
