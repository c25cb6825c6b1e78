// The profile store's list read (the user's list file and the downloaded list files merged in)
// with 0, 5 and 50 download folders of 20 entries, against a bare expat parse of the same bytes,
// measured in the same run and printed as ratios.
#include "model/ProfileUtils.h"
#include "model/UIHost.h"
#include "services/logger/NullLogger.h"

#include "bench/support/RatioReporter.h"

#include <qvplatform/Paths.h>

#include <benchmark/benchmark.h>
#include <expat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

const wchar_t* const kUser = L"C:\\bench\\user";
const wchar_t* const kDownloads = L"C:\\bench\\user\\local\\userdata\\p1";
constexpr int kEntries = 20;

// A list file of `count` entries whose labels begin with `tag`.
std::string listFile(const std::string& tag, int count) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QvPropertyManager><Item id=\"profiles\" value=\" \">";
    for (int i = 0; i < count; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "prof%03d", i);
        const std::string label = tag + std::to_string(i);
        text += std::string("<Item id=\"") + id + "\" value=\"" + id + ".xml\"><Item id=\"label\" value=\"" +
                label +
                "\"/><Item id=\"preview_img_background\" value=\"bg_A4.bmp\"/><Item id=\"profile\" value=\"" +
                label + "\"/></Item>";
    }
    return text + "</Item></QvPropertyManager>";
}

void write(const std::wstring& path, const std::string& bytes) {
    const std::filesystem::path host = QvPlatform::Paths::toHost(path);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
}

// The user folder with its list file and `folders` download folders; the bytes of every list.
std::vector<std::string> makeFolders(int folders) {
    static QvTesting::PlatformRoot root;
    std::filesystem::remove_all(QvPlatform::Paths::toHost(L"C:\\bench"));
    std::vector<std::string> lists = {listFile("mine ", kEntries)};
    write(std::wstring(kUser) + L"\\Qdprofiles.xml", lists.back());
    for (int f = 0; f < folders; ++f) {
        lists.push_back(listFile("folder" + std::to_string(f) + " ", kEntries));
        write(std::wstring(kDownloads) + L"\\F" + std::to_wstring(f) + L"\\Qdprofiles.xml", lists.back());
    }
    return lists;
}

UIHost& benchHost() {
    static std::unique_ptr<UIHost> host = [] {
        Services::Logger::setInstance(SmartPtr<Services::Logger>(new Services::NullLogger));
        auto made = std::make_unique<UIHost>(SmartPtr<Services::Logger>(new Services::NullLogger), true);
        PropertyManager& config = made->getConfig();
        config["orvelle.user.path"] = std::wstring(kUser);
        config["orvelle.prefix"] = "Qd";
        config["orvelle.user.localdata.path"] = std::wstring(kDownloads);
        config["orvelle.fennick.userdata.support"] = "true";
        return made;
    }();
    return *host;
}

void LoadProfileList(benchmark::State& state) {
    makeFolders(static_cast<int>(state.range(0)));
    SmartPtr<ProfileUtils> store(new ProfileUtils(benchHost()));
    for (auto _ : state) {
        SmartPtr<Dom::INode> profiles = store->loadProfileList();
        benchmark::DoNotOptimize(profiles.get());
    }
}

void StartElement(void* count, const XML_Char*, const XML_Char**) {
    ++*static_cast<int*>(count);
}

// The same bytes through expat alone, counting elements.
void ExpatParse(benchmark::State& state) {
    const std::vector<std::string> lists = makeFolders(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int elements = 0;
        for (const std::string& bytes : lists) {
            XML_Parser parser = XML_ParserCreate(nullptr);
            XML_SetUserData(parser, &elements);
            XML_SetStartElementHandler(parser, StartElement);
            XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1);
            XML_ParserFree(parser);
        }
        benchmark::DoNotOptimize(elements);
    }
}

} // namespace

BENCHMARK(LoadProfileList)->Arg(0)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(ExpatParse)->Arg(0)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        for (const char* folders : {"0", "5", "50"}) {
            const std::string label = std::string("loadProfileList with ") + folders +
                                      " download folders / expat parse of the same bytes";
            r.printRatio(label.c_str(), std::string("LoadProfileList/") + folders,
                         std::string("ExpatParse/") + folders);
        }
        r.printRatio("loadProfileList, 50 folders / 5 folders (linear: about 8.5)", "LoadProfileList/50",
                     "LoadProfileList/5");
    });
}
