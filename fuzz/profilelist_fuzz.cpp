// A user's profile list file and a downloaded list file (the input split at the first NUL)
// through the profile store of a host without rules: reading the list with the merge, the list
// data, one profile, and a store that rewrites the list. Nothing may throw, and every file the
// store writes stays inside the user folder.
#include "core/TextConv.h"
#include "fuzz/support/FuzzSupport.h"
#include "model/ProfileUtils.h"
#include "model/UIHost.h"
#include "services/logger/NullLogger.h"

#include <qvplatform/Paths.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace Qvist;

const wchar_t* const kUser = L"C:\\fuzz\\user";
const wchar_t* const kDownloads = L"C:\\fuzz\\user\\local\\userdata\\p1";

UIHost& fuzzHost() {
    static std::unique_ptr<UIHost> host = [] {
        Services::Logger::setInstance(SmartPtr<Services::Logger>(new Services::NullLogger));
        auto made = std::make_unique<UIHost>(SmartPtr<Services::Logger>(new Services::NullLogger), true);
        PropertyManager& config = made->getConfig();
        config["orvelle.user.path"] = std::wstring(kUser);
        config["orvelle.prefix"] = "Qd";
        config["orvelle.user.localdata.path"] = std::wstring(kDownloads);
        config["orvelle.fennick.userdata.support"] = "true";
        made->model()->toPropManager()["Copies"] = "2";
        return made;
    }();
    return *host;
}

// Every file below the fuzz folder, checked to lie in the user folder.
void checkEverythingInside() {
    const std::filesystem::path outer = QvPlatform::Paths::toHost(L"C:\\fuzz");
    const std::filesystem::path user = QvPlatform::Paths::toHost(kUser);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(outer)) {
        auto rel = std::filesystem::relative(entry.path(), user);
        QvFuzz::check(!rel.empty() && rel.native().rfind("..", 0) != 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QvFuzz::runRoot();
    UIHost& host = fuzzHost();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string list = input.substr(0, nul);
    const std::string downloaded = nul == std::string::npos ? std::string() : input.substr(nul + 1);
    const std::string user = QvPlatform::Paths::toHost(kUser);
    std::filesystem::remove_all(QvPlatform::Paths::toHost(L"C:\\fuzz"));
    QvFuzz::writeFile(user + "/Qdprofiles.xml", list);
    if (!downloaded.empty())
        QvFuzz::writeFile(QvPlatform::Paths::toHost(std::wstring(kDownloads) + L"\\F1\\Qdprofiles.xml"),
                          downloaded);

    SmartPtr<ProfileUtils> store(new ProfileUtils(host));
    SmartPtr<Dom::INode> profiles = store->loadProfileList();
    SmartPtr<XUL::DefaultListData> listData = store->getListData();
    QvFuzz::check(listData->size() == (profiles ? profiles->getNumChildren() : 0));
    for (uint64_t i = 0; i < listData->size() && i < 4; ++i)
        store->getProfile(listData->at(i).getId());
    store->getProfile(L"prof000");
    QvFuzz::check(!store->writeProfile(store->nextProfileXML(), "fuzzed").empty());
    store->deleteProfile("prof001");
    checkEverythingInside();
    return 0;
}
