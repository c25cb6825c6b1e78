/*
 * Tests how BackingStore loads from and saves to files in one base folder. The fixture makes the
 * folder before each test and resets the platform's file layer afterwards, so a disk limit set by
 * one test does not reach the next. Besides the bytes, the tests check the stream's position,
 * which neither load nor save may move.
 */
#include "core/BackingStore.h"
#include "TestStreams.h"
#include "core/Exception.h"
#include "core/File.h"
#include "TestFiles.h"

#include "qvplatform/Files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <random>
#include <string>

using namespace Qvist;
using QvTestFiles::readFile;
using QvTestFiles::writeFile;
using QvTestStreams::contents;
using QvTestStreams::pattern;

namespace {

const File kBase(std::wstring(L"C:\\data"));

class BackingStoreFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kBase.mkdirs()); }
    void TearDown() override { QvPlatform::Files::reset(); }
};

} // namespace

TEST_F(BackingStoreFile, LoadReadsAFileAtThePositionAndKeepsThePosition) {
    BackingStore bs(0, nullptr);
    // A missing file gives false, while an empty one loads successfully as zero bytes.
    EXPECT_FALSE(bs.load(kBase / "missing.bin"));
    writeFile(kBase / "empty.bin", "");
    EXPECT_TRUE(bs.load(kBase / "empty.bin"));
    EXPECT_EQ(bs.size(), 0u);

    const std::string bytes = pattern(5000);
    writeFile(kBase / "five.bin", bytes);
    EXPECT_TRUE(bs.load(kBase / "five.bin"));
    EXPECT_EQ(bs.size(), 5000u);
    EXPECT_EQ(bs.tell(), 0u);
    EXPECT_EQ(contents(bs), bytes);

    // At a later position the file's bytes overwrite and extend from there.
    writeFile(kBase / "small.bin", "ABCDEFGHIJ");
    // Ten bytes at 4995 end at 5005: five overwrite and five extend the stream.
    bs.seekStart(4995);
    EXPECT_TRUE(bs.load(kBase / "small.bin"));
    EXPECT_EQ(bs.tell(), 4995u);
    EXPECT_EQ(bs.size(), 5005u);
    EXPECT_EQ(contents(bs), bytes.substr(0, 4995) + "ABCDEFGHIJ");
}

TEST_F(BackingStoreFile, LoadReadsWhileOthersHaveTheFileOpen) {
    writeFile(kBase / "open.bin", "shared bytes");
    // The handle stays open for writing during the load, so load must itself allow other writers
    // when it opens the file; otherwise Windows reports a sharing violation.
    HANDLE writer = CreateFileW(std::wstring(kBase / "open.bin").c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    BackingStore bs(0, nullptr);
    EXPECT_TRUE(bs.load(kBase / "open.bin"));
    EXPECT_EQ(contents(bs), "shared bytes");
    CloseHandle(writer);
}

TEST_F(BackingStoreFile, SaveThenLoadGivesTheSameBytesInEveryMode) {
    const std::string bytes = pattern(70000, 9);
    for (int mode = 0; mode < 3; ++mode) {
        // Mode 0 stays in memory, mode 1 has a 4096-byte cache that is moved off the content, and
        // mode 2 is spilled by force.
        SmartPtr<BackingStore> bs(new BackingStore(mode == 1 ? 4096 : 0, nullptr));
        bs->write(bytes.data(), bytes.size());
        if (mode == 1)
            bs->seekStart(100000); // moves the window: the content goes to a temporary store
        if (mode == 2)
            bs->deflate(true, nullptr);
        // A position in the middle shows that save writes from byte 0 and then puts the position
        // back.
        bs->seekStart(123);
        const File target = kBase / ("copy" + std::to_string(mode) + ".bin");
        EXPECT_TRUE(bs->save(target)) << mode;
        EXPECT_EQ(bs->tell(), 123u);
        EXPECT_EQ(readFile(target), bytes) << mode;

        BackingStore back(0, nullptr);
        EXPECT_TRUE(back.load(target));
        EXPECT_EQ(contents(back), bytes) << mode;
    }
}

TEST_F(BackingStoreFile, SaveIntoAMissingFolderThrowsWithThePath) {
    BackingStore bs(0, nullptr);
    bs.write("x", 1);
    const File target = kBase / "nowhere" / "out.bin";
    // A file that cannot be opened raises an exception, unlike a failed write, for which the next
    // test expects false.
    try {
        bs.save(target);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.name(), "BackingStore::save");
        EXPECT_EQ(e.msg(), "cannot open file C:\\data\\nowhere\\out.bin");
    }
}

TEST_F(BackingStoreFile, SaveReportsAFailedWrite) {
    const std::string bytes = pattern(20000);
    for (bool spilled : {false, true}) {
        BackingStore bs(0, nullptr);
        bs.write(bytes.data(), bytes.size());
        if (spilled)
            bs.deflate(true, nullptr);
        // The limit is set after the spill, so that it hits only the save: 20000 bytes do not fit
        // into 5000.
        QvPlatform::Files::setDiskSpace(5000);
        EXPECT_FALSE(bs.save(kBase / "full.bin")) << spilled;
        QvPlatform::Files::reset();
        EXPECT_EQ(bs.tell(), 20000u);
        // The same stream saves completely once the limit is lifted, so the failed attempt has not
        // harmed its content.
        EXPECT_TRUE(bs.save(kBase / "full.bin"));
        EXPECT_EQ(readFile(kBase / "full.bin"), bytes);
    }
    EXPECT_EQ(QvPlatform::Files::openHandles(), 0u);
}
