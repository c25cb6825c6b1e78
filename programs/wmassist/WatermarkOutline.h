// The watermark assistant's renderer: the request's text drawn with GDI into a path on a memory
// device context, the path moved so that its box sits at the requested origin as the alignments
// say, and written as abbreviated path-geometry text into "<base path>.tmp": a 4-byte
// little-endian length, then the text.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

namespace Qvist::Wmassist {

// Reads the request from `request` (WatermarkOutlineRequest::kSize bytes) and writes the result
// file beside `basePath`; false when a step failed, with no result file unless the failure was
// in writing it.
bool renderOutline(const uint8_t* request, const std::wstring& basePath);

// The path text of GDI's path points moved by (dx, dy): "F1 ", the moves, line runs and Bézier
// runs of the points, then "z". A point of another type is skipped; a Bézier point without its
// two followers ends the walk.
std::string pathText(const POINT* points, const BYTE* types, int count, float dx, float dy);

// The origin moved so that the box's edge or middle that the alignment names sits on it; an
// alignment of another value leaves it as it is. Middles use integer halving.
float alignedX(float x, int32_t horizontal, const RECT& box);
float alignedY(float y, int32_t vertical, const RECT& box);

} // namespace Qvist::Wmassist
