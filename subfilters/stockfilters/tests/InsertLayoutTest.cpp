// Insert sheets of the standard layout: the user's "InsertPaperString" read at the first page and
// applied at its page numbers, in jobs of eight sample pages through the whole driver library.
#include "LayoutSheets.h"

#include "testing/CaptureLogger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace StockTesting;

// The entries go behind kPaper in the order given, so whatever a caller passes as `more`, such as
// kDuplex, stands at the end of the job's settings.
LayoutSettings inserts(const std::string& text, const LayoutSettings& more = {}) {
    LayoutSettings settings = join({{{"Insert", "Insert"}, {"InsertPaperString", text}}, more});
    return settings;
}

// The description of page `n` of the sample ("P3 Drawer1/Plain None -"), on the job's paper.
std::string plain(int n, const char* force = "None", const char* duplex = "-") {
    // Must match the text of describe() character for character. The defaults stand for a page the
    // layout left alone; plain(3, "ForceFrontSide") gives "P3 Drawer1/Plain ForceFrontSide -".
    return "P" + std::to_string(n) + " Drawer1/Plain " + force + " " + duplex;
}

// Has no state of its own; a failing row is named by its `what`, through PrintTo in
// LayoutSheets.h.
class InsertSheets : public ::testing::TestWithParam<SheetCase> {};

TEST_P(InsertSheets, GoInAtTheirPageNumbers) {
    const SheetCase& c = GetParam();
    const LayoutJobOutput out = run(c.settings, c.pages, c.shapes);
    // The whole list is compared, so a lost, doubled or misplaced sheet fails as well as a wrong
    // one: eight pages and one blank sheet must give nine lines.
    EXPECT_EQ(describe(out), c.out) << c.what;
}

// In the duplex rows odd pages start on front sides. With N=4;Y=_1Side page 4 would fall on the
// back of page 3, so page 3 becomes one-sided, page 4 gets a sheet to itself, and page 5 is forced
// to a front side to begin the next sheet. The first plain page after an insert carries such a
// force only where the insert would otherwise leave a back side open to it.
const SheetCase kInserts[] = {
    {"N=3;Y=Blank;S=Drawer2, one-sided: a blank sheet of the drawer's paper before page 3",
     inserts("N=3;Y=Blank;S=Drawer2"),
     8,
     {},
     {plain(1), plain(2), "B Drawer2/Colour None -", plain(3), plain(4), plain(5), plain(6), plain(7),
      plain(8)}},
    {"N=3;Y=Blank;S=Drawer2, duplex: the blank sheet between two sheets, forced to a front side and "
     "one-sided",
     inserts("N=3;Y=Blank;S=Drawer2", kDuplex),
     8,
     {},
     {plain(1), plain(2), "B Drawer2/Colour ForceFrontSide ForceOneSided", plain(3, "ForceFrontSide"),
      plain(4), plain(5), plain(6), plain(7), plain(8)}},
    {"N=4;Y=_1Side;S=Drawer3, duplex, page 4 on a back side: page 3 alone, page 4 alone on the front",
     inserts("N=4;Y=_1Side;S=Drawer3", kDuplex),
     8,
     {},
     {plain(1), plain(2), plain(3, "None", "ForceOneSided"), "P4 Drawer3/Thick ForceFrontSide ForceOneSided",
      plain(5, "ForceFrontSide"), plain(6), plain(7), plain(8)}},
    {"N=5,6;S=Drawer3, duplex: pages 5 and 6 as one sheet of the drawer's paper",
     inserts("N=5,6;S=Drawer3", kDuplex),
     8,
     {},
     {plain(1), plain(2), plain(3), plain(4), "P5 Drawer3/Thick ForceFrontSide -", "P6 Drawer3/Thick None -",
      plain(7), plain(8)}},
    {"N=5;Y=_2Sides;S=Drawer3, duplex: the same sheet",
     inserts("N=5;Y=_2Sides;S=Drawer3", kDuplex),
     8,
     {},
     {plain(1), plain(2), plain(3), plain(4), "P5 Drawer3/Thick ForceFrontSide -", "P6 Drawer3/Thick None -",
      plain(7), plain(8)}},
    {"N=5,6;S=Drawer3, one-sided: pages 5 and 6 each alone on the drawer's paper",
     inserts("N=5,6;S=Drawer3"),
     8,
     {},
     {plain(1), plain(2), plain(3), plain(4), "P5 Drawer3/Thick None -", "P6 Drawer3/Thick None -", plain(7),
      plain(8)}},
    {"N=2;Y=PrintBack, duplex: page 1 alone, page 2 on the back of a sheet with a blank front",
     inserts("N=2;Y=PrintBack", kDuplex),
     8,
     {},
     {plain(1, "None", "ForceOneSided"), "B Drawer1/Plain ForceFrontSide -", plain(2), plain(3), plain(4),
      plain(5), plain(6), plain(7), plain(8)}},
    {"two options for one page: only the first applies",
     inserts("N=3;Y=Blank;S=Drawer2$N=3;Y=Blank;S=Drawer4"),
     8,
     {},
     {plain(1), plain(2), "B Drawer2/Colour None -", plain(3), plain(4), plain(5), plain(6), plain(7),
      plain(8)}},
};
INSTANTIATE_TEST_SUITE_P(Inserts, InsertSheets, ::testing::ValuesIn(kInserts));

