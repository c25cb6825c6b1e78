/*
 * Checks that BackingStore behaves as one plain byte stream whether its content is in a memory
 * cache, behind a window over a store, or spilled to a store entirely. The caches of the streams
 * draw on one process-wide budget, which the tests follow through getGlobalPerfMemAvail. Single
 * cases pin down sizes, positions and limits, and a random run compares the stream with a string.
 * Tests that need a certain budget run in a process of their own, because it is taken only once.
 */
#include "core/BackingStore.h"
#include "testing/OwnProcess.h"
#include "testing/SecondProcess.h"
#include "TestFiles.h"
#include "TestStreams.h"
#include "core/Exceptions.h"
#include "core/File.h"
#include "core/MemoryStore.h"
#include "sdk/tests/support/MemoryBudget.h"

#include "qvplatform/Files.h"
#include "qvplatform/Identity.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <zlib.h>

#include <atomic>
#include <thread>
#include <vector>

#include <random>
#include <string>

using namespace Qvist;
using QvTestStreams::contents;
using QvTestStreams::pattern;

namespace {

// Builds a store that already has content, for streams that start as a window over existing bytes.
SmartPtr<Store> storeWith(const std::string& bytes) {
    SmartPtr<Store> store(new MemoryStore);
    store->init();
    store->write(bytes.data(), bytes.size());
    return store;
}

// Made before main, so before any stream: what it holds at exit goes after every static made later.
SmartPtr<BackingStore> heldUntilExit;

// Bytes charged to the budget since `before`: the caches of the streams alive.
int charged(int before) {
    // Uses the difference from an earlier reading, so caches that were charged before the test
    // cancel out.
    return before - BackingStore::getGlobalPerfMemAvail();
}

} // namespace

TEST(BackingStore, CachesGrowByDoublingOrByTheNeed) {
    struct Case {
        int cache;
        size_t first, second;
        int afterFirst, afterSecond;
    };
    const Case cases[] = {
        {0, 10, 1, 10, 20},      // the first write takes what it needs, then doubling
        {256, 300, 0, 512, 512}, // twice the capacity covers the need
        {256, 600, 0, 856, 856}, // the need is more than twice the capacity: capacity + need
        {256, 100, 100, 256, 256},
    };
    for (const auto& c : cases) {
        const int before = BackingStore::getGlobalPerfMemAvail();
        {
            BackingStore bs(c.cache, nullptr);
            // The starting cache is charged in full when the stream is made, before a byte is
            // written.
            EXPECT_EQ(charged(before), c.cache);
            std::string bytes = pattern(c.first + c.second);
            bs.write(bytes.data(), c.first);
            EXPECT_EQ(charged(before), c.afterFirst) << c.cache << "+" << c.first;
            if (c.second)
                bs.write(bytes.data() + c.first, c.second);
            EXPECT_EQ(charged(before), c.afterSecond) << c.cache << "+" << c.first << "+" << c.second;
            EXPECT_EQ(bs.size(), c.first + c.second);
            EXPECT_EQ(bs.tell(), c.first + c.second);
            // memorySize counts content and not capacity: in the first case 11 bytes lie in a
            // cache of 20.
            EXPECT_EQ(bs.memorySize(), c.first + c.second);
            EXPECT_EQ(contents(bs), bytes);
        }
        // The destructor has to return the whole capacity to the budget.
        EXPECT_EQ(BackingStore::getGlobalPerfMemAvail(), before);
    }
}

TEST(BackingStore, SeeksNeverChangeTheSize) {
    BackingStore bs(256, nullptr);
    bs.write("0123456789", 10);
    bs.seekStart(100); // inside the cache, past the content
    EXPECT_EQ(bs.size(), 10u);
    EXPECT_EQ(bs.tell(), 100u);
    char buf[8];
    // Past the end a block read gives 0 and a single-byte read gives -1; neither extends the
    // stream.
    EXPECT_EQ(bs.read(buf, 8), 0u);
    EXPECT_EQ(bs.read(), -1);
    bs.seekStart(10000); // far past the cache
    EXPECT_EQ(bs.size(), 10u);
    EXPECT_EQ(bs.read(), -1);
    // seekEnd counts backwards, so 0 is the end itself.
    bs.seekEnd(0);
    EXPECT_EQ(bs.tell(), 10u);
    EXPECT_EQ(bs.read(), -1);
    bs.seekEnd(50); // more than the size: the start
    EXPECT_EQ(bs.tell(), 0u);
    // A relative seek below the start stops at 0, so the next step of 7 lands on the digit 7.
    bs.seekCurrent(-5);
    EXPECT_EQ(bs.tell(), 0u);
    bs.seekCurrent(7);
    EXPECT_EQ(bs.read(), '7');
    EXPECT_EQ(contents(bs), "0123456789");
}

