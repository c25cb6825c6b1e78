// Paths of a DC: between BeginPath and EndPath, TextOutW records the text's glyph outlines from
// FreeType under the world transform; FlattenPath turns the curves into lines and GetPath hands
// the points out. A closed path becomes the clip or a region.
#include "gdi/GdiObjects.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace QvWin32::Gdi {
namespace {

// Glyph points of FreeType (26.6 fixed, y up, from the pen) placed on the DC (y down), turned
// by the escapement about the text's origin.
struct Placement {
    double originX, originY; // the pen at the baseline
    double cosA, sinA;
    double penX = 0; // along the baseline, pixels

    void at(const FT_Vector* v, double& x, double& y) const {
        const double dx = penX + v->x / 64.0, dy = -v->y / 64.0;
        x = originX + dx * cosA + dy * sinA;
        y = originY - dx * sinA + dy * cosA;
    }
};

struct Recorder {
    std::vector<PathPoint>& path;
    Placement& place;
    size_t contourStart = 0;
    FT_Vector last{};

    const DcState& dc;

    void add(const FT_Vector* v, BYTE type) {
        PathPoint p;
        double x, y;
        place.at(v, x, y);
        dc.toDevice(x, y, p.x, p.y);
        p.type = type;
        path.push_back(p);
        last = *v;
    }
    void closeContour() {
        if (path.size() > contourStart && path.back().type != PT_MOVETO)
            path.back().type |= PT_CLOSEFIGURE;
    }
};

int moveTo(const FT_Vector* to, void* user) {
    auto* r = static_cast<Recorder*>(user);
    r->closeContour();
    r->contourStart = r->path.size();
    r->add(to, PT_MOVETO);
    return 0;
}

int lineTo(const FT_Vector* to, void* user) {
    static_cast<Recorder*>(user)->add(to, PT_LINETO);
    return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* r = static_cast<Recorder*>(user);
    r->add(c1, PT_BEZIERTO);
    r->add(c2, PT_BEZIERTO);
    r->add(to, PT_BEZIERTO);
    return 0;
}

// A quadratic curve as the cubic with the same shape.
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* r = static_cast<Recorder*>(user);
    const FT_Vector from = r->last;
    FT_Vector c1{from.x + 2 * (control->x - from.x) / 3, from.y + 2 * (control->y - from.y) / 3};
    FT_Vector c2{to->x + 2 * (control->x - to->x) / 3, to->y + 2 * (control->y - to->y) / 3};
    return cubicTo(&c1, &c2, to, user);
}

} // namespace

bool recordTextPath(DcState& dc, LONG x, LONG y, const std::wstring& text) {
    const LOGFONTW font = fontOf(dc);
    const double angle = font.lfEscapement / 10.0 * M_PI / 180.0;
    return withFace(font, [&](FT_Face face) {
        Placement place{static_cast<double>(x), static_cast<double>(y), std::cos(angle), std::sin(angle)};
        // Top-aligned text has its cell's top at y: the baseline lies one ascent below it.
        const double ascent = face->size->metrics.ascender / 64.0;
        place.originX = x + ascent * place.sinA;
        place.originY = y + ascent * place.cosA;
        FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
        for (uint32_t cp : codePoints(text)) {
            if (FT_Load_Char(face, cp, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0)
                continue;
            if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
                Recorder recorder{dc.path, place, dc.path.size(), FT_Vector{}, dc};
                FT_Outline_Decompose(&face->glyph->outline, &funcs, &recorder);
                recorder.closeContour();
            }
            // Whole-pixel advances, as the text is measured and drawn.
            place.penX += static_cast<double>((face->glyph->advance.x + 32) >> 6);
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
    const bool identity = dc->identity();
    for (int i = 0; i < n; ++i) {
        const PathPoint& p = dc->path[static_cast<size_t>(i)];
        double x = p.x, y = p.y;
        if (!identity)
            dc->toLogical(p.x, p.y, x, y);
        points[i] = nearestPoint(x, y);
        types[i] = p.type;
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
