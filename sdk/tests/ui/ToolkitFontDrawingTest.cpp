// The toolkit's fonts on the GDI stand-in: measured and drawn through the same calls as any
// font, and nothing of them left in the census once the toolkit and its fonts are gone.
#include "testing/UiTest.h"
#include "ui/components/Font.h"
#include "ui/components/Toolkit.h"

#include "qvplatform/Gdi.h"

#include <gtest/gtest.h>

using Qvist::SmartPtr;
using Qvist::XUL::Font;
using Qvist::XUL::Toolkit;

namespace {

class ToolkitFontDrawingTest : public QvTesting::UiTest {};

TEST_F(ToolkitFontDrawingTest, NamedAndMessageFontsMeasureAndDrawAndLeaveNothingBehind) {
    SmartPtr<Toolkit> toolkit(new Toolkit(nullptr, true));
    SmartPtr<Font> bold(new Font("Tahoma", 20, true, false));

    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 80, 24);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    // Each font and the extent of "Printer" in it: the bold one 20 high, the message font 12.
    struct Case {
        HFONT font;
        SIZE extent;
    } cases[] = {{bold->getFontHandle(), SIZE{70, 20}},
                 {toolkit->getDefaultFont()->getFontHandle(), SIZE{42, 12}}};
    for (const Case& c : cases) {
        ASSERT_NE(c.font, nullptr);
        HGDIOBJ oldFont = SelectObject(dc, c.font);
        SIZE s{};
        ASSERT_TRUE(GetTextExtentPoint32W(dc, L"Printer", 7, &s));
        EXPECT_EQ(s.cx, c.extent.cx);
        EXPECT_EQ(s.cy, c.extent.cy);
        RECT all{0, 0, 80, 24};
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, &all, white);
        DeleteObject(white);
        SetBkMode(dc, TRANSPARENT);
        ASSERT_TRUE(TextOutW(dc, 0, 0, L"Printer", 7));
        // Ink lands inside the measured extent and nowhere else.
        QvPlatform::Gdi::Picture p = QvPlatform::Gdi::pixelsOf(dc);
        int inside = 0, outside = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.at(x, y) != 0xFFFFFF)
                    ++(x < s.cx && y < s.cy ? inside : outside);
        EXPECT_GT(inside, 0);
        EXPECT_EQ(outside, 0);
        SelectObject(dc, oldFont);
    }
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);

    bold = nullptr;
    toolkit = nullptr;
    EXPECT_EQ(QvPlatform::Windows::censusReport(), "");
}

} // namespace
