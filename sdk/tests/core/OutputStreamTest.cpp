/*
 * Checks how an output stream copies a store in chunks, what it returns when the sink takes less,
 * and how its lock keeps writers apart. RecordingStream stands in as the sink: it notes the length
 * of every raw write and keeps the bytes it accepted, so both chunking and content can be
 * compared. The lock is separate from writing, so writers that must not mix have to call lock()
 * and unlock() around their writes.
 */
#include "core/BackingStore.h"
#include "core/BackingStoreOStream.h"
#include "core/OutputStream.h"
#include "sdk/tests/support/StoreText.h"

#include "qvplatform/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace Qvist;

namespace {

// As a size it means up to the end; as an offset it means from the source's current position.
const size_t all = std::string::npos;

// Records every raw write; takes at most `limit` bytes per call.
class RecordingStream : public OutputStream {
public:
    explicit RecordingStream(size_t limit = all) : limit_(limit) {}
    using OutputStream::write;
    size_t write(const char* data, size_t len) override {
        // Notes the length offered, not the length taken, so a short write still shows the full
        // chunk.
        sizes.push_back(len);
        size_t n = std::min(len, limit_);
        bytes.append(data, n);
        return n;
    }
    std::vector<size_t> sizes;
    std::string bytes;

private:
    size_t limit_;
};

// Each row of 26 letters is shifted by one more, up to six, so the text repeats only every 182
// bytes. 4096 is not a multiple of that, so a chunk copied twice or left out changes the result.
std::string pattern(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('a' + i % 26 + (i / 26) % 7);
    return s;
}

} // namespace

TEST(OutputStream, CopyingAStoreWritesInChunks) {
    struct Case {
        const char* what;
        size_t storeSize;
        size_t position; // the source's position before the copy
        size_t size;
        size_t offset;
        // The expected chunks: 10000 bytes go out as 4096, 4096 and 1808.
        std::vector<size_t> writes;
        size_t from; // where the copied bytes start in the source
    };
    const Case cases[] = {
        {"everything", 10000, 0, all, all, {4096, 4096, 1808}, 0},
        {"from an offset", 1000, 0, all, 100, {900}, 100},
        {"nothing", 1000, 0, 0, all, {}, 0},
        {"a range", 10000, 0, 5000, 100, {4096, 904}, 100},
        {"the rest from the position", 10000, 5000, all, all, {4096, 904}, 5000},
        {"more than there is", 1000, 0, 5000, 0, {1000}, 0},
        {"offset past the end", 1000, 0, all, 2000, {}, 0},
    };
    for (const auto& c : cases) {
        const std::string data = pattern(c.storeSize);
        SmartPtr<BackingStore> source = QvTesting::storeWithText(data);
        source->seekStart(c.position);
        SmartPtr<RecordingStream> sink(new RecordingStream());
        size_t total = sink->write(source, c.size, c.offset);
        EXPECT_EQ(sink->sizes, c.writes) << c.what;
        EXPECT_EQ(total, sink->bytes.size()) << c.what;
        // The start is clamped because substr throws when it lies past the end of the data.
        EXPECT_EQ(sink->bytes, data.substr(std::min(c.from, data.size()), sink->bytes.size())) << c.what;
    }
}

// The copy returns what the sink took, and stops when the sink takes less than it was given.
TEST(OutputStream, CopyReportsBytesWrittenNotBytesRead) {
    SmartPtr<BackingStore> source = QvTesting::storeWithText(pattern(10000));
    SmartPtr<RecordingStream> sink(new RecordingStream(1000));
    EXPECT_EQ(sink->write(source, all, all), 1000u);
    // One entry only: after 1000 of 4096 bytes were taken, no second chunk is offered.
    EXPECT_EQ(sink->sizes, std::vector<size_t>{4096});

    SmartPtr<RecordingStream> text(new RecordingStream(3));
    EXPECT_EQ(text->write(std::string("hello")), 3u);
}

TEST(BackingStoreOStream, WritesAtTheStorePosition) {
    SmartPtr<BackingStore> store = QvTesting::storeWithText("0123456789");
    store->seekStart(10);
    SmartPtr<BackingStoreOStream> out(new BackingStoreOStream(store));
    EXPECT_EQ(out->write(std::string("abcde")), 5u);
    EXPECT_EQ(store->size(), 15u);
    // Moving the store moves the stream's next write, since the stream follows the store's
    // position. Two bytes at 3 are overwritten and the size stays 15.
    store->seekStart(3);
    EXPECT_EQ(out->write("XY", 2), 2u);
    EXPECT_EQ(QvTesting::textOfStore(*store), "012XY56789abcde");

    SmartPtr<BackingStore> source = QvTesting::storeWithText(pattern(9000));
    SmartPtr<BackingStore> target(new BackingStore());
    SmartPtr<BackingStoreOStream> copy(new BackingStoreOStream(target));
    EXPECT_EQ(copy->write(source, all, all), 9000u);
    EXPECT_EQ(QvTesting::textOfStore(*target), pattern(9000));
}

// A writer that cannot get the lock in time is told so; while one holds it, no other gets in.
TEST(OutputStream, LockTimesOutInsteadOfLettingASecondWriterIn) {
    QvPlatform::setTimeoutScale(0.002); // 30 s become 60 ms
    SmartPtr<RecordingStream> sink(new RecordingStream());
    ASSERT_TRUE(sink->lock());
    // Starts as true so that the false checked below can only come from lock().
    bool second = true;
    std::thread([&] { second = sink->lock(); }).join();
    EXPECT_FALSE(second);
    // Not re-entrant: the holder waits on itself as well.
    EXPECT_FALSE(sink->lock());
    sink->unlock();
    std::thread([&] { second = sink->lock(); }).join();
    EXPECT_TRUE(second);
    // Releases a lock taken by a thread that has already ended, so unlock() is not tied to the
    // locking thread.
    sink->unlock();
}

TEST(OutputStream, WritersTakingTurnsDoNotInterleave) {
    // The full wait: a writer must never give up here, however busy the machine is.
    QvPlatform::setTimeoutScale(1.0);
    SmartPtr<RecordingStream> sink(new RecordingStream());
    std::atomic<int> timeouts{0};
    std::vector<std::thread> writers;
    for (char id = 'A'; id < 'E'; ++id)
        writers.emplace_back([&, id] {
            for (int round = 0; round < 20; ++round) {
                if (!sink->lock()) {
                    ++timeouts;
                    continue;
                }
                for (int k = 0; k < 50; ++k) {
                    sink->write(std::string(1, id));
                    // Invites the other writers to run in the middle of a turn, where a lock that
                    // failed to hold would mix the letters.
                    std::this_thread::yield();
                }
                sink->unlock();
            }
        });
    for (auto& t : writers)
        t.join();
    EXPECT_EQ(timeouts.load(), 0);
    ASSERT_EQ(sink->bytes.size(), 4u * 20 * 50);
    // Each turn writes 50 equal letters, so every stretch of 50 must consist of one letter,
    // whatever the order of the turns.
    for (size_t at = 0; at < sink->bytes.size(); at += 50)
        EXPECT_EQ(sink->bytes.substr(at, 50), std::string(50, sink->bytes[at])) << "at " << at;
}
