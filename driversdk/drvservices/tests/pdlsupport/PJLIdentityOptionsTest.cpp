#include "pdlsupport/PJLWriter.h"

#include "core/Scramble.h"
#include "qvplatform/Clock.h"
#include "qvplatform/Identity.h"
#include "tests/support/HookWriter.h"
#include "tests/support/OpenPJLWriter.h"
#include "tests/support/PJLEntriesTest.h"
#include "tests/support/PJLLines.h"
#include "tests/support/RecordingStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Qvist;
using DrvTesting::OpenJob;
using DrvTesting::OpenPJLWriter;
using DrvTesting::pick;
using DrvTesting::RecordingStream;
using DrvTesting::Settings;
using Lines = std::vector<std::string>;

constexpr uint64_t kTicksPerSecond = 10000000;
constexpr uint64_t kTicksPerMillisecond = 10000;

uint64_t fileTimeOf(int64_t unixSeconds, int milliseconds = 0) {
    return QvPlatform::Clock::kUnixEpochAsFileTime + static_cast<uint64_t>(unixSeconds) * kTicksPerSecond +
           static_cast<uint64_t>(milliseconds) * kTicksPerMillisecond;
}

class PJLIdentityOptionsTest : public DrvTesting::PJLEntriesTest {
protected:
    void SetUp() override {
        PJLEntriesTest::SetUp();
        QvPlatform::Identity::setUserName(L"kim");
        QvPlatform::Clock::setSystemTime(fileTimeOf(1772694489, 45)); // 2026-03-05T07:08:09.045Z
    }

    // The block for a job with these settings, open on a controller with no page being written.
    std::string block(const Settings& settings) {
        OpenJob open;
        DrvTesting::setAll(*open.job, settings);
        SmartPtr<RecordingStream> out(new RecordingStream);
        OpenPJLWriter::JobOptions options{out, open.controller, SmartPtr<SubfilterCore>(open.writer.get()),
                                          OpenPJLWriter::Job(open.job.get())};
        writer->writeIdentityOptions(options);
        scheduled = options.scheduled;
        return out->bytes;
    }

    bool scheduled = false;
};

TEST_F(PJLIdentityOptionsTest, AJobWithoutSettings) {
    EXPECT_EQ(block({}), "@PJL SET USERAUTH=OFF\n"
                         "@PJL SET CERTIFICATION=OFF\n"
                         "@PJL SET HOLD=OFF\n"
                         "@PJL SET DEPTCODE=\n"
                         "@PJL SET NICKNAME=kim\n"
                         "@PJL SET USERNAME=kim\n"
                         "@PJL COMMENT DSSC PRINT TIME=1772694489\n");
}

struct LinesCase {
    const char* what;
    Settings settings;
    Lines lines;
};

// Each case's block, reduced to the commands that start with one of `starts`.
void expectLines(const std::vector<LinesCase>& cases, const std::vector<std::string_view>& starts,
                 const std::function<std::string(const Settings&)>& block) {
    for (const LinesCase& c : cases)
        EXPECT_EQ(pick(block(c.settings), starts), c.lines) << c.what;
}

