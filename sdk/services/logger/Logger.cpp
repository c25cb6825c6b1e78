#include "services/logger/Logger.h"

#include "core/System.h"
#include "core/TextConv.h"

#include <bit>
#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace Qvist::Services {

Logger::Logger() = default;
Logger::~Logger() = default;

namespace {

// In the order of their names' 16-bit units, the order every walk over them keeps.
constexpr Logger::LevelName named(const wchar_t* name, int bit) {
    return {name, std::countr_zero(static_cast<unsigned>(bit))};
}
constexpr Logger::LevelName kLevelNames[] = {
    named(L"DataIn", Logger::kDataIn),
    named(L"DataOut", Logger::kDataOut),
    named(L"DrvHandles", Logger::kDrvHandles),
    named(L"Engine", Logger::kEngine),
    named(L"Error", Logger::kError),
    named(L"GDIDataIn", Logger::kGDIDataIn),
    named(L"GDIInfo", Logger::kGDIInfo),
    named(L"Info", Logger::kInfo),
    named(L"Performance", Logger::kPerformance),
    named(L"PtProvider", Logger::kPtProvider),
    named(L"Spool", Logger::kSpool),
    named(L"Trace", Logger::kTrace),
    named(L"Verbose", Logger::kVerbose),
    named(L"Warning", Logger::kWarning),
};

constexpr bool sortedByName() {
    for (size_t i = 1; i < std::size(kLevelNames); ++i)
        if (std::wstring_view(kLevelNames[i - 1].name) >= std::wstring_view(kLevelNames[i].name))
            return false;
    return true;
}
static_assert(sortedByName());

} // namespace

std::span<const Logger::LevelName> Logger::levelNames() {
    return kLevelNames;
}

int Logger::levelBit(const std::wstring& name) {
    for (const LevelName& l : kLevelNames)
        if (name == l.name)
            return l.bit;
    return -1;
}

std::wstring Logger::levelTag(int mask) {
    std::wstring names;
    for (const LevelName& l : levelNames())
        if (mask & (1 << l.bit))
            names += std::wstring(l.name) + L"|";
    if (names.empty())
        return names;
    names.erase(names.rfind(L'|'));
    return L" [" + names + L"] ";
}

int Logger::getLevelMask(int level) {
    if (level < 0)
        return level;
    if (level <= 5)
        return static_cast<int>((1u << level) - 1);
    return static_cast<int>(1u << ((level - 1) % 32));
}

void Logger::setLogLevel(int level) {
    mask_.store(getLevelMask(level));
}

void Logger::setLogLevel(std::string names) {
    size_t start = 0;
    while (start < names.size()) {
        size_t bar = names.find('|', start);
        std::string piece = names.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        for (const LevelName& l : levelNames()) {
            std::string lower = narrow(l.name);
            for (char& c : lower)
                c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            if (piece == lower)
                mask_.fetch_or(1 << l.bit);
        }
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
}

void Logger::init() {
    setReady(true);
}

void Logger::write(int level, const std::string& text) {
    std::wstring tag;
    {
        std::lock_guard<std::mutex> lock(filterMutex_);
        tag = filter_;
    }
    if (tag.empty())
        tag = levelTag(level);
    doPrint(getTimestamp() + narrow(tag) + text);
    flush();
}

void Logger::print(int level, const std::string& text) {
    if (!(level & getLogLevel()))
        return;
    init();
    write(level, text);
}

void Logger::printf(int level, const char* format, ...) {
    if (!(level & getLogLevel()))
        return;
    init();
    char buffer[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0)
        n = 0;
    write(level, std::string(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1)));
}

void Logger::printTraceEnter(const char* file, const char* function, int line) {
    if (!(getLogLevel() & kTrace))
        return;
    if (!file && line < 0)
        printf(kTrace, "Entering %s\n", function);
    else
        printf(kTrace, "Entering %s(%d): %s\n", file, line, function);
}

void Logger::printTraceExit(const char* file, const char* function, int line, const char* result) {
    if (!(getLogLevel() & kTrace))
        return;
    if (!file && line < 0) {
        if (result)
            printf(kTrace, "Exiting %s | return = %s\n", function, result);
        else
            printf(kTrace, "Exiting %s\n", function);
    } else if (result) {
        printf(kTrace, "Exiting %s(%d): %s | return = %s\n", file, line, function, result);
    } else {
        printf(kTrace, "Exiting %s(%d): %s\n", file, line, function);
    }
}

void Logger::printTraceExit(const char* file, const char* function, int line, long result) {
    if (!(getLogLevel() & kTrace))
        return;
    if (file || line >= 0)
        printf(kTrace, "Exiting %s(%d): %s | return = %ld\n", file, line, function, result);
    else
        printf(kTrace, "Exiting %s | return = %ld\n", function, result);
}

void Logger::setFilter(int mask) {
    std::wstring tag = levelTag(mask);
    std::lock_guard<std::mutex> lock(filterMutex_);
    filter_ = tag;
}

void Logger::clearFilter() {
    std::lock_guard<std::mutex> lock(filterMutex_);
    filter_.clear();
}

} // namespace Qvist::Services
