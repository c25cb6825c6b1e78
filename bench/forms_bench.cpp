// The paper forms' two per-use paths. Paper mapping: a mix of paper names and custom sizes on
// every model through PageSizeMapping, against the same job-setting reads and one map lookup
// done by hand (the least any mapping does). Custom papers: getCustomForms over the 118
// built-in forms and 0, 200 and 2000 user forms, against the spooler's two EnumFormsW calls
// alone. Printed as ratios, measured in the same run.
#include "core/Printer.h"
#include "core/SpoolSSWrapper.h"
#include "dom/JobNode.h"
#include "dom/NodeFactory.h"
#include "forms/Forms.h"
#include "forms/PageSizeMapping.h"
#include "pipeline/Controller.h"
#include "qvplatform/Spooler.h"
#include "testing/BuiltinForms.h"

#include "bench/support/BenchPrinter.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace Qvist;
namespace Spooler = QvPlatform::Spooler;

namespace {

const char* const kModels[] = {"Universal", "Dunmere", "EX-ISTREL", "EX-VQ", "Mervale", "Galwyn", "Unknown"};
const char* const kPapers[] = {"A4", "A3", "B5", "Letter", "EnvelopeKaku2", "A0", "Tabloid", "Custom"};
const int kUserForms[] = {0, 200, 2000};

// One job per model, each with an A4-sized custom size, in controllers that live for the run.
struct Jobs {
    std::vector<SmartPtr<Controller>> controllers;
    Jobs() {
        for (const char* model : kModels) {
            SmartPtr<Controller> controller(new Controller);
            SmartPtr<Dom::JobNode> job(
                Dom::NodeFactory::getInstance()->createNodeInstance(Dom::JobNode::cTypeName));
            job->setProperty("ModelSelection", model, false);
            job->setProperty("MervaleModel", "HIGH", false);
            job->setProperty("CustomPaperSizeWidth", 210000, false);
            job->setProperty("CustomPaperSizeHeight", 297000, false);
            controller->startNode(SmartPtr<Dom::INode>(job.get()));
            controllers.push_back(controller);
        }
    }
};

Jobs& jobs() {
    static Jobs all;
    return all;
}

void PaperMapping(benchmark::State& state) {
    const PageSizeMapping mapping;
    size_t custom = 0;
    for (auto _ : state) {
        for (const SmartPtr<Controller>& controller : jobs().controllers)
            for (const char* paper : kPapers)
                custom += mapping.getMediaSizeString(controller, paper) == "Custom";
    }
    benchmark::DoNotOptimize(custom);
    state.SetItemsProcessed(state.iterations() * std::size(kModels) * std::size(kPapers));
}

// The same settings read and one lookup in a map of the same size per call.
void SettingsAndLookup(benchmark::State& state) {
    std::map<std::string, std::string> table;
    for (int i = 0; i < 41; ++i)
        table["Paper" + std::to_string(i)] = "KEYWORD";
    for (const char* paper : kPapers)
        table[paper] = paper;
    size_t found = 0;
    for (auto _ : state) {
        for (const SmartPtr<Controller>& controller : jobs().controllers) {
            for (const char* paper : kPapers) {
                SmartPtr<Dom::JobNode> job = controller->getJob();
                const std::string model = static_cast<std::string>(job->getProperty("ModelSelection"));
                const std::string eco = static_cast<std::string>(job->getProperty("EX-ISTRELModel"));
                const std::string number = static_cast<std::string>(job->getProperty("ModelNumber"));
                found += model.size() + eco.size() + number.size() + (table.find(paper) != table.end());
            }
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * std::size(kModels) * std::size(kPapers));
}

// A server whose database holds the built-in forms and `users` user forms.
Printer printerWith(int users) {
    static int made = -1;
    const Printer printer = QvBench::benchPrinter();
    if (made != users) {
        Spooler::removeForms();
        QvTesting::addBuiltinForms();
        std::vector<Spooler::FormSetup> forms;
        for (int i = 1; i <= users; ++i)
            forms.push_back(QvTesting::sheetForm(i % 10 == 0
                                                     ? L"Custom Paper Size " + std::to_wstring(10 + i % 10)
                                                     : L"User " + std::to_wstring(i),
                                                 FORM_USER, 210000, 297000));
        Spooler::addForms(forms);
        made = users;
    }
    return printer;
}

void CustomForms(benchmark::State& state) {
    const Printer printer = printerWith(kUserForms[state.range(0)]);
    size_t count = 0;
    for (auto _ : state)
        count = getCustomForms(printer).size();
    state.counters["papers"] = static_cast<double>(count);
}

void EnumFormsOnly(benchmark::State& state) {
    Printer printer = printerWith(kUserForms[state.range(0)]);
    SpoolSSWrapper* spooler = SpoolSSWrapper::getInstance();
    for (auto _ : state) {
        DWORD needed = 0, count = 0;
        spooler->EnumFormsW(printer, 1, nullptr, 0, &needed, &count);
        std::vector<BYTE> buffer(needed, 0);
        spooler->EnumFormsW(printer, 1, buffer.data(), needed, &needed, &count);
        benchmark::DoNotOptimize(buffer.data());
    }
}

BENCHMARK(PaperMapping)->Unit(benchmark::kMicrosecond);
BENCHMARK(SettingsAndLookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(CustomForms)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(EnumFormsOnly)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        std::printf("Paper mapping against the same setting reads and one map lookup (CPU time ratio):\n");
        r.printRatio("  56 queries, 7 models", "PaperMapping", "SettingsAndLookup");
        std::printf("getCustomForms against EnumFormsW's two calls alone (CPU time ratio):\n");
        for (int i = 0; i < 3; ++i) {
            const std::string label = "  118 built-in and " + std::to_string(kUserForms[i]) + " user forms";
            r.printRatio(label.c_str(), "CustomForms/" + std::to_string(i),
                         "EnumFormsOnly/" + std::to_string(i));
        }
    });
}