TEST(BackingStore, AWriteAfterASeekPastTheEndLeavesZeroBytes) {
    // Position 100 lies inside the 256-byte cache and 5000 outside it, so the gap is filled in two
    // different ways. In the first case the cache once held junk at these positions, which must
    // not reappear.
    for (size_t gapEnd : {size_t(100), size_t(5000)}) {
        BackingStore bs(256, nullptr);
        std::string junk(200, 'J');
        bs.write(junk.data(), junk.size());
        bs.resizeCache(10); // truncate: bytes 10.. are gone
        EXPECT_EQ(bs.size(), 10u);
        bs.seekStart(gapEnd);
        bs.write("end", 3);
        EXPECT_EQ(bs.size(), gapEnd + 3);
        EXPECT_EQ(contents(bs), std::string(10, 'J') + std::string(gapEnd - 10, '\0') + "end");
    }
}

TEST(BackingStore, PositionsBeforeTheStartMoveToItAndPast2GiBAreRefused) {
    BackingStore bs(0, nullptr);
    bs.write("abc", 3);
    // Taken as a signed number this is -1, a position before the start, and so it moves to 0
    // instead of being refused as too large.
    bs.seekStart(static_cast<size_t>(-1));
    EXPECT_EQ(bs.tell(), 0u);
    // 0x80000000 is one more than the largest allowed position. 0x100000005 would turn into 5 if
    // it were cut to 32 bits, so the check has to see the full width.
    EXPECT_THROW(bs.seekStart(0x80000000u), IOException);
    EXPECT_THROW(bs.seekStart(0x100000005ull), IOException);
    EXPECT_EQ(bs.tell(), 0u);
    EXPECT_EQ(bs.read(nullptr, 0x100000001ull), 0u); // never read as a 1-byte read
    EXPECT_EQ(bs.read(nullptr, static_cast<size_t>(-1)), 0u);
    // Four bytes from 2147483645 would end at 2147483649, past the limit. The write is refused as
    // a whole and the size stays 3.
    bs.seekStart(0x7FFFFFFFu - 2);
    EXPECT_THROW(bs.write("0123", 4), IOException);
    EXPECT_EQ(bs.size(), 3u);
    EXPECT_THROW(bs.reserve(0x80000000u), IOException);
}

TEST(BackingStore, TruncationAndGrowthOfAMemoryStreamShowNoStaleBytes) {
    BackingStore bs(0, nullptr);
    std::string junk(300, '\xAA');
    bs.write(junk.data(), junk.size());
    bs.resizeCache(10);
    EXPECT_EQ(bs.size(), 10u);
    EXPECT_EQ(bs.tell(), 10u); // the position stays inside the shorter content
    // Growing back to 300 must give zeros in bytes 10 to 299, not the 0xAA values that were there
    // before the cut.
    bs.resizeCache(300);
    EXPECT_EQ(bs.size(), 300u);
    EXPECT_EQ(contents(bs), std::string(10, '\xAA') + std::string(290, '\0'));
    bs.seekStart(0);
    EXPECT_EQ(bs.resizeCache(static_cast<size_t>(-1)), 300u); // already the size
    bs.resizeCache(0);
    EXPECT_EQ(bs.size(), 0u);
    // A stream cut down to nothing must still accept writes.
    bs.write("x", 1);
    EXPECT_EQ(contents(bs), "x");
}

TEST(BackingStore, ResizingTheWindowOfAStreamWithAStoreKeepsItsContent) {
    const std::string bytes = pattern(1000);
    BackingStore bs(256, storeWith(bytes));
    bs.seekStart(600);
    EXPECT_EQ(bs.read(), static_cast<unsigned char>(bytes[600]));
    // This change is made through the window, so each resize below has to preserve it as well as
    // the store's own bytes.
    bs.write("XYZ", 3);
    std::string expect = bytes;
    expect.replace(601, 3, "XYZ");
    // Over a store, resizeCache changes the window and not the content, unlike in the memory-only
    // test above. The sizes include no window at all and one larger than the 1000 bytes. Position
    // 604 is the seek to 600, one byte read and three written.
    for (size_t n : {size_t(100), size_t(0), size_t(700), size_t(2000)}) {
        bs.resizeCache(n);
        EXPECT_EQ(bs.size(), 1000u) << n;
        EXPECT_EQ(bs.tell(), 604u) << n;
        EXPECT_EQ(contents(bs), expect) << n;
    }
    // The first call reports a change and moves the position to 0; the second finds nothing left
    // to shrink and returns false.
    EXPECT_TRUE(bs.shrinkCache());
    EXPECT_EQ(bs.tell(), 0u);
    EXPECT_FALSE(bs.shrinkCache());
    EXPECT_EQ(contents(bs), expect);
}

