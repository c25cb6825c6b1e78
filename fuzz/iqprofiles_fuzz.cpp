// Image-quality profile documents from outside, arbitrary bytes split at the first NUL into a
// working file and a downloaded user-data file, read into the profile list, its rows rebuilt and
// saved into a scratch folder: never an exception, one row per profile plus at most the twenty
// empty user slots, and no written file carries the marks of downloaded profiles.
#include "ImageQualityListData.h"
#include "ImageQualityPictures.h"
#include "fuzz/support/FuzzSupport.h"
#include "host/Host.h"
#include "qvplatform/Paths.h"
#include "services/logger/Logger.h"
#include "testing/ChromeFiles.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

const wchar_t* const kWorking = L"C:\\fuzz\\PCL6\\imagequality.xml";
const wchar_t* const kUserData = L"C:\\fuzz\\userdata\\A\\PCL6\\imagequality.xml";

// A host whose toolkit serves the list's pictures as the package does.
Qvist::Host& pictureHost() {
    static Qvist::Host* host = [] {
        auto* made = new Qvist::Host(Qvist::Services::Logger::getInstance(), true);
        std::map<std::string, std::string> files;
        for (const std::string& name : ImageQualityPictures::allNames()) {
            const std::vector<unsigned char> bytes =
                PreviewPictures::bmpBytes(ImageQualityPictures::draw(name));
            files["bitmaps/" + name] = std::string(bytes.begin(), bytes.end());
        }
        QvTesting::serveChromeFiles(*made->getToolkit(), L"imagequality", files);
        return made;
    }();
    return *host;
}

std::string fileText(const wchar_t* path) {
    return QvFuzz::readFile(QvPlatform::Paths::toHost(path));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QvFuzz::runRoot();
    Qvist::Host& host = pictureHost();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    QvFuzz::writeFile(QvPlatform::Paths::toHost(kWorking), input.substr(0, split));
    QvFuzz::writeFile(QvPlatform::Paths::toHost(kUserData),
                      split == std::string::npos ? std::string() : input.substr(split + 1));

    Qvist::SmartPtr<ImageQualityListData> list(new ImageQualityListData(host.getToolkit(), true));
    list->replaceFromFile(Qvist::File(kWorking));
    list->mergeUserDataFile(Qvist::File(kUserData));
    if (list->profiles.size() > 0)
        QvFuzz::check(list->size() >= list->profiles.size() &&
                      list->size() <= list->profiles.size() + ImageQualityListData::kUserSlots);
    // The working file is written only when a profile goes there, one not from the user data.
    bool workingWritten = false;
    for (const auto& [id, profile] : std::as_const(list->profiles))
        workingWritten = workingWritten || !profile.exists("SourceFile");
    list->saveFiles(Qvist::File(kWorking));
    for (const wchar_t* path : {kWorking, kUserData}) {
        if (path == kWorking && !workingWritten)
            continue;
        const std::string written = fileText(path);

        QvFuzz::check(written.find("\"SourceFile\"") == std::string::npos &&
                      written.find("\"OrigName\"") == std::string::npos);
    }
    return 0;
}
