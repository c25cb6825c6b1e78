#include "PreviewPictures.h"

#include "testing/Command.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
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
    EXPECT_TRUE(files.count("bitmaps/fennick_UD_tb.bmp")); // the package's own bitmaps stay
}

TEST(PreviewPictures, AnOutsideReaderReadsEveryPictureAtItsSize) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qvpreviewpictures-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const std::string& name : allNames()) {
        const Picture picture = draw(name);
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

} // namespace
