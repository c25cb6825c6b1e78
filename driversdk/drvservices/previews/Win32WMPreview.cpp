#include "previews/Win32WMPreview.h"

#include "core/UnitArray.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Qvist::XUL {

namespace {

constexpr DWORD kPreviewStyle = WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_OWNERDRAW;
constexpr int kPreviewSide = 64;

// The anchor of a position on the item and the directions the block extends from it.
struct Anchor {
    int ax, sx, ay, sy;
};

Anchor anchorOf(eWMTexPos position, const RECT& item) {
    const int width = item.right - item.left, height = item.bottom - item.top;
    const int inset = Win32WMPreview::kHspInset;
    switch (position) {
    case UL:
        return {0, 1, 0, 1};
    case UC:
        return {width / 2, 0, 0, 1};
    case UR:
        return {width, -1, 0, 1};
    case CL:
        return {0, 1, height / 2, 0};
    case CR:
        return {width, -1, height / 2, 0};
    case LL:
        return {0, 1, height, -1};
    case LC:
        return {width / 2, 0, height, -1};
    case LR:
        return {width, -1, height, -1};
    case HSP_UL:
        return {inset, 1, inset, 1};
    case HSP_UC:
        return {width / 2, 0, inset, 1};
    case HSP_UR:
        return {width - inset, -1, inset, 1};
    case CC:
    default:
        // A value outside the table (the element makes none) is drawn centred.
        return {width / 2, 0, height / 2, 0};
    }
}

bool isHsp(eWMTexPos position) {
    return position == HSP_UL || position == HSP_UC || position == HSP_UR;
}

// Deletes a region once the scope ends.
struct RegionHolder {
    HRGN region;
    ~RegionHolder() {
        if (region)
            DeleteObject(region);
    }
};

} // namespace

Win32WMPreview::Win32WMPreview(RawPtr<WMPreview> preview, SmartPtr<Win32Peer> parent) : component(preview) {
    HWND parentWindow = parent ? parent->getHWND() : nullptr;
    if (!parentWindow)
        return;
    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parentWindow, GWLP_HINSTANCE));
    hwnd = CreateWindowExW(0, L"STATIC", nullptr, kPreviewStyle, 0, 0, kPreviewSide, kPreviewSide,
                           parentWindow, nullptr, instance, nullptr);
    if (hwnd)
        setWndProc();
}

Win32WMPreview::~Win32WMPreview() {
    rawImage = nullptr;
}

RawPtr<Visible> Win32WMPreview::getComponent() {
    return component.get();
}

void Win32WMPreview::repaint() {
    if (hwnd)
        InvalidateRect(hwnd, nullptr, TRUE);
}

void Win32WMPreview::setTextPos(eWMTexPos) {
    repaint();
}
void Win32WMPreview::setTextAngle(int32_t) {
    repaint();
}
void Win32WMPreview::setRepeating(bool) {
    repaint();
}
void Win32WMPreview::setTextColour(Colour) {
    repaint();
}
void Win32WMPreview::setOpacity(double) {
    repaint();
}
void Win32WMPreview::setFontSize(double) {
    repaint();
}
void Win32WMPreview::setFontFamily(std::wstring) {
    repaint();
}
void Win32WMPreview::setText(std::wstring) {
    repaint();
}
void Win32WMPreview::setStyleBold(bool) {
    repaint();
}
void Win32WMPreview::setStyleItalic(bool) {
    repaint();
}

