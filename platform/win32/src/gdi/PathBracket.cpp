// Paths of a DC: between BeginPath and EndPath, TextOutW records the text's glyph outlines from
// FreeType; FlattenPath turns the curves into lines and GetPath hands the points out.
#include "gdi/GdiObjects.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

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

    void add(const FT_Vector* v, BYTE type) {
        PathPoint p;
        place.at(v, p.x, p.y);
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

constexpr int kCurveSteps = 8;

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
                Recorder recorder{dc.path, place, dc.path.size()};
                FT_Outline_Decompose(&face->glyph->outline, &funcs, &recorder);
                recorder.closeContour();
            }
            place.penX += face->glyph->advance.x / 64.0;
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
    std::vector<PathPoint> flat;
    for (size_t i = 0; i < dc->path.size(); ++i) {
        const PathPoint& p = dc->path[i];
        if ((p.type & ~PT_CLOSEFIGURE) != PT_BEZIERTO || i + 2 >= dc->path.size() || flat.empty()) {
            flat.push_back(p);
            continue;
        }
        const PathPoint from = flat.back(), c1 = p, c2 = dc->path[i + 1], to = dc->path[i + 2];
        for (int step = 1; step <= kCurveSteps; ++step) {
            const double t = static_cast<double>(step) / kCurveSteps, u = 1 - t;
            PathPoint q;
            q.x = u * u * u * from.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * to.x;
            q.y = u * u * u * from.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * to.y;
            q.type = PT_LINETO;
            flat.push_back(q);
        }
        flat.back().type |= to.type & PT_CLOSEFIGURE;
        i += 2;
    }
    dc->path = std::move(flat);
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
    for (int i = 0; i < n; ++i) {
        points[i] = POINT{static_cast<LONG>(std::lround(dc->path[static_cast<size_t>(i)].x)),
                          static_cast<LONG>(std::lround(dc->path[static_cast<size_t>(i)].y))};
        types[i] = dc->path[static_cast<size_t>(i)].type;
    }
    return n;
}

} // extern "C"
