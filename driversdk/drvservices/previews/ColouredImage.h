// Solid-colour pictures for plug-ins: a raw RGB image of one colour, 8 bits per component.
#pragma once
#include "core/Colour.h"
#include "resources/RawImage.h"

#include <cstdint>
#include <string>

namespace Qvist {

// Null for a width or height of 0, an empty id, or a size whose 3 x width x height bytes do
// not fit in 32 bits (nothing is allocated then). The colour's alpha is not used.
SmartPtr<RawImage> createColouredImage(Colour colour, uint32_t width, uint32_t height, std::string id);
// The colour as "#RRGGBB" or "#AARRGGBB"; an empty id becomes the text as given followed by ".rim".
SmartPtr<RawImage> createColouredImage(std::string colour, uint32_t width, uint32_t height, std::string id);

} // namespace Qvist
