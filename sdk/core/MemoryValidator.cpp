#include "core/MemoryValidator.h"

#include "core/AutoLock.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <ostream>
#include <vector>

namespace Qvist {

namespace {

constexpr uint8_t kGuard = 0xBB;
constexpr uint8_t kFresh = 0xAA;
constexpr uint8_t kFreed = 0xFF;
const std::string kStars(67, '*');

int64_t secondsNow() {
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    uint64_t t = (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    return static_cast<int64_t>((t - 116444736000000000ull) / 10000000ull);
}

// The C run time's ctime form, without its line end: "Wed Jan  2 03:04:05 2030".
std::string ctimeText(int64_t seconds) {
    uint64_t t = static_cast<uint64_t>(seconds) * 10000000ull + 116444736000000000ull;
    FILETIME utc{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)}, local;
    SYSTEMTIME st{};
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &st))
        return "";
    uint64_t localTicks = (static_cast<uint64_t>(local.dwHighDateTime) << 32) | local.dwLowDateTime;
    // 1601-01-01 was a Monday.
    int weekday = static_cast<int>((localTicks / 864000000000ull + 1) % 7);
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", days[weekday],
                  months[(st.wMonth + 11) % 12], st.wDay, st.wHour, st.wMinute, st.wSecond, st.wYear);
    return buf;
}

std::string locationText(const char* file, int line, const char* function) {
    return std::string(file ? file : "") + " (" + std::to_string(line) + "): " + (function ? function : "");
}

void writeSize(std::ostream& out, size_t n) {
    if (n <= 1023)
        out << static_cast<double>(n) << " B";
    else if (n <= 1048575)
        out << static_cast<double>(n) / 1024.0 << " KB";
    else if (n <= 1073741823)
        out << static_cast<double>(n) / 1048576.0 << " MB";
    else
        out << static_cast<double>(n) / 1073741824.0 << " GB";
}

void* plainBlock(size_t size) {
    void* p = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
    if (!p)
        throw std::bad_alloc();
    return p;
}

bool allAre(const uint8_t* p, size_t n, uint8_t v) {
    return std::all_of(p, p + n, [v](uint8_t b) { return b == v; });
}

} // namespace

// Holds the lock and counts as one more disable for the operation's length, so what the
// operation itself allocates is not tracked. `enabled` says whether tracking was on.
class MemoryValidator::Busy {
public:
    explicit Busy(MemoryValidator& v) : v_(v), lock_(v.mutex_, true), enabled(v.disabled_ == 0) {
        ++v_.disabled_;
    }
    ~Busy() { --v_.disabled_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    MemoryValidator& v_;
    AutoLock lock_;

public:
    const bool enabled;
};

MemoryValidator::MemoryValidator() : created_(secondsNow()) {}

// Blocks the program freed go back to the heap; live ones stay with their users.
MemoryValidator::~MemoryValidator() {
    cleanup();
}

void MemoryValidator::enable() {
    AutoLock lock(mutex_, true);
    --disabled_;
}

void MemoryValidator::disable() {
    AutoLock lock(mutex_, true);
    ++disabled_;
}

void* MemoryValidator::track(size_t size, std::string location) {
    auto* block = static_cast<uint8_t*>(plainBlock(2 * size));
    size_t guard = size / 2;
    std::memset(block, kGuard, guard);
    std::memset(block + guard, kFresh, size);
    std::memset(block + guard + size, kGuard, guard);
    void* user = block + guard;
    records_[user] = Record{std::move(location), {}, secondsNow(), size, block};
    return user;
}

void MemoryValidator::release(std::map<void*, Record>::iterator it) {
    HeapFree(GetProcessHeap(), 0, it->second.block);
    records_.erase(it);
}

void* MemoryValidator::allocate(size_t size, const char* file, int line, const char* function) {
    Busy busy(*this);
    if (!busy.enabled)
        return plainBlock(size);
    return track(size, locationText(file, line, function));
}

void* MemoryValidator::reallocate(void* p, size_t size, const char* file, int line, const char* function) {
    Busy busy(*this);
    auto it = p ? records_.find(p) : records_.end();
    if (!busy.enabled) {
        // A tracked block keeps its contents in a plain block; a block that was freed stays
        // with its record for the report.
        if (it != records_.end()) {
            void* fresh = plainBlock(size);
            std::memcpy(fresh, p, std::min(size, it->second.size));
            if (it->second.freedAt.empty())
                release(it);
            return fresh;
        }
        if (!p)
            return plainBlock(size);
        void* grown = HeapReAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, p, size);
        if (!grown)
            throw std::bad_alloc();
        return grown;
    }
    void* fresh = track(size, locationText(file, line, function));
    if (it != records_.end()) {
        std::memcpy(fresh, p, std::min(size, it->second.size));
        release(it);
    }
    return fresh;
}

