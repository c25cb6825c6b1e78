// The job's settings exchanged with a job of the spooler stand-in: the DEVMODE read back, the
// parameters text stored, and the fallback file a job that cannot take the text gets.
#include "JobSettings.h"
#include "support/JobParameters.h"

#include "core/BackingStore.h"
#include "core/Printer.h"
#include "core/TextConv.h"
#include "properties/PropertyManager.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Spooler.h"
#include "testing/CaptureLogger.h"
#include "testing/SpooledJob.h"
#include "testing/SpoolerFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvist;
namespace Sp = QvPlatform::Spooler;
using ::testing::HasSubstr;
using ::testing::Not;

SmartPtr<BackingStore> storeOf(const std::string& text) {
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    store->write(text.data(), text.size());
    store->seekStart(0);
    return store;
}

// A DEVMODE of dmSize 220 and `extra` private bytes, each byte its offset's low byte.
std::vector<uint8_t> devmodeBytes(uint16_t extra) {
    std::vector<uint8_t> bytes(sizeof(DEVMODEW) + extra);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    auto* devmode = reinterpret_cast<DEVMODEW*>(bytes.data());
    devmode->dmSize = sizeof(DEVMODEW);
    devmode->dmDriverExtra = extra;
    return bytes;
}

class JobSettings : public QvTesting::SpoolerFixture {
protected:
    // A job started on "Office" as an application starts one.
    uint32_t startJob(const std::wstring& document = L"Report") {
        return QvTesting::startJob(L"Office", document);
    }
    size_t getJobCalls() { return Sp::callsOf("GetJobW").size(); }

    Printer printer{L"Office"};
};

TEST_F(JobSettings, TheJobsDevmodeComesBackByteForByte) {
    const uint32_t job = startJob();
    const std::vector<uint8_t> devmode = devmodeBytes(10240 + 64);
    ASSERT_TRUE(Sp::setJobDevmode(job, devmode));
    EXPECT_EQ(getJobConfigurationFromJob(printer, static_cast<int32_t>(job)), devmode);
}

TEST_F(JobSettings, AJobWithoutDevmodeIsEmptyAtOnceAndAVanishedJobAfterThreeAttempts) {
    const uint32_t job = startJob();
    ASSERT_TRUE(Sp::setJobDevmode(job, std::nullopt));
    Sp::clearCalls();
    EXPECT_TRUE(getJobConfigurationFromJob(printer, static_cast<int32_t>(job)).empty());
    EXPECT_EQ(getJobCalls(), 2u) << "the size query and one read";

    Sp::clearCalls();
    EXPECT_TRUE(getJobConfigurationFromJob(printer, static_cast<int32_t>(job + 100)).empty());
    EXPECT_EQ(getJobCalls(), 3u) << "three size queries, none answered";

    // The job cannot be read between the size query and the read: the next attempt gets it.
    const std::vector<uint8_t> devmode = devmodeBytes(16);
    ASSERT_TRUE(Sp::setJobDevmode(job, devmode));
    Sp::clearCalls();
    Sp::afterNextCall("GetJobW", [] { Sp::failCall("GetJobW", ERROR_INVALID_PARAMETER); });
    EXPECT_EQ(getJobConfigurationFromJob(printer, static_cast<int32_t>(job)), devmode);
    EXPECT_EQ(getJobCalls(), 4u);
}

TEST_F(JobSettings, ADevmodeReachingPastTheRecordIsRefused) {
    const uint32_t job = startJob();
    std::vector<uint8_t> devmode = devmodeBytes(32);
    // The spooler keeps the bytes it was given, but the DEVMODE claims more private bytes.
    reinterpret_cast<DEVMODEW*>(devmode.data())->dmDriverExtra = 60000;
    ASSERT_TRUE(Sp::setJobDevmode(job, devmode));
    EXPECT_TRUE(getJobConfigurationFromJob(printer, static_cast<int32_t>(job)).empty());
}

