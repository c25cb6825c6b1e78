// Dependency fixing: each page's paper size, type and source made to agree, for that page only.
#include "OneSubfilter.h"
#include "SubfilterFixDependencies.h"

#include "forms/PageSizeMapping.h"

#include <map>

namespace {

using namespace Qvist;
using namespace StockTesting;

using Fix = OneSubfilter<SubfilterFixDependencies>;

// The mapping's keywords for the tests: a model that takes A4, Letter, the Japanese postcard and
// DL envelopes but not A3 or "EnvelopeOdd", and a custom size that maps to `customAnswer`. The
// printer's paper names come from the driver's table.
class TestMapping {
public:
    TestMapping() {
        // The lookup is set for the whole process, not for one filter, and it holds a pointer to
        // this object. It reads customAnswer when it is called, so a test can still change the
        // answer after construction.
        PageSizeMapping::setLookup([this](SmartPtr<Controller>, const std::string& paper) {
            static const std::map<std::string, std::string> keys = {
                {"A4", "A4"}, {"Letter", "LETTER"}, {"JapanPostcard", "JPOSTCARD"}, {"EnvelopeDL", "DL"}};
            if (paper == "Custom")
                return customAnswer;
            auto it = keys.find(paper);
            // A paper missing from the table is answered with "Custom", the same word as a custom
            // size that fits no known paper. That is how A3, Ledger and "EnvelopeOdd" come to be
            // papers the model does not take.
            return it == keys.end() ? std::string("Custom") : it->second;
        });
    }
    // Without this the lookup would outlive the object it points to, and later tests would call
    // into it. Clearing it also puts the driver's own table back in charge, which the test without
    // a lookup relies on.
    ~TestMapping() { PageSizeMapping::setLookup(nullptr); }
    // A copy would clear the lookup when it was destroyed, while the first object still needed it.
    TestMapping(const TestMapping&) = delete;
    TestMapping& operator=(const TestMapping&) = delete;

