// Printing to a file: the job's printer data in the file "PRNRedirect" names, made as the job's
// user, and the job on its printer whenever that file cannot be had.
#include "RedirectJob.h"
#include "redirect/SubfilterPRNRedirect.h"

#include "qvplatform/Files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace Qvist;
using namespace StockTesting;

std::string contentOf(const std::wstring& path) {
    std::ifstream in(QvPlatform::Paths::toHost(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PRNRedirectTest : public RedirectJob {};

TEST_F(PRNRedirectTest, TheFileHoldsExactlyTheWritersOutputInFoldersMadeForIt) {
    const std::string usual = run<SubfilterPRNRedirect>({});
    ASSERT_NE(usual, "");
    const std::wstring path = L"C:\\Users\\user\\Jobs\\new folder\\job.prn";
    EXPECT_EQ(run<SubfilterPRNRedirect>({{"PRNRedirect", narrow(path)}}), "");
    EXPECT_EQ(contentOf(path), usual);
    EXPECT_EQ(QvPlatform::Spooler::jobs().size(), 0u);
    EXPECT_EQ(warnings(), "");

    // An existing file is replaced, not appended to.
    std::ofstream(QvPlatform::Paths::toHost(path)) << std::string(10000, 'x');
    run<SubfilterPRNRedirect>({{"PRNRedirect", narrow(path)}});
    EXPECT_EQ(contentOf(path), usual);
}

TEST_F(PRNRedirectTest, TheFileIsMadeAsTheJobsUser) {
    const std::wstring path = L"C:\\Users\\user\\job.prn";
    run<SubfilterPRNRedirect>({{"PRNRedirect", narrow(path)}}, true);
    bool asAlice = false;
    for (const auto& open : QvPlatform::Files::opened())
        if (open.path == path)
            asAlice = open.token == kAlice;
    EXPECT_TRUE(asAlice);
    EXPECT_EQ(QvPlatform::Token::current(), nullptr);
    EXPECT_NE(contentOf(path), "");
}

TEST_F(PRNRedirectTest, AUserThatCannotBeTakenOnMakesNoFileWithThePipelinesRights) {
    QvPlatform::Token::failImpersonation(ERROR_ACCESS_DENIED);
    const std::wstring path = L"C:\\Users\\user\\job.prn";
    EXPECT_NE(run<SubfilterPRNRedirect>({{"PRNRedirect", narrow(path)}}, true), "");
    QvPlatform::Token::failImpersonation(0);
    EXPECT_FALSE(std::filesystem::exists(QvPlatform::Paths::toHost(path)));
    EXPECT_NE(warnings(), "");
}

TEST_F(PRNRedirectTest, WithoutAFileItCanHaveTheJobPrintsAsUsual) {
    QvPlatform::Files::failOpen(L"C:\\Users\\user\\denied.prn", ERROR_ACCESS_DENIED);
    struct Case {
        const char* name;
        QvTesting::LayoutSettings settings;
        bool warned;
    };
    const Case cases[] = {
        {"no setting", {}, false},
        {"an empty value", {{"PRNRedirect", ""}}, false},
        {"no writer library folder",
         {{"PRNRedirect", "C:\\Users\\user\\a.prn"}, {"orvelle.pdlwriter.path", ""}},
         false},
        {"a file that cannot be made", {{"PRNRedirect", "C:\\Users\\user\\denied.prn"}}, true},
        {"the null device", {{"PRNRedirect", "C:\\Users\\user\\NUL"}}, true},
        {"a device with an extension", {{"PRNRedirect", "C:\\Users\\user\\com3.txt"}}, true},
        {"a port", {{"PRNRedirect", "LPT1"}}, true},
        {"a device namespace path", {{"PRNRedirect", "\\\\.\\COM1"}}, true},
        {"a raw path", {{"PRNRedirect", "\\\\?\\C:\\Users\\user\\a.prn"}}, true},
        {"a writer library that gives no writer",
         {{"PRNRedirect", "C:\\Users\\user\\b.prn"}, {"test.noWriter", "1"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = run<SubfilterPRNRedirect>(c.settings);
        const bool noWriter = c.settings.size() > 1 && c.settings[1].first == "test.noWriter";
        // The job's own writer stays (the library that gives none gave none for it either).
        EXPECT_EQ(bytes.empty(), noWriter);
        EXPECT_EQ(warnings().empty(), !c.warned) << warnings();
        EXPECT_FALSE(std::filesystem::exists(QvPlatform::Paths::toHost(L"C:\\Users\\user\\a.prn")));
        EXPECT_FALSE(std::filesystem::exists(QvPlatform::Paths::toHost(L"C:\\Users\\user\\b.prn")));
    }
}

} // namespace
