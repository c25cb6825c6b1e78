// 10,000 "mDNS.Data" events from 1,000 addresses through the download-service dialog's
// onServiceFound (its locations model without a view), against a vector and an unordered set
// doing the same de-duplication and append from the same payloads; reported as the ratio of
// their times (above 1: the dialog costs that many times the plain containers).
#include "DevFennick.h"
#include "core/TextConv.h"
#include "model/UIHost.h"
#include "services/logger/NullLogger.h"
#include "tessel/TesselControl.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>
#include <vector>

using namespace Qvist;
using TesselCore::json;

namespace {

constexpr int kEvents = 10000;
constexpr int kAddresses = 1000;

// The events: each address announces a download service ten times, with labels that differ.
const std::vector<json>& payloads() {
    static const std::vector<json> events = [] {
        std::vector<json> out;
        for (int i = 0; i < kEvents; ++i) {
            const int address = i % kAddresses;
            json payload = json::object();
            payload["IPv4Address"] = "10.77." + std::to_string(address / 250) + "." + std::to_string(address % 250 + 2);
            json answer = json::object();
            answer["Type"] = "PTR";
            answer["Name"] = "_http._tcp.local";
            answer["RDATA"] = "Office Fennick Server " + std::to_string(i) + "._http._tcp.local";
            payload["Answers"].push_back(answer);
            out.push_back(std::move(payload));
        }
        return out;
    }();
    return events;
}

void BM_OnServiceFound(benchmark::State& state) {
    Services::Logger::setInstance(SmartPtr<Services::Logger>(new Services::NullLogger));
    UIHost host(SmartPtr<Services::Logger>(new Services::NullLogger), true);
    const std::vector<json>& events = payloads();
    for (auto _ : state) {
        SmartPtr<DevFennick> dialog(new DevFennick(host, SmartPtr<XUL::GUI>(), L"", L""));
        SmartPtr<XUL::DefaultListViewData> model(new XUL::DefaultListViewData);
        dialog->attachLocations(model);
        for (const json& payload : events)
            dialog->onServiceFound("mDNS.Data", payload);
        benchmark::DoNotOptimize(model->size());
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_OnServiceFound)->Unit(benchmark::kMillisecond);

struct Row {
    std::wstring id, label, uri;
};

void BM_VectorAndSet(benchmark::State& state) {
    const std::vector<json>& events = payloads();
    for (auto _ : state) {
        std::vector<Row> rows;
        std::unordered_set<std::wstring> listed;
        for (json payload : events) {
            const std::string& address = payload["IPv4Address"].asString();
            const std::string& rdata = payload["Answers"][0]["RDATA"].asString();
            std::string label = rdata.substr(0, rdata.find("." + payload["Answers"][0]["Name"].asString()));
            for (char& c : label)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (label.find("fennick server") == std::string::npos)
                continue;
            const std::wstring id = widen(address);
            if (listed.insert(id).second)
                rows.push_back(Row{id, widen(label), L"http://" + id});
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_VectorAndSet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("onServiceFound into the locations model vs vector and set (time ratio)", "BM_OnServiceFound",
                     "BM_VectorAndSet");
    });
}
