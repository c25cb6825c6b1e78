/*
 * Exercises FileBackingStoreIO, which reads whole files and replaces them whole, on top of the
 * platform layer's Windows file, mutex and event calls. Files are prepared and checked directly
 * through BackingStore by putFile and contentOf, so the class under test does not vouch for
 * itself. Effects that its results do not show are observed from outside: names left in the
 * folder, open handles and counted flushes. Faults come from read-only files, a limited disk,
 * refused opens and a lock held elsewhere, and the last test lets two forked writers compete. The
 * tests share one folder and count on finding it without files of an earlier test.
 */
#include "core/Exceptions.h"
#include "core/File.h"
#include "core/TextConv.h"
#include "qvplatform/Files.h"
#include "qvplatform/Integrity.h"
#include "qvplatform/Libraries.h"
#include "qvplatform/StateFile.h"
#include "qvplatform/Threads.h"
#include "sdk/tests/support/StoreText.h"
#include "services/FileBackingStoreIO.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <thread>

using Qvist::BackingStore;
using Qvist::File;
using Qvist::IOException;
using Qvist::SmartPtr;
using Qvist::Services::FileBackingStoreIO;
using QvTesting::storeWithText;
using QvTesting::textOfStore;

namespace {

const File kFolder(L"C:\\Users\\user\\AppData\\Kestrova");
// Built from kFolder, so it must stay below it: objects in one source file are initialized in the
// order of their definitions.
const File kFile = kFolder / L"settings.xml";

std::string contentOf(const File& file) {
    SmartPtr<BackingStore> s(new BackingStore());
    return s->load(file) ? textOfStore(*s) : std::string("<none>");
}

// Creates the folder when needed. A failed ASSERT here ends only this helper, not the test that
// called it.
void putFile(const File& file, const std::string& text) {
    file.path().mkdirs();
    SmartPtr<BackingStore> s = storeWithText(text);
    ASSERT_TRUE(s->save(file));
}

// Folders are listed along with files, in the order the search returns them, so tests that expect
// several names sort the result first.
std::vector<std::wstring> namesIn(const File& folder) {
    std::vector<std::wstring> names;
    for (const File& f : File::getFilesInDir(folder, L"*"))
        if (f.name() != L"." && f.name() != L"..")
            names.push_back(f.name());
    return names;
}

SmartPtr<FileBackingStoreIO> ioOn(const File& file, bool deleteOnClose = false) {
    return SmartPtr<FileBackingStoreIO>(new FileBackingStoreIO(file, deleteOnClose));
}

TEST(FileBackingStoreIO, ReadingAMissingFileCreatesItEmpty) {
    kFolder.mkdirs();
    // Here the folder exists, so the read leaves an empty file behind. When the folder itself is
    // missing, as in a later test, a read creates nothing.
    SmartPtr<BackingStore> s = ioOn(kFile)->read();
    EXPECT_EQ(s->size(), 0u);
    EXPECT_TRUE(kFile.exists());
    EXPECT_EQ(kFile.size(), 0u);
}

TEST(FileBackingStoreIO, ReadingOnlyAnExistingFileMakesNothingForAMissingOneOrAFolder) {
    putFile(kFile, "<a/>");
    EXPECT_EQ(textOfStore(*ioOn(kFile)->readExisting()), "<a/>");
    // The three cases are a missing file, a missing folder above the file, and a path that is
    // there but is a folder. Each gives a null store rather than an error.
    for (const File& none : {kFolder / L"missing.xml", kFolder / L"deeper" / L"missing.xml", kFolder}) {
        SCOPED_TRACE(Qvist::narrow(none));
        EXPECT_FALSE(ioOn(none)->readExisting());
        // Of the three only kFolder may exist afterwards, so the check also proves that the two
        // missing paths were not created.
        EXPECT_EQ(none.exists(), none == kFolder);
    }
    EXPECT_FALSE((kFolder / L"deeper").exists());
}

TEST(FileBackingStoreIO, AMissingFolderReadsEmptyAndIsCreatedByTheFirstWrite) {
    const File file = kFolder / L"deeper" / L"p.xml";
    SmartPtr<FileBackingStoreIO> io = ioOn(std::string("C:\\Users\\user\\AppData\\Kestrova\\deeper\\p.xml"));
    EXPECT_EQ(io->read()->size(), 0u);
    EXPECT_FALSE(file.path().exists());
    io->write(storeWithText("<a/>"));
    EXPECT_EQ(contentOf(file), "<a/>");
}

TEST(FileBackingStoreIO, WritesReplaceTheWholeContentAndReadsGiveItAll) {
    // Steps of 7 run through all 256 byte values, since 7 and 256 share no factor. Zeros and line
    // ends are among them, so any cut at a zero or conversion of line ends would show.
    std::string text(2500, '\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(i * 7);
    SmartPtr<FileBackingStoreIO> io = ioOn(kFile);
    // Longer than the next content, so that a write which failed to cut the file would leave 3500
    // old bytes at the end.
    io->write(storeWithText(std::string(6000, 'x')));
    io->write(storeWithText(text));
    EXPECT_EQ(contentOf(kFile), text);
    SmartPtr<BackingStore> s = io->read();
    EXPECT_EQ(s->size(), 2500u);
    // The store is handed over positioned at its start, ready to be read.
    EXPECT_EQ(s->tell(), 0u);
    EXPECT_EQ(textOfStore(*s), text);

    io->write(storeWithText(""));
    EXPECT_EQ(kFile.size(), 0u);
    // A null store is accepted like an empty one and does not throw.
    io->write(nullptr);
    EXPECT_EQ(kFile.size(), 0u);
    EXPECT_EQ(namesIn(kFolder), std::vector<std::wstring>{L"settings.xml"}); // no temporary file left
    EXPECT_EQ(QvPlatform::Files::openHandles(), 0u);
}

TEST(FileBackingStoreIO, ADeleteOnCloseFileLivesUntilClose) {
    SmartPtr<FileBackingStoreIO> io = ioOn(kFile, true);
    io->write(storeWithText("scratch data"));
    EXPECT_TRUE(kFile.exists());
    EXPECT_EQ(textOfStore(*io->read()), "scratch data");
    io->write(storeWithText("two"));
    EXPECT_EQ(textOfStore(*io->read()), "two");
    // One handle stays open between the calls, where an ordinary file leaves none. Closing it is
    // what deletes the file.
    EXPECT_EQ(QvPlatform::Files::openHandles(), 1u);
    io->close();
    EXPECT_FALSE(kFile.exists());
    EXPECT_EQ(QvPlatform::Files::openHandles(), 0u);
}

TEST(FileBackingStoreIO, AReadOnlyFileReadsAndRefusesWritesWithAnError) {
    putFile(kFile, "locked");
    ASSERT_TRUE(SetFileAttributesW(std::wstring(kFile).c_str(), FILE_ATTRIBUTE_READONLY));
    SmartPtr<FileBackingStoreIO> io = ioOn(kFile);
    // Reading has to do without write access here, because Windows refuses that on a read-only
    // file.
    EXPECT_EQ(textOfStore(*io->read()), "locked");
    EXPECT_THROW(io->write(storeWithText("changed")), IOException);
    EXPECT_EQ(contentOf(kFile), "locked");
}

TEST(FileBackingStoreIO, AFailedWriteKeepsTheOldContentWhole) {
    putFile(kFile, "the old settings");
    SmartPtr<FileBackingStoreIO> io = ioOn(kFile);
    // Room for 100 bytes against 2500 to be written, so the write starts and fails partway.
    QvPlatform::Files::setDiskSpace(100);
    try {
        io->write(storeWithText(std::string(2500, 'n')));
        FAIL() << "no error";
    } catch (const IOException& e) {
        // The error has to name the file the caller asked for.
        EXPECT_NE(e.msg().find("settings.xml"), std::string::npos);
    }
    QvPlatform::Files::reset();
    EXPECT_EQ(contentOf(kFile), "the old settings");
    // The half-written temporary is gone as well, not only the old content kept.
    EXPECT_EQ(namesIn(kFolder), std::vector<std::wstring>{L"settings.xml"});

    // The pattern matches the temporaries a write makes next to its target. Refusing to open them
    // stops the write at its first step, while settings.xml itself could still be opened.
    QvPlatform::Files::failOpen(std::wstring(kFolder / L"~settings.xml.*"), ERROR_ACCESS_DENIED);
    EXPECT_THROW(io->write(storeWithText("new")), IOException);
    EXPECT_EQ(contentOf(kFile), "the old settings");
}

// The flushes a write asked for, by the file a temporary "~<name>.<pid>-<n>.tmp" was made for or
// by the path itself (a folder's flush counts for the file renamed into it).
std::map<std::wstring, int> flushesByName() {
    std::map<std::wstring, int> names;
    for (const auto& [path, count] : QvPlatform::StateFile::diskCalls().flushes) {
        std::wstring name = Qvist::widen(path.substr(path.find_last_of('/') + 1));
        // For "~b.xml.4242-1.tmp", 17 characters long, the search goes back from index 12, just
        // before ".tmp", and finds the dot at 6. The 5 characters from index 1 are "b.xml", the
        // name the temporary was made for.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, L".tmp") == 0)
            name = name.substr(1, name.rfind(L'.', name.size() - 5) - 1);
        // Added up because two paths can end in one name: the flush of the temporary for d.xml and
        // the folder's flush counted for d.xml itself make 2.
        names[name] += count;
    }
    return names;
}

TEST(FileBackingStoreIO, WriteAllReplacesEveryFileFlushingEachOnceAndEachFolderOnce) {
    const File more = kFolder / L"more";
    putFile(kFolder / L"a.xml", "old a");
    more.mkdirs();
    // A temporary that a killed writer left goes; the write's own temporaries all land.
    putFile(kFolder / L"~b.xml.99999-1.tmp", "left behind");
    // Clears the count after the files above were put down, so that only the flushes of writeAll
    // are compared.
    QvPlatform::StateFile::resetDiskCalls();
    FileBackingStoreIO::writeAll({{kFolder / L"a.xml", storeWithText("new a")},
                                  {kFolder / L"b.xml", storeWithText("new b")},
                                  {more / L"c.xml", storeWithText("new c")},
                                  {kFolder / L"d.xml", storeWithText("")}});
    EXPECT_EQ(contentOf(kFolder / L"a.xml"), "new a");
    EXPECT_EQ(contentOf(kFolder / L"b.xml"), "new b");
    EXPECT_EQ(contentOf(more / L"c.xml"), "new c");
    EXPECT_EQ(contentOf(kFolder / L"d.xml"), "");
    std::vector<std::wstring> names = namesIn(kFolder);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"a.xml", L"b.xml", L"d.xml", L"more"}));
    EXPECT_EQ(namesIn(more), std::vector<std::wstring>{L"c.xml"});
    // Each temporary once before the renames; each folder once, with its last rename (d, c).
    EXPECT_EQ(flushesByName(),
              (std::map<std::wstring, int>{{L"a.xml", 1}, {L"b.xml", 1}, {L"c.xml", 2}, {L"d.xml", 2}}));
    EXPECT_EQ(QvPlatform::Files::openHandles(), 0u);
}