TEST(BackingStore, AWindowThatGrowsOverAStoreKeepsTheStoresBytes) {
    const std::string bytes = pattern(1000);
    BackingStore bs(256, storeWith(bytes));
    // Twenty bytes from 250 end at 270, beyond the first 256-byte window.
    bs.seekStart(250);
    bs.write("0123456789ABCDEFGHIJ", 20); // passes the window's end: the cache doubles
    bs.seekStart(400);                    // inside the grown window, past what was written
    bs.write("X", 1);
    // Byte 401 was not written by the test, so it must come from the store. A window that grew
    // without loading the store's bytes would show something else here.
    EXPECT_EQ(bs.read(), static_cast<unsigned char>(bytes[401]));
    std::string expect = bytes;
    expect.replace(250, 20, "0123456789ABCDEFGHIJ");
    expect[400] = 'X';
    EXPECT_EQ(contents(bs), expect);
}

TEST(BackingStore, ASpillKeepsThePositionAndTheContent) {
    const int before = BackingStore::getGlobalPerfMemAvail();
    SmartPtr<BackingStore> bs(new BackingStore(256, nullptr));
    bs->write("0123456789", 10);
    bs->seekStart(7);
    // With true the content moves out at once, into the store given; with false, as in later
    // tests, the stream is only offered for spilling.
    bs->deflate(true, SmartPtr<Store>(new MemoryStore));
    EXPECT_EQ(charged(before), 0); // the cache went back to the budget
    EXPECT_EQ(bs->tell(), 7u);
    EXPECT_EQ(bs->memorySize(), 0u);
    // Writes to a spilled stream go on at the kept position: 7 plus two bytes is 9.
    bs->write("ab", 2);
    EXPECT_EQ(bs->tell(), 9u);
    EXPECT_EQ(contents(*bs), "0123456ab9");
    bs->seekStart(12);
    bs->write("!", 1); // pass-through: the store gets the gap as zeros
    EXPECT_EQ(contents(*bs), std::string("0123456ab9\0\0!", 13));

    bs->inflate();
    // Bringing back a spilled stream moves it to the start, so a caller that needs the old
    // position has to seek again.
    EXPECT_EQ(bs->tell(), 0u);
    EXPECT_EQ(bs->memorySize(), 13u);
    // The new cache is exactly as large as the content: twelve bytes up to the gap's end and the
    // one after it.
    EXPECT_EQ(charged(before), 13);
    // The cache is now the only copy: moving far away and back keeps every byte.
    bs->seekStart(5000);
    bs->seekStart(0);
    EXPECT_EQ(contents(*bs), std::string("0123456ab9\0\0!", 13));
    // Dropping the last reference destroys the stream, which has to give its 13 bytes back.
    bs = nullptr;
    EXPECT_EQ(BackingStore::getGlobalPerfMemAvail(), before);
}

// Run by the next test in a process of its own: a stream offered for spilling, held by a static
// made before the first stream, is still registered when the process exits.
TEST(BackingStore, DISABLED_AnOfferedStreamHeldByAnEarlyStatic) {
    heldUntilExit = SmartPtr<BackingStore>(new BackingStore(256, nullptr));
    heldUntilExit->write("kept until exit", 15);
    heldUntilExit->deflate(false, nullptr);
}

TEST(BackingStore, AStreamHeldByAStaticMadeBeforeTheFirstStreamGoesCleanlyAtExit) {
    std::string output;
    // The DISABLED_ prefix keeps GoogleTest from running the other test in a normal run, so it is
    // started by name from here. Its output is shown when the result is not 0.
    EXPECT_EQ(
        QvTesting::runTestOnThisRoot("BackingStore.DISABLED_AnOfferedStreamHeldByAnEarlyStatic", output), 0)
        << output;
}

TEST(BackingStore, AnOfferWhileTheBudgetLastsOnlyRegistersTheStream) {
    BackingStore bs(256, nullptr);
    bs.write("hello", 5);
    bs.deflate(false, nullptr);
    EXPECT_EQ(bs.memorySize(), 5u);
    bs.inflate(); // withdraws the offer
    // The content never left memory, so inflate had nothing to load and the position stays at 5,
    // unlike after a real spill.
    EXPECT_EQ(bs.tell(), 5u);
    EXPECT_EQ(contents(bs), "hello");
}

