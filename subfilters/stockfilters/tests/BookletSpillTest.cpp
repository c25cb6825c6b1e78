// A long booklet holds its pages past the memory bound in one spill file: every page still lands
// on its side whole, and the file is gone after the job, and after a job that failed part-way.
#include "OneSubfilter.h"
#include "SubfilterPageLayout_Booklet.h"

#include "testing/LayoutJob.h"
#include "testing/PageText.h"

#include "dom/Glyphs.h"
#include "pipeline/HeldPageSpill.h"
#include "qvplatform/Paths.h"

#include <filesystem>
#include <string>

namespace {

using namespace Qvist;
using namespace StockTesting;

constexpr int kPages = 400; // about 0.4 MB held, past the bound of held bytes in memory

// Page n: twenty paths of its own and its number as text, "Page <n>".
SmartPtr<Dom::FixedPage> numberedPage(int n) {
    SmartPtr<Dom::FixedPage> page = testPage(QvTesting::kLetterWidth, QvTesting::kLetterHeight, {}, 0);
    for (int i = 0; i < 20; ++i) {
        SmartPtr<Dom::INode> path = Dom::NodeFactory::getInstance()->createNodeInstance("Path");
        path->setAttr("Data", Dom::Attribute("M " + std::to_string(n) + "," + std::to_string(i) + " L 100,100 200,0 Z"));
        page->addChild(path);
    }
    SmartPtr<Dom::INode> node = Dom::NodeFactory::getInstance()->createNodeInstance("Glyphs");
    dynamic_cast<Dom::Glyphs&>(*node).setUnicodeString("Page " + std::to_string(n));
    page->addChild(node);
    return page;
}

// The temporary files under the platform root.
size_t temporaryFiles() {
    size_t n = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(QvPlatform::Paths::toHost(L"C:\\")))
        n += e.is_regular_file() && e.path().filename().string().starts_with("KVR");
    return n;
}

bool holdsPage(const std::string& side, int n) {
    return side.find("Page " + std::to_string(n) + "\"") != std::string::npos;
}

TEST(BookletSpill, ALongBookletThroughThePipelineSpillsToOneFileAndEveryPageLandsOnItsSide) {
    // Threaded, the writer thread lets go of the sides it wrote while the pipeline holds pages.
    for (bool threaded : {false, true}) {
        SCOPED_TRACE(threaded ? "threaded" : "unthreaded");
        const size_t before = temporaryFiles();
        size_t duringJob = 0, spilledDuringJob = 0;
        QvTesting::LayoutJob job;
        job.pages = kPages;
        job.settings = {{"_2SidePrinting", "Booklet"}};
        job.writer = QvTesting::LayoutWriter::Pages;
        job.threaded = threaded;
        job.page = [&](int n) {
            if (n == kPages) {
                duringJob = temporaryFiles();
                spilledDuringJob = HeldPageSpill::bytesSpilled();
            }
            return numberedPage(n);
        };
        const QvTesting::LayoutJobOutput out = QvTesting::runLayoutJob(job);
        EXPECT_EQ(duringJob, before + 1) << "the held pages past the bound share one file";
        EXPECT_GT(spilledDuringJob, 0u);
        EXPECT_EQ(temporaryFiles(), before) << "the spill file goes with the job";
        EXPECT_EQ(HeldPageSpill::bytesSpilled(), 0u);
        // Saddle-stitch order, bound on the left: sheet k's sides hold pages 2k+1 and N-2k, then
        // N-2k-1 and 2k+2.
        ASSERT_EQ(out.pages.size(), size_t(kPages / 2));
        for (int k = 0; k < kPages / 4; ++k) {
            const std::string& front = out.pages[size_t(2 * k)].text;
            const std::string& back = out.pages[size_t(2 * k + 1)].text;
            EXPECT_TRUE(holdsPage(front, 2 * k + 1) && holdsPage(front, kPages - 2 * k)) << "sheet " << k;
            EXPECT_TRUE(holdsPage(back, kPages - 2 * k - 1) && holdsPage(back, 2 * k + 2)) << "sheet " << k;
        }
        // A held page comes back whole: its twenty paths on its side.
        const std::string& last = out.pages.back().text;
        for (int i = 0; i < 20; ++i)
            EXPECT_NE(last.find("M " + std::to_string(kPages / 2) + "," + std::to_string(i) + " "),
                      std::string::npos)
                << last;
    }
}

TEST(BookletSpill, AJobThatFailsBeforeItsDocumentEndsLeavesNoSpillFile) {
    const size_t before = temporaryFiles();
    {
        OneSubfilter<SubfilterPageLayout_Booklet> booklet({{"_2SidePrinting", "Booklet"}});
        for (int n = 1; n <= kPages; ++n)
            booklet.run(numberedPage(n));
        EXPECT_EQ(temporaryFiles(), before + 1);
        // The job fails here: its pipeline is let go with the pages still held.
    }
    EXPECT_EQ(temporaryFiles(), before);
    EXPECT_EQ(HeldPageSpill::bytesSpilled(), 0u);
}

} // namespace
