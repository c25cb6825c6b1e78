#include "pdlsupport/PJLWriter.h"

#include "tests/support/OpenPJLWriter.h"
#include "tests/support/PJLLines.h"
#include "tests/support/PJLEntriesTest.h"
#include "tests/support/RecordingStream.h"
#include "tests/support/ScopeChain.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvist;
using DrvTesting::OpenPJLWriter;
using DrvTesting::pageWith;
using DrvTesting::RecordingStream;
using Job = SmartPtr<Dom::ScopeNode>;
using Settings = std::vector<std::pair<const char*, PropertyValue>>;

class PJLJobEntriesTest : public DrvTesting::PJLEntriesTest {
protected:
    SmartPtr<RecordingStream> out{new RecordingStream};
};

struct SectionCase {
    const char* what;
    Settings settings;
    std::string lines;
};

TEST_F(PJLJobEntriesTest, FinishingLines) {
    const std::vector<SectionCase> cases = {
        {"inverted inserter paper", {{"InserterPaperInverted", "True"}}, "@PJL SET INSERTERINVERTED=ON\n"},
        {"not inverted", {{"InserterPaperInverted", "False"}}, "@PJL SET INSERTERINVERTED=OFF\n"},
        {"a true that is no text", {{"InserterPaperInverted", true}}, "@PJL SET INSERTERINVERTED=OFF\n"},
        {"folding", {{"Folding", "Folding"}}, "@PJL SET FOLDING=CENTER\n"},
        {"both",
         {{"Folding", "Folding"}, {"InserterPaperInverted", "True"}},
         "@PJL SET INSERTERINVERTED=ON\n@PJL SET FOLDING=CENTER\n"},
        {"no folding", {{"Folding", "None"}}, ""},
        {"nothing set", {}, ""},
    };
    for (const SectionCase& c : cases) {
        out->bytes.clear();
        writer->writeFinishingOptions(out, pageWith(c.settings));
        EXPECT_EQ(out->bytes, c.lines) << c.what;
    }
}

TEST_F(PJLJobEntriesTest, TheDomainNameOfACertifiedUser) {
    const std::vector<SectionCase> cases = {
        {"certified",
         {{"AuthenticationCertification", true}, {"AuthenticationDomainName", "CORP"}},
         "@PJL SET DOMAINNAME=CORP\n"},
        {"authentication off",
         {{"UserAuthenticationType", "Off"},
          {"AuthenticationCertification", true},
          {"AuthenticationDomainName", "CORP"}},
         ""},
        {"another authentication",
         {{"UserAuthenticationType", "Card"},
          {"AuthenticationCertification", "True"},
          {"AuthenticationDomainName", "CORP"}},
         "@PJL SET DOMAINNAME=CORP\n"},
        {"not certified", {{"AuthenticationCertification", false}, {"AuthenticationDomainName", "CORP"}}, ""},
        {"no domain", {{"AuthenticationCertification", true}}, ""},
        {"a domain holding a command",
         {{"AuthenticationCertification", true}, {"AuthenticationDomainName", "CORP\n@PJL SET COPIES=99\""}},
         "@PJL SET DOMAINNAME=CORP@PJL SET COPIES=99'\n"},
    };
    for (const SectionCase& c : cases) {
        out->bytes.clear();
        writer->writeUserInfo(out, pageWith(c.settings));
        EXPECT_EQ(out->bytes, c.lines) << c.what;
    }
}

struct PrintModeCase {
    const char* what;
    Settings settings;
    std::string line;
    bool scheduled;
    bool privatePrint;
};

TEST_F(PJLJobEntriesTest, PrintModeByJobKind) {
    const std::vector<PrintModeCase> cases = {
        {"stowage printed",
         {{"PrintJob", "Stowage"}, {"stowageBoxPrint", "true"}},
         "@PJL SET HOLD=OFF\n",
         false,
         false},
        {"stowage kept",
         {{"PrintJob", "Stowage"}, {"stowageBoxPrint", "True"}},
         "@PJL SET HOLD=STORE\n",
         false,
         false},
        {"scheduled", {{"PrintJob", "Scheduled"}}, "@PJL SET HOLD=SCHEDULE\n", true, false},
        {"private: an empty mode", {{"PrintJob", "Private"}}, "", false, true},
        {"overlay", {{"PrintJob", "Overlay"}}, "@PJL SET HOLD=OVERLAY\n", false, false},
        {"another kind: an empty mode", {{"PrintJob", "Hold"}}, "", false, false},
        {"no kind, the multi-station prefix",
         {{"orvelle.ui.product.prefix", "Jyk"}},
         "@PJL SET HOLD=ON\n",
         false,
         false},
        {"no kind, another prefix",
         {{"orvelle.ui.product.prefix", "jyk"}},
         "@PJL SET HOLD=OFF\n",
         false,
         false},
        {"no kind, no prefix", {}, "@PJL SET HOLD=OFF\n", false, false},
    };
    for (const PrintModeCase& c : cases) {
        out->bytes.clear();
        bool scheduled = false, privatePrint = false;
        writer->writePrintMode(pageWith(c.settings), out, scheduled, privatePrint);
        EXPECT_EQ(out->bytes, c.line) << c.what;
        EXPECT_EQ(scheduled, c.scheduled) << c.what;
        EXPECT_EQ(privatePrint, c.privatePrint) << c.what;
    }
}

TEST_F(PJLJobEntriesTest, PrintModeFlagsAreOnlyEverSet) {
    bool scheduled = true, privatePrint = true;
    writer->writePrintMode(pageWith({{"PrintJob", "Overlay"}}), out, scheduled, privatePrint);
    EXPECT_TRUE(scheduled);
    EXPECT_TRUE(privatePrint);

    bool untouched = false;
    writer->writePrintMode(pageWith({{"PrintJob", "Private"}}), nullptr, untouched, untouched);
    EXPECT_FALSE(untouched);
}

// With an empty mode only a single-value "PrintMode" entry gives a line.
TEST_F(PJLJobEntriesTest, AnEmptyModeWritesASingleValueEntry) {
    SmartPtr<OpenPJLWriter> single(new OpenPJLWriter);
    DrvTesting::loadTemplates(*single,
                              {"<JobControl><E name=\"PrintMode\"><Default>SET HOLD=PRIVATE</Default></E>"
                               "</JobControl>"});
    bool scheduled = false, privatePrint = false;
    single->writePrintMode(pageWith({{"PrintJob", "Private"}}), out, scheduled, privatePrint);
    EXPECT_EQ(out->bytes, "@PJL SET HOLD=PRIVATE\n");
    EXPECT_TRUE(privatePrint);
}

} // namespace
