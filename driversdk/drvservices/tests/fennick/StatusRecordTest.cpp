// The one-byte status records shared by the download program and the driver processes.
#include "fennick/FennickDownloader.h"
#include "fennick/StatusRecord.h"

#include "properties/Property.h"

#include "qvplatform/Paths.h"
#include "testing/ChildProcess.h"
#include "testing/PlatformRoot.h"
#include "testing/SecondProcess.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace Qvist;

namespace {

std::string hostFile(const std::wstring& path) {
    return QvPlatform::Paths::toHost(path);
}

std::string contents(const std::wstring& path) {
    std::ifstream in(hostFile(path), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const wchar_t* const kUser = L"C:\\u";

TEST(StatusRecord, MissingAndEmptyFilesReadAsNoRecordAndTheFolderIsMade) {
    std::filesystem::create_directories(hostFile(kUser));
    for (StatusRecord record : {StatusRecord::Download, StatusRecord::Driver})
        EXPECT_EQ(readStatusRecord(kUser, record), '3');
    EXPECT_TRUE(std::filesystem::is_directory(hostFile(L"C:\\u\\fennick")));
    std::ofstream(hostFile(L"C:\\u\\fennick\\downloadstatus.log"), std::ios::binary);
    EXPECT_EQ(readStatusRecord(kUser, StatusRecord::Download), '3');
}

TEST(StatusRecord, AWriteLeavesItsOneByte) {
    std::filesystem::create_directories(hostFile(kUser));
    writeStatusRecord(kUser, StatusRecord::Download, '1');
    EXPECT_EQ(readStatusRecord(kUser, StatusRecord::Download), '1');
    writeStatusRecord(kUser, StatusRecord::Download, '0');
    EXPECT_EQ(contents(L"C:\\u\\fennick\\downloadstatus.log"), "0");
    setDriverStatus(kUser, '2');
    EXPECT_EQ(contents(L"C:\\u\\fennick\\driverstatus.log"), "2");
    EXPECT_EQ(readStatusRecord(kUser, StatusRecord::Download), '0');
}

TEST(StatusRecord, TheDownloaderReadsAndWritesTheRecordsOfItsUserPath) {
    std::filesystem::create_directories(hostFile(kUser));
    Property config;
    config["orvelle.user.path"] = kUser;
    FennickDownloader downloader(config, Printer(L"Office"));
    downloader.setDownloadStatus('2');
    downloader.setDriverStatus(kUser, '1');
    EXPECT_EQ(downloader.getDownloadStatus(), '2');
    EXPECT_EQ(downloader.getDriverStatus(), '1');
}

TEST(StatusRecord, AUserPathWhoseParentIsMissingReadsNoRecordAndWritesNothing) {
    const std::wstring user = L"C:\\missing\\u";
    writeStatusRecord(user, StatusRecord::Download, '1');
    EXPECT_EQ(readStatusRecord(user, StatusRecord::Download), '3');
    EXPECT_FALSE(std::filesystem::exists(hostFile(L"C:\\missing")));
}

// Run as a second process: writes and reads the download record in turn.
TEST(StatusRecord, DISABLED_WritesInTurn) {
    ASSERT_TRUE(QvTesting::adoptStartingRoot());
    for (int i = 0; i < 200; ++i) {
        writeStatusRecord(kUser, StatusRecord::Download, '1');
        char seen = readStatusRecord(kUser, StatusRecord::Download);
        ASSERT_TRUE(seen == '1' || seen == '2') << int(seen);
    }
}

TEST(StatusRecord, TwoProcessesWritingInTurnAlwaysSeeAWholeByte) {
    std::filesystem::create_directories(hostFile(kUser));
    QvTesting::ChildProcess child(
        {"/proc/self/exe", "--gtest_filter=StatusRecord.DISABLED_WritesInTurn",
         "--gtest_also_run_disabled_tests"},
        QvTesting::ChildProcess::environmentWith(QvTesting::kStartingRootVariable, QvTesting::currentRoot()),
        QvTesting::currentRoot() + "/second-process.log", QvTesting::ChildProcess::Streams::OutputAndErrors);
    ASSERT_TRUE(child.started());
    for (int i = 0; i < 200; ++i) {
        writeStatusRecord(kUser, StatusRecord::Download, '2');
        char seen = readStatusRecord(kUser, StatusRecord::Download);
        ASSERT_TRUE(seen == '1' || seen == '2') << int(seen);
    }
    EXPECT_EQ(child.wait(), 0) << child.output();
    EXPECT_EQ(contents(L"C:\\u\\fennick\\downloadstatus.log").size(), 1u);
}

// Run as a second process: takes the record's mutex and ends without releasing it.
TEST(StatusRecord, DISABLED_DiesHoldingTheMutex) {
    ASSERT_TRUE(QvTesting::adoptStartingRoot());
    HANDLE mutex = CreateMutexW(nullptr, FALSE, L"downloadstatus");
    ASSERT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0);
    _exit(0);
}

TEST(StatusRecord, AHelperThatDiedHoldingTheMutexDoesNotBlockTheNextReader) {
    std::filesystem::create_directories(hostFile(kUser));
    writeStatusRecord(kUser, StatusRecord::Download, '1');
    std::string output;
    ASSERT_EQ(QvTesting::runTestOnThisRoot("StatusRecord.DISABLED_DiesHoldingTheMutex", output), 0) << output;
    EXPECT_EQ(readStatusRecord(kUser, StatusRecord::Download), '1');
    writeStatusRecord(kUser, StatusRecord::Download, '0');
    EXPECT_EQ(readStatusRecord(kUser, StatusRecord::Download), '0');
}

} // namespace