// Files that follow others (a list of the files before it) are flushed with them but take their
// places only after the others' folder is flushed; one of them that cannot be written leaves
// every file as it was.
TEST(FileBackingStoreIO, WriteAllPutsTheFilesThatFollowInPlaceOnlyOnceTheOthersAreOnDisk) {
    putFile(kFolder / L"list.xml", "old list");
    QvPlatform::StateFile::resetDiskCalls();
    FileBackingStoreIO::writeAll({{kFolder / L"a.xml", storeWithText("new a")},
                                  {kFolder / L"b.xml", storeWithText("new b")}},
                                 {{kFolder / L"list.xml", storeWithText("new list")}});
    EXPECT_EQ(contentOf(kFolder / L"a.xml"), "new a");
    EXPECT_EQ(contentOf(kFolder / L"b.xml"), "new b");
    EXPECT_EQ(contentOf(kFolder / L"list.xml"), "new list");
    // Every temporary once; the folder after b's rename, before the list's, and after the list's.
    EXPECT_EQ(flushesByName(), (std::map<std::wstring, int>{{L"a.xml", 1}, {L"b.xml", 2}, {L"list.xml", 2}}));

    ASSERT_TRUE(SetFileAttributesW(std::wstring(kFolder / L"list.xml").c_str(), FILE_ATTRIBUTE_READONLY));
    // The file that cannot be replaced is in the second list, yet a.xml in the first must stay as
    // it was: the refusal has to come before the first rename.
    EXPECT_THROW(FileBackingStoreIO::writeAll({{kFolder / L"a.xml", storeWithText("newer a")}},
                                              {{kFolder / L"list.xml", storeWithText("newer list")}}),
                 IOException);
    EXPECT_EQ(contentOf(kFolder / L"a.xml"), "new a");
    EXPECT_EQ(contentOf(kFolder / L"list.xml"), "new list");
    ASSERT_TRUE(SetFileAttributesW(std::wstring(kFolder / L"list.xml").c_str(), FILE_ATTRIBUTE_NORMAL));
    std::vector<std::wstring> names = namesIn(kFolder);
    std::sort(names.begin(), names.end());
    // The refused write has left no temporaries, not even the one for a.xml.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"a.xml", L"b.xml", L"list.xml"}));
    EXPECT_EQ(QvPlatform::Files::openHandles(), 0u);
}

