// qvpreviewpictures FOLDER [TABLE]: writes every picture of the settings preview and of the device
// picture into FOLDER as 24-bit BMPs, and the device-picture table into TABLE, at build time, for
// the driver's base package. qvpreviewpictures --image-quality FOLDER: writes the image-quality
// package's pictures into FOLDER.
#include "DevicePictures.h"
#include "ImageQualityPictures.h"
#include "PreviewPictures.h"
#include <qvplatform/FontCacheLeaks.h>

#include "core/BackingStore.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool writeFile(const std::filesystem::path& path, const char* data, size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(data, static_cast<std::streamsize>(size));
    if (!out)
        std::fprintf(stderr, "qvpreviewpictures: cannot write %s\n", path.string().c_str());
    return static_cast<bool>(out);
}

bool writePicture(const std::filesystem::path& path, const PreviewPictures::Picture& picture) {
    const std::vector<unsigned char> bytes = PreviewPictures::bmpBytes(picture);
    return writeFile(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--image-quality") {
        const std::filesystem::path folder = argv[2];
        std::filesystem::create_directories(folder);
        for (const std::string& name : ImageQualityPictures::allNames())
            if (!writePicture(folder / name, ImageQualityPictures::draw(name)))
                return 1;
        return 0;
    }
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr,
                     "usage: qvpreviewpictures FOLDER [TABLE] | qvpreviewpictures --image-quality FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const std::string& name : PreviewPictures::allNames())
        if (!writePicture(folder / name, PreviewPictures::draw(name)))
            return 1;
    for (const std::string& name : DevicePictures::allNames())
        if (!writePicture(folder / name, DevicePictures::draw(name)))
            return 1;
    if (argc == 3) {
        Qvist::SmartPtr<Qvist::BackingStore> store = DevicePictures::table().save();
        std::string text(store->size(), '\0');
        store->seekStart(0);
        text.resize(store->read(text.data(), text.size()));
        if (!writeFile(argv[2], text.data(), text.size()))
            return 1;
    }
    return 0;
}