TEST(BackingStore, GetBufferBringsEverythingIntoOneBlock) {
    const std::string bytes = pattern(3000);
    BackingStore bs(512, storeWith(bytes));
    // The window is first moved near the end, so getBuffer cannot simply hand out what is cached:
    // it has to collect all 3000 bytes, far more than the 512-byte cache.
    bs.seekStart(2900);
    EXPECT_EQ(bs.read(), static_cast<unsigned char>(bytes[2900]));
    size_t n = 0;
    char* all = bs.getBuffer(&n);
    ASSERT_EQ(n, 3000u);
    EXPECT_EQ(std::string(all, n), bytes);
    // getBuffer also moves the position to the start.
    EXPECT_EQ(bs.tell(), 0u);

    BackingStore spilled(0, nullptr);
    spilled.write(bytes.data(), 100);
    spilled.deflate(true, SmartPtr<Store>(new MemoryStore));
    // A spilled stream has no block in memory to point at, so getBuffer brings the content back,
    // and the 100 bytes count as memory again afterwards.
    all = spilled.getBuffer(&n);
    EXPECT_EQ(std::string(all, n), bytes.substr(0, 100));
    EXPECT_EQ(spilled.memorySize(), 100u);
}

TEST(BackingStore, ReadFromCopiesTheRestOfTheSourceInEveryMode) {
    const std::string bytes = pattern(10000);
    enum Mode { Memory, Windowed, Spilled };
    // The two loops try all nine pairs of source and target, since each pair may take a different
    // path through readFrom.
    for (Mode from : {Memory, Windowed, Spilled}) {
        for (Mode to : {Memory, Windowed, Spilled}) {
            // A windowed stream gets its content from a store when it is made; the other two are
            // written first, and Spilled is then pushed out.
            SmartPtr<BackingStore> source(from == Windowed ? new BackingStore(1024, storeWith(bytes))
                                                           : new BackingStore(0, nullptr));
            if (from != Windowed)
                source->write(bytes.data(), bytes.size());
            if (from == Spilled)
                source->deflate(true, SmartPtr<Store>(new MemoryStore));
            SmartPtr<BackingStore> target(to == Windowed ? new BackingStore(256, storeWith("prefix"))
                                                         : new BackingStore(0, nullptr));
            if (to != Windowed)
                target->write("prefix", 6);
            if (to == Spilled)
                target->deflate(true, SmartPtr<Store>(new MemoryStore));
            // The written targets already stand at 6; the seek makes sure that the windowed one
            // starts there too.
            target->seekStart(6);

            source->seekStart(0);
            // A length of -1 copies from the source's position to its end: 10000 bytes after the 6
            // of the prefix end at 10006.
            EXPECT_EQ(target->readFrom(source, -1), 10000u) << from << "->" << to;
            EXPECT_EQ(source->tell(), 10000u);
            EXPECT_EQ(target->tell(), 10006u);
            EXPECT_EQ(target->size(), 10006u);
            EXPECT_EQ(contents(*target), "prefix" + bytes) << from << "->" << to;
            EXPECT_EQ(source->size(), 10000u);
            EXPECT_EQ(target->readFrom(source, -1), 0u); // the source is at its end

            source->seekStart(9990);
            target->seekStart(0);
            EXPECT_EQ(target->readFrom(source, 4), 4u);
            EXPECT_EQ(source->tell(), 9994u);
            // Four bytes over "prefix" leave "ix" standing, so a copy into the middle overwrites
            // without cutting off the rest.
            EXPECT_EQ(contents(*target).substr(0, 6), bytes.substr(9990, 4) + "ix");
        }
    }
}

TEST(BackingStore, ClearLeavesAnEmptyCachedStreamThatAcceptsWrites) {
    BackingStore bs(0, nullptr);
    bs.write("abcdef", 6);
    bs.deflate(true, SmartPtr<Store>(new MemoryStore));
    // clear also ends the spilled state: the two bytes written next stay in memory, where a
    // spilled stream would report a memorySize of 0.
    bs.clear();
    EXPECT_EQ(bs.size(), 0u);
    EXPECT_EQ(bs.tell(), 0u);
    bs.write("xy", 2);
    EXPECT_EQ(bs.memorySize(), 2u);
    EXPECT_EQ(contents(bs), "xy");
}

