#include "core/BackingStore.h"
#include "core/Exceptions.h"
#include "core/MemoryStore.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace Qvist;

namespace {

std::string pattern(size_t n, unsigned seed = 1) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(gen());
    return s;
}

// The whole content, read from the start; the position is put back.
std::string contents(BackingStore& bs) {
    size_t at = bs.tell();
    bs.seekStart(0);
    std::string out(bs.size() + 16, '\0');
    size_t got = 0;
    while (size_t n = bs.read(out.data() + got, out.size() - got))
        got += n;
    out.resize(got);
    bs.seekStart(at);
    return out;
}

SmartPtr<Store> storeWith(const std::string& bytes) {
    SmartPtr<Store> store(new MemoryStore);
    store->init();
    store->write(bytes.data(), bytes.size());
    return store;
}

// Bytes charged to the budget since `before`: the caches of the streams alive.
int charged(int before) {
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
            EXPECT_EQ(charged(before), c.cache);
            std::string bytes = pattern(c.first + c.second);
            bs.write(bytes.data(), c.first);
            EXPECT_EQ(charged(before), c.afterFirst) << c.cache << "+" << c.first;
            if (c.second)
                bs.write(bytes.data() + c.first, c.second);
            EXPECT_EQ(charged(before), c.afterSecond) << c.cache << "+" << c.first << "+" << c.second;
            EXPECT_EQ(bs.size(), c.first + c.second);
            EXPECT_EQ(bs.tell(), c.first + c.second);
            EXPECT_EQ(bs.memorySize(), c.first + c.second);
            EXPECT_EQ(contents(bs), bytes);
        }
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
    EXPECT_EQ(bs.read(buf, 8), 0u);
    EXPECT_EQ(bs.read(), -1);
    bs.seekStart(10000); // far past the cache
    EXPECT_EQ(bs.size(), 10u);
    EXPECT_EQ(bs.read(), -1);
    bs.seekEnd(0);
    EXPECT_EQ(bs.tell(), 10u);
    EXPECT_EQ(bs.read(), -1);
    bs.seekEnd(50); // more than the size: the start
    EXPECT_EQ(bs.tell(), 0u);
    bs.seekCurrent(-5);
    EXPECT_EQ(bs.tell(), 0u);
    bs.seekCurrent(7);
    EXPECT_EQ(bs.read(), '7');
    EXPECT_EQ(contents(bs), "0123456789");
}

TEST(BackingStore, AWriteAfterASeekPastTheEndLeavesZeroBytes) {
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
    bs.seekStart(static_cast<size_t>(-1));
    EXPECT_EQ(bs.tell(), 0u);
    EXPECT_THROW(bs.seekStart(0x80000000u), IOException);
    EXPECT_THROW(bs.seekStart(0x100000005ull), IOException);
    EXPECT_EQ(bs.tell(), 0u);
    EXPECT_EQ(bs.read(nullptr, 0x100000001ull), 0u); // never read as a 1-byte read
    EXPECT_EQ(bs.read(nullptr, static_cast<size_t>(-1)), 0u);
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
    bs.resizeCache(300);
    EXPECT_EQ(bs.size(), 300u);
    EXPECT_EQ(contents(bs), std::string(10, '\xAA') + std::string(290, '\0'));
    bs.seekStart(0);
    EXPECT_EQ(bs.resizeCache(static_cast<size_t>(-1)), 300u); // already the size
    bs.resizeCache(0);
    EXPECT_EQ(bs.size(), 0u);
    bs.write("x", 1);
    EXPECT_EQ(contents(bs), "x");
}

TEST(BackingStore, ResizingTheWindowOfAStreamWithAStoreKeepsItsContent) {
    const std::string bytes = pattern(1000);
    BackingStore bs(256, storeWith(bytes));
    bs.seekStart(600);
    EXPECT_EQ(bs.read(), static_cast<unsigned char>(bytes[600]));
    bs.write("XYZ", 3);
    std::string expect = bytes;
    expect.replace(601, 3, "XYZ");
    for (size_t n : {size_t(100), size_t(0), size_t(700), size_t(2000)}) {
        bs.resizeCache(n);
        EXPECT_EQ(bs.size(), 1000u) << n;
        EXPECT_EQ(bs.tell(), 604u) << n;
        EXPECT_EQ(contents(bs), expect) << n;
    }
    EXPECT_TRUE(bs.shrinkCache());
    EXPECT_EQ(bs.tell(), 0u);
    EXPECT_FALSE(bs.shrinkCache());
    EXPECT_EQ(contents(bs), expect);
}

TEST(BackingStore, ASpillKeepsThePositionAndTheContent) {
    const int before = BackingStore::getGlobalPerfMemAvail();
    SmartPtr<BackingStore> bs(new BackingStore(256, nullptr));
    bs->write("0123456789", 10);
    bs->seekStart(7);
    bs->deflate(true, SmartPtr<Store>(new MemoryStore));
    EXPECT_EQ(charged(before), 0); // the cache went back to the budget
    EXPECT_EQ(bs->tell(), 7u);
    EXPECT_EQ(bs->memorySize(), 0u);
    bs->write("ab", 2);
    EXPECT_EQ(bs->tell(), 9u);
    EXPECT_EQ(contents(*bs), "0123456ab9");
    bs->seekStart(12);
    bs->write("!", 1); // pass-through: the store gets the gap as zeros
    EXPECT_EQ(contents(*bs), std::string("0123456ab9\0\0!", 13));

    bs->inflate();
    EXPECT_EQ(bs->tell(), 0u);
    EXPECT_EQ(bs->memorySize(), 13u);
    EXPECT_EQ(charged(before), 13);
    // The cache is now the only copy: moving far away and back keeps every byte.
    bs->seekStart(5000);
    bs->seekStart(0);
    EXPECT_EQ(contents(*bs), std::string("0123456ab9\0\0!", 13));
    bs = nullptr;
    EXPECT_EQ(BackingStore::getGlobalPerfMemAvail(), before);
}

