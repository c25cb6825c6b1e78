#include "pdlsupport/WriterFilter.h"

#include "driversdk/drvservices/tests/support/RecordingStream.h"
#include "pipeline/Controller.h"

#include "qvplatform/Threads.h"

#include <gtest/gtest.h>

namespace {

using namespace Qvist;
using DrvTesting::RecordingStream;

SmartPtr<WriterFilter> writerOn(SmartPtr<OutputStream> stream) {
    return new WriterFilter("writer", WRITER, nullptr, stream);
}

class WriterFilterTest : public ::testing::Test {
protected:
    // Stream lock waits of 30 ms, so a wait that runs out shows as a false lock().
    void SetUp() override { QvPlatform::setTimeoutScale(0.001); }

    // Whether another user can take the stream's lock now; it gives it back at once.
    static bool lockIsFree(OutputStream& stream) {
        if (!stream.lock())
            return false;
        stream.unlock();
        return true;
    }

    SmartPtr<RecordingStream> stream{new RecordingStream};
};

TEST_F(WriterFilterTest, AStringAndItsBytesOneByOneWriteTheSame) {
    SmartPtr<RecordingStream> other(new RecordingStream);
    SmartPtr<WriterFilter> whole = writerOn(stream), bytes = writerOn(other);
    EXPECT_EQ(whole->write(std::string("abc")), 3u);
    EXPECT_EQ(bytes->write('a') + bytes->write('b') + bytes->write('c'), 3u);
    EXPECT_EQ(bytes->write("\0x", 2), 2u);
    EXPECT_EQ(whole->write(std::string("\0x", 2)), 2u);
    EXPECT_EQ(stream->bytes, std::string("abc\0x", 5));
    EXPECT_EQ(other->bytes, stream->bytes);
}

TEST_F(WriterFilterTest, ACopyHasNoStreamControllerOrJob) {
    SmartPtr<Controller> controller(new Controller);
    WriterFilter original("writer", WRITER, controller, stream);
    SmartPtr<WriterFilter> copy(new WriterFilter(original));
    EXPECT_FALSE(copy->getOutputStream());
    EXPECT_FALSE(copy->getController());
    EXPECT_FALSE(copy->getJob());
    EXPECT_EQ(copy->getName(), "");
    // Without a stream nothing is written and there is no lock to take.
    EXPECT_EQ(copy->write(std::string("abc")), 0u);
    EXPECT_EQ(copy->write('a'), 0u);
    copy->lock();
    copy->unlock();
    EXPECT_TRUE(stream->bytes.empty());

    copy->setOutputStream(stream);
    EXPECT_EQ(copy->write(std::string("x")), 1u);
    EXPECT_EQ(stream->bytes, "x");
}

TEST_F(WriterFilterTest, SettingTheHeldStreamAgainKeepsOneReference) {
    SmartPtr<WriterFilter> filter = writerOn(stream);
    const uint64_t held = stream->getRefCount();
    filter->setOutputStream(stream);
    EXPECT_EQ(stream->getRefCount(), held);
    EXPECT_EQ(filter->getOutputStream().get(), stream.get());
    filter = nullptr;
    EXPECT_EQ(stream->getRefCount(), held - 1);
}

TEST_F(WriterFilterTest, LockHoldsTheStreamUntilUnlockOnce) {
    SmartPtr<WriterFilter> filter = writerOn(stream);
    filter->lock();
    EXPECT_FALSE(lockIsFree(*stream));
    filter->lock(); // held already: no second wait
    filter->unlock();
    EXPECT_TRUE(lockIsFree(*stream));
    // Another user's lock is not given back by a second unlock.
    ASSERT_TRUE(stream->lock());
    filter->unlock();
    EXPECT_FALSE(lockIsFree(*stream));
    stream->unlock();
}

TEST_F(WriterFilterTest, DestroyingAFilterThatHoldsTheLockFreesItAtOnce) {
    SmartPtr<WriterFilter> filter = writerOn(stream);
    filter->lock();
    filter = nullptr;
    EXPECT_TRUE(lockIsFree(*stream));
}

// Another user holds the lock, so the filter's wait runs out: neither its unlock nor its
// destruction may give back a lock it never got.
TEST_F(WriterFilterTest, AFilterWhoseWaitRanOutFreesNothing) {
    ASSERT_TRUE(stream->lock());
    SmartPtr<WriterFilter> filter = writerOn(stream);
    filter->lock();
    filter->unlock();
    EXPECT_FALSE(lockIsFree(*stream));
    filter->lock();
    filter = nullptr;
    EXPECT_FALSE(lockIsFree(*stream));
    stream->unlock();
    EXPECT_TRUE(lockIsFree(*stream));
}

TEST_F(WriterFilterTest, ANewStreamFreesTheLockOfTheOldOne) {
    SmartPtr<RecordingStream> next(new RecordingStream);
    SmartPtr<WriterFilter> filter = writerOn(stream);
    filter->lock();
    filter->setOutputStream(next);
    EXPECT_TRUE(lockIsFree(*stream));
    // The filter holds no lock on the new stream, so its unlock leaves another user's alone.
    ASSERT_TRUE(next->lock());
    filter->unlock();
    EXPECT_FALSE(lockIsFree(*next));
    next->unlock();
    EXPECT_EQ(filter->write(std::string("n")), 1u);
    EXPECT_EQ(next->bytes, "n");
    EXPECT_TRUE(stream->bytes.empty());
}

} // namespace