TEST(BackingStore, LowResourceWhenTheBudgetWouldFallBelow150MiB) {
    const int64_t budget = BackingStore::getGlobalPerfMemAvail();
    EXPECT_TRUE(BackingStore::isLowResource(static_cast<size_t>(budget) + 1));
    // 157286400 bytes are 150 MiB. With a budget of 524288000 this asks for 367001601 bytes and
    // would leave 157286399, one byte under the mark.
    EXPECT_TRUE(BackingStore::isLowResource(static_cast<size_t>(budget - 157286400 + 1)));
    // A request for 0 bytes tests the budget as it stands, so the expected answer depends on what
    // is left at this moment.
    EXPECT_EQ(BackingStore::isLowResource(size_t(0)), budget < 157286400);
}

// Random reads, writes, seeks, spills and restores, checked against a plain string.
namespace {

// Applies each operation to the stream and to a string with its own position, then compares the
// two. The string has no cache, so a difference points to the stream's handling of windows, spills
// or gaps.
void useAtRandomAgainstAString() {
    struct Config {
        int cache;
        size_t storeBytes; // content of an initial store, when any
    };
    // The last two begin with more content in the store than the window can hold, so the window
    // has to slide from the start.
    const Config configs[] = {{0, 0}, {256, 0}, {4096, 0}, {256, 3000}, {64, 700}};
    for (const auto& cfg : configs) {
        std::string model = cfg.storeBytes ? pattern(cfg.storeBytes, 7) : std::string();
        BackingStore bs(cfg.cache, cfg.storeBytes ? storeWith(model) : nullptr);
        size_t pos = 0;
        // The seed depends only on the configuration, so a failing step comes back on the next
        // run: 256 and 3000 give 10936.
        std::mt19937 gen(static_cast<unsigned>(cfg.cache * 31 + cfg.storeBytes));
        // The upper bound is included: pick(3) gives 0 to 3.
        auto pick = [&](size_t n) { return static_cast<size_t>(gen() % (n + 1)); };
        for (int step = 0; step < 1500; ++step) {
            SCOPED_TRACE("cache " + std::to_string(cfg.cache) + " store " + std::to_string(cfg.storeBytes) +
                         " step " + std::to_string(step));
            const unsigned op = gen() % 10;
            // The second number is drawn only for operation 9, so about one step in ten changes
            // where the content is held.
            const unsigned sub = op == 9 ? gen() % 6 : 0;
            SCOPED_TRACE("op " + std::to_string(op) + "." + std::to_string(sub));
            switch (op) {
            case 0:
            case 1: {
                std::string bytes = pattern(1 + pick(gen() % 4 ? 300 : 3000), gen());
                ASSERT_EQ(bs.write(bytes.data(), bytes.size()), bytes.size());
                // A write beyond the end leaves zeros in the gap, which the string has to imitate
                // before the replacement.
                if (pos > model.size())
                    model.resize(pos, '\0');
                // The replaced length stops at the string's end and the remainder is added: ten
                // bytes at 95 of 100 replace five and append five.
                model.replace(pos, std::min(bytes.size(), model.size() - pos), bytes);
                pos += bytes.size();
                break;
            }
            case 2: {
                char c = static_cast<char>(gen());
                bs.write(c);
                if (pos >= model.size())
                    model.resize(pos + 1, '\0');
                model[pos++] = c;
                break;
            }
            case 3:
            case 4: {
                size_t len = 1 + pick(gen() % 4 ? 200 : 4000);
                std::string got(len, '\0');
                // Cutting the buffer to the count returned makes a short read at the end
                // comparable with the shorter substring.
                got.resize(bs.read(got.data(), len));
                // substr throws when its start is past the end, so such a position is expected to
                // read nothing.
                std::string expect = pos < model.size() ? model.substr(pos, len) : std::string();
                ASSERT_EQ(got, expect);
                pos += got.size();
                break;
            }
            case 5: {
                int expect = pos < model.size() ? static_cast<unsigned char>(model[pos]) : -1;
                ASSERT_EQ(bs.read(), expect);
                if (expect >= 0)
                    ++pos;
                break;
            }
            case 6:
                // About one seek in eight may go up to 600 bytes past the end, which must not
                // change the size.
                pos = pick(model.size() + (gen() % 8 == 0 ? 600 : 0));
                bs.seekStart(pos);
                break;
            case 7: {
                size_t back = pick(model.size());
                bs.seekEnd(back);
                pos = model.size() - back;
                break;
            }
            case 8: {
                // The step ranges from -200 to 200, and a result below zero becomes the start, as
                // in the stream.
                int64_t delta = static_cast<int64_t>(pick(400)) - 200;
                bs.seekCurrent(delta);
                pos = static_cast<size_t>(std::max<int64_t>(0, static_cast<int64_t>(pos) + delta));
                break;
            }
            default:
                switch (sub) {
                case 0:
                    // A forced spill keeps the position, so no seek follows; the check after the
                    // switch would catch a change.
                    bs.deflate(true, nullptr);
                    break;
                case 1:
                    bs.inflate();
                    // inflate can leave the stream at the start, so the position is restored; the
                    // cases below that seek do it for the same reason.
                    bs.seekStart(pos);
                    break;
                case 2:
                    bs.shrinkCache();
                    bs.seekStart(pos);
                    break;
                case 3: {
                    size_t n = 0;
                    char* all = bs.getBuffer(&n);
                    // Allows for a null buffer, since a string must not be built from a null
                    // pointer.
                    ASSERT_EQ(std::string(all ? all : "", n), model);
                    bs.seekStart(pos);
                    break;
                }
                case 4:
                    bs.reserve(pick(2000));
                    break;
                default:
                    bs.deflate(false, nullptr);
                    bs.inflate(); // a spilled stream comes back at position 0
                    bs.seekStart(pos);
                    break;
                }
            }
            // Comparing after each step makes a failure appear at the operation that caused it,
            // which the traces above name.
            ASSERT_EQ(bs.tell(), pos);
            ASSERT_EQ(bs.size(), model.size());
        }
        EXPECT_EQ(contents(bs), model);
    }
}

} // namespace

