// A picture of the notification area's balloon, drawn through the GDI stand-in: the icon at the
// left, the title in bold and the message wrapped below it, on the info colour with a border.
#include "user/DrawnPicture.h"

#include "qvplatform/Paths.h"
#include "qvplatform/Shell.h"
#include "qvplatform/StateFile.h"
#include "wingdi.h"
#include "winuser.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 360;
constexpr int kPad = 12;
constexpr int kIcon = 32;
// The text column starts at 12 + 32 + 12 = 56, which leaves 360 - 56 - 12 = 292 pixels for a line
// of the message.
constexpr int kTextLeft = kPad + kIcon + kPad;
constexpr uint32_t kBackground = 0xFFFFE1; // the info colour
constexpr uint32_t kBorder = 0x767676;

// Stops at the first zero or at the capacity, so a field filled to its last unit without a
// terminator is not read past its end.
std::wstring textOf(const WCHAR* units, size_t capacity) {
    size_t n = 0;
    while (n < capacity && units[n])
        ++n;
    return std::wstring(units, n);
}

HFONT font(int height, int weight) {
    LOGFONTW f = QvPlatform::Gdi::messageFont();
    // A negative height sets the height of the characters, without the cell's internal leading.
    // The caller owns the font and has to delete it.
    f.lfHeight = height;
    f.lfWeight = weight;
    return CreateFontIndirectW(&f);
}

// Measures with whatever font is selected in the DC, so the font that will draw the text must be
// selected first.
int textWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// The message in lines that fit the width, broken at spaces (a word too long for a line stands
// alone on it) and at line ends.
std::vector<std::wstring> wrap(HDC dc, const std::wstring& text, int width) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    // The test is <= so that empty text still gives one empty line and a closing line end gives an
    // empty last line: "a\n" becomes "a" and "".
    while (start <= text.size()) {
        // Without a further line end, find returns npos and min turns it into the text's size. The
        // next start is then size + 1, which ends the loop.
        const size_t end = std::min(text.find(L'\n', start), text.size());
        const std::wstring paragraph = text.substr(start, end - start);
        std::wstring line;
        size_t at = 0;
        while (at <= paragraph.size()) {
            const size_t space = std::min(paragraph.find(L' ', at), paragraph.size());
            const std::wstring word = paragraph.substr(at, space - at);
            // A run of spaces inside a line survives, because the empty word between two spaces
            // adds its own space. Spaces at the start of a line are lost, as an empty line takes
            // the next word bare.
            const std::wstring longer = line.empty() ? word : line + L" " + word;
            // The check for an empty line lets a first word through whatever its width. Without
            // it, an overlong word would push an empty line ahead of itself.
            if (!line.empty() && textWidth(dc, longer) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
            at = space + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Paints the icon's pixels at 32 x 32 (nearest pixel), blended over what is there.
void paintIcon(uint32_t* bits, int stride, const QvPlatform::Shell::NotifyCall& balloon) {
    // An icon that is not named, cannot be read or cannot be decoded leaves the background as it
    // is, and the balloon is drawn without it.
    if (balloon.iconFile.empty())
        return;
    std::string bytes;
    if (QvPlatform::StateFile::read(QvPlatform::Paths::toHost(balloon.iconFile), bytes) !=
        QvPlatform::StateFile::ReadResult::Read)
        return;
    auto entry = QvPlatform::Shell::chooseIconEntry(bytes, balloon.iconWidth, balloon.iconHeight);
    int w = 0, h = 0;
    auto pixels = entry ? QvPlatform::Shell::iconEntryPixels(bytes, *entry, w, h) : std::nullopt;
    if (!pixels)
        return;
    for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x) {
            // Maps a target pixel to its source by integer division: in an icon 48 pixels high,
            // row 10 reads source row 10 * 48 / 32 = 15.
            const uint32_t p = (*pixels)[static_cast<size_t>(y * h / kIcon) * w + x * w / kIcon];
            const uint32_t alpha = p >> 24;
            // The stride counts pixels, not bytes, since bits points at whole 32-bit pixels.
            uint32_t& to = bits[(kPad + y) * stride + kPad + x];
            uint32_t mixed = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t a = p >> shift & 0xFF, b = to >> shift & 0xFF;
                // Each colour channel is weighted by the alpha: 255 at alpha 128 over 225 gives
                // (255 * 128 + 225 * 127) / 255 = 240. Alpha 0 keeps the background, and the
                // result's top byte stays 0.
                mixed |= ((a * alpha + b * (255 - alpha)) / 255) << shift;
            }
            to = mixed;
        }
}

} // namespace

namespace QvPlatform::Shell {

Gdi::Picture drawBalloon(const NotifyCall& balloon) {
    const std::wstring title = textOf(balloon.data.szInfoTitle, 64);
    const std::wstring message = textOf(balloon.data.szInfo, 256);
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT titleFont = font(-15, FW_BOLD), messageFont = font(-13, FW_NORMAL);
    TEXTMETRICW metrics{};
    // The message font must be in the DC before the metrics and wrap, which both measure with the
    // selected font. The old font is kept for the clean-up.
    HGDIOBJ oldFont = SelectObject(dc, messageFont);
    GetTextMetricsW(dc, &metrics);
    const int lineHeight = metrics.tmHeight + 2;
    const std::vector<std::wstring> lines = wrap(dc, message, kWidth - kTextLeft - kPad);
    const int titleHeight = 20;
    // The height must be known before the picture is made, hence the wrapping above. Three lines
    // of 18 pixels need 12 + 20 + 54 + 12 = 98; the lower limit of 56 leaves room for the icon.
    const int height = std::max(kPad + kIcon + kPad,
                                kPad + titleHeight + static_cast<int>(lines.size()) * lineHeight + kPad);

    Gdi::Picture picture = QvWin32::User::drawnPicture(dc, kWidth, height, [&](uint32_t* bits) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < kWidth; ++x)
                bits[y * kWidth + x] =
                    (x == 0 || y == 0 || x == kWidth - 1 || y == height - 1) ? kBorder : kBackground;
        // The icon comes after the background fill because its translucent pixels mix with the
        // colour already there.
        paintIcon(bits, kWidth, balloon);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        SelectObject(dc, titleFont);
        TextOutW(dc, kTextLeft, kPad, title.c_str(), static_cast<int>(title.size()));
        SelectObject(dc, messageFont);
        for (size_t i = 0; i < lines.size(); ++i)
            TextOutW(dc, kTextLeft, kPad + titleHeight + static_cast<int>(i) * lineHeight, lines[i].c_str(),
                     static_cast<int>(lines[i].size()));
    });
    // Drawing leaves the message font selected, and a font should not be deleted while a DC holds
    // it, so the old one goes back first.
    SelectObject(dc, oldFont);
    DeleteObject(titleFont);
    DeleteObject(messageFont);
    DeleteDC(dc);
    return picture;
}

} // namespace QvPlatform::Shell
