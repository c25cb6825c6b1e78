// The synchronisation check with nothing changed, over package lists of 10, 100 and 1,000
// entries served by a loopback download service, against fetching the service's list with
// libcurl, reading the local list and parsing both with nlohmann-json.
#include "fennick/FennickDownloader.h"
#include "printerid/PrinterId.h"

#include "core/TextConv.h"
#include "properties/PropertyManager.h"
#include "support/RatioReporter.h"

#include "qvplatform/Paths.h"
#include "qvplatform/Spooler.h"
#include "tessel/Json.h"
#include "testing/HttpServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

using namespace Qvist;
namespace fs = std::filesystem;

namespace {

// One printer per list size, its local list and the service's list holding the same entries.
struct Setting {
    // Members are destroyed in reverse order, so the downloader goes before the config it was
    // built from and the server it talks to.
    std::unique_ptr<QvTesting::HttpServer> server;
    PropertyManager config;
    // Host path of the local list, kept so that directCheck can open the file itself without going
    // through the downloader.
    std::string localList;
    std::unique_ptr<FennickDownloader> downloader;
};

// Builds the list text for both sides. The same count gives the same text, which is what keeps the
// local and the served list in step.
std::string document(int entries) {
    TesselCore::json list = TesselCore::json::array();
    for (int i = 0; i < entries; ++i) {
        TesselCore::json e = TesselCore::json::object();
        e["Type"] = "plugin";
        e["Archive"] = "p" + std::to_string(i) + ".zip";
        e["path"] = "p" + std::to_string(i) + ".zip";
        // 30 fixed characters and two digits make the 32 of an MD5 in hex. The digits run from 10
        // to 99, so entries 0 and 90 share a digest, while their paths still differ.
        e["MD5"] = "0123456789abcdef0123456789abcd" + std::to_string(10 + i % 90);
        e["size"] = 1000 + i;
        e["deploy"] = true;
        e["Namespace"] = "plugin" + std::to_string(i);
        list.push_back(e);
    }
    TesselCore::json doc = TesselCore::json::object();
    doc["Qv3Packages"] = list;
    return doc.stringify();
}

// The benchmark library may call a benchmark function several times while it settles on an
// iteration count. Keeping each setting in a static map means its printer, files and server are
// made once per size.
Setting& setting(int entries) {
    static std::map<int, std::unique_ptr<Setting>> settings;
    auto& made = settings[entries];
    if (made)
        return *made;
    made = std::make_unique<Setting>();
    // The driver is shared by the printers of all sizes, so it is added on the first call only,
    // before the first printer that names it.
    static bool driver = false;
    if (!driver) {
        QvPlatform::Spooler::DriverSetup d;
        d.name = L"Kv Driver";
        d.driverPath = L"C:\\drivers\\kvdrv.dll";
        QvPlatform::Spooler::addDriver(d);
        driver = true;
    }
    const std::wstring name = L"Printer " + std::to_wstring(entries);
    QvPlatform::Spooler::PrinterSetup p;
    p.name = name;
    p.driver = L"Kv Driver";
    QvPlatform::Spooler::addPrinter(p);
    Printer printer(name);
    // The id becomes the file name of the local list below, so the printer has to exist by now.
    const std::string id = getPrinterId(printer);
    const std::wstring user = L"C:\\users\\u" + std::to_wstring(entries);
    const std::string served = QvPlatform::Paths::toHost(L"C:\\service" + std::to_wstring(entries));
    fs::create_directories(served + "/plugins");
    // The temporary stream closes at the end of the statement, so the list is complete on disk
    // before the server starts on this folder.
    std::ofstream(served + "/plugins/packages.json") << document(entries);
    fs::create_directories(QvPlatform::Paths::toHost(user + L"\\fennick"));
    made->localList = QvPlatform::Paths::toHost(user + L"\\fennick\\" + widen(id) + L".json");
    std::ofstream(made->localList) << document(entries);
    made->server = std::make_unique<QvTesting::HttpServer>();
    made->server->serveFolder(served);
    made->config["orvelle.printer.name"] = name;
    made->config["orvelle.user.path"] = user;
    made->config["orvelle.fennick.download"] = 1;
    made->config["fennick.session.id"] = "bench-sync-" + std::to_string(entries);
    made->downloader = std::make_unique<FennickDownloader>(made->config, printer);
    made->downloader->setUri(widen(made->server->url("/")));
    // Proves that the timed call takes the nothing-to-do path. If the lists differed, the
    // benchmark would measure another outcome, so the program stops instead.
    if (made->downloader->syncRequired()) {
        std::fprintf(stderr, "the lists of %d entries should be in step\n", entries);
        std::exit(1);
    }
    return *made;
}

// Body callback for libcurl, which may deliver a response in several pieces. Returning anything
// but the full byte count would make libcurl abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// The same two lists fetched and read directly, the service's twice (its check and its list),
// and compared by path and MD5.
bool directCheck(Setting& s) {
    const std::string url = s.server->url("/plugins/packages.json");
    nlohmann::json remote;
    for (int fetch = 0; fetch < 2; ++fetch) {
        std::string body;
        // A new handle for each fetch also means a new connection, since libcurl keeps its open
        // connections with the handle.
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        remote = nlohmann::json::parse(body);
    }
    std::ifstream in(s.localList);
    const nlohmann::json local = nlohmann::json::parse(in);
    std::map<std::string, std::string> byPath;
    for (const auto& e : local["Qv3Packages"])
        byPath.emplace(e["path"].get<std::string>(), e["MD5"].get<std::string>());
    // Stops at the first served entry that is absent locally or has another MD5. With equal lists
    // no entry stops it, so all 1,000 are looked up in the largest case. Entries found only in the
    // local list go unnoticed.
    for (const auto& e : remote["Qv3Packages"]) {
        auto found = byPath.find(e["path"].get<std::string>());
        if (found == byPath.end() || found->second != e["MD5"].get<std::string>())
            return true;
    }
    return false;
}

void SyncRequired(benchmark::State& state) {
    // Fetched before the loop, so making the setting is not timed.
    Setting& s = setting(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.downloader->syncRequired());
}
void CurlAndJson(benchmark::State& state) {
    Setting& s = setting(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(directCheck(s));
}

// Each Arg is appended to the name, as in "SyncRequired/10"; main finds the pairs by these names.
BENCHMARK(SyncRequired)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(CurlAndJson)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Done before a benchmark starts a server or opens a handle, so that libcurl's global setup
    // does not happen inside a timed loop.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        for (const char* n : {"10", "100", "1000"})
            r.printRatio((std::string("syncRequired / libcurl and nlohmann-json, ") + n + " entries" +
                          (std::string(n) == "1000" ? " (goal 2)" : ""))
                             .c_str(),
                         std::string("SyncRequired/") + n, std::string("CurlAndJson/") + n);
    });
}
