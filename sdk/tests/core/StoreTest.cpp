#include "core/BackingStore.h"
#include "core/MemoryStore.h"
#include "core/SharedBackingStoreStore.h"
#include "core/StaticMemoryStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qvist;

namespace {

std::string readAll(Store& store, size_t len = 4096) {
    std::string out(len, '\0');
    out.resize(store.read(out.data(), len));
    return out;
}

struct SeekCase {
    int32_t start;
    int32_t offset;
    int32_t origin;
    int32_t result;
    size_t position;
};

std::string digits(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s.push_back(static_cast<char>('0' + i % 10));
    return s;
}

SmartPtr<BackingStore> streamOf(const std::string& bytes) {
    SmartPtr<BackingStore> bs(new BackingStore(0, nullptr));
    bs->write(bytes.data(), bytes.size());
    bs->seekStart(0);
    return bs;
}

} // namespace

TEST(MemoryStore, WritePastTheEndFillsTheGapWithZeros) {
    MemoryStore store;
    store.init();
    store.seek(20, 0); // from the start, a position beyond the content stops at its end
    EXPECT_EQ(store.tell(), 0u);
    store.seek(-20, 2); // backwards from the end by a negative distance: past the end
    EXPECT_EQ(store.tell(), 20u);
    EXPECT_EQ(store.write("abcdefghij", 10), 10u);
    EXPECT_EQ(store.size(), 30u);
    EXPECT_EQ(store.tell(), 30u);
    store.seek(0, 0);
    EXPECT_EQ(readAll(store), std::string(20, '\0') + "abcdefghij");
}

TEST(MemoryStore, InitEmptiesAndShutdownClearsTheFlag) {
    MemoryStore store;
    EXPECT_FALSE(store.initialised());
    store.init();
    store.write("abc", 3);
    store.init();
    EXPECT_TRUE(store.initialised());
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(store.tell(), 0u);
    store.write("abc", 3);
    store.shutdown();
    EXPECT_FALSE(store.initialised());
    EXPECT_EQ(store.size(), 0u);
}

TEST(MemoryStore, SeekClampsAndNeverWraps) {
    const SeekCase cases[] = {
        {0, 3, 0, 0, 3},  {0, 10, 0, 0, 10},  {0, 50, 0, 0, 10},   {0, -1, 0, 0, 10},
        {5, -2, 1, 0, 3}, {5, 100, 1, 0, 10}, {5, -100, 1, 0, 10}, {0, 3, 2, 0, 7},
        {0, 0, 2, 0, 10}, {0, 50, 2, 0, 0},   {0, -5, 2, 0, 15},   {4, 1, 7, -1, 4},
    };
    for (const auto& c : cases) {
        MemoryStore store;
        store.init();
        store.write("0123456789", 10);
        store.seek(c.start, 0);
        EXPECT_EQ(store.seek(c.offset, c.origin), c.result) << c.offset << "/" << c.origin;
        EXPECT_EQ(store.tell(), c.position) << c.offset << "/" << c.origin;
    }
}

TEST(MemoryStore, PositionPastTheEndReadsNothingAndWritesAtIt) {
    MemoryStore store;
    store.init();
    store.write("0123456789", 10);
    store.seek(-5, 2);
    char c;
    EXPECT_EQ(store.read(&c, 1), 0u);
    EXPECT_EQ(store.write("x", 1), 1u);
    EXPECT_EQ(store.size(), 16u);
    // A distance beyond the start stops at the start; the next write does not grow the store.
    store.seek(1000, 2);
    store.write("A", 1);
    EXPECT_EQ(store.size(), 16u);
    store.seek(0, 0);
    EXPECT_EQ(readAll(store), "A123456789" + std::string(5, '\0') + "x");
}

TEST(StaticMemoryStore, ReadsTheCallersBytesAndNeverWrites) {
    char bytes[] = "0123456789";
    StaticMemoryStore store(bytes, 10);
    store.init();
    EXPECT_EQ(store.write("xx", 2), 0u);
    EXPECT_EQ(std::string(bytes), "0123456789");
    EXPECT_EQ(store.size(), 10u);
    char buf[4];
    EXPECT_EQ(store.read(buf, 4), 4u);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(readAll(store), "456789");
    EXPECT_EQ(store.read(buf, 4), 0u);
}

