/*
 * Drives temporary files through the TmpFile class, the TempFile_ functions that take a TmpFile
 * pointer, and FileStore, which makes its file on init and drops it on shutdown. The tests write,
 * move and read back, and several check that no scratch file remains once the owner is done. seek
 * takes an offset and an origin (0 the start, 1 the current position, 2 the end) and gives 1 when
 * the target lies before the start. The last test runs the same steps on a store and a file and
 * compares them.
 */
#include "core/File.h"
#include "core/System.h"
#include "core/FileStore.h"
#include "core/TmpFile.h"
#include "TestFiles.h"

#include "qvplatform/Files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

using namespace Qvist;
using QvTestFiles::scratchFiles;
using QvTestFiles::tempFolder;

TEST(TmpFile, IsOpenEmptyAndGoneAfterClose) {
    {
        TmpFile file;
        ASSERT_TRUE(file.isOpen());
        EXPECT_EQ(file.tell(), 0u);
        EXPECT_EQ(file.write("0123456789", 10), 10u);
        EXPECT_EQ(file.seek(0, 0), 0);
        char buf[16];
        // Asks for more than the file holds and gets the 10 bytes there are. No terminator is
        // added, so the string below is built with a length.
        EXPECT_EQ(file.read(buf, 16), 10u);
        EXPECT_EQ(std::string(buf, 10), "0123456789");
        EXPECT_EQ(file.tell(), 10u);
        EXPECT_EQ(file.seek(-5, 2), 0);
        EXPECT_EQ(file.tell(), 5u);
        // The position is 5, and 5 - 6 would be -1.
        EXPECT_EQ(file.seek(-6, 1), 1); // before the start: refused, position kept
        EXPECT_EQ(file.tell(), 5u);
        // Moves from 5 to 8, where the digit '8' stands.
        EXPECT_EQ(file.seek(3, 1), 0);
        EXPECT_EQ(file.read(buf, 1), 1u);
        EXPECT_EQ(buf[0], '8');
    }
    EXPECT_TRUE(scratchFiles().empty());
}

