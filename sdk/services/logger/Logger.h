// The process's one diagnostic log: lines tagged with level and category bits, written when a
// bit of the line's level is in the logger's mask.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <mutex>
#include <string>

namespace Qvist::Services {

class Logger : public RefCount {
public:
    // The bits of a line's level and of the mask: five levels, then the categories.
    static constexpr int kError = 1 << 0;
    static constexpr int kWarning = 1 << 1;
    static constexpr int kInfo = 1 << 2;
    static constexpr int kVerbose = 1 << 3;
    static constexpr int kTrace = 1 << 4;
    static constexpr int kGDIInfo = 1 << 9;
    static constexpr int kDrvHandles = 1 << 10;
    static constexpr int kGDIDataIn = 1 << 11;
    static constexpr int kDataIn = 1 << 12;
    static constexpr int kDataOut = 1 << 13;
    static constexpr int kSpool = 1 << 14;
    static constexpr int kPtProvider = 1 << 15;
    static constexpr int kEngine = 1 << 16;
    static constexpr int kPerformance = 1 << 17;

    Logger();
    ~Logger() override;
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // The process logger, created on first use (getInstance2(false) never creates it and may
    // give an empty pointer).
    static SmartPtr<Logger> getInstance();
    static SmartPtr<Logger> getInstance2(bool create);
    static void setInstance(SmartPtr<Logger> logger);

    // 0..5 give 0, 0x1, 0x3, 0x7, 0xF, 0x1F; n >= 6 gives 1 << ((n - 1) % 32); a negative
    // number is the mask itself.
    static int getLevelMask(int level);
    void setLogLevel(int level);
    // Turns on the bit of every "|"-separated piece that is one of the lower-case level names.
    void setLogLevel(std::string names);
    int getLogLevel() const { return mask_.load(); }
    // Turns on the bits set in the current user's "Software\Kestrova\LogLevel" key, or creates
    // the key with the five level values when it is missing.
    void setLogLevelViaReg();
    // Merges the registry bits, then turns on the bits the printer's "PrinterDriverData\LogLevel"
    // values ask for (writing the missing level values); never turns a bit off.
    void setupLogLevel(const std::wstring& printerName);

    void print(int level, const std::string& text);
    void printf(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void printTraceEnter(const char* file, const char* function, int line);
    void printTraceExit(const char* file, const char* function, int line, const char* result);
    void printTraceExit(const char* file, const char* function, int line, long result);

    // Lines carry the tag of `mask` in place of their own level's tag until clearFilter.
    void setFilter(int mask);
    void clearFilter();

    virtual void flush() = 0;

    struct LevelName {
        const wchar_t* name;
        int bit;
    };
    // The names of the level and category bits, in the order every walk visits them.
    static std::span<const LevelName> levelNames();
    // The bit of a level name; -1 for another text.
    static int levelBit(const std::wstring& name);
    // " [Name|Name] " for the named bits of `mask`; empty when it has none.
    static std::wstring levelTag(int mask);

protected:
    virtual void init();
    virtual void doPrint(const std::string& line) = 0;
    bool ready() const { return ready_.load(); }
    void setReady(bool ready) { ready_.store(ready); }

private:
    void write(int level, const std::string& text);

    std::atomic<int32_t> mask_{0};
    std::atomic<bool> ready_{false};
    mutable std::mutex filterMutex_;
    std::wstring filter_;
};

} // namespace Qvist::Services
