// A 1,000-widget tree realised, shown and destroyed on headless peers, with the trace and value
// lines on and with every line off, against writing the same lines with fprintf, reported as
// ratios of their times (above 1: the headless run costs that many times the bare writes). Both
// write to the same kind of stream, a temporary file; a logger flushes after every line, so the
// writes are also timed with a flush after each.
#include "services/logger/Logger.h"
#include "ui/components/Toolkit.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/ToggleButton.h"
#include "ui/components/containers/Panel.h"
#include "ui/components/dialogs/Dialog.h"
#include "ui/components/range/ProgressBar.h"
#include "ui/components/range/Slider.h"
#include "ui/components/statics/Label.h"
#include "ui/components/statics/Separator.h"
#include "ui/components/text/TextBox.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;

namespace {

// 111 panels of eight leaves each below one dialog.
constexpr int kPanels = 111;
constexpr const char* kTraceAndInfo = "trace|info";

// Writes each line to a stream, as a file logger would, or keeps it.
class StreamLogger : public Services::Logger {
public:
    explicit StreamLogger(std::FILE* stream, std::vector<std::string>* kept = nullptr)
        : stream_(stream), kept_(kept) {}
    void flush() override { std::fflush(stream_); }

protected:
    void doPrint(const std::string& line) override {
        if (kept_)
            kept_->push_back(line);
        else
            std::fwrite(line.data(), 1, line.size(), stream_);
    }

private:
    std::FILE* stream_;
    std::vector<std::string>* kept_;
};

void runTree() {
    SmartPtr<Toolkit> toolkit(new Toolkit(nullptr, true));
    SmartPtr<Dialog> root(new Dialog(toolkit, DialogCloseAction::Close));
    for (int i = 0; i < kPanels; ++i) {
        SmartPtr<Panel> panel(new Panel(toolkit));
        for (SmartPtr<Visible> leaf : std::vector<SmartPtr<Visible>>{
                 new Button(toolkit, L"Apply"), new CheckBox(toolkit, L"Duplex"),
                 new Label(toolkit, L"Copies"), new TextBox(toolkit, L"2"), new ProgressBar(toolkit, 0, 100),
                 new Slider(toolkit), new Separator(toolkit), new ToggleButton(toolkit, L"Staple")})
            panel->addChild(leaf);
        root->addChild(panel);
    }
    root->show();
}

void install(SmartPtr<Services::Logger> logger, const char* levels) {
    logger->setLogLevel(0);
    logger->setLogLevel(std::string(levels));
    Services::Logger::setInstance(logger);
}

void headless(benchmark::State& state, const char* levels) {
    std::FILE* stream = std::tmpfile();
    install(new StreamLogger(stream), levels);
    for (auto _ : state)
        runTree();
    Services::Logger::setInstance(nullptr);
    std::fclose(stream);
}

void BM_HeadlessTraceOn(benchmark::State& state) {
    headless(state, kTraceAndInfo);
}
BENCHMARK(BM_HeadlessTraceOn)->Unit(benchmark::kMillisecond);

void BM_HeadlessTraceOff(benchmark::State& state) {
    headless(state, "");
}
BENCHMARK(BM_HeadlessTraceOff)->Unit(benchmark::kMillisecond);

// The lines one run writes, kept once.
const std::vector<std::string>& treeLines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> kept;
        install(new StreamLogger(nullptr, &kept), kTraceAndInfo);
        runTree();
        Services::Logger::setInstance(nullptr);
        return kept;
    }();
    return lines;
}

void BM_Fprintf(benchmark::State& state) {
    const std::vector<std::string>& lines = treeLines();
    std::FILE* stream = std::tmpfile();
    for (auto _ : state)
        for (const std::string& line : lines)
            std::fprintf(stream, "%s", line.c_str());
    std::fclose(stream);
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_Fprintf)->Unit(benchmark::kMillisecond);

// The same with the flush after each line that every logger does.
void BM_FprintfFlushed(benchmark::State& state) {
    const std::vector<std::string>& lines = treeLines();
    std::FILE* stream = std::tmpfile();
    for (auto _ : state)
        for (const std::string& line : lines) {
            std::fprintf(stream, "%s", line.c_str());
            std::fflush(stream);
        }
    std::fclose(stream);
}
BENCHMARK(BM_FprintfFlushed)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("headless tree, trace on, vs fprintf of its lines (time ratio)", "BM_HeadlessTraceOn",
                     "BM_Fprintf");
        r.printRatio("headless tree, trace on, vs fprintf and fflush of each line (time ratio)",
                     "BM_HeadlessTraceOn", "BM_FprintfFlushed");
        r.printRatio("headless tree, trace off, vs fprintf of its lines (time ratio)", "BM_HeadlessTraceOff",
                     "BM_Fprintf");
    });
}
