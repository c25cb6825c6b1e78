// Paths of a DC: between BeginPath and EndPath, TextOutW records the text's glyph outlines from
// FreeType under the world transform; FlattenPath turns the curves into lines and GetPath hands
// the points out. A closed path becomes the clip or a region.
#include "gdi/GdiObjects.h"
#include "gdi/GlyphOutlines.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace QvWin32::Gdi {

bool recordTextPath(DcState& dc, LONG x, LONG y, const std::wstring& text) {
    const LOGFONTW font = fontOf(dc);
    const double angle = font.lfEscapement / 10.0 * M_PI / 180.0;
    return withFace(font, [&](FT_Face face) {
        const double cosA = std::cos(angle), sinA = std::sin(angle);
        // Top-aligned text has its cell's top at y: the baseline lies one ascent below it.
        const double ascent = face->size->metrics.ascender / 64.0;
        const double originX = x + ascent * sinA, originY = y + ascent * cosA;
        const auto glyphs = GlyphOutlines::get().outlines(face, codePoints(text));
        size_t count = dc.path.size();
        for (const auto& glyph : glyphs)
            count += glyph->points.size();
        dc.path.reserve(count);
        double penX = 0; // along the baseline, pixels
        for (const auto& glyph : glyphs) {
            if (!glyph->loaded)
                continue;
            // Each point turned by the escapement about the text's origin, then onto the device.
            for (const GlyphPoint& g : glyph->points) {
                const double dx = penX + g.x, dy = g.y;
                PathPoint p;
                dc.toDevice(originX + dx * cosA + dy * sinA, originY - dx * sinA + dy * cosA, p.x, p.y);
                p.type = g.type;
                dc.path.push_back(p);
            }
            penX += glyph->advance;
        }
    });
}

} // namespace QvWin32::Gdi

using namespace QvWin32::Gdi;

namespace {

// The DC of a path call; null (last error set) when the handle is not a DC or the step fails.
std::shared_ptr<DcState> pathDc(HDC hdc, const char* call) {
    auto o = findDc(hdc, call);
    if (!o)
        return nullptr;
    if (injectedFailure(call)) {
        SetLastError(ERROR_CAN_NOT_COMPLETE);
        return nullptr;
    }
    return o->dc;
}

} // namespace

extern "C" {

BOOL BeginPath(HDC hdc) {
    auto dc = pathDc(hdc, "BeginPath");
    if (!dc)
        return FALSE;
    dc->path.clear();
    dc->pathOpen = true;
    dc->pathReady = false;
    return TRUE;
}

BOOL EndPath(HDC hdc) {
    auto dc = pathDc(hdc, "EndPath");
    if (!dc || !dc->pathOpen) {
        SetLastError(ERROR_CAN_NOT_COMPLETE);
        return FALSE;
    }
    dc->pathOpen = false;
    dc->pathReady = true;
    return TRUE;
}

BOOL AbortPath(HDC hdc) {
    auto dc = pathDc(hdc, "AbortPath");
    if (!dc)
        return FALSE;
    dc->path.clear();
    dc->pathOpen = dc->pathReady = false;
    return TRUE;
}

BOOL FlattenPath(HDC hdc) {
    auto dc = pathDc(hdc, "FlattenPath");
    if (!dc || !dc->pathReady) {
        SetLastError(ERROR_CAN_NOT_COMPLETE);
        return FALSE;
    }
    dc->path = flattened(dc->path);
    return TRUE;
}

int GetPath(HDC hdc, LPPOINT points, LPBYTE types, int count) {
    auto dc = pathDc(hdc, "GetPath");
    if (!dc || !dc->pathReady) {
        SetLastError(ERROR_CAN_NOT_COMPLETE);
        return -1;
    }
    const int n = static_cast<int>(dc->path.size());
    if (count == 0)
        return n;
    if (count < n || !points || !types) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // Points are kept on the device and handed out in logical coordinates.
    const PathPoint* from = dc->path.data();
    if (dc->identity()) {
        for (int i = 0; i < n; ++i) {
            points[i] = nearestPoint(from[i].x, from[i].y);
            types[i] = from[i].type;
        }
        return n;
    }
    for (int i = 0; i < n; ++i) {
        double x = from[i].x, y = from[i].y;
        dc->toLogical(from[i].x, from[i].y, x, y);
        points[i] = nearestPoint(x, y);
        types[i] = from[i].type;
    }
    return n;
}

HRGN PathToRegion(HDC hdc) {
    auto dc = pathDc(hdc, "PathToRegion");
    if (!dc || !dc->pathReady) {
        SetLastError(ERROR_CAN_NOT_COMPLETE);
        return nullptr;
    }
    auto o = std::make_shared<Object>();
    o->kind = Kind::Region;
    o->region = regionOf(dc->path);
    o->madeBy = "PathToRegion";
    dc->path.clear();
    dc->pathReady = false;
    return reinterpret_cast<HRGN>(create(o));
}

BOOL SelectClipPath(HDC hdc, int mode) {
    auto dc = pathDc(hdc, "SelectClipPath");
    if (!dc || !dc->pathReady || (mode != RGN_AND && mode != RGN_COPY && mode != RGN_OR)) {
        SetLastError(ERROR_CAN_NOT_COMPLETE);
        return FALSE;
    }
    std::shared_ptr<Region> next = regionOf(dc->path);
    dc->path.clear();
    dc->pathReady = false;
    // AND with a region keeps the pixels of both, OR those of either; with no region before,
    // the whole DC was drawable, so AND and COPY take the path alone and OR changes nothing.
    if (dc->clipRegion && mode != RGN_COPY) {
        const Region& before = *dc->clipRegion;
        const RECT box = mode == RGN_AND ? next->box
                                         : RECT{std::min(before.box.left, next->box.left),
                                                std::min(before.box.top, next->box.top),
                                                std::max(before.box.right, next->box.right),
                                                std::max(before.box.bottom, next->box.bottom)};
        auto both = std::make_shared<Region>();
        both->box = box;
        const LONG width = box.right - box.left;
        both->inside.resize(static_cast<size_t>(width) * (box.bottom - box.top));
        for (LONG y = box.top; y < box.bottom; ++y)
            for (LONG x = box.left; x < box.right; ++x) {
                const bool a = before.contains(x, y), b = next->contains(x, y);
                both->inside[static_cast<size_t>(y - box.top) * width + (x - box.left)] =
                    mode == RGN_AND ? (a && b) : (a || b);
            }
        next = both;
    } else if (mode == RGN_OR) {
        return TRUE;
    }
    dc->clipRegion = next;
    return TRUE;
}

int GetRgnBox(HRGN region, LPRECT box) {
    auto o = find(region, "GetRgnBox");
    if (!o || o->kind != Kind::Region || !box) {
        SetLastError(ERROR_INVALID_HANDLE);
        return RGN_ERROR;
    }
    *box = o->region->tightBox();
    if (box->right <= box->left)
        return NULLREGION;
    return o->region->isRectangle() ? SIMPLEREGION : COMPLEXREGION;
}

} // extern "C"
