/*
 * Exercises a checking allocator that surrounds blocks with guard bytes, records where they were
 * allocated and freed, and reports damage and leaks as text. The tests damage or leak blocks on
 * purpose, call dumpInfo and compare the report, once as a whole against a golden file and
 * otherwise by searching for single lines. File names and line numbers are passed by hand wherever
 * they can reach the report, so editing the tests does not change the expected text.
 */
#include "core/MemoryValidator.h"

#include "qvplatform/Clock.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

using Qvist::MemoryValidator;

namespace {

// Expands to the three location arguments. The line number moves with edits, so it is used only
// for calls that no dump shows.
#define HERE __FILE_NAME__, __LINE__, __func__

std::string dump(MemoryValidator& v) {
    std::ostringstream s;
    v.dumpInfo(s);
    return s.str();
}

// 2030-01-02 03:04:05 UTC, local time one hour ahead.
void fixClock() {
    // The seconds since 1970 are multiplied by 10,000,000 because a FILETIME counts in units of
    // 100 ns.
    QvPlatform::Clock::setSystemTime(QvPlatform::Clock::kUnixEpochAsFileTime + 1893553445ull * 10000000ull);
    QvPlatform::Clock::setUtcOffset(60);
}

} // namespace

TEST(MemoryValidator, BlocksHaveGuardsAroundAFilledUserArea) {
    MemoryValidator v;
    auto* p = static_cast<uint8_t*>(v.allocate(10, "main.cpp", 12, "run"));
    // Five guard bytes lie on each side: indexes -5 to -1 and, for 10 bytes, 10 to 14.
    for (int i = -5; i < 0; ++i)
        EXPECT_EQ(p[i], 0xBB) << i;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(p[i], 0xAA) << i;
    for (int i = 10; i < 15; ++i)
        EXPECT_EQ(p[i], 0xBB) << i;
    v.deallocate(p, "main.cpp", 13, "run");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(p[i], 0xFF) << i; // kept, poisoned
}

TEST(MemoryValidator, AScriptedSessionDumpsTheGoldenReport) {
    fixClock();
    MemoryValidator v;
    // One second between allocations: the report lists records by allocation time.
    auto tick = [] { QvPlatform::Clock::advance(1000); };
    auto* under = static_cast<uint8_t*>(v.allocate(10, "under.cpp", 1, "Qvist::a"));
    tick();
    // The last byte of the front guard, directly before the user area.
    under[-1] = 0x41;
    auto* over = static_cast<uint8_t*>(v.allocate(16, "over.cpp", 2, "Qvist::b"));
    // The first byte of the rear guard: 16 bytes were asked for, so the valid indexes end at 15.
    over[16] = 0;
    tick();
    void* twice = v.allocate(8, "twice.cpp", 3, "Qvist::c");
    v.deallocate(twice, "free.cpp", 30, "first");
    v.deallocate(twice, "free.cpp", 31, "second");
    tick();
    auto* late = static_cast<uint8_t*>(v.allocate(4, "late.cpp", 4, "Qvist::d"));
    v.deallocate(late, "free.cpp", 40, "once");
    // Possible only because the validator keeps a freed block; its 0xFF filling makes the changed
    // byte visible.
    late[0] = 1; // written after its free
    tick();
    int stranger = 0;
    // An address the validator never handed out has to be reported, not passed to the heap.
    v.deallocate(&stranger, "free.cpp", 50, "unknown");
    void* leak = v.allocate(2048, "leak.cpp", 5, "Qvist::e");
    // Untracked while disabled: never in the report.
    v.disable();
    void* quiet = v.allocate(100, HERE);
    v.deallocate(quiet, HERE);
    v.enable();

    std::string text = dump(v);
    EXPECT_GOLDEN("sdk/tests/core/golden/MemoryValidatorDump.txt", text);
    EXPECT_NE(text.find("Leaked 2 KB of Memory allocated at: leak.cpp (5): Qvist::e\n"), std::string::npos);

    // Freed only after the dump, so that the report shows these three as leaks.
    for (void* p : {static_cast<void*>(under), static_cast<void*>(over), leak})
        v.deallocate(p, HERE);
    v.cleanup();
    QvPlatform::Clock::reset();
}