TEST_F(JobSettings, TheParametersTextIsTheByteCountTheDocumentAndTheCountAgain) {
    struct Case {
        const char* what;
        std::string document;
        std::wstring parameters;
    };
    const Case cases[] = {
        {"seven bytes", "<a b=\"\"", L"7<a b=\"\"7"},
        // "é" is two UTF-8 bytes and one UTF-16 unit: the count is of bytes.
        {"non-ASCII", "<n v=\"\xC3\xA9\"/>", L"11<n v=\"\u00E9\"/>11"},
        {"a character outside the first plane", "\xF0\x9F\x96\xA8",
         L"4\xD83D\xDDA8"
         L"4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jobParametersText(c.document), c.parameters) << c.what;
}

TEST_F(JobSettings, StoringChangesOnlyTheParametersOfTheJob) {
    const uint32_t job = startJob(L"Qu\u00E4rterly");
    PropertyManager settings;
    settings["PrintJob"] = "Normal";
    settings["NickName"] = std::wstring(L"J\u00FCrgen");
    SmartPtr<BackingStore> document = settings.save();
    const std::optional<Sp::Job> before = Sp::job(job);
    ASSERT_TRUE(setJobConfigurationToJob(printer, static_cast<int32_t>(job), document));

    const std::optional<Sp::Job> after = Sp::job(job);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->document, before->document);
    EXPECT_EQ(after->priority, before->priority);
    EXPECT_EQ(after->status, before->status);
    PropertyManager stored = QvTesting::settingsOfParameters(after->parameters);
    EXPECT_EQ(std::wstring(stored["NickName"]), L"J\u00FCrgen");
    EXPECT_EQ(std::string(stored["PrintJob"]), "Normal");
}

TEST_F(JobSettings, AnEmptyDocumentStoresNothingAndASizeOfNothingIsAFailure) {
    const uint32_t job = startJob();
    Sp::clearCalls();
    EXPECT_TRUE(setJobConfigurationToJob(printer, static_cast<int32_t>(job), storeOf("")));
    EXPECT_EQ(getJobCalls(), 0u);

    // The size query fails as a short buffer would, but names no size.
    Sp::failCall("GetJobW", ERROR_INSUFFICIENT_BUFFER);
    EXPECT_FALSE(setJobConfigurationToJob(printer, static_cast<int32_t>(job), storeOf("<x/>")));
    Sp::failCall("GetJobW", ERROR_ACCESS_DENIED);
    EXPECT_FALSE(setJobConfigurationToJob(printer, static_cast<int32_t>(job), storeOf("<x/>")));
    Sp::failCall("SetJobW", ERROR_ACCESS_DENIED);
    EXPECT_FALSE(setJobConfigurationToJob(printer, static_cast<int32_t>(job), storeOf("<x/>")));
    EXPECT_EQ(Sp::job(job)->parameters, L"");
}

TEST_F(JobSettings, TheFallbackFileIsTheOwnersAloneAndMakesAMissingUserFolder) {
    // A user who never saved anything has no user folder yet: the file makes it.
    const std::wstring folder = L"C:\\Users\\ann\\Kv";
    const std::string host = QvPlatform::Paths::toHost(folder);
    ASSERT_FALSE(std::filesystem::exists(host));
    EXPECT_EQ(jobFallbackFileName(folder, 42), L"C:\\Users\\ann\\Kv\\VeloraXjob_tmp42.xml");

    ASSERT_TRUE(writeJobFallbackFile(folder, 42, storeOf("<QvPropertyManager/>")));
    const std::string file = host + "/VeloraXjob_tmp42.xml";
    const auto modeAndText = [](const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        std::ifstream in(path);
        return std::pair(st.st_mode & 0777, std::string(std::istreambuf_iterator<char>(in), {}));
    };
    EXPECT_EQ(modeAndText(file), std::pair(0600u, std::string("<QvPropertyManager/>")));

    // A file a former job of that id left is replaced whole.
    ASSERT_TRUE(writeJobFallbackFile(folder, 42, storeOf("<other/>")));
    EXPECT_EQ(modeAndText(file), std::pair(0600u, std::string("<other/>")));

    // A link someone put in its place is never written through: the new file takes its name.
    const std::string target = host + "/elsewhere.txt";
    std::ofstream(target) << "keep";
    ::chmod(target.c_str(), 0644);
    ASSERT_EQ(::symlink(target.c_str(), (host + "/VeloraXjob_tmp43.xml").c_str()), 0);
    ASSERT_TRUE(writeJobFallbackFile(folder, 43, storeOf("<x/>")));
    EXPECT_EQ(modeAndText(target), std::pair(0644u, std::string("keep")));
    EXPECT_EQ(modeAndText(host + "/VeloraXjob_tmp43.xml"), std::pair(0600u, std::string("<x/>")));

    // Job 0 names no job: no file all such jobs would share.
    EXPECT_FALSE(writeJobFallbackFile(folder, 0, storeOf("<x/>")));
    EXPECT_FALSE(std::filesystem::exists(host + "/VeloraXjob_tmp0.xml"));
}

TEST_F(JobSettings, TheSettingsListingMasksCodesAndPasswords) {
    Qvist::SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("verbose");
    PropertyManager settings;
    settings["DepartmentCode"] = "8642";
    settings["ProjectCodeEx"] = "9753";
    settings["PrivatePrintPassword"] = "1357";
    settings["stowageBoxPassword"] = "2468";
    settings["Staple"] = "TopLeft";
    logJobSettings(settings);
    const std::string text = log->text();
    for (const char* secret : {"8642", "9753", "1357", "2468"})
        EXPECT_THAT(text, Not(HasSubstr(secret)));
    EXPECT_THAT(text, HasSubstr("DepartmentCode = ********\n"));
    EXPECT_THAT(text, HasSubstr("Staple = TopLeft\n"));
    Services::Logger::setInstance(nullptr);
}

} // namespace