TEST(BackingStore, BehavesAsAPlainByteStringUnderRandomUse) {
    useAtRandomAgainstAString();
}

// ---- under a small memory budget (sdk/tests/support/MemoryBudget.h) ----

namespace {

constexpr uint64_t MiB = 1 << 20;

using QvTesting::budgetFrom;

// Takes the checksum so far as an argument, so a long content can be checked piece by piece
// without being held in memory.
uLong crcOf(const char* data, size_t n, uLong crc = 0) {
    return crc32(crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(n));
}

} // namespace

// The budget is taken once per process, at first use: each of these runs in a process of its own.
TEST(BackingStoreBudget, IsHalfTheSmallerAvailableMemoryAtMost500MiB) {
    // The smaller figure is 6 MiB, and half of it is 3 MiB. The figures are set before the first
    // use of the budget, as later changes would come too late.
    QV_EXPECT_IN_OWN_PROCESS({
        QvPlatform::Memory::setAvailable(20 * MiB, 6 * MiB);
        EXPECT_EQ(BackingStore::getGlobalPerfMemAvail(), 3 * 1024 * 1024);
    });
}

TEST(BackingStoreBudget, IsCappedAt500MiB) {
    // Half of 64000 MiB would be 32000 MiB, so the limit of 500 MiB, or 524288000 bytes, applies.
    QV_EXPECT_IN_OWN_PROCESS({
        QvPlatform::Memory::setAvailable(64000 * MiB, 64000 * MiB);
        EXPECT_EQ(BackingStore::getGlobalPerfMemAvail(), 524288000);
    });
}

TEST(BackingStoreBudget, Is500MiBWhenTheMemoryStatusFails) {
    QV_EXPECT_IN_OWN_PROCESS({
        QvPlatform::Memory::failNext(0);
        EXPECT_EQ(BackingStore::getGlobalPerfMemAvail(), 524288000);
    });
}

TEST(BackingStoreBudget, LowVirtualMemoryIsLowResource) {
    // The limit lies at 300 MiB: 299 is low and 300 is not. No separate process is needed, because
    // the answer follows the current memory figures, and reset puts them back at the end.
    QvPlatform::Memory::setAvailable(1000 * MiB, 299 * MiB);
    EXPECT_TRUE(BackingStore::isLowResource());
    QvPlatform::Memory::setAvailable(1000 * MiB, 300 * MiB);
    EXPECT_FALSE(BackingStore::isLowResource());
    // When the memory status cannot be read, the answer is that memory is not low.
    QvPlatform::Memory::failNext();
    EXPECT_FALSE(BackingStore::isLowResource());
    QvPlatform::Memory::reset();
}

TEST(BackingStoreBudget, WithNoBudgetWindowsSlideOverATemporaryFile) {
    // With a 256-byte window, 600 bytes split into 256, 256 and 88: two full windows have moved to
    // the store and the last 88 are still in memory.
    QV_EXPECT_IN_OWN_PROCESS({
        ASSERT_TRUE(budgetFrom(0));
        const std::string bytes = pattern(600);
        BackingStore bs(0, nullptr);
        bs.write(bytes.data(), bytes.size());
        EXPECT_EQ(BackingStore::getGlobalPerfMemAvail(), -256); // the minimum is forced
        EXPECT_EQ(bs.size(), 600u);
        EXPECT_EQ(bs.memorySize(), 88u); // 512 bytes went to the store, window by window
        EXPECT_EQ(contents(bs), bytes);
        // The cache cannot grow past the budget: the size stays.
        bs.resizeCache(1000);
        EXPECT_EQ(bs.size(), 600u);
        EXPECT_EQ(contents(bs), bytes);
    });
}

