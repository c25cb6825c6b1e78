#include "pdlsupport/PJLWriter.h"

#include "core/Scramble.h"
#include "qvplatform/Clock.h"
#include "qvplatform/Identity.h"
#include "tests/support/SpooledPJLJob.h"
#include "testing/Golden.h"
#include "testing/SpoolerFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Qvist;
using DrvTesting::Settings;

// Whole jobs as a PDL writer sends them to the spooler, with the clock frozen at
// 2026-03-05T07:08:09.045Z and "kim" logged on; each is compared with a file written by hand.
class PJLWholeJobTest : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        QvPlatform::Clock::setSystemTime(QvPlatform::Clock::kUnixEpochAsFileTime +
                                         1772694489ull * 10000000ull + 45ull * 10000ull);
        QvPlatform::Identity::setUserName(L"kim");
    }

    static std::string golden(const char* name) {
        return std::string("driversdk/drvservices/tests/pdlsupport/golden/pjl_jobs/") + name + ".txt";
    }
};

TEST_F(PJLWholeJobTest, APclXlColourJobStapledAndPunched) {
    DrvTesting::SpooledPJLJob job;
    job.drvType = 1;
    job.job = {{"JobName", "Budget 2027"},
               {"JobCharCode", 1252},
               {"ModelSelection", "Brevan"},
               {"NumberOfCopies", 3},
               {"Color", "FullColor"},
               {"ColorRenderMode", "FullColor"},
               {"FinisherModel", "Finisher"},
               {"Staple", "UL"},
               {"HolePunch", "_2Holes"},
               {"_2SidePrinting", "LongEdge"},
               {"DepartmentCode", "1001"},
               {"ePTKWJobComment", "Budget"},
               {"orvelle.driver.version", "3.2.1"},
               {"RedSealMode", "False"},
               {"AppName", "Spreadsheet"},
               {"JobEndPjl", "True"},
               {"orvelle.alternative.enable", "None"},
               {"JobEndPjlPageCount", 2},
               {"JobEndPjlFirstPageSize", "A4"}};
    job.pages = {{{"PaperType", "Plain"}}, {}};
    EXPECT_GOLDEN(golden("pclxl_colour_finished"), DrvTesting::spoolPJLJob(job));
}

TEST_F(PJLWholeJobTest, APostScriptPrivateJobKeptInABox) {
    DrvTesting::SpooledPJLJob job;
    job.drvType = 2;
    job.job = {{"JobName", "Payroll"},
               {"orvelle.driver.tech", "PSCRIPT"},
               {"CvNModel", "False"},
               {"Orientation", "Landscape"},
               {"NumberOfCopies", 1},
               {"Color", "Black-White"},
               {"ColorRenderMode", "Black-White"},
               {"Staple", "None"},
               {"HolePunch", "None"},
               {"_2SidePrinting", "None"},
               {"Resolution", "_1200dpi"},
               {"EncryptionEnabled", true},
               {"UseUserAuthentication", true},
               {"UserName", "lee"},
               {"NickName", "Lee Ames"},
               {"UserAuthenticationPwd", Encrypt("1357")},
               {"UserAuthenticationType", "LDAP"},
               {"LDAP", "ldap.corp"},
               {"PrintJob", "Multiple"},
               {"MultiPrintJobType", "PrivatePrint"},
               {"PrivatePrintPassword", Encrypt("2468")},
               {"MultiPrintJobStowage", true},
               {"stowageBoxNumber", "12"},
               {"stowageBoxName", "Finance"},
               {"stowageBoxFolder", "Reports"},
               {"stowageBoxPassword", Encrypt("bx9")},
               {"DepartmentCode", "77"},
               {"HspOn", "On"},
               {"SubmissionLocationID", "0123-4567-89AB-CDEF"},
               {"AppName", "Payroll Tool"}};
    EXPECT_GOLDEN(golden("postscript_private_box"), DrvTesting::spoolPJLJob(job));
}

TEST_F(PJLWholeJobTest, APdfFaxJob) {
    DrvTesting::SpooledPJLJob job;
    job.drvType = 4;
    job.job = {{"JobName", "Invoice 12"},
               {"NumberOfCopies", 1},
               {"solutions.fax.enabled", true},
               {"solutions.fax.recipients", "0301234567\nbilling@example.com\n"},
               {"solutions.fax.resolution", "FINE"},
               {"solutions.fax.deptcode", "55"},
               {"orvelle.alternative.enable", "1"},
               {"JobEndPjl", "True"},
               {"AppName", "Billing"}};
    EXPECT_GOLDEN(golden("pdf_fax"), DrvTesting::spoolPJLJob(job));
}

} // namespace
