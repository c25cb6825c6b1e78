// The blank page subfilter: one-sided letterhead jobs ("LetterHeadEnhance") through the whole
// driver library, each page followed by a blank back.
#include "LayoutSheets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace StockTesting;

// The pair of settings that brings the blank backs. The second test changes or drops one of the
// two at a time and expects no blanks.
const LayoutSettings kOneSidedEnhance = {{"_2SidePrinting", "None"},
                                         {"LetterHeadPrintMode", "LetterHeadEnhance"}};

TEST(BlankPage, EachPageOfAOneSidedEnhancedLetterheadJobIsFollowedByABlankOfItsPaperAndBindingEdge) {
    // Portrait Letter from Drawer2, landscape A4 from Drawer3, and a page without orientation.
    const std::map<int, SamplePageShape> shapes = {
        {1, {5100, 6600, {{"Orientation", "Portrait"}, {"PaperSource", "Drawer2"}, {"PaperType", "Colour"}}}},
        {2,
         {kA4H,
          kA4W,
          {{"Orientation", "Landscape"},
           {"PaperSource", "Drawer3"},
           {"PaperType", "Thick"},
           {"PaperSize", "A4"}}}},
    };
    const LayoutJobOutput out = run(join({kOneSidedEnhance}), 3, shapes);
    ASSERT_EQ(out.pages.size(), 6u);
    // A blank is written with page number 0, so the document's own numbers run on 1, 2, 3 and
    // don't count the blanks between them.
    EXPECT_EQ(out.events, (std::vector<std::string>{"P1", "P0", "P2", "P0", "P3", "P0", "end"}));
    // By page: portrait binds on the long edge, landscape on the short one, and page 3, which has
    // no entry in the shapes and so no orientation, on the short one too.
    const char* const edges[] = {"LongEdge", "ShortEdge", "ShortEdge"};
    for (size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE("page " + std::to_string(n + 1));
        // Pages and blanks alternate, so n = 1 reads page 2 at index 2 and its blank at index 3.
        // The size asserted above keeps these indexes in range.
        const WrittenPage &page = out.pages[2 * n], &blank = out.pages[2 * n + 1];
        EXPECT_EQ(page.number, int(n) + 1);
        EXPECT_EQ(blank.number, 0);
        EXPECT_EQ(blank.children, 0u);
        EXPECT_EQ(blank.width, page.width);
        EXPECT_EQ(blank.height, page.height);
        // Equal values alone would not show where the blank got them. The count of 1 asks that the
        // blank itself carries each name, even behind page 3, whose paper the shapes leave unset.
        for (const char* name : {"PaperSource", "PaperType", "PaperSize"}) {
            EXPECT_EQ(blank[name], page[name]) << name;
            EXPECT_EQ(blank.own.count(name), 1u) << name << " is the blank's own";
        }
        EXPECT_EQ(blank["PageForceFrontSide"], "None");
        EXPECT_EQ(page["_2SidePrinting"], edges[n]);
        EXPECT_EQ(blank["_2SidePrinting"], edges[n]);
    }
    // Indexes 1 and 3 are the blanks of pages 1 and 2. Fixed values are needed here, since the
    // comparisons in the loop would also pass if page and blank both lacked a setting.
    EXPECT_EQ(out.pages[1]["Orientation"], "Portrait");
    EXPECT_EQ(out.pages[3]["Orientation"], "Landscape");
    EXPECT_EQ(out.pages[3]["PaperSource"], "Drawer3");
    EXPECT_EQ(out.job.at("_2SidePrinting"), "None") << "not an XPS job: the job stays one-sided";
}

TEST(BlankPage, StaysOffForATwoSidedJobOrWithoutTheEnhancedLetterheadMode) {
    const LayoutSettings jobs[] = {
        join({{{"_2SidePrinting", "LongEdge"}, {"LetterHeadPrintMode", "LetterHeadEnhance"}}}),
        join({{{"_2SidePrinting", "None"}}}),
        join({{{"_2SidePrinting", "None"}, {"LetterHeadPrintMode", "LetterHeadOn"}}}),
    };
    for (const LayoutSettings& settings : jobs) {
        // The last value differs in each of the three jobs, so it tells which one failed.
        SCOPED_TRACE(settings.back().second);
        const LayoutJobOutput out = run(settings, 2);
        EXPECT_EQ(out.events, (std::vector<std::string>{"P1", "P2", "end"}));
    }
}

TEST(BlankPage, AnXpsJobBecomesTwoSidedAlongTheJobsOrientation) {
    struct Row {
        const char* type;
        const char* orientation;
        const char* jobEdge; // "_2SidePrinting" as the writer's job scope gives it
    };
    // The last row differs from the first only in the job type, which ties the change of the job's
    // own setting to XPS.
    const Row rows[] = {{"XPS", "Portrait", "LongEdge"},
                        {"XPS", "ReverseLandscape", "ShortEdge"},
                        {"GDI", "Portrait", "None"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " " + row.orientation);
        const LayoutJobOutput out =
            run(join({kOneSidedEnhance,
                      {{"morwick.output.jobtype", row.type}, {"Orientation", row.orientation}}}),
                1);
        // One page gives two in every row, the GDI one included: the blank does not depend on the
        // job type, only the job's edge does.
        ASSERT_EQ(out.pages.size(), 2u);
        EXPECT_EQ(out.job.at("_2SidePrinting"), row.jobEdge);
    }
}

} // namespace
