// The device alive check against a loopback HTTP server answering 200: isDeviceAlive (the
// asynchronous HEAD through the WinINet stand-in, its events and handles) against libcurl's own
// HEAD request to the same server with the same time-outs, in the same run, each making a fresh
// connection. Printed: the check against the plain request, by the medians of interleaved
// repetitions and by the wall clock in alternating rounds.
#include "bench/support/PairedRounds.h"
#include "bench/support/RatioReporter.h"
#include "testing/DemoPrinterSetup.h"
#include "testing/HttpServer.h"

#include "PairPrint.h"
#include "TandemPrintPlugin.h"

#include "core/File.h"
#include "core/Printer.h"
#include "model/UIHost.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Spooler.h"
#include "services/Archive.h"
#include "services/logger/NullLogger.h"

#include <curl/curl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace Qvist;

namespace {

constexpr long kTimeout = 2000;

struct Probe {
    QvTesting::HttpServer server;
    std::unique_ptr<UIHost> host;
    SmartPtr<TandemPrintPlugin> plugin;
};

// The printer "Bench" with the base and tandem print packages, a UI host on it and the plug-in;
// the printer's port then names the server, on which the host's set-up would otherwise wait.
Probe& probe() {
    static Probe* made = [] {
        SmartPtr<Services::Logger> logger(new Services::NullLogger);
        Services::Logger::setInstance(logger);
        QvTesting::addSpoolerPrinter(L"Bench");
        const std::string folder = QvPlatform::Paths::toHost(L"C:\\drivers");
        std::filesystem::create_directories(folder);
        for (const char* package : {"base", "tandemprint"})
            std::filesystem::copy_file(std::string(QV_BINARY_DIR) + "/bin/packages/" + package + ".zip",
                                       folder + "/Qd6u" + package + ".zip",
                                       std::filesystem::copy_options::overwrite_existing);
        std::ofstream(folder + "/Qd6u.xml") << "<Configuration/>\n";
        auto* p = new Probe;
        p->server.script("/", QvTesting::HttpServer::Answer{200});
        p->host = std::make_unique<UIHost>(logger, false);
        initqvist(p->host.get(), Printer(L"Bench"));
        SmartPtr<IPlugin> plugin(createPlugin(
            *p->host, PropertyManager(), "tandemprint", "1.0",
            SmartPtr<Services::Library>(new Services::Archive(File(L"C:\\drivers\\Qd6utandemprint.zip")))));
        plugin->dropSelfReference();
        p->plugin = SmartPtr<TandemPrintPlugin>(dynamic_cast<TandemPrintPlugin*>(plugin.get()));
        QvPlatform::Spooler::PrinterSetup setup = QvPlatform::Spooler::printer(L"Bench")->setup;
        QvPlatform::Spooler::removePrinter(L"Bench");
        setup.port = L"127.0.0.1";
        QvPlatform::Spooler::addPrinter(setup);
        PropertyManager& config = p->host->getConfig();
        config["orvelle.printer.name"] = std::string("Bench");
        config["orvelle.alivemon.number"] = int(p->server.port());
        config["orvelle.alivemon.timeout"] = int(kTimeout);
        config["orvelle.alivemon.retry"] = 0;
        return p;
    }();
    return *made;
}

bool checkAlive() {
    return probe().plugin->isDeviceAlive();
}

// libcurl's HEAD with the probe's time-outs: whether it answered 200.
bool curlHead() {
    static const std::string url = "http://127.0.0.1:" + std::to_string(probe().server.port()) + "/";
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kTimeout);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 2 * kTimeout);
    long status = 0;
    const bool alive = curl_easy_perform(easy) == CURLE_OK &&
                       curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
    curl_easy_cleanup(easy);
    return alive;
}

void IsDeviceAlive(benchmark::State& state) {
    bool alive = true;
    for (auto _ : state)
        alive = checkAlive() && alive;
    if (!alive)
        state.SkipWithError("the device did not answer");
}

void CurlHead(benchmark::State& state) {
    bool alive = true;
    for (auto _ : state)
        alive = curlHead() && alive;
    if (!alive)
        state.SkipWithError("curl's request failed");
}

QvBench::PairedRounds& rounds() {
    static QvBench::PairedRounds r(QvBench::PairedRounds::Clock::Wall);
    return r;
}

// One round: 20 checks against 20 plain requests.
void InRounds(benchmark::State& state) {
    bool alive = true;
    for (auto _ : state)
        rounds().round(
            [&] {
                for (int i = 0; i < 20; ++i)
                    alive = checkAlive() && alive;
            },
            [&] {
                for (int i = 0; i < 20; ++i)
                    alive = curlHead() && alive;
            });
    if (!alive)
        state.SkipWithError("a request failed");
}

BENCHMARK(IsDeviceAlive)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(CurlHead)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(InRounds)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

} // namespace

int main(int argc, char** argv) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("isDeviceAlive / curl HEAD", "IsDeviceAlive/min_time:0.500/real_time",
                     "CurlHead/min_time:0.500/real_time");
        rounds().print("isDeviceAlive / curl HEAD (wall clock, goal 1.5)");
    });
}
