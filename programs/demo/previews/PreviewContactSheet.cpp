// A contact sheet of the settings preview's pictures: the main paper of every n-up count in both
// orientations, then the booklet and poster pictures, each on the mask colour as drawn.
#include "PreviewPictures.h"
#include "PreviewRows.h"

#include "DemoOutput.h"

#include <qvplatform/Gdi.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const char* const kPictures[] = {
    "Color_Port_149.bmp",
    "Color_Port_2in1_LR_163.bmp",
    "Color_Port_4in1_LR_179.bmp",
    "Color_Port_6in1_196.bmp",
    "Color_Port_8in1_206.bmp",
    "Color_Port_9in1_216.bmp",
    "Color_Port_16in1_151.bmp",
    "Color_Land_9.bmp",
    "Color_Land_2in1_TB_23.bmp",
    "Color_Land_4in1_LR_38.bmp",
    "Color_Land_6in1_57.bmp",
    "Color_Land_8in1_65.bmp",
    "Color_Land_9in1_75.bmp",
    "Color_Land_16in1_11.bmp",
    "0006_PB.bmp",
    "0006_LB_R.bmp",
    "0005_PBL_2R.bmp",
    "0001_PPP2.bmp",
    "0001_LPP3.bmp",
    "0001_GPPP4.bmp",
};

bool contactSheet(const std::string& folder) {
    constexpr int kCell = 90, kColumns = 7;
    const int rows = static_cast<int>((std::size(kPictures) + kColumns - 1) / kColumns);
    QvPlatform::Gdi::Picture sheet;
    sheet.width = kCell * kColumns;
    sheet.height = kCell * rows;
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, 0xF0F0F0);
    for (size_t i = 0; i < std::size(kPictures); ++i) {
        const PreviewPictures::Picture p = PreviewPictures::draw(kPictures[i]);
        const int left = static_cast<int>(i % kColumns) * kCell + 3,
                  top = static_cast<int>(i / kColumns) * kCell + 3;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                sheet.pixels[static_cast<size_t>(top + y) * sheet.width + left + x] = p.at(x, y);
    }
    const std::string path = folder + "/preview-pictures.png";
    if (!QvPlatform::Gdi::savePng(sheet, path)) {
        std::fprintf(stderr, "qvdemo: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("  contact sheet of %zu pictures: %s  %d x %d\n", std::size(kPictures),
                std::filesystem::weakly_canonical(path).string().c_str(), sheet.width, sheet.height);
    DemoOutput::wrote(path, "preview pictures");
    return true;
}

[[maybe_unused]] const bool kRegistered = PreviewRows::add("20 settings preview pictures", &contactSheet);

} // namespace