    std::string customAnswer = "Custom";
};

// One page run through the filter under its own job settings and its own answer for custom sizes.
// The page's settings come in as size, type and source, and the last three fields are the same
// settings read back.
struct Case {
    const char* name;
    QvTesting::LayoutSettings job, page;
    const char* custom;               // what a custom size maps to
    const char *size, *type, *source; // the page's afterwards
};

TEST(FixDependenciesTest, EachPagesPaperSizeTypeAndSourceAgreeByTheRules) {
    const QvTesting::LayoutSettings app = {{"AppPaperType", "Recycled"}, {"AppPaperSource", "Tray2"}};
    const QvTesting::LayoutSettings xps = {{"morwick.output.jobtype", "XPS"}};
    // The custom size is in microns and set on the job, not on the page: 210000 by 297000 is 210 x
    // 297 mm. The XPS cases take the printer's paper name from this size and the model, not from
    // the mapping's answer.
    const QvTesting::LayoutSettings a4Corlis = {{"ModelSelection", "Corlis"},
                                                {"CustomPaperSizeWidth", "210000"},
                                                {"CustomPaperSizeHeight", "297000"}};
    const QvTesting::LayoutSettings c5Ferrow = {{"ModelSelection", "Ferrow"},
                                                {"CustomPaperSizeWidth", "162000"},
                                                {"CustomPaperSizeHeight", "229000"}};
    // Takes its first list by value, so adding to it leaves the shared lists such as app as they
    // were for the cases that follow.
    auto with = [](QvTesting::LayoutSettings a, const QvTesting::LayoutSettings& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    auto page = [](const char* size, const char* type, const char* source) {
        return QvTesting::LayoutSettings{{"PaperSize", size}, {"PaperType", type}, {"PaperSource", source}};
    };
    // An R case is a size that is no envelope, an E case an envelope. For an envelope type on A4,
    // R1 takes the application's type and source, and R3 falls back to Plain and Auto when there
    // are none or the type is itself an envelope. A postcard comes before R1: on Corlis it gets
    // Thick2 and Bypass although the application asks for Recycled and Tray2. A4 of type Plain
    // keeps its settings, but a custom size that maps to A4 takes the application's, even from
    // Plain. JPOSTCARD and JPOST both count as a postcard.
    const Case cases[] = {
        {"R0: a standard size of a plain type", app, page("A4", "Plain", "Tray1"), "Custom", "A4", "Plain",
         "Tray1"},
        {"R1: an envelope type on A4", app, page("A4", "Envelope", "Tray1"), "Custom", "A4", "Recycled",
         "Tray2"},
        {"R1 not for an envelope application type",
         {{"AppPaperType", "Envelope"}},
         page("A4", "Envelope", "Tray1"),
         "Custom",
         "A4",
         "Plain",
         "Auto"},
        {"R3: an envelope type on A4 without the application's",
         {},
         page("A4", "Envelope", "Tray1"),
         "Custom",
         "A4",
         "Plain",
         "Auto"},
        {"R2a: a postcard on Corlis", with(app, {{"ModelSelection", "Corlis"}, {"EX-VQAge", "Cv3"}}),
         page("JapanPostcard", "Envelope", "Tray1"), "Custom", "JapanPostcard", "Thick2", "Bypass"},
        {"R2a: a postcard on a model that is not Cv3",
         {},
         page("JapanPostcard", "Envelope", "Tray1"),
         "Custom",
         "JapanPostcard",
         "Thick2",
         "Bypass"},
        {"R2b: a postcard on Cv3 with a CvX2 Kelvarn",
         {{"ModelSelection", "Other"}, {"EX-VQAge", "Cv3"}, {"EX-KELVARNAge", "CvX2"}},
         page("JapanPostcard", "Envelope", "Tray1"),
         "Custom",
         "JapanPostcard",
         "Thick3",
         "Bypass"},
        {"R2 to R3: a postcard on Cv3 alone",
         {{"EX-VQAge", "Cv3"}},
         page("JapanPostcard", "Envelope", "Tray1"),
         "Custom",
         "JapanPostcard",
         "Plain",
         "Auto"},
        {"R3 kept by a CvN model on an unknown custom size",
         {{"CvNModel", "True"}},
         page("Custom", "Envelope", "Tray1"),
         "Custom",
         "Custom",
         "Envelope",
         "Tray1"},
        {"E0: an envelope the model does not take",
         {},
         page("EnvelopeOdd", "Plain", "Tray1"),
         "Custom",
         "EnvelopeOdd",
         "Plain",
         "Tray1"},
        {"E0b: an envelope from a tray",
         {},
         page("EnvelopeDL", "Envelope", "Tray1"),
         "Custom",
         "EnvelopeDL",
         "Envelope",
         "Tray1"},
        {"E1 to E3: an envelope from Auto, no source of the application's",
         {},
         page("EnvelopeDL", "Envelope", "Auto"),
         "Custom",
         "EnvelopeDL",
         "Envelope",
         "0"},
        {"E2, E3: Ferrow",
         {{"ModelSelection", "Ferrow"}},
         page("EnvelopeDL", "Plain", "Tray1"),
         "Custom",
         "EnvelopeDL",
         "Envelope1",
         "Bypass"},
        {"E2, E3: a model of none of the E3 values", app, page("EnvelopeDL", "Plain", "Tray1"), "Custom",
         "EnvelopeDL", "Envelope", "Tray2"},
        {"E3: a high Mervale",
         {{"MervaleModel", "HIGH"}},
         page("EnvelopeDL", "Plain", "Tray1"),
         "Custom",
         "EnvelopeDL",
         "Envelope",
         "Bypass"},
        {"a custom size that is C5 is an envelope", app, page("Custom", "Plain", "Tray1"), "C5", "Custom",
         "Envelope", "Tray2"},
        {"a custom size that is A4 is a standard size", app, page("Custom", "Plain", "Tray1"), "A4", "Custom",
         "Recycled", "Tray2"},
        {"a custom size that is no size is left alone", app, page("Custom", "Plain", "Tray1"), "Custom",
         "Custom", "Plain", "Tray1"},
        {"a user type whose base is an envelope stays", app,
         with(page("EnvelopeDL", "UserType3", "Tray1"), {{"UserType3_BasePaperType", "Envelope"}}), "Custom",
         "EnvelopeDL", "UserType3", "Tray2"},
        {"a user type of a plain base", app,
         with(page("EnvelopeDL", "UserType3", "Tray1"), {{"UserType3_BasePaperType", "Plain"}}), "Custom",
         "EnvelopeDL", "Envelope", "Tray2"},
        // For XPS the printer's paper name is the driver table's paper for the custom size on the
        // model: A4 for 210 x 297 mm on Corlis, the C5 envelope for 162 x 229 mm on Ferrow.
        {"XPS: R1 keeps the paper name", with(with(app, xps), a4Corlis), page("Custom", "Envelope", "Tray1"),
         "A4", "Custom", "Recycled", "Tray2"},
        {"XPS: R2 gives the printer's", with(xps, a4Corlis), page("Custom", "Envelope", "Tray1"), "JPOST",
         "A4", "Thick2", "Bypass"},
        {"XPS: R3 gives the printer's", with(xps, a4Corlis), page("Custom", "Envelope", "Tray1"), "A4", "A4",
         "Plain", "Auto"},
        {"XPS: E1 gives the printer's", with(xps, c5Ferrow), page("Custom", "Plain", "Tray1"), "C5",
         "EnvelopeC5", "Envelope1", "Bypass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made before the filter and destroyed after it, so the lookup is in place for as long as
        // the filter exists. A new one for each case keeps one case's answer from reaching the
        // next.
        TestMapping mapping;
        mapping.customAnswer = c.custom;
        Fix fix(c.job);
        // The page measures 5100 by 6600 units, Letter at 600 to the inch, whatever paper the case
        // names. The results therefore follow from the settings and not from the page's
        // dimensions.
        SmartPtr<Dom::FixedPage> p = testPage(5100, 6600, c.page, 1);
        ASSERT_EQ(fix.run(p).size(), 1u);
        EXPECT_EQ(text(p, "PaperSize"), c.size);
        EXPECT_EQ(text(p, "PaperType"), c.type);
        EXPECT_EQ(text(p, "PaperSource"), c.source);
        // The page's one child has to come through: the rules change settings, not content.
        EXPECT_EQ(childNames(p), "c1");
        // No case sets a paper size on the job, so Letter is what the job started with. A rule
        // that wrote its result to the job instead of the page would show here, and would carry
        // over to the pages after it.
        EXPECT_EQ(text(SmartPtr<Dom::ScopeNode>(fix.controller->getJob().get()), "PaperSize"), "Letter");
    }
}

TEST(FixDependenciesTest, WithoutALookupTheDriversTableAnswersAndAnXpsEnvelopeKeepsItsName) {
    Fix fix({{"morwick.output.jobtype", "XPS"}, {"ModelSelection", "Ferrow"}});
    // The page names no source, and Ferrow's rule for envelopes still gives it Bypass. Its size is
    // already a paper's name and not "Custom", so there is nothing for the XPS name to replace.
    SmartPtr<Dom::FixedPage> page =
        testPage(5100, 6600, {{"PaperSize", "EnvelopeDL"}, {"PaperType", "Plain"}}, 0);
    fix.run(page);
    EXPECT_EQ(text(page, "PaperSize"), "EnvelopeDL");
    EXPECT_EQ(text(page, "PaperType"), "Envelope1");
    EXPECT_EQ(text(page, "PaperSource"), "Bypass");
}

TEST(FixDependenciesTest, APaperTheModelDoesNotTakeGetsItsOwnSizeOnItsPageAndTheJobKeepsTheUsers) {
    struct Paper {
        const char* name;
        const char *width, *height; // the page's own custom size afterwards, microns; null: none
    };
    TestMapping mapping;
    // The user's own custom size, 100 x 150 mm, differs from the sizes of the papers below, so a
    // size written to the wrong node can be told from it.
    Fix fix({{"CustomPaperSizeWidth", "100000"}, {"CustomPaperSizeHeight", "150000"}});
    // One filter takes all five pages in turn. A3 comes first and last, with papers between that
    // get no size, so a size remembered from an earlier page or given only once would show. Ledger
    // is 11 x 17 inches: 11 * 25400 = 279400 and 17 * 25400 = 431800 microns.
    for (const Paper& paper : {Paper{"A3", "297000", "420000"}, Paper{"Ledger", "279400", "431800"},
                               Paper{"A4", nullptr, nullptr},          // taken by the model
                               Paper{"EnvelopeOdd", nullptr, nullptr}, // a paper of no known size
                               Paper{"A3", "297000", "420000"}}) {
        SCOPED_TRACE(paper.name);
        SmartPtr<Dom::FixedPage> page =
            testPage(5100, 6600, {{"PaperSize", paper.name}, {"PaperType", "Plain"}}, 0);
        fix.run(page);
        if (paper.width) {
            EXPECT_TRUE(page->hasProperty("CustomPaperSizeWidth", false));
            EXPECT_EQ(text(page, "CustomPaperSizeWidth"), paper.width);
            EXPECT_EQ(text(page, "CustomPaperSizeHeight"), paper.height);
        } else {
            // The job has a custom size throughout, so the question is whether the page holds one
            // of its own, not whether a size can be found for it.
            EXPECT_FALSE(page->hasProperty("CustomPaperSizeWidth", false));
            EXPECT_FALSE(page->hasProperty("CustomPaperSizeHeight", false));
        }
        // The size is added beside the paper's name and does not turn the page into a "Custom"
        // one.
        EXPECT_EQ(text(page, "PaperSize"), paper.name);
        const SmartPtr<Dom::ScopeNode> job(fix.controller->getJob().get());
        EXPECT_EQ(text(job, "CustomPaperSizeWidth"), "100000");
        EXPECT_EQ(text(job, "CustomPaperSizeHeight"), "150000");
        // The filter's own job node is not the controller's, so it is checked as well: the size
        // must not have been left there either.
        EXPECT_FALSE(fix.filter->getJob()->hasProperty("CustomPaperSizeWidth", false));
    }
}

TEST(FixDependenciesTest, TheCachesJobNodeGivesTheSettingsAndACacheWithoutOneTheFiltersOwn) {
    TestMapping mapping;
    // Three job nodes get three different answers: Recycled and Tray2 on the controller's job,
    // Coated and Tray4 on the filter's, Bond and Tray3 on the one filed in the cache. An envelope
    // type on A4 takes the application's type and source, so the page's settings afterwards tell
    // which node was read.
    Fix fix({{"AppPaperType", "Recycled"}, {"AppPaperSource", "Tray2"}});
    // A cache rebuilt from the page alone, as the page mirror's used to be: the filter's own job,
    // whose settings here differ from the controller's job and the page's document.
    fix.filter->getJob()->setProperty("AppPaperType", PropertyValue("Coated"), false);
    fix.filter->getJob()->setProperty("AppPaperSource", PropertyValue("Tray4"), false);
    SmartPtr<Dom::FixedPage> alone =
        testPage(5100, 6600, {{"PaperSize", "A4"}, {"PaperType", "Envelope"}}, 0);
    fix.run(alone);
    EXPECT_EQ(text(alone, "PaperType"), "Coated");
    EXPECT_EQ(text(alone, "PaperSource"), "Tray4");

    // A cache that files a job node of its own is read through it.
    SmartPtr<Dom::INode> node = Dom::NodeFactory::getInstance()->createNodeInstance("Job");
    SmartPtr<Dom::ScopeNode> job(dynamic_cast<Dom::ScopeNode*>(node.get()));
    job->setProperty("AppPaperType", PropertyValue("Bond"), false);
    job->setProperty("AppPaperSource", PropertyValue("Tray3"), false);
    SmartPtr<Dom::FixedPage> page = testPage(5100, 6600, {{"PaperSize", "A4"}, {"PaperType", "Envelope"}}, 0);
    // This links the page to the controller's document, so a filter that looked for the job
    // through the page's parents would come to Recycled and Tray2. The job node in the cache has
    // to win over that.
    page->setScopeParent(SmartPtr<Dom::ScopeNode>(fix.controller->getDocument().get()));
    SmartPtr<PageElementCache> cache(new PageElementCache(page));
    // The cache is built by hand, not by run, because the job node has to be filed in it before
    // processPage looks for one.
    cache->addPageElement(node);
    fix.filter->processPage(cache);
    EXPECT_EQ(text(page, "PaperType"), "Bond");
    EXPECT_EQ(text(page, "PaperSource"), "Tray3");
}

} // namespace
