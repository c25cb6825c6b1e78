#include "pdlsupport/PJLWriter.h"

#include "qvplatform/Clock.h"
#include "qvplatform/Identity.h"
#include "tests/support/PJLSampleJobs.h"
#include "tests/support/SpooledPJLJob.h"
#include "testing/Golden.h"
#include "testing/SpoolerFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Qvist;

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
    EXPECT_GOLDEN(golden("pclxl_colour_finished"),
                  DrvTesting::spoolPJLJob(DrvTesting::pclXlColourFinishedJob()));
}

TEST_F(PJLWholeJobTest, APostScriptPrivateJobKeptInABox) {
    EXPECT_GOLDEN(golden("postscript_private_box"),
                  DrvTesting::spoolPJLJob(DrvTesting::postScriptPrivateBoxJob()));
}

TEST_F(PJLWholeJobTest, APdfFaxJob) {
    EXPECT_GOLDEN(golden("pdf_fax"), DrvTesting::spoolPJLJob(DrvTesting::pdfFaxJob()));
}

} // namespace
