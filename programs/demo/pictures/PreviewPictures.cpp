/*
 * Turns preview file names into drawings: a name is split at its underscores, the first part picks
 * a family, and the remaining parts supply orientation, page count, direction and finishing
 * details. draw() leads through split() and drawNamed() to a cairo Canvas whose pixels are copied
 * out as a Picture, which bmpBytes() can encode as a bitmap file. allNames() gathers the names
 * from the preview tables and two fixed lists. Each canvas starts in the mask colour, and page
 * cells, stamps and borders use the same cell geometry, so they line up when layered.
 */
#include "PreviewPictures.h"

#include "previews/PreviewBitmapTable.h"
#include "properties/SettingText.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace PreviewPictures {

namespace {

// The rules' own files, beside the table's.
const char* const kFixedFiles[] = {
    "red.bmp",
    "ManualScale_Plus_2.bmp",
    "ManualScale_Minus_284.bmp",
    "WTM_1Page_290.bmp",
    "Overlay_1Page_144.bmp",
    "HSP_V_P.bmp",
    "HSP_V_BP.bmp",
    "HSP_V_L.bmp",
    "HSP_V_BL.bmp",
    "Port_InsertPages_264.bmp",
    "Land_InsertPages_124.bmp",
    "Port_InterleavePages_270.bmp",
    "Land_InterleavePages_130.bmp",
    "Port_IS-IL_Base_236.bmp",
    "Land_IS-IL_Base_96.bmp",
};

// The preview document's own pictures: the backdrop under the layers and the zoom mark over them.
const char* const kDocumentFiles[] = {
    "preview_background.bmp",
    "preview_zoom.bmp",
};

constexpr uint32_t kInk = 0x202020;
constexpr uint32_t kSheet = 0xFFFFFF;

// Walks the whole tree, since a node can hold a value and children at once; the set drops names
// that several settings share.
void collect(const Qvist::Property& node, std::set<std::string>& names) {
    if (node.propertyType() != Qvist::PropertyValue::Empty)
        names.insert(Qvist::settingText(node));
    for (const auto& [key, child] : node)
        collect(child, names);
}

// Cuts the last four characters as the extension without checking them: "WTM_1Page_290.bmp" gives
// WTM, 1Page and 290. A name of four characters or fewer is kept whole, and an empty one gives no
// parts, which draw() handles.
std::vector<std::string> split(const std::string& name) {
    std::vector<std::string> parts;
    std::string stem = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
    std::stringstream in(stem);
    for (std::string part; std::getline(in, part, '_');)
        parts.push_back(part);
    return parts;
}

bool has(const std::vector<std::string>& parts, const std::string& part) {
    return std::find(parts.begin(), parts.end(), part) != parts.end();
}

// The letter code of the coded names ("GPPP3", "PBL", "LB"): black and white and landscape.
struct Code {
    bool blackWhite = false;
    bool landscape = false;
    std::string rest;
};
// Peels the token from the front: a leading G means black and white, and the letter after it is
// the orientation, L for landscape. "GPPP3" leaves black and white, upright and "PP3"; "LB" leaves
// colour, landscape and "B". An empty token keeps the defaults.
Code codeOf(const std::string& token) {
    Code c;
    std::string t = token;
    if (!t.empty() && t[0] == 'G') {
        c.blackWhite = true;
        t = t.substr(1);
    }
    c.landscape = !t.empty() && t[0] == 'L';
    c.rest = t.empty() ? t : t.substr(1);
    return c;
}

void setColour(cairo_t* cr, uint32_t c) {
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
}

void fillRect(cairo_t* cr, double x, double y, double w, double h, uint32_t c) {
    setColour(cr, c);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void outline(cairo_t* cr, double x, double y, double w, double h, uint32_t c) {
    setColour(cr, c);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    cairo_stroke(cr);
}

struct Canvas {
    int width, height;
    cairo_surface_t* surface;
    cairo_t* cr;
    Canvas(bool landscape) : Canvas(landscape ? kLong : kShort, landscape ? kShort : kLong) {}
    Canvas(int w, int h) : width(w), height(h) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cr = cairo_create(surface);
        // Without antialiasing the shapes keep their exact colours; blended edges would no longer
        // equal the mask colour or the shape's.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        fillRect(cr, 0, 0, width, height, kMask);
    }
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // The sheet: white with an outline, leaving a margin of the mask colour around it; a second
    // sheet behind it for two-sided printing.
    void sheet(bool twoSided) {
        // Drawn first, so the front sheet covers it except for a strip along the right and bottom.
        if (twoSided)
            outline(cr, 4, 4, width - 6, height - 6, kInk);
        fillRect(cr, 2, 2, width - 6, height - 6, kSheet);
        outline(cr, 2, 2, width - 6, height - 6, kInk);
    }
    // The area inside the sheet's outline.
    double left() const { return 4; }
    // One white pixel stays free between the outline and this area on each side: across, the
    // outline lies at 2 and width - 5, the area from 4 to width - 7.
    double top() const { return 4; }
    double innerWidth() const { return width - 10; }
    double innerHeight() const { return height - 10; }
    Picture picture() {
        // cairo may still hold drawing back, so the surface is flushed before its memory is read.
        // Rows are stepped by the stride, which can exceed the width, and the unused top byte of
        // each RGB24 pixel is masked off.
        cairo_surface_flush(surface);
        Picture p;
        p.width = width;
        p.height = height;
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                p.pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF);
        return p;
    }
};

