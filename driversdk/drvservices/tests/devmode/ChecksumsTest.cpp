#include "devmode/Checksums.h"

#include <gtest/gtest.h>

#include <string>

namespace {

unsigned lengthOf(const std::string& bytes) {
    return static_cast<unsigned>(bytes.size());
}

TEST(Checksums, TheHashReadsEveryByteAsSigned) {
    const std::pair<std::string, uint32_t> cases[] = {{"", 0}, {"abc", 0xED131F5B}, {"\xFF\xFE", 0xDB2CB862}};
    for (const auto& [bytes, hash] : cases)
        EXPECT_EQ(Qvist::genChecksum(bytes.data(), lengthOf(bytes)), hash) << testing::PrintToString(bytes);
}

TEST(Checksums, TheFletcherSumFoldsAfterEveryTwentyOneBytes) {
    std::string counting;
    for (int i = 0; i < 40; ++i)
        counting += static_cast<char>(i);
    const std::pair<std::string, uint16_t> cases[] = {
        {"", 0xFFFF}, {"abc", 0x4C27}, {"\x80", 0x7F7F}, {counting, 0xCD0F}};
    for (const auto& [bytes, sum] : cases)
        EXPECT_EQ(Qvist::genFletcherChecksum(bytes.data(), lengthOf(bytes)), sum)
            << testing::PrintToString(bytes);
}

} // namespace
