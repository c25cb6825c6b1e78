#include "CallLog.h"

#include "SpoolText.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cwctype>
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

std::mutex logLock;
std::vector<Call> record;
std::vector<Failure> failures;
std::map<std::string, std::chrono::microseconds> delays;
std::map<std::wstring, int> active; // calls in progress per printer (upper-cased name)
uint64_t sequence = 0;
uint64_t epoch = 0; // changes when the record is cleared

std::wstring foldName(const std::wstring& name) {
    std::wstring out = name;
    for (auto& c : out)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return out;
}

} // namespace

void failCall(const std::string& function, uint32_t error, int count, const std::wstring& printer,
              const std::wstring& name) {
    std::lock_guard<std::mutex> guard(logLock);
    failures.push_back({function, error, count, printer, name});
}

void clearFailures() {
    std::lock_guard<std::mutex> guard(logLock);
    failures.clear();
}

void setCallDelay(const std::string& function, std::chrono::microseconds delay) {
    std::lock_guard<std::mutex> guard(logLock);
    delays[function] = delay;
}

std::vector<Call> calls() {
    std::lock_guard<std::mutex> guard(logLock);
    return record;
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
    std::lock_guard<std::mutex> guard(logLock);
    record.clear();
    ++epoch;
}

int maxConcurrent(const std::string& function, const std::wstring& printer) {
    std::vector<std::pair<uint64_t, int>> events; // (sequence, +1 entry / -1 return)
    for (auto& c : calls()) {
        if ((function.empty() || c.function == function) && QvSpool::sameName(c.printer, printer)) {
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
        std::lock_guard<std::mutex> guard(logLock);
        Call c;
        c.function = function;
        c.printer = printer;
        c.handle = handle;
        c.thread = currentThreadId();
        c.enter = ++sequence;
        c.concurrent = ++active[foldName(printer)];
        index_ = record.size();
        epoch_ = epoch;
        record.push_back(c);
        auto it = delays.find(function);
        if (it != delays.end())
            delay = it->second;
    }
    if (delay.count() > 0)
        std::this_thread::sleep_for(delay);
}

CallScope::~CallScope() {
    std::lock_guard<std::mutex> guard(logLock);
    --active[foldName(printer_)];
    if (epoch_ == epoch && index_ < record.size()) {
        record[index_].exit = ++sequence;
        record[index_].result = result_;
    }
}

std::optional<uint32_t> CallScope::injected(const std::wstring& name) {
    std::lock_guard<std::mutex> guard(logLock);
    for (auto it = failures.begin(); it != failures.end(); ++it) {
        if (it->function != function_ || (!it->printer.empty() && !sameName(it->printer, printer_)) ||
            (!it->name.empty() && !sameName(it->name, name)))
            continue;
        uint32_t error = it->error;
        if (it->count > 0 && --it->count == 0)
            failures.erase(it);
        return error;
    }
    return std::nullopt;
}

} // namespace QvSpool
