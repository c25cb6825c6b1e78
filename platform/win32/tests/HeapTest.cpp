/*
 * Checks the process heap: zero filling on allocation and growth, and the state after a failure
 * that the test injects.
 */
#include "qvplatform.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Heap, AllocationIsZeroFilledAndGrowthZeroFillsTheAddedBytes) {
    HANDLE heap = GetProcessHeap();
    auto* p = static_cast<unsigned char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 64));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(p[i], 0);
    // A pattern other than zero tells the 64 old bytes, which growth must keep, from the added
    // ones, which must be zero.
    std::memset(p, 0x5A, 64);
    EXPECT_EQ(HeapSize(heap, 0, p), 64u);
    p = static_cast<unsigned char*>(HeapReAlloc(heap, HEAP_ZERO_MEMORY, p, 4096));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(HeapSize(heap, 0, p), 4096u);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(p[i], 0x5A);
    for (int i = 64; i < 4096; ++i)
        ASSERT_EQ(p[i], 0) << i;
    EXPECT_TRUE(HeapFree(heap, 0, p));
}

TEST(Heap, InjectedFailureKeepsTheOldBlockAndSetsTheLastError) {
    HANDLE heap = GetProcessHeap();
    void* p = HeapAlloc(heap, HEAP_ZERO_MEMORY, 16);
    ASSERT_NE(p, nullptr);
    // With these arguments the next heap call fails and the one after it succeeds, as the
    // allocation of q shows.
    QvPlatform::Heap::failAfter(0, 1);
    EXPECT_EQ(HeapReAlloc(heap, HEAP_ZERO_MEMORY, p, 1 << 20), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(HeapSize(heap, 0, p), 16u);
    void* q = HeapAlloc(heap, 0, 8);
    EXPECT_NE(q, nullptr);
    HeapFree(heap, 0, q);
    // The failed reallocation did not free p, so the caller still owns it and has to release it.
    HeapFree(heap, 0, p);
}
