// The library as the pipeline's controller loads it from a driver folder: what it registers, in
// which order and state, where the driver order files it, and a job through all of it.
#include "driversdk/drvservices/tests/support/NamedSubfilter.h"
#include "pdlsupport/SubfilterSorter_DriverCustom.h"
#include "pipeline/Controller.h"
#include "testing/LayoutJob.h"
#include "testing/PlatformRoot.h"

#include "qvplatform/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

using namespace Qvist;
using DrvTesting::namesOf;
using Filters = std::vector<SmartPtr<SubfilterCore>>;

class RegisterSubfilterTest : public ::testing::Test {
protected:
    RegisterSubfilterTest() { QvTesting::openLayoutJob(*controller, {}); }
    ~RegisterSubfilterTest() override { controller->clearPipeline(); }

    // Loads the driver folder's libraries into `filters` (the library and the decoy beside it).
    void load(Filters& filters) {
        controller->loadSubfilters(QvPlatform::Paths::toWindows(QvTesting::layoutDriverFolder()), filters);
    }

    SmartPtr<Controller> controller{new Controller(false)};
};

// The library's names and node types, in its order.
std::string registered(const Filters& filters, size_t from) {
    std::ostringstream out;
    for (size_t i = from; i < filters.size(); ++i)
        out << (i > from ? " " : "") << filters[i]->getName() << "/" << filters[i]->getValidNodeType();
    return out.str();
}

std::string expectedRegistration() {
    std::ostringstream out;
    bool first = true;
    for (const DrvTesting::NamedStage& s : DrvTesting::builtInSubfilters()) {
        out << (first ? "" : " ") << s.name << "/" << s.type;
        first = false;
    }
    return out.str();
}

TEST_F(RegisterSubfilterTest, TheLibraryOfThePrefixAppendsItsSubfiltersOnceInItsOrderAfterWhatTheVectorHeld) {
    SmartPtr<SubfilterCore> earlier(new DrvTesting::NamedSubfilter("earlier", PRE_SPLIT));
    Filters filters = {earlier};
    load(filters);
    ASSERT_EQ(filters.size(), 24u) << namesOf(filters); // the decoy of another prefix is not loaded
    EXPECT_EQ(filters[0], earlier);
    EXPECT_EQ(registered(filters, 1), expectedRegistration());
    for (const SmartPtr<SubfilterCore>& filter : filters)
        EXPECT_EQ(filter->getController(), filter == earlier ? nullptr : controller) << filter->getName();
}

TEST_F(RegisterSubfilterTest, TwoCallsAppendEveryoneTwiceWithoutLookingForNamesAlreadyThere) {
    Filters filters;
    load(filters);
    load(filters);
    ASSERT_EQ(filters.size(), 46u);
    EXPECT_EQ(registered(filters, 23), expectedRegistration());
    for (size_t i = 0; i < 23; ++i)
        EXPECT_NE(filters[i], filters[i + 23]);
}

TEST_F(RegisterSubfilterTest, EverySubfilterIsOffUntilItsJobStartsAndOnlyTheAlwaysOnOnesThenAre) {
    Filters filters;
    load(filters);
    std::string on;
    for (const SmartPtr<SubfilterCore>& filter : filters) {
        EXPECT_FALSE(filter->enabled()) << filter->getName();
        filter->startJob();
        if (filter->enabled())
            on += (on.empty() ? "" : " ") + filter->getName();
    }
    EXPECT_EQ(on, "opacityflatten image.mono image.rotate fixdependencies");
}

// Sorted in the driver order with no moves, filed by node type as the controller files them.
TEST_F(RegisterSubfilterTest, SortedWithoutMovesTheStagesRunInTheDriverOrder) {
    Filters filters;
    load(filters);
    SubfilterSorter_DriverCustom sorter;
    EXPECT_EQ(sorter.sortSubfilters(filters), SUBFILTERS_SORTED);
    Filters preSplit, perPage;
    for (const SmartPtr<SubfilterCore>& filter : filters)
        (filter->getValidNodeType() == PRE_SPLIT ? preSplit : perPage).push_back(filter);
    EXPECT_EQ(namesOf(preSplit), "watermark pagescale pagenegative pagelayout.poster pagelayout.nup "
                                 "pagelayout.booklet overlay.use pageorientationproc hsp pagelayout.standard "
                                 "blankpage hspenhanced");
    EXPECT_EQ(namesOf(perPage),
              "blacktext grayscale.text grayscale.graphics image.mono image.rotate "
              "opacityflatten overlay.create pagemirror prnredirect tandemprint fixdependencies");
}

// The same job with and without the library gives the recording writer the same lines: every
// page, node and job event as it came in, on the writer thread or not.
TEST(StockLibraryJobTest, AThreePageJobReachesTheWriterUnchangedWithItsEvents) {
    for (bool threaded : {false, true}) {
        SCOPED_TRACE(threaded ? "threaded" : "unthreaded");
        QvTesting::PlatformRoot root; // a driver folder of its own
        QvTesting::LayoutJob job;
        job.pages = 3;
        job.threaded = threaded;
        const std::string through = QvTesting::runLayoutJob(job).bytes;
        std::filesystem::remove(QvTesting::layoutDriverFolder() + "/" + QvTesting::kLayoutDriverPrefix +
                                "sf_stock.dll");
        const std::string without = QvTesting::runLayoutJob(job).bytes;
        EXPECT_EQ(through, without);
        std::vector<std::string> events;
        std::istringstream lines(through);
        for (std::string line; std::getline(lines, line);)
            if (!line.starts_with(" "))
                events.push_back(line);
        const std::vector<std::string> expected = {
            "startJob [01]", "startDocument [03]", "startPage [07]", "endPage [0B]",     "startPage [07]",
            "endPage [0B]",  "startPage [07]",     "endPage [0B]",   "endDocument [13]", "endJob [31]"};
        EXPECT_EQ(events, expected) << through;
        // Each page's 40 nodes open and close.
        EXPECT_EQ(std::count(through.begin(), through.end(), '\n'), long(events.size() + 3 * 2 * 40));
    }
}

} // namespace
