// The image-quality profiles read as a sheet's set-up reads them: the working file of the
// package's profiles and one downloaded user-data file per folder (0, 10 and 50 folders), each
// reader rebuilding the 26 rows with their pictures from the package, against minizip reading the
// pictures of those rows from the package and the BMP reader decoding them, in the same run.
// Prints each reading's time as a ratio of the reference (target: within 1.5, growing linearly
// with the folders), and the 50 folders' reading against the reference in alternating rounds.
#include "ImageQualityListData.h"
#include "core/File.h"
#include "host/Host.h"
#include "qvplatform/Paths.h"
#include "resources/BmpImage.h"
#include "services/Archive.h"
#include "services/logger/Logger.h"
#include "testing/PlatformRoot.h"

#include "bench/support/PairedRounds.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <unzip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

const wchar_t* const kPackage = L"C:\\drivers\\Qd6uimagequality.zip";
const wchar_t* const kWorking = L"C:\\Users\\me\\PCL6\\imagequality.xml";

std::wstring userDataFile(int folder) {
    return L"C:\\userdata\\folder" + std::to_wstring(folder) + L"\\PCL6\\imagequality.xml";
}

void writeHostFile(const std::wstring& path, const std::string& text) {
    const std::filesystem::path host = QvPlatform::Paths::toHost(path);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary) << text;
}

// A platform root holding the working file and 50 user-data files, and a host serving the package.
Host& setUp() {
    static QvTesting::PlatformRoot root;
    static Host* host = [] {
        auto* made = new Host(Services::Logger::getInstance(), true);
        const std::filesystem::path copy = QvPlatform::Paths::toHost(kPackage);
        std::filesystem::create_directories(copy.parent_path());
        std::filesystem::copy_file(std::string(QV_BINARY_DIR) + "/bin/packages/imagequality.zip", copy);
        SmartPtr<Services::Library> package(new Services::Archive(File(kPackage)));
        package->load();
        made->getToolkit()->getURLResolver().registerChromeLibrary(L"imagequality", package);
        SmartPtr<BackingStore> shipped = package->read("imagequality.xml");
        std::string text(shipped->size(), '\0');
        shipped->seekStart(0);
        shipped->read(text.data(), text.size());
        writeHostFile(kWorking, text);
        for (int folder = 0; folder < 50; ++folder) {
            const std::string name = "Download" + std::to_string(folder);
            writeHostFile(
                userDataFile(folder),
                "<QvPropertyManager><Item id=\"user_" + name + "\" value=\"user_" + name +
                    "\"><Item id=\"Contrast\" value=\"1\"/><Item id=\"ImageQualityNameText\" value=\"" +
                    name +
                    "\"/><Item id=\"ImageQualityType\" value=\"Photograph\"/><Item id=\"order\" "
                    "value=\"" +
                    std::to_string(5 + folder % 20) +
                    "\"/><Item id=\"readonly\" value=\"false\"/></Item></QvPropertyManager>");
        }
        return made;
    }();
    return *host;
}

// One reading: the working file, then the user-data files of the first `folders` folders.
size_t readProfiles(Host& host, int folders) {
    SmartPtr<ImageQualityListData> list(new ImageQualityListData(host.getToolkit(), true));
    list->replaceFromFile(File(kWorking));
    for (int folder = 0; folder < folders; ++folder)
        list->mergeUserDataFile(File(userDataFile(folder)));
    return list->size();
}

void ReadProfiles(benchmark::State& state) {
    Host& host = setUp();
    const int folders = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(readProfiles(host, folders));
}

// The pictures of the 26 rows of the shipped profiles: the six built-in ones and the empty slot's.
std::vector<std::string> rowPictures() {
    std::vector<std::string> names = {"0401_Ge.bmp", "0401_Ge.bmp", "0401_Ph.bmp",
                                      "0401_Pr.bmp", "0401_LA.bmp", "0401_Adv.bmp"};
    names.resize(26, "0401_CN.bmp");
    return names;
}

// The reference: minizip reading the rows' pictures from the package, the BMP reader decoding them.
size_t minizipPictures(const std::vector<std::string>& names, const std::string& path) {
    std::vector<char> buffer(64 * 1024);
    unzFile zip = unzOpen64(path.c_str());
    size_t pixels = 0;
    for (const std::string& name : names) {
        if (unzLocateFile(zip, ("bitmaps/" + name).c_str(), 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
            continue;
        SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
        for (int n; (n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0;)
            store->write(buffer.data(), static_cast<size_t>(n));
        unzCloseCurrentFile(zip);
        store->seekStart(0);
        SmartPtr<Image> image(new BmpImage(name, store));
        if (SmartPtr<Image> raster = image->getRawImage())
            pixels += raster->getData()->size();
    }
    unzClose(zip);
    return pixels;
}

void MinizipPictures(benchmark::State& state) {
    setUp();
    const std::vector<std::string> names = rowPictures();
    const std::string path = QvPlatform::Paths::toHost(kPackage);
    for (auto _ : state)
        benchmark::DoNotOptimize(minizipPictures(names, path));
}

QvBench::PairedRounds& rounds() {
    static QvBench::PairedRounds r;
    return r;
}

// The 50 folders' reading and the reference in alternating rounds, five of each a round.
void InRounds(benchmark::State& state) {
    Host& host = setUp();
    const std::vector<std::string> names = rowPictures();
    const std::string path = QvPlatform::Paths::toHost(kPackage);
    for (auto _ : state)
        rounds().round(
            [&] {
                for (int i = 0; i < 5; ++i)
                    benchmark::DoNotOptimize(readProfiles(host, 50));
            },
            [&] {
                for (int i = 0; i < 5; ++i)
                    benchmark::DoNotOptimize(minizipPictures(names, path));
            });
}

} // namespace

BENCHMARK(ReadProfiles)->Arg(0)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(MinizipPictures)->Unit(benchmark::kMicrosecond);
BENCHMARK(InRounds)->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio(
            "the profiles read, no user-data folder / minizip reading and decoding the rows' pictures",
            "ReadProfiles/0", "MinizipPictures");
        r.printRatio(
            "the profiles read, 10 user-data folders / minizip reading and decoding the rows' pictures",
            "ReadProfiles/10", "MinizipPictures");
        r.printRatio(
            "the profiles read, 50 user-data folders / minizip reading and decoding the rows' pictures",
            "ReadProfiles/50", "MinizipPictures");
        rounds().print(
            "the profiles read, 50 user-data folders / minizip reading and decoding the rows' pictures");
    });
}