void Win32WMPreview::setImage(SmartPtr<Image> image) {
    const bool hadBitmap = bitmap != nullptr;
    // The old raw image owns the bitmap the control still shows: it goes only once the control
    // holds the new one.
    SmartPtr<RawImage> previous = rawImage;
    rawImage = nullptr;
    bitmap = nullptr;
    SmartPtr<RawImage> raw = image ? SmartPtr<RawImage>(image->getRawImage()) : SmartPtr<RawImage>();
    if (raw && hwnd) {
        rawImage = raw;
        bitmap = raw->convertToHBITMAP(hwnd);
        if (!bitmap)
            rawImage = nullptr;
    }
    if (!hwnd)
        return;
    SendMessageW(hwnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    previous = nullptr;
    if (!bitmap)
        return;
    UpdateWindow(hwnd);
    if (hadBitmap)
        InvalidateRect(hwnd, nullptr, TRUE);
}

void Win32WMPreview::enable() {
    Win32Peer::enable();
    setImage(component->getImage());
}

COLORREF Win32WMPreview::blendColorWithOpacity(Colour colour, double opacity) {
    const double o = opacity > 1.0 ? 1.0 : opacity < 0.0 ? 0.0 : opacity;
    const double white = (1.0 - o) * 255.0;
    auto mix = [&](unsigned char c) { return static_cast<BYTE>(static_cast<int>(c * o + white)); };
    return RGB(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

LONG Win32WMPreview::previewFontHeight(int points) {
    return -static_cast<LONG>(points / 72.0 * 25.4 * (1.0 / std::sqrt(2.0)) + 0.5);
}

std::vector<std::wstring> Win32WMPreview::getTextLinesFromValue(const std::wstring& value) {
    Lines lines;
    size_t start = 0;
    while (start < value.size()) {
        const size_t end = value.find(L'\n', start);
        lines.push_back(value.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    auto first = std::find_if(lines.begin(), lines.end(), [](const std::wstring& l) { return !l.empty(); });
    auto last = std::find_if(lines.rbegin(), lines.rend(), [](const std::wstring& l) { return !l.empty(); });
    if (first == lines.end())
        return Lines();
    Lines kept(first, last.base());
    for (std::wstring& line : kept)
        if (line.empty())
            line = L" ";
    return kept;
}

HFONT Win32WMPreview::setRenderingFont(DRAWITEMSTRUCT* dis, const std::wstring& family, int size, bool bold,
                                       bool italic) {
    LOGFONTW font{};
    font.lfHeight = previewFontHeight(size);
    font.lfWeight = bold ? FW_BOLD : FW_DONTCARE;
    font.lfItalic = italic ? 1 : 0;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_OUTLINE_PRECIS;
    font.lfClipPrecision = CLIP_DFA_DISABLE;
    font.lfQuality = CLEARTYPE_QUALITY;
    // The face field holds 31 units and the terminator; a longer name is cut there.
    toUnitArray(family, font.lfFaceName, LF_FACESIZE);
    HFONT made = CreateFontIndirectW(&font);
    if (!made)
        return nullptr;
    return static_cast<HFONT>(SelectObject(dis->hDC, made));
}

void Win32WMPreview::drawBorder(DRAWITEMSTRUCT* dis) {
    HGDIOBJ previous = SelectObject(dis->hDC, GetStockObject(BLACK_PEN));
    const RECT& r = dis->rcItem;
    Rectangle(dis->hDC, r.left, r.top, r.right, r.bottom);
    SelectObject(dis->hDC, previous);
}

void Win32WMPreview::setClippingRegion(DRAWITEMSTRUCT* dis) {
    const RECT& r = dis->rcItem;
    HDC hdc = dis->hDC;
    BeginPath(hdc);
    MoveToEx(hdc, r.left + 1, r.top + 1, nullptr);
    LineTo(hdc, r.right - 1, r.top + 1);
    LineTo(hdc, r.right - 1, r.bottom - 1);
    LineTo(hdc, r.left + 1, r.bottom - 1);
    CloseFigure(hdc);
    EndPath(hdc);
    SelectClipPath(hdc, RGN_AND);
}

void Win32WMPreview::drawPreviewBitmap(DRAWITEMSTRUCT* dis, HBITMAP image) {
    BITMAP bm{};
    if (!image || GetObjectW(image, sizeof bm, &bm) == 0)
        return;
    HDC memory = CreateCompatibleDC(dis->hDC);
    if (!memory)
        return;
    HGDIOBJ previous = SelectObject(memory, image);
    BitBlt(dis->hDC, 0, 0, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
}

void Win32WMPreview::getBoundingRectOfText(DRAWITEMSTRUCT* dis, const std::wstring& text, RECT* out) {
    SIZE size{0, 0};
    GetTextExtentPoint32W(dis->hDC, text.c_str(), static_cast<int>(text.size()), &size);
    *out = RECT{0, 0, size.cx, size.cy};
}

void Win32WMPreview::getBoundingRectOfLines(DRAWITEMSTRUCT* dis, const Lines& lines, RECT* out,
                                            std::vector<RECT>& rects) {
    rects.resize(lines.size());
    RECT bounds{0, 0, 0, 0};
    for (size_t k = 0; k < lines.size(); ++k) {
        getBoundingRectOfText(dis, lines[k], &rects[k]);
        bounds.right = std::max(bounds.right, rects[k].right);
        bounds.bottom += rects[k].bottom;
    }
    if (out)
        *out = bounds;
}

RECT Win32WMPreview::getRotatedBounds(DRAWITEMSTRUCT* dis, const RECT& rect) {
    POINT corners[4] = {
        {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    DPtoLP(dis->hDC, corners, 4);
    LONG minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const POINT& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return RECT{0, 0, maxX - minX, maxY - minY};
}

void Win32WMPreview::setTransform(DRAWITEMSTRUCT* dis, float angle, const POINT* origin) {
    const auto theta = static_cast<float>(-(angle * M_PI / 180.0));
    SetGraphicsMode(dis->hDC, GM_ADVANCED);
    ModifyWorldTransform(dis->hDC, nullptr, MWT_IDENTITY);
    XFORM xform;
    xform.eM11 = std::cos(theta);
    xform.eM12 = std::sin(theta);
    xform.eM21 = -std::sin(theta);
    xform.eM22 = std::cos(theta);
    if (origin) {
        xform.eDx = static_cast<float>(origin->x);
        xform.eDy = static_cast<float>(origin->y);
    } else {
        xform.eDx = static_cast<float>(dis->rcItem.right / 2);
        xform.eDy = static_cast<float>(dis->rcItem.bottom / 2);
    }
    ModifyWorldTransform(dis->hDC, &xform, MWT_RIGHTMULTIPLY);
}

void Win32WMPreview::drawBlock(DRAWITEMSTRUCT* dis, const Lines& lines, const std::vector<RECT>& rects,
                               const RECT& bounds, int cx, int cy) {
    const LONG W = bounds.right, H = bounds.bottom;
    const auto n = static_cast<LONG>(lines.size());
    for (LONG k = 0; k < n; ++k) {
        const LONG x = cx + (W - rects[static_cast<size_t>(k)].right) / 2 - W / 2;
        const LONG y = cy + (k * H) / n - H / 2;
        const std::wstring& line = lines[static_cast<size_t>(k)];
        TextOutW(dis->hDC, x, y, line.c_str(), static_cast<int>(line.size()));
    }
}

RECT Win32WMPreview::inkBox(DRAWITEMSTRUCT* dis, int x, int y, const std::wstring& line) {
    HDC hdc = dis->hDC;
    RECT box{0, 0, 0, 0};
    BeginPath(hdc);
    TextOutW(hdc, x, y, line.c_str(), static_cast<int>(line.size()));
    EndPath(hdc);
    // The region is needed only for its box.
    RegionHolder region{PathToRegion(hdc)};
    if (region.region)
        GetRgnBox(region.region, &box);
    return box;
}

void Win32WMPreview::drawCentredText(DRAWITEMSTRUCT* dis, const Lines& lines, int angle, bool repeating) {
    HDC hdc = dis->hDC;
    LOGFONTW font{};
    GetObjectW(GetCurrentObject(hdc, OBJ_FONT), sizeof font, &font);
    const std::wstring face = fromUnitArray(font.lfFaceName, LF_FACESIZE);
    bool special = face.size() > 1 && face[0] == L'@';
    for (size_t k = 0; !special && k < lines.size(); ++k) {
        std::vector<WORD> glyphs(lines[k].size());
        if (GetGlyphIndicesW(hdc, lines[k].c_str(), static_cast<int>(lines[k].size()), glyphs.data(),
                             GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
            continue;
        special = std::find(glyphs.begin(), glyphs.end(), WORD{0xFFFF}) != glyphs.end();
    }
    RECT bounds;
    std::vector<RECT> rects;
    if (special) {
        setTransform(dis, static_cast<float>(angle), nullptr);
        getBoundingRectOfLines(dis, lines, &bounds, rects);
    } else {
        getBoundingRectOfLines(dis, lines, &bounds, rects);
        setTransform(dis, static_cast<float>(angle), nullptr);
    }
    // A step below one pixel would never cover the page: at least 1, and the counts capped.
    const int stepX = std::max(1, static_cast<int>(bounds.right * 1.1));
    const int stepY = std::max(1, static_cast<int>(bounds.bottom * 1.25));
    int columns = 1, rows = 1;
    if (repeating) {
        const double d = std::sqrt(static_cast<double>(dis->rcItem.bottom) * dis->rcItem.bottom +
                                   static_cast<double>(dis->rcItem.right) * dis->rcItem.right);
        columns = std::min(kMaxRepeats, static_cast<int>(d / stepX + 2.0));
        rows = std::min(kMaxRepeats, static_cast<int>(d / stepY + 2.0));
    }
    const int hc = columns / 2, hr = rows / 2;
    for (int i = -hr; i <= hr; ++i)
        for (int j = -hc; j <= hc; ++j) {
            const int cx = j * stepX + (std::abs(i) % 2 == 1 ? stepX / 2 : 0);
            drawBlock(dis, lines, rects, bounds, cx, i * stepY);
        }
}

void Win32WMPreview::drawPlacedText(DRAWITEMSTRUCT* dis, const Lines& lines, eWMTexPos position, int angle) {
    const Anchor a = anchorOf(position, dis->rcItem);
    const bool measureInk = !isHsp(position) && lines.size() == 1;
    RECT ink{0, 0, 0, 0};
    if (measureInk)
        ink = inkBox(dis, 0, 0, lines[0]);
    setTransform(dis, static_cast<float>(angle), nullptr);
    RECT bounds;
    std::vector<RECT> rects;
    getBoundingRectOfLines(dis, lines, &bounds, rects);
    const RECT turned = getRotatedBounds(dis, RECT{0, 0, bounds.right, bounds.bottom});
    POINT origin{a.ax + a.sx * (turned.right / 2), a.ay + a.sy * (turned.bottom / 2)};
    setTransform(dis, static_cast<float>(angle), &origin);
    // A line without ink has no ratio: it is placed by its cell.
    const LONG inkHeight = ink.bottom - ink.top;
    const float ratio = measureInk && inkHeight > 0
                            ? static_cast<float>(bounds.bottom) / static_cast<float>(inkHeight)
                            : 0.0f;
    if (ratio > 2.0f) {
        const LONG x0 = (bounds.right - rects[0].right) / 2 - bounds.right / 2;
        const LONG y0 = -bounds.bottom / 2;
        RECT box = inkBox(dis, x0, y0, lines[0]);
        box.right += 5;
        box.bottom += 5;
        origin =
            POINT{a.ax + a.sx * ((box.right - box.left) / 2), a.ay + a.sy * ((box.bottom - box.top) / 2)};
        setTransform(dis, static_cast<float>(angle), &origin);
    }
    drawBlock(dis, lines, rects, bounds, 0, 0);
}

LRESULT Win32WMPreview::WmDrawItem(DRAWITEMSTRUCT* dis) {
    if (!bitmap || dis->itemID == static_cast<UINT>(-1))
        return 0;
    const double fontSize = component->getFontSize();
    const int angle = component->getTextAngle();
    const bool bold = component->isStyleBold();
    const bool italic = component->isStyleItalic();
    const std::wstring text = component->getText();
    const eWMTexPos position = component->getTextPos();
    const Colour colour = component->getTextColour();
    const double opacity = component->getOpacity();
    const std::wstring family = component->getFontFamily();
    const bool repeating = component->getRepeating();
    if (dis->itemAction == ODA_FOCUS)
        return 1;
    if (dis->itemAction != ODA_DRAWENTIRE && dis->itemAction != ODA_SELECT)
        return 0;
    HDC hdc = dis->hDC;
    // The paint leaves the DC as it found it: mode, transform, clip, colours and selections.
    const int saved = SaveDC(hdc);
    SetTextColor(hdc, blendColorWithOpacity(colour, opacity));
    SetBkMode(hdc, TRANSPARENT);
    HFONT created = nullptr;
    HFONT previous = setRenderingFont(dis, family, static_cast<int>(fontSize), bold, italic);
    if (previous)
        created = static_cast<HFONT>(GetCurrentObject(hdc, OBJ_FONT));
    drawBorder(dis);
    setClippingRegion(dis);
    drawPreviewBitmap(dis, bitmap);
    const Lines lines = getTextLinesFromValue(text);
    LRESULT result = 0;
    if (!lines.empty()) {
        if (position == CC && dis->rcItem.bottom == 210)
            drawCentredText(dis, lines, angle, repeating);
        else
            drawPlacedText(dis, lines, position, angle);
        result = 1;
    }
    if (previous) {
        SelectObject(hdc, previous);
        DeleteObject(created);
    }
    if (saved)
        RestoreDC(hdc, saved);
    return result;
}

} // namespace Qvist::XUL