TEST(MemoryValidator, SizeTextsAndAnUnderflowIndex) {
    struct Case {
        size_t size;
        // The unit is chosen before rounding: 1048575 is below 1 MB, so it is shown in KB, and
        // 1023.999 rounds to 1024.
        const char* text;
    } cases[] = {{1023, "1023 B"}, {1536, "1.5 KB"}, {1048575, "1024 KB"}, {3 << 20, "3 MB"}};
    for (const Case& t : cases) {
        // A fresh validator for each size makes the total equal to the one leaked block.
        MemoryValidator v;
        void* p = v.allocate(t.size, "s.cpp", 1, "f");
        std::string text = dump(v);
        EXPECT_NE(text.find(std::string("Leaked ") + t.text + " of"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("Total memory leaked: ") + t.text + "\n"), std::string::npos);
        v.deallocate(p, "s.cpp", 2, "f");
    }
    MemoryValidator v;
    auto* p = static_cast<uint8_t*>(v.allocate(10, "u.cpp", 7, "g"));
    // The report counts from the start of the five-byte guard, so index -1 appears as byte 4.
    p[-1] = 0x3C;
    EXPECT_NE(
        dump(v).find("Buffer Underflow of memory allocated at: u.cpp (7): g\n    Byte: 4 with value 0x3c\n"),
        std::string::npos);
    v.deallocate(p, "u.cpp", 8, "g");
}

TEST(MemoryValidator, ReallocateCopiesAndDropsTheOldRecord) {
    MemoryValidator v;
    auto* p = static_cast<uint8_t*>(v.allocate(8, "r.cpp", 1, "old"));
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>(i + 1);
    // Shrinking from 8 to 4 copies only four bytes, and the new record replaces the old one, so
    // the leak is 4 B and not 12.
    auto* q = static_cast<uint8_t*>(v.reallocate(p, 4, "r.cpp", 2, "new"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(q[i], i + 1);
    std::string text = dump(v);
    EXPECT_EQ(text.find("r.cpp (1): old"), std::string::npos);
    EXPECT_NE(text.find("Leaked 4 B of Memory allocated at: r.cpp (2): new"), std::string::npos);
    v.deallocate(q, "r.cpp", 3, "new");
}

// While disabled, a tracked block is neither handed to the heap from its middle nor lost:
// deallocate returns the whole block, reallocate keeps the contents.
TEST(MemoryValidator, DisabledOperationsOnTrackedBlocksStaySound) {
    MemoryValidator v;
    auto* a = static_cast<uint8_t*>(v.allocate(32, "t.cpp", 1, "f"));
    auto* b = static_cast<uint8_t*>(v.allocate(16, "t.cpp", 2, "f"));
    std::memcpy(b, "0123456789abcdef", 16);
    v.disable();
    v.deallocate(a, "t.cpp", 3, "f");
    auto* c = static_cast<uint8_t*>(v.reallocate(b, 64, "t.cpp", 4, "f"));
    EXPECT_EQ(std::memcmp(c, "0123456789abcdef", 16), 0);
    // The part beyond the old 16 bytes is zero, not the 0xAA filling of a tracked block.
    for (int i = 16; i < 64; ++i)
        EXPECT_EQ(c[i], 0) << i;
    // A block obtained while disabled grows in place of itself.
    auto* d = static_cast<uint8_t*>(v.allocate(4, "t.cpp", 5, "f"));
    std::memcpy(d, "wxyz", 4);
    d = static_cast<uint8_t*>(v.reallocate(d, 400, "t.cpp", 6, "f"));
    EXPECT_EQ(std::memcmp(d, "wxyz", 4), 0);
    v.deallocate(c, "t.cpp", 7, "f");
    v.deallocate(d, "t.cpp", 8, "f");
    v.enable();
    std::string text = dump(v);
    // Neither the blocks allocated before disable() nor those obtained after it may leave a record
    // behind.
    EXPECT_EQ(text.find("t.cpp"), std::string::npos) << text;
    EXPECT_NE(text.find("Total memory leaked: 0 B\n"), std::string::npos);
}