TEST(InsertSheet, ABlankInsertFromADrawerTheJobDoesNotDescribeTakesThePagesSizeAndNoTypeOfItsOwn) {
    // kPaper describes Drawer2 to Drawer4 only, so Drawer9 has neither a size nor a type to give.
    // Page 3 measures 5100 by 6600 but says "Legal", which ties the expected size to the page's
    // setting and not to its measurements.
    const LayoutJobOutput out = run(inserts("N=3;Y=Blank;S=Drawer9"), 4,
                                    {{3, SamplePageShape{5100, 6600, {{"PaperSize", "Legal"}}}}});
    // Four pages and the insert; it stands before page 3, hence at index 2. The assertion has to
    // stop the test here, as the next line indexes the list.
    ASSERT_EQ(out.pages.size(), 5u);
    const WrittenPage& insert = out.pages[2];
    // Number 0 marks an output page without a sample page, the one describe() writes as "B".
    EXPECT_EQ(insert.number, 0);
    EXPECT_EQ(insert["PaperSource"], "Drawer9");
    EXPECT_EQ(insert["PaperSize"], "Legal") << "page 3's";
    // Looks in the sheet's own entries, because reading the setting by name could also give the
    // job's value.
    EXPECT_EQ(insert.own.count("PaperType"), 0u) << "the type is the job's, not the sheet's own";
}

// The parser: what each text makes of an eight-page one-sided job, and the log lines it writes.
struct ParserCase {
    const char* text;
    std::vector<std::string> out; // the pages that differ from the sample's, by their place
    std::vector<std::string> log; // the Info and Warning lines, in order
};

// Lets a failing row show its option text instead of the bytes of the struct.
void PrintTo(const ParserCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class InsertPaperString : public ::testing::TestWithParam<ParserCase> {};

TEST_P(InsertPaperString, IsReadOptionByOptionEachLoggedFirst) {
    const ParserCase& c = GetParam();
    // Built by hand because run() has no parameter for a logger.
    LayoutJob job;
    job.pages = 8;
    job.settings = inserts(c.text);
    job.writer = LayoutWriter::Pages;
    Qvist::SmartPtr<QvTesting::CaptureLogger> log(new QvTesting::CaptureLogger("info|warning"));
    job.logger = log;
    const LayoutJobOutput out = runLayoutJob(job);
    std::vector<std::string> changed;
    // Blank sheets need the first test: "B Drawer1/Plain None -", expected in the second row,
    // would otherwise pass for an untouched page. A page that changed only its force or duplex
    // entry is not listed.
    for (const std::string& page : describe(out))
        if (page.starts_with("B ") || page.find(" Drawer1/Plain ") == std::string::npos)
            changed.push_back(page);
    EXPECT_EQ(changed, c.out);
    std::vector<std::string> lines;
    for (const std::string& message : QvTesting::messagesOf(*log))
        lines.push_back(message);
    // Compared as a whole, so an unexpected extra warning fails the row too.
    EXPECT_EQ(lines, c.log);
}

// Empty pieces between "$" signs give neither a sheet nor a log line. Signs are read as part of a
// number: " -3" is accepted without a warning but matches no page, and "+4" means page 4. In the
// last row a missing, empty, non-numeric or too large "N", and a list with one bad entry ("5,y"),
// each cost only their own option; the sixth still inserts its sheet. Warnings count options from
// 1 and follow the line that quotes the option.
const ParserCase kParser[] = {
    {"$$N=3;;Y=Blank==;S=Drawer2$", {"B Drawer2/Colour None -"}, {" Options = N=3;;Y=Blank==;S=Drawer2\n"}},
    {"N=3;Y=Blank;S", {"B Drawer1/Plain None -"}, {" Options = N=3;Y=Blank;S\n"}},
    {"N=2;Y=Blank;S=Drawer2;N=4", {"B Drawer2/Colour None -"}, {" Options = N=2;Y=Blank;S=Drawer2;N=4\n"}},
    {"N=3;Y=psk:PrintFront;S=Drawer2;Q=Blank",
     {"P3 Drawer2/Colour None -"},
     {" Options = N=3;Y=psk:PrintFront;S=Drawer2;Q=Blank\n"}},
    {"N= -3;Y=Blank;S=Drawer2$N=+4;Y=Blank;S=Drawer3",
     {"B Drawer3/Thick None -"},
     {" Options = N= -3;Y=Blank;S=Drawer2\n", " Options = N=+4;Y=Blank;S=Drawer3\n"}},
    {"Y=Blank;S=Drawer2$N=;Y=Blank;S=Drawer2$N=x$N=99999999999;Y=Blank$N=5,y;S=Drawer2$N=6;Y=Blank;S=Drawer3",
     {"B Drawer3/Thick None -"},
     {" Options = Y=Blank;S=Drawer2\n", "InsertPaperString option 1 skipped: its \"N\" is no page number\n",
      " Options = N=;Y=Blank;S=Drawer2\n",
      "InsertPaperString option 2 skipped: its \"N\" is no page number\n", " Options = N=x\n",
      "InsertPaperString option 3 skipped: its \"N\" is no page number\n",
      " Options = N=99999999999;Y=Blank\n",
      "InsertPaperString option 4 skipped: its \"N\" is no page number\n", " Options = N=5,y;S=Drawer2\n",
      "InsertPaperString option 5 skipped: its \"N\" is no page number\n",
      " Options = N=6;Y=Blank;S=Drawer3\n"}},
};
INSTANTIATE_TEST_SUITE_P(Parser, InsertPaperString, ::testing::ValuesIn(kParser));

} // namespace
