// State-file batches: the changes of one operation are seen at once by every process and made
// durable once per file at the end of the outermost batch; bytes that did not change are not
// written again; a writer killed in the middle of its writes, in a batch or not, leaves whole files.
#include "qvplatform/Spooler.h"
#include "qvplatform/StateBatch.h"
#include "qvplatform/StateFile.h"
#include "qvplatform/Registry.h"
#include "testing/PlatformRoot.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Sp = QvPlatform::Spooler;
namespace StateFile = QvPlatform::StateFile;

namespace {

const wchar_t* const kKey = L"Software\\Kv\\Batch";

std::string hive() {
    return QvPlatform::Registry::hiveFile(HKEY_CURRENT_USER);
}

std::string fileText(const std::string& path) {
    std::string text;
    StateFile::read(path, text);
    return text;
}

LONG setLevel(const wchar_t* name, uint32_t value) {
    HKEY key = nullptr;
    LONG rc = RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr);
    if (rc != ERROR_SUCCESS)
        return rc;
    rc = RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
    return rc;
}

// The value, or -1 when it cannot be read.
int64_t level(const wchar_t* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return -1;
    uint32_t value = 0;
    DWORD size = sizeof value, type = 0;
    LONG rc = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? value : -1;
}

void setTray(uint8_t tray) {
    Sp::setData(L"Office", L"PrinterDriverData", L"Tray", {REG_DWORD, {tray, 0, 0, 0}});
}

int64_t tray() {
    auto value = Sp::data(L"Office", L"PrinterDriverData", L"Tray");
    return value && !value->data.empty() ? value->data[0] : -1;
}

// Runs `body` in a child process and returns its exit status.
template <class F> int inChild(F body) {
    pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class StateBatches : public ::testing::Test {
protected:
    void SetUp() override {
        Sp::PrinterSetup office;
        office.name = L"Office";
        office.driver = L"Kv Driver";
        Sp::DriverSetup driver;
        driver.name = office.driver;
        Sp::addDriver(driver);
        Sp::addPrinter(office);
        ASSERT_EQ(setLevel(L"Start", 1), ERROR_SUCCESS);
        setTray(1);
        StateFile::resetDurableReplaces();
        StateFile::resetDiskCalls();
    }
};

} // namespace

TEST_F(StateBatches, ChangesAreSeenAtOnceAndEachFileIsMadeDurableOnceAtTheOutermostEnd) {
    const std::string hiveBefore = fileText(hive());
    const std::string stateBefore = fileText(Sp::stateFile());
    {
        QvPlatform::StateBatch batch;
        for (uint32_t i = 0; i < 5; ++i)
            ASSERT_EQ(setLevel((L"Level" + std::to_wstring(i)).c_str(), i), ERROR_SUCCESS);
        setTray(2);
        {
            QvPlatform::StateBatch inner; // joins the outer batch: its end makes nothing durable
            setTray(3);
            ASSERT_EQ(setLevel(L"Inner", 7), ERROR_SUCCESS);
        }
        EXPECT_TRUE(StateFile::durableReplaces().empty());
        // This process and another one read every change already.
        EXPECT_EQ(level(L"Level4"), 4);
        EXPECT_EQ(tray(), 3);
        EXPECT_EQ(
            inChild([] { return level(L"Inner") == 7 && level(L"Level2") == 2 && tray() == 3 ? 0 : 1; }), 0);
        // The good copies stay the last durable versions, from before the batch.
        EXPECT_EQ(fileText(StateFile::goodCopyOf(hive())), hiveBefore);
        EXPECT_EQ(fileText(StateFile::goodCopyOf(Sp::stateFile())), stateBefore);
    }
    EXPECT_EQ(StateFile::durableReplaces(), (std::map<std::string, int>{{hive(), 1}, {Sp::stateFile(), 1}}));
    EXPECT_EQ(fileText(StateFile::goodCopyOf(hive())), fileText(hive()));
    EXPECT_EQ(fileText(StateFile::goodCopyOf(Sp::stateFile())), fileText(Sp::stateFile()));
    EXPECT_EQ(level(L"Inner"), 7);

    // Outside a batch every change is durable by itself again.
    ASSERT_EQ(setLevel(L"After", 1), ERROR_SUCCESS);
    setTray(4);
    EXPECT_EQ(StateFile::durableReplaces(), (std::map<std::string, int>{{hive(), 2}, {Sp::stateFile(), 2}}));
}