TEST(BackingStoreBudget, AStreamWhoseCacheIsRefusedStartsSpilled) {
    // Half of 1000 leaves a budget of 500, too little for the 4096-byte cache. Nothing is charged,
    // and writes go directly to the store.
    QV_EXPECT_IN_OWN_PROCESS({
        ASSERT_TRUE(budgetFrom(1000));
        BackingStore bs(4096, nullptr);
        EXPECT_EQ(BackingStore::getGlobalPerfMemAvail(), 500);
        EXPECT_EQ(bs.memorySize(), 0u);
        bs.write("through the store", 17);
        EXPECT_EQ(bs.memorySize(), 0u);
        EXPECT_EQ(contents(bs), "through the store");
        // A memory-only stream's refused growth keeps its size too.
        BackingStore small(0, nullptr);
        small.write("abc", 3);
        small.resizeCache(4000);
        EXPECT_EQ(small.size(), 3u);
    });
}

TEST(BackingStoreBudget, InflateSpillsOfferedStreamsUntilItsContentFits) {
    // The budget is 2 MiB. The parked stream holds 1.5 MiB, so at most 512 KiB are left for the
    // other's 1 MiB, and its inflate succeeds only by pushing the parked stream out.
    QV_EXPECT_IN_OWN_PROCESS({
        ASSERT_TRUE(budgetFrom(4 * MiB));
        const std::string big = pattern(1536 * 1024, 5), other = pattern(MiB, 6);
        SmartPtr<BackingStore> parked(new BackingStore(0, nullptr));
        parked->write(big.data(), big.size());
        parked->deflate(false, nullptr); // offered while the budget lasts
        EXPECT_EQ(parked->memorySize(), big.size());

        SmartPtr<BackingStore> needy(new BackingStore(0, nullptr));
        needy->write(other.data(), other.size());
        needy->deflate(true, nullptr);
        EXPECT_LT(BackingStore::getGlobalPerfMemAvail(), static_cast<int>(other.size()));
        needy->inflate();
        EXPECT_EQ(needy->memorySize(), other.size());
        EXPECT_EQ(parked->memorySize(), 0u); // spilled to make room
        EXPECT_EQ(contents(*needy), other);
        parked->inflate();
        EXPECT_EQ(contents(*parked), big);
    });
}

TEST(BackingStoreBudget, InflateKeepsAWindowWhenNothingCanBeSpilled) {
    // The budget is 32 KiB for 200 KiB of content, and no other stream is on offer. inflate must
    // then settle for a window, through which the whole content can still be read from the start.
    QV_EXPECT_IN_OWN_PROCESS({
        ASSERT_TRUE(budgetFrom(64 * 1024));
        const std::string bytes = pattern(200 * 1024);
        BackingStore bs(0, nullptr);
        bs.write(bytes.data(), bytes.size());
        bs.deflate(true, nullptr);
        bs.inflate();
        EXPECT_LT(bs.memorySize(), bytes.size());
        EXPECT_EQ(bs.tell(), 0u);
        EXPECT_EQ(contents(bs), bytes);
    });
}

TEST(BackingStoreBudget, BehavesAsAPlainByteStringWithTinyWindows) {
    // The budget is 4096 bytes, as much as the largest configuration asks for. Finding it whole at
    // the end shows that each stream gave its cache back, even after refused growth.
    QV_EXPECT_IN_OWN_PROCESS({
        ASSERT_TRUE(budgetFrom(8 * 1024));
        useAtRandomAgainstAString();
        EXPECT_EQ(BackingStore::getGlobalPerfMemAvail(), 4096);
    });
}