TEST_F(PJLIdentityOptionsTest, AuthenticationAndCertification) {
    const std::string wideAbc = encryptUTF16(L"abc");
    const std::vector<LinesCase> cases = {
        {"on, the stored password as it is",
         {{"UseUserAuthentication", true}, {"UserAuthenticationPwd", "e9ffd9ffc9ff"}},
         {"SET USERAUTH=ON", "SET USERPASSWORD=e9ffd9ffc9ff", "SET CERTIFICATION=OFF"}},
        {"on without a password",
         {{"UseUserAuthentication", "True"}},
         {"SET USERAUTH=ON", "SET USERPASSWORD=", "SET CERTIFICATION=OFF"}},
        {"on, the wide form scrambled again over UTF-8",
         {{"UseUserAuthentication", true},
          {"UserAuthenticationPwd", wideAbc},
          {"ExtendCharsforPassword", "True"}},
         {"SET USERAUTH=ON", "SET USERPASSWORD=ffffe9d9c9", "SET CERTIFICATION=OFF"}},
        {"on, wide, without a password",
         {{"UseUserAuthentication", true}, {"ExtendCharsforPassword", "True"}},
         {"SET USERAUTH=ON", "SET USERPASSWORD=", "SET CERTIFICATION=OFF"}},
        {"on, \"true\" in lower case is not the wide form",
         {{"UseUserAuthentication", true},
          {"UserAuthenticationPwd", wideAbc},
          {"ExtendCharsforPassword", "true"}},
         {"SET USERAUTH=ON", "SET USERPASSWORD=" + wideAbc, "SET CERTIFICATION=OFF"}},
        {"off, certification stored true",
         {{"UseUserAuthentication", false}, {"AuthenticationCertification", true}},
         {"SET USERAUTH=OFF", "SET CERTIFICATION=ON"}},
        {"off, certification stored false",
         {{"AuthenticationCertification", false}},
         {"SET USERAUTH=OFF", "SET CERTIFICATION=OFF"}},
        {"off, certification absent",
         {{"UseUserAuthentication", "False"}},
         {"SET USERAUTH=OFF", "SET CERTIFICATION=OFF"}},
        {"off, the password is not written",
         {{"UserAuthenticationPwd", "e9ffd9ffc9ff"}, {"AuthenticationCertification", "True"}},
         {"SET USERAUTH=OFF", "SET CERTIFICATION=ON"}},
    };
    expectLines(cases, {"SET USERAUTH", "SET USERPASSWORD", "SET CERTIFICATION"},
                [this](const Settings& s) { return block(s); });
}

TEST_F(PJLIdentityOptionsTest, PrintModeRetentionAndLocation) {
    const std::vector<LinesCase> cases = {
        {"a multiple job goes to the multiple-job print mode",
         {{"PrintJob", "Multiple"}, {"MultiPrintJobType", "HoldPrint"}, {"PrivatePrintPassword", ""}},
         {"SET MULTIJOB=HOLD", "SET DEPTCODE="}},
        {"a multiple job without a password setting reads \"0\": its password line follows",
         {{"PrintJob", "Multiple"}, {"MultiPrintJobType", "HoldPrint"}},
         {"SET MULTIJOB=HOLD", "SET PRIVATEPASSWORD=", "SET DEPTCODE="}},
        {"a private multiple job gets its password line",
         {{"PrintJob", "Multiple"},
          {"MultiPrintJobType", "PrivatePrint"},
          {"PrivatePrintPassword", Encrypt("1234")}},
         {"SET MULTIJOB=PRIVATE", "SET PRIVATEPASSWORD=1234", "SET DEPTCODE="}},
        {"a private job: no mode line, the password line",
         {{"PrintJob", "Private"}, {"PrivatePrintPassword", Encrypt("1234")}},
         {"SET PRIVATEPASSWORD=1234", "SET DEPTCODE="}},
        {"a box job", {{"PrintJob", "Stowage"}}, {"SET HOLD=STORE", "SET DEPTCODE="}},
        {"retention with its default",
         {{"orvelle.driver.JobRetentionSupport", true}},
         {"SET HOLD=OFF", "SET RETENTION=8H", "SET DEPTCODE="}},
        {"retention of the job",
         {{"orvelle.driver.JobRetentionSupport", "True"}, {"JobRetentionPeriod", "OneDay"}},
         {"SET HOLD=OFF", "SET RETENTION=1D", "SET DEPTCODE="}},
        {"no retention support", {{"JobRetentionPeriod", "OneDay"}}, {"SET HOLD=OFF", "SET DEPTCODE="}},
        {"the submission location after the code",
         {{"SubmissionLocation", "Floor 3"}, {"DepartmentCode", "77"}},
         {"SET HOLD=OFF", "SET DEPTCODE=77", "SET LOCATION=Floor 3"}},
    };
    expectLines(cases,
                {"SET HOLD", "SET MULTIJOB", "SET PRIVATE", "SET RETENTION", "SET DEPTCODE", "SET LOCATION"},
                [this](const Settings& s) { return block(s); });
}