// Columns and rows of an n-up sheet.
std::pair<int, int> gridOf(int count, bool landscape) {
    switch (count) {
    case 2:
        return landscape ? std::pair{1, 2} : std::pair{2, 1};
    case 4:
        return {2, 2};
    case 6:
        return landscape ? std::pair{3, 2} : std::pair{2, 3};
    case 8:
        return landscape ? std::pair{4, 2} : std::pair{2, 4};
    case 9:
        return {3, 3};
    case 16:
        return {4, 4};
    default:
        return {1, 1};
    }
}

// The cell of page `index` (0 first) in the order a direction names.
std::pair<int, int> cellOf(int index, int columns, int rows, const std::string& direction) {
    const bool byColumn = direction.find("yCol") != std::string::npos;
    const bool rightToLeft = direction.rfind("RL", 0) == 0;
    // BT climbs a single column and ignores `columns`; page 0 goes to the bottom row.
    if (direction == "BT")
        return {0, rows - 1 - index};
    // Counts left to right first and mirrors the column afterwards. With "RLbyCol" on two by two,
    // index 1 gives column 0, row 1, and the mirror moves it to column 1: the second page lies
    // below the first, on the right.
    int column = byColumn ? index / rows : index % columns;
    const int row = byColumn ? index % rows : index / columns;
    if (rightToLeft)
        column = columns - 1 - column;
    return {column, row};
}

struct Cell {
    double x, y, w, h;
};

// Returns the cells in page order, so the first entry is page 1 wherever the direction puts it.
// Orientation is read from the canvas shape, and the number of cells comes from the grid rather
// than from `count`. One pixel is taken off every side, leaving a two-pixel gap between
// neighbours.
std::vector<Cell> cells(const Canvas& c, int count, const std::string& direction) {
    const auto [columns, rows] = gridOf(count, c.width > c.height);
    std::vector<Cell> out;
    const double w = c.innerWidth() / columns, h = c.innerHeight() / rows;
    for (int i = 0; i < columns * rows; ++i) {
        const auto [col, row] = cellOf(i, columns, rows, direction);
        out.push_back(Cell{c.left() + col * w + 1, c.top() + row * h + 1, w - 2, h - 2});
    }
    return out;
}

int countOf(const std::vector<std::string>& parts) {
    for (const std::string& p : parts) {
        const size_t at = p.find("in1");
        // The leading digit keeps std::stoi from throwing on a part without a number; "16in1"
        // gives 16. Names without such a part count as one page.
        if (at != std::string::npos && at > 0 && std::isdigit(static_cast<unsigned char>(p[0])))
            return std::stoi(p.substr(0, at));
    }
    return 1;
}

std::string directionOf(const std::vector<std::string>& parts) {
    for (const char* d : {"LRbyCol", "RLbyCol", "LRByCol", "RLByCol", "RLLRByCol", "LR", "RL", "TB", "BT"})
        if (has(parts, d))
            return d;
    return "LR";
}

bool landscapeOf(const std::vector<std::string>& parts) {
    return has(parts, "Land") || (!parts.empty() && parts[0] == "Preview" && has(parts, "Land"));
}