TEST(StaticMemoryStore, SeekComparesOffsetsWithoutSign) {
    const SeekCase cases[] = {
        {0, 3, 0, 0, 3},   {0, -1, 0, 0, 10}, {0, 12, 0, 0, 10}, {5, -3, 1, 0, 2},
        {5, -6, 1, 0, 10}, {5, 2, 1, 0, 7},   {5, 9, 1, 0, 10},  {0, 3, 2, 0, 7},
        {0, 10, 2, 0, 0},  {0, 11, 2, 0, 10}, {0, -1, 2, 0, 10}, {6, 0, 3, -1, 6},
    };
    char bytes[] = "0123456789";
    for (const auto& c : cases) {
        StaticMemoryStore store(bytes, 10);
        store.init();
        store.seek(c.start, 0);
        EXPECT_EQ(store.seek(c.offset, c.origin), c.result) << c.offset << "/" << c.origin;
        EXPECT_EQ(store.tell(), c.position) << c.offset << "/" << c.origin;
    }
}

TEST(SharedBackingStoreStore, IsAWindowOntoARangeOfTheSharedStream) {
    auto shared = streamOf(digits(1000));
    SharedBackingStoreStore window(shared, 100, 50);
    window.init();
    EXPECT_EQ(window.size(), 50u);
    EXPECT_EQ(window.seek(0, 0), 0);
    std::string got = readAll(window, 80);
    EXPECT_EQ(got, digits(1000).substr(100, 50));
    EXPECT_EQ(window.tell(), 50u);
    EXPECT_EQ(shared->tell(), 150u);
    EXPECT_EQ(window.seek(10, 2), 40);
    EXPECT_EQ(window.tell(), 40u);
    // Origin 1 is not relative.
    EXPECT_EQ(window.seek(5, 1), 5);
    // A distance beyond the window's start stops at the start.
    EXPECT_EQ(window.seek(60, 2), 0);
    EXPECT_EQ(shared->tell(), 100u);
}

TEST(SharedBackingStoreStore, ToTheEndAndWritesStayInsideTheWindow) {
    auto shared = streamOf(digits(1000));
    EXPECT_EQ(SharedBackingStoreStore(shared, 100, static_cast<size_t>(-1)).size(), 900u);
    EXPECT_EQ(SharedBackingStoreStore(shared, 2000, static_cast<size_t>(-1)).size(), 0u);

    SharedBackingStoreStore window(shared, 100, 50);
    window.init();
    window.seek(45, 0);
    EXPECT_EQ(window.write("ABCDEFGHIJ", 10), 5u);
    shared->seekStart(140);
    char buf[20];
    ASSERT_EQ(shared->read(buf, 20), 20u);
    EXPECT_EQ(std::string(buf, 20), "01234ABCDE" + digits(1000).substr(150, 10));
    EXPECT_EQ(shared->size(), 1000u);
}

TEST(SharedBackingStoreStore, ShutdownLetsTheSharedStreamGo) {
    auto shared = streamOf("abc");
    auto* window = new SharedBackingStoreStore(shared, 0, 3);
    SmartPtr<Store> keep(window);
    window->init();
    EXPECT_EQ(shared->getRefCount(), 2u);
    window->shutdown();
    EXPECT_FALSE(window->initialised());
    EXPECT_EQ(shared->getRefCount(), 1u);
    char c;
    EXPECT_EQ(window->read(&c, 1), 0u);
    EXPECT_EQ(window->tell(), 0u);
}

TEST(SharedBackingStoreStore, GivesAPartOfAStreamAsAStreamOfItsOwn) {
    // How an archive hands out its parts: a memory stream spilled onto a window of the archive.
    auto archive = streamOf(digits(1000));
    SmartPtr<BackingStore> part(new BackingStore(0, nullptr));
    part->deflate(true, SmartPtr<Store>(new SharedBackingStoreStore(archive, 300, 20)));
    EXPECT_EQ(part->size(), 20u);
    part->seekStart(0);
    char buf[64];
    ASSERT_EQ(part->read(buf, 64), 20u);
    EXPECT_EQ(std::string(buf, 20), digits(1000).substr(300, 20));
    part->seekStart(15);
    EXPECT_EQ(part->read(), '5');
    // Brought into memory, the part is a copy: the archive stays as it was.
    part->inflate();
    part->seekStart(0);
    part->write("XY", 2);
    EXPECT_EQ(archive->size(), 1000u);
    archive->seekStart(300);
    EXPECT_EQ(archive->read(), '0');
}
