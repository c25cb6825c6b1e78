// What the image rotate subfilter works out for one image brush: its image, the image decoded,
// the brush's transform and viewbox, the rotation class, and the upright copy with the viewbox
// it needs.
//
// Rotation classes of the brush's transform under its ancestors' render transforms: 0 none of
// the below, 1 a quarter turn clockwise, 2 a half turn, 3 a quarter turn anticlockwise, 4 a
// transposition, 5 a transposition about the other diagonal.
#pragma once
#include "core/Matrix.h"
#include "core/Rect.h"
#include "core/SmartPtr.h"
#include "resources/Image.h"
#include "resources/RawImage.h"

struct ImageBrushRotation {
    Qvist::SmartPtr<Qvist::Image> resource;
    Qvist::SmartPtr<Qvist::Image> decoded;
    Qvist::Matrix transform;
    Qvist::Rect viewbox; // all 0 when the brush has none
    int rotation = 0;
    Qvist::Rect targetViewbox;
    // Named by the resource id.
    Qvist::SmartPtr<Qvist::RawImage> uprightPixels;
    // A raster over the same data, named by the resource id and the transform's text.
    Qvist::SmartPtr<Qvist::RawImage> uprightImage;
};
