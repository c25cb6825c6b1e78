// Messages posted and dispatched per second through the window manager's queue, against a
// std::deque of the same records handed to a function directly, reported as the ratio of their
// times (above 1: the queue costs that many times the plain loop).
#include "qvplatform/Windows.h"
#include "windows.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <deque>

namespace {

// A whole batch is queued before any of it is taken out, so both queues grow to 1000 entries.
constexpr int kBatch = 1000;
// Each message carries a wParam of 1, so this counts the messages handled in both benchmarks.
int64_t received = 0;

LRESULT CALLBACK countingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) {
        received += static_cast<int64_t>(wParam);
        return 0;
    }
    // Creation messages come here as well; CreateWindowExW needs the default answers to succeed.
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND benchWindow() {
    // Registers the class and creates the window once, for both benchmarks. Posted messages go to
    // the queue of the thread that created the window, so the loop must run on that same thread.
    static HWND hwnd = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = countingProc;
        wc.lpszClassName = L"QvBenchWindow";
        RegisterClassExW(&wc);
        return CreateWindowExW(0, L"QvBenchWindow", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                               nullptr);
    }();
    return hwnd;
}

void BM_StandInQueue(benchmark::State& state) {
    HWND hwnd = benchWindow();
    MSG msg;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            PostMessageW(hwnd, WM_APP, 1, i);
        // Takes any message of the thread and stops when none is left. PM_REMOVE is essential:
        // without it the same message would be found forever.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    benchmark::DoNotOptimize(received);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_StandInQueue);

void BM_DequeDirect(benchmark::State& state) {
    HWND hwnd = benchWindow();
    std::deque<MSG> queue;
    WNDPROC proc = countingProc;
    // Hides the pointer's value from the compiler, so the call below stays indirect instead of
    // being inlined.
    benchmark::DoNotOptimize(proc);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            queue.push_back(MSG{hwnd, WM_APP, 1, i, 0, {}, 0});
        while (!queue.empty()) {
            // Copied before the pop, which ends the life of the front element.
            MSG m = queue.front();
            queue.pop_front();
            proc(m.hwnd, m.message, m.wParam, m.lParam);
        }
    }
    benchmark::DoNotOptimize(received);
    // Counts messages, not batches, so the reported rate is per message.
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_DequeDirect);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("window manager queue vs deque with a direct call (time ratio)", "BM_StandInQueue",
                     "BM_DequeDirect");
    });
}