void MemoryValidator::deallocate(void* p, const char* file, int line, const char* function) {
    if (!p)
        return;
    Busy busy(*this);
    auto it = records_.find(p);
    if (!busy.enabled) {
        // Only a block the heap handed out may go back to it; a tracked block goes back as a
        // whole, once, and a freed one stays for the report.
        if (it == records_.end())
            HeapFree(GetProcessHeap(), 0, p);
        else if (it->second.freedAt.empty())
            release(it);
        return;
    }
    std::string location = locationText(file, line, function);
    if (it == records_.end()) {
        unknownFrees_.push_back(std::move(location));
        return;
    }
    Record& r = it->second;
    if (r.freedAt.empty())
        std::memset(p, kFreed, r.size);
    r.freedAt.push_back(std::move(location));
}

void MemoryValidator::cleanup() {
    Busy busy(*this);
    for (auto& [user, r] : records_)
        if (!r.freedAt.empty())
            HeapFree(GetProcessHeap(), 0, r.block);
    records_.clear();
}

void MemoryValidator::dumpInfo(std::ostream& out) {
    Busy busy(*this);
    out << kStars << "\n"
        << "BEGIN LEAK DUMP\n\n";
    std::vector<const Record*> order;
    for (const auto& [user, r] : records_)
        order.push_back(&r);
    std::stable_sort(order.begin(), order.end(),
                     [](const Record* a, const Record* b) { return a->time < b->time; });
    size_t total = 0;
    for (const Record* r : order) {
        const std::string& loc = r->allocatedAt;
        size_t guard = r->size / 2;
        const uint8_t* front = r->block;
        const uint8_t* user = front + guard;
        const uint8_t* back = user + r->size;
        for (size_t i = 0; i < guard; ++i) {
            if (front[i] != kGuard) {
                out << "Buffer Underflow of memory allocated at: " << loc << "\n";
                out << "    Byte: " << i << " with value "
                    << "0x" << std::hex << static_cast<unsigned>(front[i]) << "\n";
                break;
            }
        }
        if (!allAre(back, guard, kGuard))
            out << "Buffer Overflow of memory allocated at: " << loc << "\n";
        if (!r->freedAt.empty()) {
            if (!allAre(user, r->size, kFreed))
                out << "Buffer Overflow of memory allocated at: " << loc << "\n";
            if (r->freedAt.size() > 1) {
                out << "Multiple Frees of memory allocated at: " << loc << "\n";
                for (const std::string& f : r->freedAt)
                    out << "    Freed at: " << f << "\n";
            }
        } else {
            out << "[" << ctimeText(r->time) << "] Leaked ";
            writeSize(out, r->size);
            out << " of Memory allocated at: " << loc << "\n";
            total += r->size;
        }
    }
    for (const std::string& f : unknownFrees_)
        out << "Freed Unknown Memory at: " << f << "\n";
    out << "Total memory leaked: ";
    writeSize(out, total);
    out << "\n"
        << "END LEAK DUMP\n"
        << kStars << "\n";
}

} // namespace Qvist
