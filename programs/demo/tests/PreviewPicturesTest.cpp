#include "DevicePictures.h"
#include "PreviewPictures.h"

#include "testing/Command.h"
#include "testing/Golden.h"
#include "testing/Pictures.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace PreviewPictures;

struct Centre {
    double x = 0, y = 0;
    int count = 0;
};

// The centre of every page colour found in a picture, by page number.
std::map<int, Centre> pagesIn(const Picture& p, bool blackWhite, int pages) {
    std::map<int, Centre> out;
    for (int n = 1; n <= pages; ++n) {
        const uint32_t colour = pageColour(n, blackWhite);
        Centre c;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.at(x, y) == colour) {
                    c.x += x;
                    c.y += y;
                    ++c.count;
                }
        if (c.count) {
            c.x /= c.count;
            c.y /= c.count;
            out[n] = c;
        }
    }
    return out;
}

TEST(PreviewPictures, EveryNameIsAFileOfTheBasePackage) {
    const std::vector<std::string> names = allNames();
    EXPECT_GT(names.size(), 300u);
    const std::string listing =
        QvTesting::capture("unzip -Z1 '" + QvTesting::binDir() + "/packages/base.zip'");
    std::set<std::string> files;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);)
        files.insert(line);
    for (const std::string& name : names)
        EXPECT_TRUE(files.count("bitmaps/" + name)) << name;
    // The device picture's table and every picture it names.
    EXPECT_TRUE(files.count("mfpbitmap.xml"));
    for (const std::string& name : DevicePictures::allNames())
        EXPECT_TRUE(files.count("bitmaps/" + name)) << name;
    EXPECT_TRUE(files.count("bitmaps/fennick_UD_tb.bmp")); // the package's own bitmaps stay
}

TEST(PreviewPictures, AnOutsideReaderReadsEveryPictureAtItsSize) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qvpreviewpictures-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<std::pair<std::string, Picture>> pictures;
    for (const std::string& name : allNames())
        pictures.emplace_back(name, draw(name));
    for (const std::string& name : DevicePictures::allNames())
        pictures.emplace_back(name, DevicePictures::draw(name));
    for (const auto& [name, picture] : pictures) {
        const std::vector<unsigned char> bytes = bmpBytes(picture);
        const std::filesystem::path file = folder / name;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const QvTesting::CommandResult read =
            QvTesting::run("bmptopnm '" + file.string() + "' 2>/dev/null | head -c 16");
        std::istringstream header(read.out);
        std::string magic;
        int width = 0, height = 0;
        header >> magic >> width >> height;
        EXPECT_EQ(magic, "P6") << name;
        EXPECT_EQ(width, picture.width) << name;
        EXPECT_EQ(height, picture.height) << name;
    }
    std::filesystem::remove_all(folder);
}

TEST(PreviewPictures, PortraitIsTallLandscapeWideAndNupCellsLieInTheirOrder) {
    // Each case: a main paper picture, its pages, and the corner where page 1 lies
    // ("TL", "TR", "BL", "T", "B", "L", "R") and whether page 2 follows across or down.
    struct Case {
        const char* name;
        int pages;
        const char* first;
        const char* second; // where page 2 lies from page 1: "right", "left", "below", "above"
    } cases[] = {
        {"Color_Port_2in1_LR_163.bmp", 2, "L", "right"},
        {"Color_Port_2in1_RL_170.bmp", 2, "R", "left"},
        {"Color_Land_2in1_TB_23.bmp", 2, "T", "below"},
        {"BW_Land_2in1_BT_302.bmp", 2, "B", "above"},
        {"Color_Port_4in1_LR_179.bmp", 4, "TL", "right"},
        {"Color_Port_4in1_RL_189.bmp", 4, "TR", "left"},
        {"Color_Port_4in1_LRbyCol_176.bmp", 4, "TL", "below"},
        {"Color_Port_4in1_RLbyCol_186.bmp", 4, "TR", "below"},
        {"BW_Land_4in1_RLLRByCol_311.bmp", 4, "TR", "below"},
        {"Color_Port_6in1_196.bmp", 6, "TL", "right"},
        {"Color_Land_8in1_Long_66.bmp", 8, "TL", "right"},
        {"BW_Port_9in1_Short_358.bmp", 9, "TL", "right"},
        {"Color_Land_16in1_11.bmp", 16, "TL", "right"},
    };
    for (const Case& c : cases) {
        const Picture p = draw(c.name);
        const bool landscape = std::string(c.name).find("_Land") != std::string::npos;
        EXPECT_EQ(p.width > p.height, landscape) << c.name;
        const bool bw = std::string(c.name).rfind("BW", 0) == 0;
        const std::map<int, Centre> found = pagesIn(p, bw, c.pages);
        ASSERT_EQ(found.size(), static_cast<size_t>(c.pages)) << c.name;
        const Centre one = found.at(1), two = found.at(2);
        const std::string first = c.first;
        if (first.find('T') != std::string::npos) {
            EXPECT_LT(one.y, p.height / 2.0) << c.name;
        }
        if (first.find('B') != std::string::npos) {
            EXPECT_GT(one.y, p.height / 2.0) << c.name;
        }
        if (first.find('L') != std::string::npos) {
            EXPECT_LT(one.x, p.width / 2.0) << c.name;
        }
        if (first.find('R') != std::string::npos) {
            EXPECT_GT(one.x, p.width / 2.0) << c.name;
        }
        const std::string second = c.second;
        if (second == "right") {
            EXPECT_GT(two.x, one.x + 3) << c.name;
        }
        if (second == "left") {
            EXPECT_LT(two.x, one.x - 3) << c.name;
        }
        if (second == "below") {
            EXPECT_GT(two.y, one.y + 3) << c.name;
        }
        if (second == "above") {
            EXPECT_LT(two.y, one.y - 3) << c.name;
        }
    }
}

