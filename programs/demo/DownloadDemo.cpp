#include "DownloadDemo.h"

#include "ProgramRun.h"

#include "core/File.h"
#include "core/Printer.h"
#include "core/PrinterRegistry.h"
#include "core/TextConv.h"
#include "fennick/StatusRecord.h"
#include "model/DriverConfiguration.h"
#include "properties/Property.h"
#include "properties/SettingText.h"
#include "services/Archive.h"
#include "core/BackingStore.h"
#include "tessel/Json.h"
#include "testing/HttpServer.h"

#include <qvplatform/Paths.h>
#include <qvplatform/Spooler.h>

#include <windows.h>

#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace Qvist;
using Qvist::StatusRecord;
using TesselCore::json;
namespace fs = std::filesystem;

namespace {

// papers.hex of one paper "AB" of 210 x 297 mm.
const char kPapers[] = "000000014100420000000003345000048828";

std::string md5Of(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    char two[3];
    for (unsigned i = 0; i < length; ++i) {
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

// The service's plug-in area: each package with its entry in packages.json.
class ServiceArea {
public:
    explicit ServiceArea(std::string folder) : folder_(std::move(folder)) {
        fs::create_directories(folder_ + "/plugins");
        list_ = json::array();
    }
    void publish(json entry, const std::string& archive) {
        const std::string name = entry["Archive"].asString();
        entry["path"] = name;
        entry["MD5"] = md5Of(archive);
        entry["size"] = static_cast<long long>(fs::file_size(archive));
        entry["deploy"] = true;
        list_.push_back(entry);
    }
    std::string archivePath(const std::string& name) const { return folder_ + "/plugins/" + name; }
    void write() const {
        json document = json::object();
        document["Qv3Packages"] = list_;
        std::ofstream(folder_ + "/plugins/packages.json", std::ios::binary) << document.stringify();
    }

private:
    std::string folder_;
    json list_;
};

} // namespace

bool runDownloadDemo(const std::string& programs, const std::wstring& printer,
                     const std::wstring& driverFolder) {
    const std::wstring serviceFolder = L"C:\\download-service";
    ServiceArea area(QvPlatform::Paths::toHost(serviceFolder));
    for (const char* plugin : {"onetouch", "addprinter", "tandemprint"}) {
        const std::string name = std::string(plugin) + ".zip";
        fs::copy_file(programs + "/packages/" + name, area.archivePath(name),
                      fs::copy_options::overwrite_existing);
        json entry = json::object();
        entry["Type"] = "plugin";
        entry["Archive"] = name;
        entry["Namespace"] = plugin;
        entry["Metadata"]["AutoEnable"] = true;
        area.publish(entry, area.archivePath(name));
    }
    {
        Services::Archive papers{File(serviceFolder + L"\\plugins\\papers.zip")};
        SmartPtr<BackingStore> hex(new BackingStore());
        hex->write(kPapers, sizeof kPapers - 1);
        hex->seekStart(0);
        papers.write(std::string("papers.hex"), hex);
        papers.save();
    }
    json userdata = json::object();
    userdata["Type"] = "userdata";
    userdata["Archive"] = "papers.zip";
    userdata["Metadata"]["Merge"] = true;
    area.publish(userdata, area.archivePath("papers.zip"));
    area.write();

    QvTesting::HttpServer server;
    server.serveFolder(QvPlatform::Paths::toHost(serviceFolder));
    std::printf("\nThe download service at %s serves plugins/packages.json: onetouch.zip, addprinter.zip, "
                "tandemprint.zip and the user data papers.zip (papers.hex)\n",
                server.url("/").c_str());

    const std::wstring program = driverFolder + L"\\Qd6udownload.exe";
    fs::copy_file(programs + "/download.exe", QvPlatform::Paths::toHost(program),
                  fs::copy_options::overwrite_existing);
    const std::wstring temp = L"C:\\Users\\user\\AppData\\Local\\Temp";
    fs::create_directories(QvPlatform::Paths::toHost(temp));
    SetEnvironmentVariableW(L"TMP", temp.c_str());
    Property config;
    loadDriverConfiguration(Printer(printer), config);
    const std::wstring user = settingTextW(config["orvelle.user.path"]);
    const long code = runWindowsProcess(program, L"/remote=\"" + widen(server.url("/")) + L"\" /local=\"" +
                                                     user + L"\" /printer=\"" + printer + L"\"");
    server.stop();

    const std::wstring pluginFolder = user + L"\\local\\plugins\\" + settingTextW(config["printer.id"]);
    std::string downloaded;
    if (fs::is_directory(QvPlatform::Paths::toHost(pluginFolder)))
        for (const auto& entry : fs::directory_iterator(QvPlatform::Paths::toHost(pluginFolder)))
            downloaded += (downloaded.empty() ? "" : ", ") + entry.path().filename().string();
    std::string plugins;
    for (const std::wstring& name : PrinterRegistry(printer, L"Plugins").getMultiStringValue(L"Plugins"))
        plugins += (plugins.empty() ? "" : ", ") + narrow(name);
    std::printf("  Qd6udownload.exe ran as a process: exit code %ld, status record '%c'\n", code,
                readStatusRecord(user, StatusRecord::Download));
    std::printf("  downloaded into %s: %s; the printer's \"Plugins\" after the run: %s\n",
                narrow(pluginFolder).c_str(), downloaded.empty() ? "(nothing)" : downloaded.c_str(),
                plugins.empty() ? "(none)" : plugins.c_str());
    bool form = false;
    for (const QvPlatform::Spooler::FormSetup& f : QvPlatform::Spooler::forms())
        if (f.name == L"AB_G") {
            form = true;
            std::printf("  the papers brought the form \"AB_G\": %.1f x %.1f mm\n", f.cx / 1000.0,
                        f.cy / 1000.0);
        }
    if (code != 0 || downloaded.empty() || !form) {
        std::fprintf(stderr, "qvdemo: the download program did not bring the packages and the form\n");
        return false;
    }
    return true;
}