TEST(FileBackingStoreIO, WriteAllThatCannotWriteOneFileReplacesNone) {
    putFile(kFolder / L"a.xml", "old a");
    putFile(kFolder / L"b.xml", "old b");
    ASSERT_TRUE(SetFileAttributesW(std::wstring(kFolder / L"b.xml").c_str(), FILE_ATTRIBUTE_READONLY));
    // The writable file comes first on purpose. Replacing the files one after another would
    // already have changed a.xml when b.xml is refused.
    EXPECT_THROW(FileBackingStoreIO::writeAll({{kFolder / L"a.xml", storeWithText("new a")},
                                               {kFolder / L"b.xml", storeWithText("new b")}}),
                 IOException);
    // A full disk while the new contents are written likewise.
    QvPlatform::Files::setDiskSpace(100);
    // The 5 bytes for a.xml fit into the 100 that are free and the 2500 for c.xml do not, so the
    // failure comes when one new content may already be written.
    EXPECT_THROW(FileBackingStoreIO::writeAll({{kFolder / L"a.xml", storeWithText("new a")},
                                               {kFolder / L"c.xml", storeWithText(std::string(2500, 'c'))}}),
                 IOException);
    QvPlatform::Files::reset();
    EXPECT_EQ(contentOf(kFolder / L"a.xml"), "old a");
    EXPECT_EQ(contentOf(kFolder / L"b.xml"), "old b");
    std::vector<std::wstring> names = namesIn(kFolder);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"a.xml", L"b.xml"}));
}