TEST(PreviewPictures, PostersHoldTheirTilesAndBookletsShowTheFold) {
    const std::pair<const char*, int> posters[] = {
        {"0001_PPP1.bmp", 2}, {"0001_GLPP2.bmp", 4}, {"0001_PPP3.bmp", 9}, {"0001_LPP4.bmp", 16}};
    for (const auto& [name, tiles] : posters) {
        const bool bw = std::string(name).find("_G") != std::string::npos;
        EXPECT_EQ(pagesIn(draw(name), bw, 16).size(), static_cast<size_t>(tiles)) << name;
    }
    for (const char* name : {"0006_PB.bmp", "0006_GLB_R.bmp", "0005_PBL_2R.bmp", "0002_PBF.bmp"}) {
        const Picture p = draw(name);
        int folded = 0;
        for (int y = 0; y < p.height; ++y)
            folded += p.at(p.width / 2, y) == 0x0000C0;
        EXPECT_EQ(folded, p.height) << name;
    }
    // A reversed booklet has its first page on the right.
    EXPECT_GT(pagesIn(draw("0006_PB_R.bmp"), false, 2).at(1).x, kShort / 2.0);
    EXPECT_LT(pagesIn(draw("0006_PB.bmp"), false, 2).at(1).x, kShort / 2.0);
    // The empty layer is the mask colour alone.
    const Picture empty = draw("red.bmp");
    for (uint32_t pixel : empty.pixels)
        ASSERT_EQ(pixel, kMask);
}