TEST(TmpFile, WithoutATemporaryFolderNothingIsOpenAndEveryCallGivesZero) {
    // The temporary folder lies below a plain file: no scratch file can be made.
    ASSERT_TRUE(File(std::wstring(L"C:\\blocked")).mkdirs());
    HANDLE plain = CreateFileW(L"C:\\blocked\\file", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(plain, INVALID_HANDLE_VALUE);
    // Only the handle goes away; the file has to stay, as it is what keeps a folder from being
    // made at that path.
    CloseHandle(plain);
    const std::wstring previous = QvGetEnvWiden(L"TMP");
    SetEnvironmentVariableW(L"TMP", L"C:\\blocked\\file\\tmp");
    // The file is made during construction, so TMP must already point to the unusable folder here.
    TmpFile file;
    EXPECT_FALSE(file.isOpen());
    char c = 'x';
    EXPECT_EQ(file.write(&c, 1), 0u);
    EXPECT_EQ(file.read(&c, 1), 0u);
    // Gives 0 although nothing moved, so a 0 from seek does not tell that a file is open; isOpen
    // does.
    EXPECT_EQ(file.seek(5, 0), 0);
    EXPECT_EQ(file.tell(), 0u);

    FileStore store;
    // The failure raises no exception and shows only in initialised() and in the zero results.
    store.init();
    EXPECT_FALSE(store.initialised());
    EXPECT_EQ(store.write(&c, 1), 0u);
    EXPECT_EQ(store.size(), 0u);
    // TMP belongs to the whole process and later tests need it. An empty earlier value is taken as
    // unset, and passing nullptr removes the variable.
    SetEnvironmentVariableW(L"TMP", previous.empty() ? nullptr : previous.c_str());
}

TEST(TmpFile, PlainFunctionInterface) {
    TempFile_destroy(nullptr);
    TmpFile* file = TempFile_create();
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(TempFile_isOpen(file));
    EXPECT_EQ(TempFile_write(file, "abcdef", 6), 6);
    EXPECT_EQ(TempFile_seek(file, 2, 0), 0);
    EXPECT_EQ(TempFile_tell(file), 2u);
    char buf[8];
    // From position 2 of six bytes only four are left, so 4 is returned for a request of 8.
    EXPECT_EQ(TempFile_read(file, buf, 8), 4);
    EXPECT_EQ(std::string(buf, 4), "cdef");
    EXPECT_EQ(TempFile_read(file, buf, -1), 0);
    TempFile_destroy(file);
    EXPECT_TRUE(scratchFiles().empty());
    EXPECT_EQ(QvPlatform::Files::openHandles(), 0u);
}

TEST(FileStore, CreatesItsFileOnInitAndDeletesItOnShutdown) {
    FileStore store;
    EXPECT_FALSE(store.initialised());
    EXPECT_TRUE(scratchFiles().empty());
    store.init();
    ASSERT_TRUE(store.initialised());
    store.init(); // a second init keeps the file
    EXPECT_EQ(store.write("0123456789", 10), 10u);
    EXPECT_EQ(store.seek(2, 0), 0);
    EXPECT_EQ(store.size(), 10u);
    char c;
    EXPECT_EQ(store.read(&c, 1), 0u); // size left the position at the end
    // The end is 10, so this goes to 7, and the read then leaves the position at 8. From there
    // -100 falls before the start and is refused.
    EXPECT_EQ(store.seek(-3, 2), 0);
    EXPECT_EQ(store.read(&c, 1), 1u);
    EXPECT_EQ(c, '7');
    EXPECT_EQ(store.seek(-100, 1), 1);
    store.shutdown();
    EXPECT_FALSE(store.initialised());
    EXPECT_TRUE(scratchFiles().empty());
}

// The store keeps the position and size itself: every call gives what the same call on the
// file gives, and the file ends with the same bytes.
TEST(FileStore, KeepsPositionAndSizeAsTheFileDoes) {
    FileStore store;
    store.init();
    ASSERT_TRUE(store.initialised());
    TmpFile file;
    ASSERT_TRUE(file.isOpen());
    const std::string block(5000, 'b');
    struct Step {
        enum { Write, Read, Seek, Size } kind;
        // The distance for Seek, but the number of bytes to ask for in a Read.
        int offset = 0;
        int origin = 0;
        std::string bytes;
    };
    // The steps overwrite inside the file, write beyond its end and aim before its start. Seeking
    // 3 on from 6 gives 9, so "Z" makes the size 10 and leaves a gap at 6 to 8, which the seek to
    // 10 - 4 = 6 and the read of 3 then cover. The two blocks bring the size to 10010, and the
    // last read asks for 20000 to compare all of it.
    const Step steps[] = {
        {Step::Write, 0, 0, "abcdef"},
        {Step::Seek, 2, 0},
        {Step::Write, 0, 0, "XY"},
        {Step::Read, 2},
        {Step::Seek, 3, 1},
        {Step::Write, 0, 0, "Z"},
        {Step::Seek, -4, 2},
        {Step::Read, 3},
        {Step::Seek, -1, 0},
        {Step::Seek, -100, 1},
        {Step::Read, 10},
        {Step::Size},
        {Step::Read, 1},
        {Step::Write, 0, 0, block},
        {Step::Write, 0, 0, block},
        {Step::Seek, 4096, 0},
        {Step::Write, 0, 0, "mid"},
        {Step::Seek, 0, 2},
        {Step::Seek, -3, 1},
        {Step::Read, 8},
        {Step::Seek, 0, 0},
        {Step::Read, 20000},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        switch (step.kind) {
        case Step::Write:
            EXPECT_EQ(store.write(step.bytes.data(), step.bytes.size()),
                      file.write(step.bytes.data(), step.bytes.size()))
                << i;
            break;
        case Step::Read: {
            std::string fromStore(static_cast<size_t>(step.offset), '\0'), fromFile = fromStore;
            const size_t n = store.read(fromStore.data(), fromStore.size());
            // Stops the test on a mismatch, because n is used below to cut both buffers to the
            // bytes really read.
            ASSERT_EQ(n, file.read(fromFile.data(), fromFile.size())) << i;
            EXPECT_EQ(fromStore.substr(0, n), fromFile.substr(0, n)) << i;
            break;
        }
        case Step::Seek:
            EXPECT_EQ(store.seek(step.offset, step.origin), file.seek(step.offset, step.origin)) << i;
            break;
        case Step::Size:
            // Asking the store for its size leaves its position at the end, so the file is moved
            // there too; otherwise the tell check below would differ.
            file.seek(0, 2);
            EXPECT_EQ(store.size(), file.tell()) << i;
            break;
        }
        // Checked after every step, so a drift is reported at the step that caused it.
        EXPECT_EQ(store.tell(), file.tell()) << i;
    }
}