TEST(FileBackingStoreIO, EverySpellingOfOnePathHasOneMutexAndNoOtherPathShares) {
    SmartPtr<FileBackingStoreIO> io = ioOn(kFile);
    // The name follows from the path passed in, not from the file that io was made for.
    const std::wstring name = io->getMutexName(L"C:\\Users\\a\\settings.xml");
    // Differs in letter case, in the direction of the slashes, and by a "." and an "x/.." that
    // cancel out.
    EXPECT_EQ(io->getMutexName(L"c:/users/A/./x/../settings.XML"), name);
    EXPECT_NE(io->getMutexName(L"C:\\Users\\a\\settings2.xml"), name);
    EXPECT_NE(io->getMutexName(L"C:\\Users\\b\\settings.xml"), name);
    // Other processes name the same mutex for this path: the value is part of the contract.
    EXPECT_EQ(name, L"QvFileStore|6810cce9a0cfdc79");
    // Letters beyond ASCII fold as the file system compares them.
    EXPECT_EQ(io->getMutexName(L"C:\\\u00C4rger\\\u0436.xml"),
              io->getMutexName(L"c:\\\u00E4RGER\\\u0416.XML"));
    // A path cannot place the mutex in another namespace.
    EXPECT_EQ(io->getMutexName(L"Global\\x").find(L'\\'), std::wstring::npos);
    EXPECT_EQ(name.find(L'\\'), std::wstring::npos);
}