// The stack of the preview as the demo drew it off the page, in the picture program's pixels.
Picture stackPicture(const std::string& file) {
    const QvTesting::Picture png = QvTesting::decodePngWithLibpng(QvTesting::readFile(file));
    Picture p;
    p.width = static_cast<int>(png.width);
    p.height = static_cast<int>(png.height);
    for (size_t i = 0; i + 2 < png.pixels.size(); i += 3)
        p.pixels.push_back(uint32_t(png.pixels[i]) << 16 | uint32_t(png.pixels[i + 1]) << 8 |
                           png.pixels[i + 2]);
    return p;
}

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The smallest box around the pixels of any of the colours.
Box boxOf(const Picture& p, std::initializer_list<uint32_t> colours) {
    Box b;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (std::find(colours.begin(), colours.end(), p.at(x, y)) != colours.end()) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// The demo printer's page through the print system's sheet: the scripted user's choices reach
// the preview's stack, read back from the window's pixels, and its labels.
TEST(SettingsPreviewPage, TheUsersChoicesShowInTheStacksPixelsAndLabels) {
    const QvTesting::CommandResult run =
        QvTesting::run("TZ=UTC QV_PLATFORM_ROOT='" + QvTesting::currentRoot() + "' '" + QvTesting::binDir() +
                       "/qvdemo' --previews 2>&1");
    ASSERT_EQ(0, run.status) << run.out;
    const std::string folder = QvTesting::currentRoot() + "/preview-pictures/";

    // Portrait 4-up from the right: a sheet taller than wide, page 1 top right, page 2 to its left,
    // pages 3 and 4 below them.
    const Picture portrait = stackPicture(folder + "preview-portrait-4up-r2l.png");
    const std::map<int, Centre> pages = pagesIn(portrait, false, 4);
    ASSERT_EQ(pages.size(), 4u);
    const Box cells = boxOf(
        portrait, {pageColour(1, false), pageColour(2, false), pageColour(3, false), pageColour(4, false)});
    EXPECT_GT(cells.height(), cells.width() + 10);
    EXPECT_GT(pages.at(1).x, pages.at(2).x + 5);
    EXPECT_NEAR(pages.at(1).y, pages.at(2).y, 1);
    EXPECT_GT(pages.at(3).y, pages.at(1).y + 5);
    EXPECT_GT(pages.at(3).x, pages.at(4).x + 5);

    // Landscape 2-up: a sheet wider than tall holding both pages.
    const Picture landscape = stackPicture(folder + "preview-landscape-2up.png");
    EXPECT_EQ(pagesIn(landscape, false, 2).size(), 2u);
    const Box twoUp = boxOf(landscape, {pageColour(1, false), pageColour(2, false)});
    EXPECT_GT(twoUp.width(), twoUp.height() + 10);

    // The booklet's fold: a line of the fold's colour from top to bottom of the sheet.
    const Picture booklet = stackPicture(folder + "preview-booklet.png");
    const Box fold = boxOf(booklet, {kFold});
    ASSERT_GE(fold.right, 0);
    EXPECT_LE(fold.width(), 3);
    EXPECT_GE(fold.height(), 40);

    // The watermark on the first page only: its stamp lies on one side of the fold.
    const Picture stamped = stackPicture(folder + "preview-watermark-first-page.png");
    const Box stamp = boxOf(stamped, {kStamp}), fold2 = boxOf(stamped, {kFold});
    ASSERT_GE(stamp.right, 0);
    EXPECT_TRUE(stamp.right < fold2.left || stamp.left > fold2.right) << stamp.left << ".." << stamp.right;
    EXPECT_EQ(boxOf(booklet, {kStamp}).right, -1); // no stamp before the watermark

    // The labels: A3's localised name for the print paper, and the scheduled time in local time.
    EXPECT_NE(run.out.find("preview-a3.png  84 x 84: \"A3\" \"A4\" \"100%\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("preview-scheduled.png  84 x 84: \"A3\" \"A4\" \"100%\" \"9/3/2024 2:05 PM\""),
              std::string::npos)
        << run.out;
}

// The pixels of a part of a device picture in a colour.
int pixelsIn(const Picture& p, const DevicePictures::Rect& r, uint32_t colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom && y < p.height; ++y)
        for (int x = r.left; x < r.right && x < p.width; ++x)
            n += p.at(x, y) == colour;
    return n;
}