void pages(Canvas& c, int count, const std::string& direction, bool blackWhite) {
    int number = 1;
    for (const Cell& cell : cells(c, count, direction))
        fillRect(c.cr, cell.x, cell.y, cell.w, cell.h, pageColour(number++, blackWhite));
}

void fold(Canvas& c) {
    fillRect(c.cr, c.width / 2 - 1, 0, 2, c.height, kFold);
}

void stamp(Canvas& c, const Cell& cell) {
    setColour(c.cr, kStamp);
    cairo_set_line_width(c.cr, 2);
    cairo_move_to(c.cr, cell.x + 1, cell.y + cell.h - 1);
    cairo_line_to(c.cr, cell.x + cell.w - 1, cell.y + 1);
    cairo_stroke(c.cr);
}

void label(Canvas& c, const std::string& text, uint32_t colour) {
    setColour(c.cr, colour);
    cairo_select_font_face(c.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(c.cr, 9);
    cairo_move_to(c.cr, 6, c.height / 2.0);
    cairo_show_text(c.cr, text.c_str());
}

Picture drawCoded(const std::vector<std::string>& parts) {
    const std::string family = parts[0];
    const Code code = codeOf(parts.size() > 1 ? parts[1] : "");
    Canvas c(code.landscape);
    if (family == "0001") { // poster tiles
        c.sheet(false);
        // The last character of the code sets the grid: 3 makes three by three, 2 two by two, but
        // 1 makes two tiles side by side.
        const int digit = code.rest.empty() ? 1 : code.rest.back() - '0';
        const int columns = digit == 1 ? 2 : digit, rows = digit == 1 ? 1 : digit;
        const double w = c.innerWidth() / columns, h = c.innerHeight() / rows;
        int n = 1;
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < columns; ++col)
                fillRect(c.cr, c.left() + col * w + 1, c.top() + row * h + 1, w - 2, h - 2,
                         pageColour(n++, code.blackWhite));
    } else if (family == "0005" || family == "0006" || family == "0008") { // booklets
        // The booklet watermark stamps a page of the sheet below it and leaves the rest seen.
        if (family != "0008")
            c.sheet(false);
        // An R counts either as a part of its own or as the second letter after the orientation:
        // "PBR" leaves "BR", whose second letter is R.
        const bool reversed =
            has(parts, "R") || (parts.size() > 1 && code.rest.size() > 1 && code.rest[1] == 'R');
        if (family != "0008" && !has(parts, "2B")) {
            const Cell leftCell{c.left() + 1, c.top() + 1, c.innerWidth() / 2 - 2, c.innerHeight() - 2};
            const Cell rightCell{c.left() + c.innerWidth() / 2 + 1, c.top() + 1, c.innerWidth() / 2 - 2,
                                 c.innerHeight() - 2};
            fillRect(c.cr, (reversed ? rightCell : leftCell).x, leftCell.y, leftCell.w, leftCell.h,
                     pageColour(1, code.blackWhite));
            fillRect(c.cr, (reversed ? leftCell : rightCell).x, leftCell.y, leftCell.w, leftCell.h,
                     pageColour(2, code.blackWhite));
        }
        if (family == "0008")
            stamp(c, Cell{c.left(), c.top(), c.innerWidth() / 2, c.innerHeight()});
        fold(c);
    } else if (family == "0002") { // fold marks
        fold(c);
    } else if (family == "0007") { // overlay form on every page
        // The page count follows the orientation letter: "P4" gives 4, while a code without a
        // digit there gives 1 and keeps std::stoi from throwing.
        const int count = code.rest.empty() || !std::isdigit(static_cast<unsigned char>(code.rest[0]))
                              ? 1
                              : std::stoi(code.rest);
        for (const Cell& cell : cells(c, count, "LR"))
            outline(c.cr, cell.x + 2, cell.y + 2, cell.w - 4, cell.h - 4, 0x008080);
    } else if (family == "0004") { // print-job badge
        fillRect(c.cr, 4, c.height / 2.0 - 8, c.width - 8, 12, 0xFFFFC0);
        label(c, code.rest.empty() ? parts[1] : parts[1].substr(2), kInk);
    }
    return c.picture();
}

