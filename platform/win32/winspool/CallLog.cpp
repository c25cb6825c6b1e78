#include "CallLog.h"
#include "qvplatform/Immortal.h"
#include "qvplatform/Token.h"

#include "SpoolText.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

namespace QvPlatform::Spooler {
namespace {

struct Failure {
    std::string function;
    uint32_t error;
    int count;
    std::wstring printer;
    std::wstring name;
};

// The call record of the process, never destroyed.
struct CallLogState {
    std::mutex logLock;
    std::vector<Call> record;
    std::vector<Failure> failures;
    std::vector<std::pair<std::string, std::function<void()>>> afterCalls; // by function, in order given
    // By function and printer (case folded; empty for every printer).
    std::map<std::pair<std::string, std::wstring>, std::chrono::microseconds> delays;
    std::map<std::wstring, int> active;           // calls in progress per printer (upper-cased name)
    std::map<std::wstring, uint32_t> writeLimits; // bytes one WritePrinter takes, per printer (upper-cased)
    uint64_t sequence = 0;
    uint64_t epoch = 0; // changes when the record is cleared
    size_t dropped = 0; // the oldest calls let go since then: a call's index less these is its place
};

// Long runs keep only the latest calls.
constexpr size_t kKeptCalls = 10000;

// The call at the absolute index `index` of the epoch, if still kept (caller holds the lock).
Call* keptCall(CallLogState& log, uint64_t epoch, size_t index) {
    if (epoch != log.epoch || index < log.dropped || index - log.dropped >= log.record.size())
        return nullptr;
    return &log.record[index - log.dropped];
}

CallLogState& callLog() {
    static QvPlatform::Immortal<CallLogState> state;
    return state.get();
}

} // namespace

void failCall(const std::string& function, uint32_t error, int count, const std::wstring& printer,
              const std::wstring& name) {
    std::lock_guard<std::mutex> guard(callLog().logLock);
    callLog().failures.push_back({function, error, count, printer, name});
}

void afterNextCall(const std::string& function, std::function<void()> action) {
    std::lock_guard<std::mutex> guard(callLog().logLock);
    callLog().afterCalls.emplace_back(function, std::move(action));
}

void clearFailures() {
    std::lock_guard<std::mutex> guard(callLog().logLock);
    callLog().failures.clear();
    callLog().afterCalls.clear();
    callLog().writeLimits.clear();
}

void setCallDelay(const std::string& function, std::chrono::microseconds delay, const std::wstring& printer) {
    std::lock_guard<std::mutex> guard(callLog().logLock);
    callLog().delays[{function, foldCase(printer)}] = delay;
}

void setWriteLimit(const std::wstring& printer, uint32_t bytes) {
    std::lock_guard<std::mutex> guard(callLog().logLock);
    callLog().writeLimits[foldCase(printer)] = bytes;
}

std::vector<Call> calls() {
    std::lock_guard<std::mutex> guard(callLog().logLock);
    return callLog().record;
}

std::vector<Call> callsOfThread(uint32_t thread) {
    std::vector<Call> out;
    for (auto& c : calls()) {
        if (c.thread == thread)
            out.push_back(c);
    }
    return out;
}

std::vector<Call> callsOf(const std::string& function) {
    std::vector<Call> out;
    for (auto& c : calls()) {
        if (c.function == function)
            out.push_back(c);
    }
    return out;
}

void clearCalls() {
    std::lock_guard<std::mutex> guard(callLog().logLock);
    callLog().record.clear();
    callLog().dropped = 0;
    ++callLog().epoch;
}

int maxConcurrent(const std::string& function, const std::wstring& printer) {
    std::vector<std::pair<uint64_t, int>> events; // (sequence, +1 entry / -1 return)
    for (auto& c : calls()) {
        if ((function.empty() || c.function == function) && QvSpool::equalNoCase(c.printer, printer)) {
            events.emplace_back(c.enter, 1);
            events.emplace_back(c.exit ? c.exit : UINT64_MAX, -1);
        }
    }
    std::sort(events.begin(), events.end());
    int now = 0, most = 0;
    for (auto& e : events)
        most = std::max(most, now += e.second);
    return most;
}

} // namespace QvPlatform::Spooler

namespace QvSpool {

using namespace QvPlatform::Spooler;

uint32_t currentThreadId() {
    return static_cast<uint32_t>(::syscall(SYS_gettid));
}

CallScope::CallScope(const char* function, const std::wstring& printer, HANDLE handle)
    : function_(function), printer_(printer) {
    std::chrono::microseconds delay{0};
    {
        std::lock_guard<std::mutex> guard(callLog().logLock);
        Call c;
        c.function = function;
        c.printer = printer;
        c.handle = handle;
        c.thread = currentThreadId();
        c.token = QvPlatform::Token::current();
        c.enter = ++callLog().sequence;
        c.concurrent = ++callLog().active[foldCase(printer)];
        if (callLog().record.size() >= kKeptCalls) {
            callLog().record.erase(callLog().record.begin(), callLog().record.begin() + kKeptCalls / 2);
            callLog().dropped += kKeptCalls / 2;
        }
        index_ = callLog().dropped + callLog().record.size();
        epoch_ = callLog().epoch;
        callLog().record.push_back(c);
        for (const std::wstring& target : {foldCase(printer), std::wstring()}) {
            auto it = callLog().delays.find({function, target});
            if (it != callLog().delays.end() && it->second.count() > 0) {
                delay = it->second;
                break;
            }
        }
    }
    if (delay.count() > 0)
        std::this_thread::sleep_for(delay);
}

CallScope::~CallScope() {
    std::function<void()> action;
    {
        std::lock_guard<std::mutex> guard(callLog().logLock);
        --callLog().active[foldCase(printer_)];
        if (Call* call = keptCall(callLog(), epoch_, index_)) {
            call->exit = ++callLog().sequence;
            call->result = result_;
        }
        auto& pending = callLog().afterCalls;
        auto it =
            std::find_if(pending.begin(), pending.end(), [&](const auto& a) { return a.first == function_; });
        if (it != pending.end()) {
            action = std::move(it->second);
            pending.erase(it);
        }
    }
    if (action)
        action();
}

void CallScope::noteBytes(uint32_t bytes) {
    std::lock_guard<std::mutex> guard(callLog().logLock);
    if (Call* call = keptCall(callLog(), epoch_, index_))
        call->bytes = bytes;
}

uint32_t writeLimit(const std::wstring& printer) {
    std::lock_guard<std::mutex> guard(callLog().logLock);
    auto it = callLog().writeLimits.find(foldCase(printer));
    return it == callLog().writeLimits.end() ? 0 : it->second;
}

std::optional<uint32_t> CallScope::injected(const std::wstring& name) {
    std::lock_guard<std::mutex> guard(callLog().logLock);
    for (auto it = callLog().failures.begin(); it != callLog().failures.end(); ++it) {
        if (it->function != function_ || (!it->printer.empty() && !equalNoCase(it->printer, printer_)) ||
            (!it->name.empty() && !equalNoCase(it->name, name)))
            continue;
        uint32_t error = it->error;
        if (it->count > 0 && --it->count == 0)
            callLog().failures.erase(it);
        return error;
    }
    return std::nullopt;
}

} // namespace QvSpool