TEST(FileBackingStoreIO, AFileWhoseLockIsHeldTooLongReportsAnError) {
    putFile(kFile, "held");
    SmartPtr<FileBackingStoreIO> io = ioOn(kFile);
    const std::wstring name = io->getMutexName(kFile);
    // Both events are manual-reset and start unset: once signalled they stay so, and it does not
    // matter which thread gets to them first.
    HANDLE taken = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The lock needs a thread of its own. A Windows mutex can be taken again by the thread that
    // owns it, so if this thread held it, the calls below might simply succeed.
    std::thread holder([&] {
        HANDLE m = CreateMutexW(nullptr, FALSE, name.c_str());
        WaitForSingleObject(m, INFINITE);
        SetEvent(taken);
        WaitForSingleObject(done, INFINITE);
        ReleaseMutex(m);
        CloseHandle(m);
    });
    // Without this wait the reads could run before the holder owns the mutex and then would not
    // fail.
    WaitForSingleObject(taken, INFINITE);
    // Shortens the timeouts to 2 thousandths, so that three of them in a row pass quickly.
    QvPlatform::setTimeoutScale(0.002);
    EXPECT_THROW(io->read(), IOException);
    EXPECT_THROW(io->readExisting(), IOException);
    EXPECT_THROW(io->write(storeWithText("other")), IOException);
    // Has to come before the join, as the holder waits for this event without a limit.
    SetEvent(done);
    holder.join();
    CloseHandle(taken);
    CloseHandle(done);
    EXPECT_EQ(contentOf(kFile), "held");
    // The same object works again once the lock is free; a timeout does not leave it unusable.
    EXPECT_EQ(textOfStore(*io->read()), "held");
}

// One version of the settings a writer puts down: a header naming writer, round and length,
// then a pattern that depends on all three, so that any mix of two versions is seen.
std::string version(int writer, int round) {
    // Lengths run from 500 to 3499 and differ from one round to the next: round 0 gives 500, round
    // 1 gives 537, and round 82 gives 500 + 3034 % 3000 = 534. A tail left by a longer version
    // therefore shows.
    size_t length = 500 + (static_cast<size_t>(round) * 37) % 3000;
    std::string text =
        std::to_string(writer) + ":" + std::to_string(round) + ":" + std::to_string(length) + "\n";
    for (size_t k = 0; k < length; ++k)
        text.push_back(static_cast<char>((writer * 13 + round + k) % 251));
    return text;
}

// Takes writer and round from the header and builds the whole text anew to compare. The length
// needs only to parse here, as a wrong one makes the header differ. An empty or cut header yields
// fewer than three fields and counts as incomplete.
bool isCompleteVersion(const std::string& text) {
    int writer = 0, round = 0;
    size_t length = 0;
    if (std::sscanf(text.c_str(), "%d:%d:%zu", &writer, &round, &length) != 3)
        return false;
    return text == version(writer, round);
}

TEST(FileBackingStoreIO, TwoProcessesWritingOneFileNeverShowAMixedVersion) {
    // A complete version is in place before the writers start, so the first read of this process
    // has something valid to find.
    putFile(kFile, version(0, 0));
    std::vector<pid_t> children;
    for (int writer = 1; writer <= 2; ++writer) {
        pid_t pid = fork();
        if (pid == 0) {
            int bad = 0;
            try {
                SmartPtr<FileBackingStoreIO> io = ioOn(kFile);
                for (int round = 0; round < 500; ++round) {
                    io->write(storeWithText(version(writer, round)));
                    // The version read may well be the other writer's; only a text that mixes two
                    // of them counts as bad.
                    if (!isCompleteVersion(textOfStore(*io->read())))
                        ++bad;
                }
            } catch (...) {
                bad = 255;
            }
            // An exit status keeps only the low 8 bits, so 256 bad reads would look like none
            // without the cap. _exit skips the exit handlers and stream flushing that the child
            // inherited from the test program.
            _exit(std::min(bad, 255));
        }
        children.push_back(pid);
    }
    // This process reads while both write.
    SmartPtr<FileBackingStoreIO> io = ioOn(kFile);
    // -1 marks a child that has not been collected yet, so that none is waited for twice.
    std::vector<int> status(children.size(), -1);
    for (size_t finished = 0; finished < children.size();) {
        EXPECT_TRUE(isCompleteVersion(textOfStore(*io->read())));
        for (size_t i = 0; i < children.size(); ++i) {
            if (status[i] != -1)
                continue;
            int st = 0;
            // WNOHANG returns 0 at once while the child still runs, which lets this process go on
            // reading in the meantime.
            pid_t r = waitpid(children[i], &st, WNOHANG);
            if (r != 0) {
                // A failed wait is recorded as an exit with code 255, so the loop still ends and
                // the check below reports it.
                status[i] = r == children[i] ? st : (255 << 8);
                ++finished;
            }
        }
    }
    for (int s : status) {
        ASSERT_TRUE(WIFEXITED(s));
        EXPECT_EQ(WEXITSTATUS(s), 0) << "reads that saw a mixed version (255: an error)";
    }
    EXPECT_TRUE(isCompleteVersion(contentOf(kFile)));
}

} // namespace
