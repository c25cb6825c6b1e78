/*
 * Compares crc32Of with zlib's crc32 over many lengths, alignments and starting values, then
 * checks that a sum can be carried on from one piece of the data to the next.
 */
#include "services/Crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

using Qvist::Services::crc32Of;

TEST(Crc32, EqualsZlibsForEveryLengthOffsetAndStartingValue) {
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(7);
    // The 64 extra bytes leave room for the largest offset: 15 plus the longest length, 1 << 20,
    // still ends inside the buffer.
    std::vector<unsigned char> bytes((1u << 20) + 64);
    for (unsigned char& b : bytes)
        b = static_cast<unsigned char>(random());
    // Lengths around the 16- and 64-byte blocks the fast road takes, and a large one.
    std::vector<size_t> lengths;
    for (size_t n = 0; n <= 200; ++n)
        lengths.push_back(n);
    for (size_t n : {1000u, 4103u, 65536u, 1u << 20})
        lengths.push_back(n);
    for (size_t offset : {0u, 1u, 7u, 15u})
        for (uint32_t start : {0u, 0xFFFFFFFFu, 0x12345678u})
            for (size_t n : lengths) {
                const unsigned char* at = bytes.data() + offset;
                ASSERT_EQ(crc32Of(start, at, n), crc32(start, at, static_cast<uInt>(n)))
                    << "offset " << offset << " length " << n << " start " << start;
            }
}

TEST(Crc32, ContinuesAcrossPiecesAsOverTheWhole) {
    std::vector<unsigned char> bytes(10000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 31 + 7);
    const uint32_t whole = crc32Of(0, bytes.data(), bytes.size());
    for (size_t cut : {1u, 63u, 64u, 1000u, 9999u}) {
        // The finished sum of the first piece is passed on unchanged as the starting value of the
        // second, with no inversion by the caller.
        const uint32_t first = crc32Of(0, bytes.data(), cut);
        EXPECT_EQ(crc32Of(first, bytes.data() + cut, bytes.size() - cut), whole) << cut;
    }
    // The check value of the CRC-32 over "123456789".
    const unsigned char digits[] = "123456789";
    EXPECT_EQ(crc32Of(0, digits, 9), 0xCBF43926u);
}
