// Global memory blocks: fixed and moveable blocks, lock counts, and the census of blocks left.
#include "testing/UiTest.h"

#include "winbase.h"

#include <gmock/gmock.h>

#include <cstring>

using namespace QvPlatform::Windows;

namespace {

class GlobalMemoryTest : public QvTesting::UiTest {};

TEST_F(GlobalMemoryTest, AFixedZeroedBlockIsItsOwnAddressAndCountsItsLocks) {
    HGLOBAL block = GlobalAlloc(GPTR, 1024);
    ASSERT_NE(block, nullptr);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    EXPECT_EQ(static_cast<void*>(bytes), block);
    EXPECT_EQ(GlobalSize(block), 1024u);
    EXPECT_EQ(std::count(bytes, bytes + 1024, 0), 1024);
    // The block is now locked twice. Unlocking returns true while a lock remains, so the results
    // run true, then false with NO_ERROR at zero, then false with ERROR_NOT_LOCKED. The last error
    // is what tells the final release from one too many.
    GlobalLock(block);
    EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST_F(GlobalMemoryTest, AMoveableBlockIsReachedThroughItsLock) {
    // GHND asks for moveable memory, so the handle is not an address and the bytes are reached
    // through GlobalLock.
    HGLOBAL block = GlobalAlloc(GHND, 16);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_NE(static_cast<void*>(bytes), block);
    // Five bytes take in the terminator, which the string comparison below relies on.
    std::memcpy(bytes, "kept", 5);
    GlobalUnlock(block);
    EXPECT_STREQ(static_cast<char*>(GlobalLock(block)), "kept");
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr);
}

TEST_F(GlobalMemoryTest, TheCensusNamesABlockLeftAndAFreeOfAStaleHandleIsAFault) {
    // GPTR is fixed memory (0) with zero filling (0x40), hence the flags named in the census line.
    HGLOBAL block = GlobalAlloc(GPTR, 24);
    GlobalLock(block);
    EXPECT_THAT(censusReport(),
                ::testing::HasSubstr("live global memory: 24 bytes (GlobalAlloc flags 0x40), locked 1"));
    GlobalUnlock(block);
    GlobalFree(block);
    EXPECT_EQ(censusReport(), "");
    // GlobalFree returns null on success and the handle itself on failure.
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    auto faults = takeFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].kind, "stale global memory");
}

} // namespace