// The device picture on the Basic page of a printer whose fitting a sample page chooses: each
// made-up family's picture and labels, then presses on the drawn drawers and trays.
TEST(DevicePicturePage, EachFamilyIsDrawnAndClicksChooseTheSourceOrTray) {
    const QvTesting::CommandResult run =
        QvTesting::run("QV_PLATFORM_ROOT='" + QvTesting::currentRoot() + "' '" + QvTesting::binDir() +
                       "/qvdemo' --previews 2>&1");
    ASSERT_EQ(0, run.status) << run.out;
    const std::string folder = QvTesting::currentRoot() + "/preview-pictures/";
    using DevicePictures::placeOf;
    const DevicePictures::Rect body = placeOf("Body");
    // Document properties empty Universal's main picture; its labels are empty.
    const Picture universal = stackPicture(folder + "device-universal.png");
    EXPECT_EQ(pixelsIn(universal, body, 0xB0B0B0), 0);
    // EX-ISTREL ECO shows the LOW body (its band across the body).
    const Picture eco = stackPicture(folder + "device-ex-istrel-eco.png");
    EXPECT_GT(pixelsIn(eco, body, 0x6080C0), 1000);
    EXPECT_GT(pixelsIn(eco, {40, 50, 140, 54}, 0x303030), 300);
    // Mervale HIGH2 draws its own four drawers.
    EXPECT_GT(pixelsIn(stackPicture(folder + "device-mervale-high2.png"), placeOf("Drawer4"), 0x9090C0), 500);
    // Lomaris with the first LCF fitting: the LCF drawn and labelled.
    EXPECT_GT(pixelsIn(stackPicture(folder + "device-lomaris-lcf1.png"), placeOf("LCF"), 0xC8C8C8), 500);
    // Galwyn's reuse marker on its first drawer.
    EXPECT_GT(pixelsIn(stackPicture(folder + "device-galwyn-reuse.png"), placeOf("Drawer1"), 0x00A060), 20);
    for (const char* line : {
             "device-universal.png  249 x 130: Universal Drawer1_2, labels \"\" \"\" \"\" \"\" \"\" \"\"",
             "device-ex-istrel-eco.png  249 x 130: EX-ISTREL Drawer1_2_3, labels \"A4\" \"A4\" \"A4\" \"\" "
             "\"\" \"\"",
             "device-lomaris-lcf1.png  249 x 130: Lomaris Drawer1_LCF, labels \"A4\" \"\" \"\" \"\" \"A4\" "
             "\"\"",
             // The sizes were set once, by the first family other than Universal.
             "set the drawers' sizes once: DrawersInitFlag True, Drawer1 to 4, the LCF and the external LCF "
             "A4 A4 A4 "
             "A4 A4 A4",
         })
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;

    // The presses, in order: a drawer of A4R paper brings A4 in one transition, a custom drawer
    // its size, the bypass tray only itself; the external LCF not fitted, and a corner no part
    // covers, change nothing and tell the sheet nothing; a tray sets the destination; once fitted
    // the external LCF is taken.
    const char* const clicks[] = {
        "click Drawer2 at the picture: PaperSource Drawer2, PaperSize A4, PrintPaperSize A4, PaperType "
        "Plain, "
        "CustomPrintPaperSize \"\", Destination Inner; the sheet told of a change 1 times",
        "click Drawer3 at the picture: PaperSource Drawer3, PaperSize Custom,",
        "click Bypass at the picture: PaperSource Bypass, PaperSize Custom,",
        "click ExternalLCF at the picture: PaperSource Bypass, PaperSize Custom, PrintPaperSize Original, "
        "PaperType "
        "Plain, CustomPrintPaperSize \"\", Destination Inner; the sheet told of a change 0 times",
        "click Tray1 at the picture: PaperSource Bypass, PaperSize Custom, PrintPaperSize Original, "
        "PaperType Plain, "
        "CustomPrintPaperSize \"\", Destination Tray1; the sheet told of a change 1 times",
        "click Outside at the picture: PaperSource Bypass, PaperSize Custom, PrintPaperSize Original, "
        "PaperType "
        "Plain, CustomPrintPaperSize \"\", Destination Tray1; the sheet told of a change 0 times",
        "click ExternalLCF at the picture: PaperSource ExternalLCF, PaperSize A4, PrintPaperSize A4,",
        // Lomaris's LCF region from the first fitting's rectangle, then from the second's.
        "click LCF at the picture: PaperSource LCF,",
        "click Drawer1 at the picture: PaperSource Drawer1,",
        "click LCF at the picture: PaperSource LCF,",
        // EX-KELVARN's drawers come from its "CvX" branch.
        "click Drawer2 at the picture: PaperSource Drawer2,",
    };
    size_t from = 0;
    for (const char* line : clicks) {
        const size_t at = run.out.find(line, from);
        ASSERT_NE(at, std::string::npos) << line << run.out.substr(from);
        from = at + 1;
    }
    // The source marker moved onto the clicked drawer; the external LCF drawn once fitted.
    const Picture before = stackPicture(folder + "device-before-click.png");
    const Picture after = stackPicture(folder + "device-after-click.png");
    EXPECT_EQ(pixelsIn(before, placeOf("Drawer2"), DevicePictures::kSourceMarker), 0);
    EXPECT_GT(pixelsIn(after, placeOf("Drawer2"), DevicePictures::kSourceMarker), 20);
    EXPECT_GT(pixelsIn(stackPicture(folder + "device-external-lcf.png"), placeOf("ExternalLCF"), 0xC8C8C8),
              500);

    // The paper-size labels lie on their drawers, written in black over the drawn parts: the four
    // drawers of the clicked Mervale hold their sizes, the external LCF its own once fitted;
    // Universal's empty labels write nothing.
    auto textPixels = [](const Picture& p, const DevicePictures::Rect& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom && y < p.height; ++y)
            for (int x = r.left; x < r.right && x < p.width; ++x)
                n += ((p.at(x, y) >> 16) & 0xFF) < 0x10 && ((p.at(x, y) >> 8) & 0xFF) < 0x10 &&
                     (p.at(x, y) & 0xFF) < 0x10;
        return n;
    };
    const Picture fitted = stackPicture(folder + "device-external-lcf.png");
    for (const char* part : {"Drawer1", "Drawer2", "Drawer3", "Drawer4", "ExternalLCF"}) {
        SCOPED_TRACE(part);
        EXPECT_GT(textPixels(fitted, placeOf(part)), 0);
        EXPECT_EQ(textPixels(universal, placeOf(part)), 0);
    }
    EXPECT_EQ(textPixels(before, placeOf("ExternalLCF")), 0) << "not fitted yet";
}

} // namespace
