// The Win32 peer of the watermark preview: an owner-drawn "STATIC" that paints the element's
// picture with the watermark text over it, in the element's font, colour softened by its
// opacity, turned by its angle, at one of twelve places or repeated over the page. The peer
// keeps only the picture's bitmap; every paint reads the settings from the element.
#pragma once
#include "previews/WMPreview.h"
#include "resources/RawImage.h"
#include "ui/components/peers/win32/Win32Peer.h"

#include <string>
#include <vector>

namespace Qvist::XUL {

class Win32WMPreview : public Win32Peer, public virtual WMPreviewPeer {
public:
    // Without a parent window no window is made, and the peer paints nothing.
    Win32WMPreview(RawPtr<WMPreview> component, SmartPtr<Win32Peer> parent);
    ~Win32WMPreview() override;

    RawPtr<Visible> getComponent() override;
    // Makes the bitmap again from the element's current picture.
    void enable() override;
    // 1 when it drew text or was asked for the focus only; otherwise 0.
    LRESULT WmDrawItem(DRAWITEMSTRUCT* item) override;

    void setTextPos(eWMTexPos position) override;
    void setTextAngle(int32_t degrees) override;
    void setRepeating(bool repeating) override;
    void setTextColour(Colour colour) override;
    void setOpacity(double opacity) override;
    void setFontSize(double size) override;
    void setFontFamily(std::wstring family) override;
    // A picture whose raw form is no raw image counts as none.
    void setImage(SmartPtr<Image> image) override;
    void setText(std::wstring text) override;
    void setStyleBold(bool bold) override;
    void setStyleItalic(bool italic) override;

    // The text colour mixed with white by the opacity (clamped into [0, 1]).
    static COLORREF blendColorWithOpacity(Colour colour, double opacity);
    // The character height (negative) of a font of `points` shown at the preview's scale.
    static LONG previewFontHeight(int points);
    // The lines of a watermark text: split at line feeds, empty lines at both ends dropped and
    // inner ones kept as one space.
    static std::vector<std::wstring> getTextLinesFromValue(const std::wstring& value);

    // At most this many rows and columns of repeated blocks.
    static constexpr int kMaxRepeats = 256;
    // How far the HSP places lie from the edges.
    static constexpr int kHspInset = 21;

private:
    using Lines = std::vector<std::wstring>;

    void repaint();
    HFONT setRenderingFont(DRAWITEMSTRUCT* dis, const std::wstring& family, int size, bool bold, bool italic);
    void drawBorder(DRAWITEMSTRUCT* dis);
    void setClippingRegion(DRAWITEMSTRUCT* dis);
    void drawPreviewBitmap(DRAWITEMSTRUCT* dis, HBITMAP image);
    void getBoundingRectOfText(DRAWITEMSTRUCT* dis, const std::wstring& text, RECT* out);
    void getBoundingRectOfLines(DRAWITEMSTRUCT* dis, const Lines& lines, RECT* out, std::vector<RECT>& rects);
    RECT getRotatedBounds(DRAWITEMSTRUCT* dis, const RECT& rect);
    void setTransform(DRAWITEMSTRUCT* dis, float angle, const POINT* origin);
    void drawCentredText(DRAWITEMSTRUCT* dis, const Lines& lines, int angle, bool repeating);
    void drawPlacedText(DRAWITEMSTRUCT* dis, const Lines& lines, eWMTexPos position, int angle);
    // The lines as one block centred on (cx, cy) of logical space.
    void drawBlock(DRAWITEMSTRUCT* dis, const Lines& lines, const std::vector<RECT>& rects,
                   const RECT& bounds, int cx, int cy);
    // The device box of the ink of one line drawn at (x, y) into a path; all zero without ink.
    RECT inkBox(DRAWITEMSTRUCT* dis, int x, int y, const std::wstring& line);

    RawPtr<WMPreview> component;
    HBITMAP bitmap = nullptr;
    SmartPtr<RawImage> rawImage;
};

} // namespace Qvist::XUL