// What a benchmark reads of a set-up: every version a batch puts in place is a rename, flushed or
// not; the flushes are the batch end's alone.
TEST_F(StateBatches, TheDiskCallsCountEveryRenameInABatchAndOnlyTheFlushesAtItsEnd) {
    {
        QvPlatform::StateBatch batch;
        for (uint32_t i = 0; i < 3; ++i)
            ASSERT_EQ(setLevel(L"Counted", i + 2), ERROR_SUCCESS);
        setTray(5);
        const StateFile::DiskCalls during = StateFile::diskCalls();
        EXPECT_EQ(during.renames, (std::map<std::string, int>{{hive(), 3}, {Sp::stateFile(), 1}}));
        EXPECT_TRUE(during.flushes.empty());
    }
    const StateFile::DiskCalls after = StateFile::diskCalls();
    for (const std::string& file : {hive(), Sp::stateFile()}) {
        // The file and its folder once each; the good copy written, flushed and renamed once.
        EXPECT_EQ(after.flushes.at(file), 2) << file;
        EXPECT_EQ(after.renames.at(StateFile::goodCopyOf(file)), 1) << file;
        int copyFlushes = 0;
        for (const auto& [path, count] : after.flushes)
            if (path.rfind(StateFile::goodCopyOf(file) + ".", 0) == 0)
                copyFlushes += count;
        EXPECT_EQ(copyFlushes, 1) << file;
    }
}

// Each version a batch puts in place replaces the one before for every reader at once, as a
// rename would: a reader that opened the file before keeps reading its own version whole, and
// neither the versions replaced nor the good copy's temporaries are left beside the files.
TEST_F(StateBatches, EachVersionReplacesTheOneBeforeWholeAndLeavesNoTemporaryBehind) {
    const std::string path = Sp::stateFile();
    std::vector<std::pair<int, std::string>> opened; // a descriptor on each version, and its bytes
    {
        QvPlatform::StateBatch batch;
        for (uint8_t i = 2; i < 6; ++i) {
            opened.emplace_back(::open(path.c_str(), O_RDONLY | O_CLOEXEC), fileText(path));
            ASSERT_GE(opened.back().first, 0);
            setTray(i);
            EXPECT_EQ(tray(), i);
        }
    }
    EXPECT_EQ(tray(), 5);
    for (auto& [fd, bytes] : opened) {
        std::string read(bytes.size() + 1, '\0');
        const ssize_t n = ::pread(fd, read.data(), read.size(), 0);
        ::close(fd);
        EXPECT_EQ(read.substr(0, n < 0 ? 0 : static_cast<size_t>(n)), bytes);
    }
    EXPECT_EQ(fileText(StateFile::goodCopyOf(path)), fileText(path));
    for (const std::string& file : {path, hive()}) {
        const std::string folder = file.substr(0, file.find_last_of('/'));
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}

TEST_F(StateBatches, AChangeThatLeavesTheSameBytesWritesNothing) {
    const std::string hiveBefore = fileText(hive());
    const std::string stateBefore = fileText(Sp::stateFile());
    ASSERT_EQ(setLevel(L"Start", 1), ERROR_SUCCESS); // the key exists and holds this value
    setTray(1);
    EXPECT_TRUE(StateFile::durableReplaces().empty());
    EXPECT_EQ(fileText(hive()), hiveBefore);
    EXPECT_EQ(fileText(Sp::stateFile()), stateBefore) << "not even a new generation";
    {
        QvPlatform::StateBatch batch;
        setTray(1);
    }
    EXPECT_TRUE(StateFile::durableReplaces().empty());

    ASSERT_EQ(setLevel(L"Start", 2), ERROR_SUCCESS);
    setTray(2);
    EXPECT_EQ(StateFile::durableReplaces(), (std::map<std::string, int>{{hive(), 1}, {Sp::stateFile(), 1}}));
}

TEST_F(StateBatches, AWriterKilledInTheMiddleOfItsWritesLeavesWholeFiles) {
    // Each round kills a writer after a different time; it writes in batches of ten changes and
    // alone by turns, so the kill lands in either.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        pid_t writer = fork();
        if (writer == 0) {
            for (uint32_t n = 0;; ++n) {
                std::optional<QvPlatform::StateBatch> batch;
                if (n % 2 == 0)
                    batch.emplace();
                for (uint32_t i = 0; i < 10; ++i) {
                    setLevel(L"Count", n * 10 + i);
                    setTray(static_cast<uint8_t>(i));
                }
            }
        }
        ASSERT_GT(writer, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 15 * round));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);

        std::string body;
        EXPECT_TRUE(StateFile::unseal(fileText(hive()), body)) << "a whole hive";
        EXPECT_TRUE(StateFile::unseal(fileText(Sp::stateFile()), body)) << "a whole spooler state";
        EXPECT_GE(level(L"Count"), 0);
        EXPECT_GE(tray(), 0);
        // The next writer goes on from there.
        EXPECT_EQ(setLevel(L"Count", 0), ERROR_SUCCESS);
        EXPECT_EQ(level(L"Count"), 0);
    }
}