TEST_F(PJLIdentityOptionsTest, TheScheduledFlagReachesTheNextBlock) {
    block({{"PrintJob", "Scheduled"}});
    EXPECT_TRUE(scheduled);
    block(
        {{"PrintJob", "Multiple"}, {"MultiPrintJobType", "SchedulePrint"}, {"SchedulePrintDateTime", true}});
    EXPECT_TRUE(scheduled);
    block({{"SchedulePrintDateTime", true}});
    EXPECT_FALSE(scheduled);
}

TEST_F(PJLIdentityOptionsTest, UserNames) {
    const std::vector<LinesCase> cases = {
        {"the logged-on user for both", {}, {"SET NICKNAME=kim", "SET USERNAME=kim"}},
        {"with authentication the job's user",
         {{"UseUserAuthentication", true}, {"UserName", "lee"}},
         {"SET NICKNAME=kim", "SET USERNAME=lee"}},
        {"without authentication the logged-on user in any case",
         {{"UserName", "lee"}},
         {"SET NICKNAME=kim", "SET USERNAME=kim"}},
        {"the job's nickname", {{"NickName", "Lee Smith"}}, {"SET NICKNAME=Lee Smith", "SET USERNAME=kim"}},
        {"a nickname of ???? is the logged-on user",
         {{"NickName", "????"}},
         {"SET NICKNAME=kim", "SET USERNAME=kim"}},
        {"an empty nickname writes no line", {{"NickName", ""}}, {"SET USERNAME=kim"}},
        {"the nickname over the login without authentication",
         {{"NickName", "Ace"}, {"OverwriteUserLoginWithNickname", true}},
         {"SET NICKNAME=Ace", "SET USERNAME=Ace"}},
        {"not with authentication",
         {{"UseUserAuthentication", true},
          {"UserName", "lee"},
          {"NickName", "Ace"},
          {"OverwriteUserLoginWithNickname", true}},
         {"SET NICKNAME=Ace", "SET USERNAME=lee"}},
        {"names in the code page of \"JobCharcode\", not of \"JobCharCode\"",
         {{"JobCharcode", 932}, {"JobCharCode", 1252}, {"NickName", "\xE5\xB1\xB1"}},
         {"SET NICKNAME=\x8E\x52", "SET USERNAME=kim"}},
        {"an unknown code page converts both to nothing", {{"JobCharcode", 12345}}, {"SET USERNAME="}},
        {"a name holding a command is one line",
         {{"UseUserAuthentication", true},
          {"UserName", "lee\n@PJL SET COPIES=99"},
          {"NickName", "\x1B%-12345X@PJL ENTER LANGUAGE=PCL"}},
         {"SET NICKNAME=%-12345X@PJL ENTER LANGUAGE=PCL", "SET USERNAME=lee@PJL SET COPIES=99"}},
    };
    expectLines(cases, {"SET NICKNAME", "SET USERNAME"}, [this](const Settings& s) { return block(s); });
}

TEST_F(PJLIdentityOptionsTest, WithoutALoggedOnUser) {
    QvPlatform::Identity::failUserName(2250);
    EXPECT_EQ(pick(block({}), {"SET NICKNAME", "SET USERNAME"}), Lines{"SET USERNAME="});
}

