// What a picture of a message box shows, read from its pixels (`at(x, y)` as 0xRRGGBB): a caption
// bar across its top and the buttons of its button row.
#pragma once
#include <cstdint>
#include <cstdlib>

namespace QvTesting::MessageBoxPixels {

inline bool coloured(uint32_t p) {
    const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
    return std::abs(r - b) > 60 || std::abs(r - g) > 60 || std::abs(g - b) > 60;
}

// Whether one of the top rows is most of the width in one colour that is no grey.
template <class At>
bool hasCaptionBar(int width, int height, At at) {
    for (int y = 1; y < 10 && y < height; ++y) {
        const uint32_t colour = at(width - 3, y);
        int same = 0;
        for (int x = 0; x < width; ++x)
            same += at(x, y) == colour;
        if (coloured(colour) && same * 10 >= width * 7)
            return true;
    }
    return false;
}

// The most buttons one row of the lower half shows: their top edges, each a run of one colour
// between 60 and 100 pixels long that is not the button row's own colour.
template <class At>
int buttonCount(int width, int height, At at) {
    const uint32_t row = at(3, height - 3);
    int most = 0;
    for (int y = height / 2; y < height; ++y) {
        int found = 0;
        for (int x = 0; x < width;) {
            int end = x;
            while (end < width && at(end, y) == at(x, y))
                ++end;
            found += end - x >= 60 && end - x <= 100 && at(x, y) != row;
            x = end;
        }
        if (found > most)
            most = found;
    }
    return most;
}

} // namespace QvTesting::MessageBoxPixels