TEST(BackingStoreBudget, SixtyFourMiBSpillToTemporaryFilesAndComeBackIntact) {
    // With a budget of 2 MiB nearly all of the 64 MiB has to go through the temporary store. Only
    // checksums and counts are kept for the comparison.
    QV_EXPECT_IN_OWN_PROCESS({
        ASSERT_TRUE(budgetFrom(4 * MiB));
        const int start = BackingStore::getGlobalPerfMemAvail();
        const size_t total = 64 * MiB;
        std::mt19937 gen(42);
        std::string chunk(100 * 1000 + 7, '\0');
        uLong written = 0;
        {
            SmartPtr<BackingStore> bs(new BackingStore(0, nullptr));
            for (size_t done = 0; done < total;) {
                // The chunk of 100007 bytes does not divide the total, so the last one is cut: 671
                // full chunks leave 4167 bytes.
                size_t n = std::min(chunk.size(), total - done);
                // New random bytes for each chunk make a lost, repeated or swapped block change
                // the checksum.
                for (size_t i = 0; i < n; ++i)
                    chunk[i] = static_cast<char>(gen());
                ASSERT_EQ(bs->write(chunk.data(), n), n);
                written = crcOf(chunk.data(), n, written);
                done += n;
            }
            EXPECT_EQ(bs->size(), total);
            EXPECT_LE(bs->memorySize(), 2 * MiB); // the rest lies in the temporary store
            EXPECT_GT(QvPlatform::Files::openHandles(), 0u);
            bs->seekStart(0);
            uLong read = 0;
            size_t got = 0;
            while (size_t n = bs->read(chunk.data(), chunk.size())) {
                // The same buffer is used again for reading, and only the n bytes just read count
                // towards the checksum.
                read = crcOf(chunk.data(), n, read);
                got += n;
            }
            EXPECT_EQ(got, total);
            EXPECT_EQ(read, written);
        }
        EXPECT_TRUE(QvTestFiles::scratchFiles().empty());
        EXPECT_EQ(QvPlatform::Files::openHandles(), 0u);
        EXPECT_EQ(BackingStore::getGlobalPerfMemAvail(), start);
    });
}

TEST(BackingStoreBudget, ThreadsParkingAndRestoringKeepEveryStreamIntact) {
    // Eight threads with three streams of at least 300 KiB want more than 7 MiB from a budget of 4
    // MiB, so streams on offer have to be spilled while other threads work.
    QV_EXPECT_IN_OWN_PROCESS({
        ASSERT_TRUE(budgetFrom(8 * MiB));
        const int start = BackingStore::getGlobalPerfMemAvail();
        constexpr int kThreads = 8, kStreams = 3, kRounds = 6;
        std::atomic<int> failures{0}, spilledSeen{0};
        auto work = [&](int t) {
            // The streams belong to the thread's function and are gone when it returns, so after
            // the joins the budget and the open handles can be compared with their starting state.
            std::vector<SmartPtr<BackingStore>> streams;
            std::vector<std::string> expected;
            for (int s = 0; s < kStreams; ++s) {
                // Length and seed vary with thread and stream, so content that ended up in the
                // wrong stream would be noticed.
                expected.push_back(pattern(300 * 1024 + 4099 * static_cast<size_t>(s + t),
                                           static_cast<unsigned>(t * 10 + s)));
                streams.emplace_back(new BackingStore(s == 0 ? 0 : 64 * 1024, nullptr));
                streams.back()->write(expected.back().data(), expected.back().size());
                // From here on the stream may be spilled by another thread's need, until inflate
                // takes it back.
                streams.back()->deflate(false, nullptr);
            }
            for (int round = 0; round < kRounds; ++round) {
                for (int s = 0; s < kStreams; ++s) {
                    BackingStore& bs = *streams[s];
                    if (bs.memorySize() == 0)
                        ++spilledSeen;
                    bs.inflate(); // takes the stream back; it may have been spilled meanwhile
                    // Mismatches are counted in an atomic and checked once, after the threads have
                    // been joined.
                    if (contents(bs) != expected[s])
                        ++failures;
                    // Change a few bytes, then park it again (now or later).
                    const size_t at =
                        (static_cast<size_t>(round) * 7919 + static_cast<size_t>(s)) % expected[s].size();
                    // The place moves by 7919 bytes each round, plus the stream's number, so the
                    // changes of earlier rounds stay in the content and are checked again.
                    bs.seekStart(at);
                    bs.write("R", 1);
                    expected[s][at] = 'R';
                    // In even rounds the middle stream is spilled at once; the other streams, and
                    // this one in odd rounds, are only offered.
                    bs.deflate(round % 2 == 0 && s == 1, nullptr);
                }
            }
            // One more pass is needed because the bytes changed in the last round have not been
            // compared yet.
            for (int s = 0; s < kStreams; ++s) {
                streams[s]->inflate();
                if (contents(*streams[s]) != expected[s])
                    ++failures;
            }
        };
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back(work, t);
        for (auto& th : threads)
            th.join();
        EXPECT_EQ(failures.load(), 0);
        EXPECT_GT(spilledSeen.load(), kThreads); // the budget forced streams out while parked
        EXPECT_EQ(BackingStore::getGlobalPerfMemAvail(), start);
        EXPECT_EQ(QvPlatform::Files::openHandles(), 0u);
    });
}
