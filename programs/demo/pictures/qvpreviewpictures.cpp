// qvpreviewpictures FOLDER: writes every picture of the settings preview into FOLDER as a 24-bit
// BMP, at build time, for the driver's base package.
#include "PreviewPictures.h"
#include <qvplatform/FontCacheLeaks.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qvpreviewpictures FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const std::string& name : PreviewPictures::allNames()) {
        const std::vector<unsigned char> bytes = PreviewPictures::bmpBytes(PreviewPictures::draw(name));
        std::ofstream out(folder / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "qvpreviewpictures: cannot write %s\n", (folder / name).string().c_str());
            return 1;
        }
    }
    return 0;
}