// The backdrop: a square as wide as a landscape sheet, in a light grey with a frame; the zoom mark:
// a magnifier in its lower right corner on the mask colour.
Picture drawDocumentPicture(const std::string& family) {
    Canvas c(kLong, kLong);
    if (family == "background") {
        fillRect(c.cr, 0, 0, kLong, kLong, 0xE8E8E8);
        outline(c.cr, 0, 0, kLong, kLong, 0xA0A0A0);
    } else {
        setColour(c.cr, kInk);
        cairo_set_line_width(c.cr, 1.5);
        cairo_arc(c.cr, kLong - 10, kLong - 10, 4, 0, 6.3);
        cairo_stroke(c.cr);
        cairo_move_to(c.cr, kLong - 7, kLong - 7);
        cairo_line_to(c.cr, kLong - 3, kLong - 3);
        cairo_stroke(c.cr);
    }
    return c.picture();
}

// Needs at least one part. Families with a canvas shape of their own return early; the others
// share the canvas made below, turned by a Land part. An unknown family yields that canvas with
// nothing but the mask colour, so no name is refused.
Picture drawNamed(const std::string& name, const std::vector<std::string>& parts) {
    const std::string family = parts[0];
    if (family == "red")
        return Canvas(false).picture();
    if (family == "preview" && parts.size() > 1)
        return drawDocumentPicture(parts[1]);
    if (family == "0001" || family == "0002" || family == "0004" || family == "0005" || family == "0006" ||
        family == "0007" || family == "0008")
        return drawCoded(parts);
    if (family == "HSP") {
        // The last letter gives the orientation and a leading B the fold: BL is landscape with a
        // fold, P upright without.
        const std::string kind = parts.size() > 2 ? parts[2] : "P";
        Canvas c(kind.back() == 'L');
        for (int y = 6; y < c.height - 6; y += 4)
            for (int x = 6; x < c.width - 6; x += 4)
                fillRect(c.cr, x, y, 1, 1, 0x808080);
        if (kind[0] == 'B')
            fold(c);
        return c.picture();
    }
    if (family == "ManualScale") {
        Canvas c(false);
        fillRect(c.cr, 20, 40, 20, 4, kInk);
        // Both bars are centred on (30, 42), so the upright one turns the minus into a plus.
        if (has(parts, "Plus"))
            fillRect(c.cr, 28, 32, 4, 20, kInk);
        return c.picture();
    }
    const bool landscape = landscapeOf(parts);
    Canvas c(landscape);
    const bool twoSided = has(parts, "Long") || has(parts, "Short");
    if (family == "Color" || family == "BW") { // the main paper
        // The sheet has to come first, as its white would cover the page cells.
        c.sheet(twoSided);
        pages(c, countOf(parts), directionOf(parts), family == "BW");
    } else if (family == "WTM") { // watermark stamps: the first page only, or every page
        // 1Page and Booklet stamp one cell as large as the page area, whereas 1stPage keeps the
        // n-up grid and stamps only its first cell, which with RL is in the rightmost column.
        const bool onePage = has(parts, "1Page") || has(parts, "Booklet");
        const bool first = has(parts, "1stPage");
        const std::vector<Cell> all = cells(c, onePage ? 1 : countOf(parts), directionOf(parts));
        for (size_t i = 0; i < all.size(); ++i)
            if (!first || i == 0)
                stamp(c, all[i]);
    } else if (family == "Overlay") {
        outline(c.cr, c.left() + 3, c.top() + 3, c.innerWidth() - 6, c.innerHeight() - 6, 0x008080);
    } else if (family == "Preview") { // copy handling: sets of sheets
        for (int i = 0; i < 3; ++i)
            outline(c.cr, 4 + i * 4, 4 + i * 4, c.width - 20, c.height - 20, kInk);
        if (has(parts, "RSort"))
            outline(c.cr, 4, 4, c.height / 2, c.width / 2, 0xC00000);
    } else if (family == "Port" || family == "Land") {
        const std::string what = parts.size() > 1 ? parts[1] : "";
        if (what == "Staple") {
            const std::string at = parts.size() > 2 ? parts[2] : "UL";
            // UR and CT move the bar right or to the centre of the top edge; ML and CD put it
            // halfway down the left edge, CD with a second bar below; any other code means the
            // upper left.
            const double x = at == "UR" ? c.width - 12 : at == "CT" ? c.width / 2.0 - 4 : 4;
            const double y = at == "ML" || at == "CD" ? c.height / 2.0 - 4 : 4;
            fillRect(c.cr, x, y, 8, 3, kInk);
            if (at == "CD")
                fillRect(c.cr, x, y + 8, 8, 3, kInk);
        } else if (what == "Punch") {
            const std::string unit = parts.size() > 2 ? parts[2] : "2holes";
            // The first character is the number of holes, spaced evenly along the edge: "2holes"
            // puts them at one third and two thirds.
            const int holes = unit[0] - '0';
            const bool top = has(parts, "Top");
            setColour(c.cr, kInk);
            for (int i = 0; i < holes; ++i) {
                const double t = (i + 1.0) / (holes + 1);
                cairo_arc(c.cr, top ? c.width * t : 6, top ? 6 : c.height * t, 2, 0, 6.3);
                cairo_fill(c.cr);
            }
        } else if (what.find("in1") != std::string::npos) { // n-up borders
            for (const Cell& cell : cells(c, countOf(parts), "LR"))
                outline(c.cr, cell.x, cell.y, cell.w, cell.h, kInk);
        } else if (what == "TabPaper") {
            fillRect(c.cr, c.width - 8, 10, 5, 12, 0x00A000);
        } else if (what == "FCover" || what == "BCover") {
            fillRect(c.cr, 2, 2, c.width - 6, 4, what == "FCover" ? 0x4040FF : 0xFF4040);
        } else if (what == "InsertPages" || what == "InterleavePages") {
            fillRect(c.cr, 8, c.height / 2.0, c.width - 16, 4, what == "InsertPages" ? 0x40C040 : 0xC040C0);
        } else if (what == "IS-IL") {
            c.sheet(true);
        }
    }
    (void)name;
    return c.picture();
}

} // namespace

