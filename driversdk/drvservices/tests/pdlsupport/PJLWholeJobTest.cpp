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
// 2026-03-05T07:08:09.045Z and "kim" logged on; each is compared with a file written by hand,
// written on the caller's thread and on the controller's writer thread.
class PJLWholeJobTest : public QvTesting::SpoolerFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        QvPlatform::Clock::setSystemTime(QvPlatform::Clock::kUnixEpochAsFileTime +
                                         1772694489ull * 10000000ull + 45ull * 10000ull);
        QvPlatform::Identity::setUserName(L"kim");
    }

    const bool threaded = GetParam();

    static std::string golden(const char* name) {
        return std::string("driversdk/drvservices/tests/pdlsupport/golden/pjl_jobs/") + name + ".txt";
    }
};

TEST_P(PJLWholeJobTest, APclXlColourJobStapledAndPunched) {
    EXPECT_GOLDEN(golden("pclxl_colour_finished"),
                  DrvTesting::spoolPJLJob(DrvTesting::pclXlColourFinishedJob(), threaded));
}

TEST_P(PJLWholeJobTest, APostScriptPrivateJobKeptInABox) {
    EXPECT_GOLDEN(golden("postscript_private_box"),
                  DrvTesting::spoolPJLJob(DrvTesting::postScriptPrivateBoxJob(), threaded));
}

TEST_P(PJLWholeJobTest, APdfFaxJob) {
    EXPECT_GOLDEN(golden("pdf_fax"), DrvTesting::spoolPJLJob(DrvTesting::pdfFaxJob(), threaded));
}

INSTANTIATE_TEST_SUITE_P(Threads, PJLWholeJobTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Threaded" : "Unthreaded";
                         });

} // namespace