TEST(BackingStore, AnOfferWhileTheBudgetLastsOnlyRegistersTheStream) {
    BackingStore bs(256, nullptr);
    bs.write("hello", 5);
    bs.deflate(false, nullptr);
    EXPECT_EQ(bs.memorySize(), 5u);
    bs.inflate(); // withdraws the offer
    EXPECT_EQ(bs.tell(), 5u);
    EXPECT_EQ(contents(bs), "hello");
}

TEST(BackingStore, GetBufferBringsEverythingIntoOneBlock) {
    const std::string bytes = pattern(3000);
    BackingStore bs(512, storeWith(bytes));
    bs.seekStart(2900);
    EXPECT_EQ(bs.read(), static_cast<unsigned char>(bytes[2900]));
    size_t n = 0;
    char* all = bs.getBuffer(&n);
    ASSERT_EQ(n, 3000u);
    EXPECT_EQ(std::string(all, n), bytes);
    EXPECT_EQ(bs.tell(), 0u);

    BackingStore spilled(0, nullptr);
    spilled.write(bytes.data(), 100);
    spilled.deflate(true, SmartPtr<Store>(new MemoryStore));
    all = spilled.getBuffer(&n);
    EXPECT_EQ(std::string(all, n), bytes.substr(0, 100));
    EXPECT_EQ(spilled.memorySize(), 100u);
}

TEST(BackingStore, ReadFromCopiesTheRestOfTheSourceInEveryMode) {
    const std::string bytes = pattern(10000);
    enum Mode { Memory, Windowed, Spilled };
    for (Mode from : {Memory, Windowed, Spilled}) {
        for (Mode to : {Memory, Windowed, Spilled}) {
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
            target->seekStart(6);

            source->seekStart(0);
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
            EXPECT_EQ(contents(*target).substr(0, 6), bytes.substr(9990, 4) + "ix");
        }
    }
}

TEST(BackingStore, ClearLeavesAnEmptyCachedStreamThatAcceptsWrites) {
    BackingStore bs(0, nullptr);
    bs.write("abcdef", 6);
    bs.deflate(true, SmartPtr<Store>(new MemoryStore));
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
    EXPECT_TRUE(BackingStore::isLowResource(static_cast<size_t>(budget - 157286400 + 1)));
    EXPECT_EQ(BackingStore::isLowResource(size_t(0)), budget < 157286400);
}

// Random reads, writes, seeks, spills and restores, checked against a plain string.
TEST(BackingStore, BehavesAsAPlainByteStringUnderRandomUse) {
    struct Config {
        int cache;
        size_t storeBytes; // content of an initial store, when any
    };
    const Config configs[] = {{0, 0}, {256, 0}, {4096, 0}, {256, 3000}, {64, 700}};
    for (const auto& cfg : configs) {
        std::string model = cfg.storeBytes ? pattern(cfg.storeBytes, 7) : std::string();
        BackingStore bs(cfg.cache, cfg.storeBytes ? storeWith(model) : nullptr);
        size_t pos = 0;
        std::mt19937 gen(static_cast<unsigned>(cfg.cache * 31 + cfg.storeBytes));
        auto pick = [&](size_t n) { return static_cast<size_t>(gen() % (n + 1)); };
        for (int step = 0; step < 1500; ++step) {
            SCOPED_TRACE("cache " + std::to_string(cfg.cache) + " store " + std::to_string(cfg.storeBytes) +
                         " step " + std::to_string(step));
            const unsigned op = gen() % 10;
            const unsigned sub = op == 9 ? gen() % 6 : 0;
            SCOPED_TRACE("op " + std::to_string(op) + "." + std::to_string(sub));
            switch (op) {
            case 0:
            case 1: {
                std::string bytes = pattern(1 + pick(gen() % 4 ? 300 : 3000), gen());
                ASSERT_EQ(bs.write(bytes.data(), bytes.size()), bytes.size());
                if (pos > model.size())
                    model.resize(pos, '\0');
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
                got.resize(bs.read(got.data(), len));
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
                int64_t delta = static_cast<int64_t>(pick(400)) - 200;
                bs.seekCurrent(delta);
                pos = static_cast<size_t>(std::max<int64_t>(0, static_cast<int64_t>(pos) + delta));
                break;
            }
            default:
                switch (sub) {
                case 0:
                    bs.deflate(true, nullptr);
                    break;
                case 1:
                    bs.inflate();
                    bs.seekStart(pos);
                    break;
                case 2:
                    bs.shrinkCache();
                    bs.seekStart(pos);
                    break;
                case 3: {
                    size_t n = 0;
                    char* all = bs.getBuffer(&n);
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
            ASSERT_EQ(bs.tell(), pos);
            ASSERT_EQ(bs.size(), model.size());
        }
        EXPECT_EQ(contents(bs), model);
    }
}