// Numbers start at 1, as 0 would give index -1. The sixteen values repeat, so page 17 looks like
// page 1; the greys run from 16 to 196 in steps of 12 and stay darker than the white sheet.
uint32_t pageColour(int number, bool blackWhite) {
    static const uint32_t colours[] = {0xE00000, 0x00A000, 0x0000E0, 0xE0A000, 0x00A0A0, 0xA000A0,
                                       0x806000, 0x006080, 0x600080, 0xE06060, 0x60E060, 0x6060E0,
                                       0xA0A000, 0x00E0E0, 0xE000E0, 0x808080};
    const int i = (number - 1) % 16;
    if (!blackWhite)
        return colours[i];
    const uint32_t level = static_cast<uint32_t>(16 + i * 12);
    return (level << 16) | (level << 8) | level;
}

// The set removes duplicates and sorts. Both tables are built together, but only the bitmap table
// contributes names.
std::vector<std::string> allNames() {
    Qvist::PropertyManager bitmaps, labels;
    Qvist::buildPreviewTables(bitmaps, labels);
    std::set<std::string> names(std::begin(kFixedFiles), std::end(kFixedFiles));
    names.insert(std::begin(kDocumentFiles), std::end(kDocumentFiles));
    collect(bitmaps, names);
    return std::vector<std::string>(names.begin(), names.end());
}

Picture draw(const std::string& name) {
    const std::vector<std::string> parts = split(name);
    if (parts.empty())
        return Canvas(false).picture();
    return drawNamed(name, parts);
}

std::vector<unsigned char> bmpBytes(const Picture& p) {
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes
    // 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(p.width) * 3 + 3) & ~3u;
    const uint32_t dataSize = rowBytes * static_cast<uint32_t>(p.height);
    std::vector<unsigned char> out;
    auto u16 = [&](uint32_t v) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    out.push_back('B');
    out.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header, so it is also the offset of the
    // pixels.
    u32(54 + dataSize);
    u32(0);
    u32(54);
    u32(40);
    u32(static_cast<uint32_t>(p.width));
    u32(static_cast<uint32_t>(p.height));
    u16(1);
    u16(24);
    u32(0);
    u32(dataSize);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    // A positive height means the bottom row is stored first. Each pixel goes out as blue, green,
    // red.
    for (int y = p.height - 1; y >= 0; --y) {
        for (int x = 0; x < p.width; ++x) {
            const uint32_t c = p.at(x, y);
            out.push_back(static_cast<unsigned char>(c));
            out.push_back(static_cast<unsigned char>(c >> 8));
            out.push_back(static_cast<unsigned char>(c >> 16));
        }
        for (uint32_t pad = static_cast<uint32_t>(p.width) * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

} // namespace PreviewPictures