TEST_F(PJLIdentityOptionsTest, IdentificationPrint) {
    const Lines defaults = {"SET IDPRINT=ON", "SET IDPRINTPOSITION=BOTTOMLEFT", "SET IDPRINTFONT=0",
                            "SET IDPRINTFONTSIZE=8", "SET IDPRINTFONTCOLOR=0"};
    const std::vector<LinesCase> cases = {
        {"off: 0", {{"orvelle.supportss.enable", 0}}, {}},
        {"on: 1", {{"orvelle.supportss.enable", 1}}, defaults},
        {"on: 2, as text", {{"orvelle.supportss.enable", "2"}}, defaults},
        {"off: 3", {{"orvelle.supportss.enable", 3}}, {}},
        {"absent", {{"IDPrintEnable", "True"}}, {}},
        {"disabled: the enable line only",
         {{"orvelle.supportss.enable", 1}, {"IDPrintEnable", "False"}},
         {"SET IDPRINT=OFF"}},
        {"the mapped font and colour",
         {{"orvelle.supportss.enable", 1},
          {"IDPrintPosition", "TOPRIGHT"},
          {"IDPrintFont", "TimesNewRomanPSMT"},
          {"IDPrintFontSize", "12"},
          {"IDPrintFontColour", "LightBlue"},
          {"IDPrintFontColor", "Red"}},
         {"SET IDPRINT=ON", "SET IDPRINTPOSITION=TOPRIGHT", "SET IDPRINTFONT=9", "SET IDPRINTFONTSIZE=12",
          "SET IDPRINTFONTCOLOR=7"}},
        {"an unlisted font and colour go unchanged",
         {{"orvelle.supportss.enable", 2}, {"IDPrintFont", "Courier"}, {"IDPrintFontColour", "Purple"}},
         {"SET IDPRINT=ON", "SET IDPRINTPOSITION=BOTTOMLEFT", "SET IDPRINTFONT=Courier",
          "SET IDPRINTFONTSIZE=8", "SET IDPRINTFONTCOLOR=Purple"}},
    };
    expectLines(cases, {"SET IDPRINT"}, [this](const Settings& s) { return block(s); });

    struct Row {
        const char* setting;
        const char* sent;
    };
    const Row fonts[] = {{"Helvetica", "0"},        {"AlbertusMT", "1"}, {"Chicago", "2"},
                         {"Eurostile", "3"},        {"Geneva", "4"},     {"GillSans", "5"},
                         {"LetterGothic", "6"},     {"Monaco", "7"},     {"Taffy", "8"},
                         {"TimesNewRomanPSMT", "9"}};
    for (const Row& font : fonts)
        EXPECT_EQ(pick(block({{"orvelle.supportss.enable", 1}, {"IDPrintFont", font.setting}}),
                       {"SET IDPRINTFONT="}),
                  Lines{std::string("SET IDPRINTFONT=") + font.sent})
            << font.setting;
    const Row colours[] = {{"Black", "0"}, {"Grey", "1"},     {"Red", "2"},        {"Green", "3"},
                           {"Blue", "4"},  {"LightRed", "5"}, {"LightGreen", "6"}, {"LightBlue", "7"}};
    for (const Row& colour : colours)
        EXPECT_EQ(pick(block({{"orvelle.supportss.enable", 1}, {"IDPrintFontColour", colour.setting}}),
                       {"SET IDPRINTFONTCOLOR="}),
                  Lines{std::string("SET IDPRINTFONTCOLOR=") + colour.sent})
            << colour.setting;
}

TEST_F(PJLIdentityOptionsTest, StartTimes) {
    const Settings alternative = {{"orvelle.alternative.enable", "1"}};
    const std::vector<std::string_view> times = {"COMMENT DSSC", "SET STARTTIME"};
    EXPECT_EQ(pick(block({}), times), Lines{"COMMENT DSSC PRINT TIME=1772694489"});
    EXPECT_EQ(pick(block(alternative), times),
              (Lines{"COMMENT DSSC PRINT TIME=1772694489", "SET STARTTIMEMS=2026-03-05T07:08:09.045Z"}));
    EXPECT_EQ(
        pick(block({{"JobStartTime", "2026/03/05 08:00"}, {"orvelle.alternative.enable", "None"}}), times),
        Lines{"SET STARTTIME=2026/03/05 08:00"});

    QvPlatform::Clock::advance(1000);
    EXPECT_EQ(pick(block({}), times), Lines{"COMMENT DSSC PRINT TIME=1772694490"});

    // After 2038 the seconds keep counting up.
    QvPlatform::Clock::setSystemTime(fileTimeOf(2214131696, 7)); // 2040-02-29T12:34:56.007Z
    EXPECT_EQ(pick(block(alternative), times),
              (Lines{"COMMENT DSSC PRINT TIME=2214131696", "SET STARTTIMEMS=2040-02-29T12:34:56.007Z"}));
    QvPlatform::Clock::setSystemTime(fileTimeOf(2145916799, 70)); // 2037-12-31T23:59:59.070Z
    EXPECT_EQ(pick(block(alternative), times),
              (Lines{"COMMENT DSSC PRINT TIME=2145916799", "SET STARTTIMEMS=2037-12-31T23:59:59.070Z"}));
}

} // namespace
