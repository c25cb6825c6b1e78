// The small helpers the layout subfilters share: sheet print-mode keywords, the booklet tests,
// number texts, orientation kinds, value markers, node creation and the trace line.
#include "BookletTests.h"
#include "NodeCreation.h"
#include "NumberText.h"
#include "Orientation.h"
#include "SheetPrintMode.h"
#include "Trace.h"
#include "ValueMarker.h"

#include "dom/JobNode.h"
#include "dom/NodeFactory.h"
#include "properties/PropertyValue.h"
#include "testing/CaptureLogger.h"

#include <gtest/gtest.h>

#include <locale>

namespace {

using namespace Qvist;

TEST(SheetPrintModeTest, KeywordsGiveTheirCodeAndAnythingElseBlank) {
    struct Case {
        const char* keyword;
        int code;
    };
    // The side names _1Side and _2Sides count only without a prefix, while the Print names count
    // bare or under psk. Code 1 is both the answer for Blank and the fallback, so a caller can't
    // tell Blank from a misspelt keyword, a foreign prefix or a lone colon by the result.
    const Case cases[] = {
        {"Blank", 1},          {"_1Side", 2},
        {"_2Sides", 4},        {"psk:PrintFront", 2},
        {"psk:PrintBack", 3},  {"psk:PrintBoth", 4},
        {"PrintFront", 2},     {"PrintBack", 3},   // a name alone matches whatever its namespace
        {"ns0:PrintFront", 1}, {"psk:_2Sides", 1}, // another namespace; a name that has none
        {"_1side", 1},         {"", 1},
        {":PrintFront", 1},    {"psk:", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookupSheetPrintMode(c.keyword), c.code) << '"' << c.keyword << '"';
    EXPECT_EQ(lookupSheetPrintMode(nullptr), 1);
}

class BookletTest : public ::testing::Test {
protected:
    // A null twoSided leaves "_2SidePrinting" unset rather than empty, which the inheritance test
    // needs. The cast relies on the factory giving a JobNode for "Job", and j shares the object
    // with node, so the node outlives this function through j alone.
    SmartPtr<Dom::JobNode> job(const char* twoSided) {
        SmartPtr<Dom::INode> node = Dom::NodeFactory::getInstance()->createNodeInstance("Job");
        SmartPtr<Dom::JobNode> j(dynamic_cast<Dom::JobNode*>(node.get()));
        if (twoSided)
            j->setProperty("_2SidePrinting", PropertyValue(twoSided), false);
        return j;
    }
    // The job is only started, never ended, so that getJob() still has it when the caller asks.
    SmartPtr<Controller> controllerOf(const char* twoSided) {
        SmartPtr<Controller> c(new Controller(false));
        c->startNode(job(twoSided));
        return c;
    }
};

TEST_F(BookletTest, OnlyABookletSettingMakesABookletJob) {
    struct Case {
        const char* setting; // null: none
        bool booklet;
    };
    for (const Case& c :
         {Case{"Booklet", true}, Case{"LongEdge", false}, Case{nullptr, false}, Case{"booklet", false}}) {
        SmartPtr<Controller> controller = controllerOf(c.setting);
        // The same setting is asked for in three ways: through the controller, through its
        // negation and through the job as a scope. The negation has to be the exact opposite even
        // for a job with no setting at all.
        EXPECT_EQ(isBookletJob(controller), c.booklet) << (c.setting ? c.setting : "none");
        EXPECT_EQ(isNotBookletJob(controller), !c.booklet);
        EXPECT_EQ(isBookletScope(SmartPtr<Dom::ScopeNode>(controller->getJob().get())), c.booklet);
        // Each case leaves its job open in its own controller, so the pipeline is cleared before
        // that controller goes.
        controller->clearPipeline();
    }
}

TEST_F(BookletTest, AScopeInheritsTheSettingFromItsParents) {
    SmartPtr<Dom::JobNode> outer = job("Booklet"), inner = job(nullptr);
    // The inner job has no setting of its own here, so the Booklet found can only come from the
    // outer one.
    inner->setScopeParent(SmartPtr<Dom::ScopeNode>(outer.get()));
    EXPECT_TRUE(isBookletScope(SmartPtr<Dom::ScopeNode>(inner.get())));
    // A scope's own value wins over the inherited one: with "None" on the inner job, the outer
    // Booklet no longer shows through.
    inner->setProperty("_2SidePrinting", PropertyValue("None"), false);
    EXPECT_FALSE(isBookletScope(SmartPtr<Dom::ScopeNode>(inner.get())));
}

// A locale that writes numbers with a decimal comma and groups thousands with a full stop.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 asks for groups of three digits, so a stream under this locale
    // would write 5000 as "5.000".
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumberTextTest, IntsAreWrittenAndReadInTheCLocaleWhateverTheProcessLocale) {
    struct Case {
        const char* text;
        int value;
    };
    // Reading skips leading white space, takes one sign and stops at the first character that is
    // no digit. "1.234" must give 1, where a read that honours the grouping above could give 1234.
    // A number too large for an int gives 0 instead of the nearest limit, yet the smallest int is
    // still read in full.
    const Case reads[] = {
        {" -12x", -12}, {"42", 42}, {"+7", 7}, {"\t 3 4", 3},      {"1.234", 1},
        {"abc", 0},     {"", 0},    {"-", 0},  {"99999999999", 0}, {"-2147483648", -2147483648},
    };
    // The locale object owns the facet and frees it, so the bare new needs no delete.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    // The first pass runs under the comma locale; the restore at its end puts the second pass
    // under the previous one. The checks in between don't abort the test, so a failing one can't
    // leave the comma locale set for later tests.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "decimal comma" : "C locale");
        EXPECT_EQ(intToString(-5), "-5");
        // Four digits are the fewest that would show a thousands separator; -5 alone would pass
        // even with grouping.
        EXPECT_EQ(intToString(-5000), "-5000");
        EXPECT_EQ(intToString(2147483647), "2147483647");
        for (const Case& c : reads)
            EXPECT_EQ(stringToInt(c.text), c.value) << '"' << c.text << '"';
        std::locale::global(previous);
    }
}

TEST(OrientationTest, OnlyATextBeginningWithReverseLosesThatPrefix) {
    // The prefix must match in full and in case: "Rev" and "reversePortrait" stay whole, while
    // "Reverse" alone leaves an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"ReversePortrait", "Portrait"},
        {"ReverseLandscape", "Landscape"},
        {"Portrait", "Portrait"},
        {"Landscape", "Landscape"},
        {"R", "R"},
        {"Rev", "Rev"},
        {"Reverse", ""},
        {"reversePortrait", "reversePortrait"},
        {"", ""},
    };
    for (const auto& [text, kind] : cases)
        EXPECT_EQ(Stock::dropReversePrefix(text), kind) << '"' << text << '"';
}

TEST(ValueMarkerTest, AValueIsMarkedByAnEmptyTextUnderItsOwnName) {
    SmartPtr<Dom::FixedPage> page = newFixedPage();
    // The value becomes the name of a property, so a reader can ask whether "Drawer1" exists
    // without knowing which setting chose it.
    Stock::setValueMarker(SmartPtr<Dom::ScopeNode>(page.get()), "Drawer1");
    EXPECT_TRUE(page->hasProperty("Drawer1", false));
    EXPECT_TRUE(page->getProperty("Drawer1") == PropertyValue(""));
}

TEST(NodeCreationTest, EachNameGivesANewNodeOfItsClass) {
    SmartPtr<Dom::FixedPage> page = newFixedPage(), other = newFixedPage();
    ASSERT_TRUE(page);
    EXPECT_NE(page, other);
    EXPECT_EQ(page->getName(), Dom::FixedPage::cTypeName);
    EXPECT_EQ(page->getNumChildren(), 0u);
    EXPECT_EQ(page->getLang(), "en-US");
    // The node is checked before the next line calls through the pointer, since creation can give
    // null.
    ASSERT_TRUE(createCanvasNode());
    EXPECT_EQ(createCanvasNode()->getName(), Dom::Canvas::cTypeName);
    ASSERT_TRUE(createPathElementNode());
    EXPECT_EQ(createPathElementNode()->getName(), Dom::PathElement::cTypeName);
    // The name of another class gives null, and the class's own name its class again after it.
    EXPECT_FALSE(Stock::createNode<Dom::Canvas>(Dom::FixedPage::cTypeName));
    EXPECT_TRUE(createCanvasNode());
}

// A name made before its class was registered gives a node of the class once it is, and a
// plain element again once the class is gone.
TEST(NodeCreationTest, ANameGivesTheClassRegisteredForItWhenTheNodeIsMade) {
    Dom::NodeFactory& factory = *Dom::NodeFactory::getInstance();
    const std::string name = "CanvasRegisteredLater";
    EXPECT_FALSE(Stock::createNode<Dom::Canvas>(name));
    // Its nodes are canvases.
    factory.registerClass(
        name, [](unsigned) { return Dom::NodeFactory::getInstance()->createNodeInstance("Canvas"); });
    EXPECT_TRUE(Stock::createNode<Dom::Canvas>(name));
    factory.unregisterClass(name);
    // This fails if createNode remembers the creator found for a name instead of asking the
    // factory each time. Unregistering also matters beyond this test, because the factory instance
    // is shared.
    EXPECT_FALSE(Stock::createNode<Dom::Canvas>(name));
    EXPECT_TRUE(createCanvasNode());
}

TEST(TraceTest, TheTraceLineIsWrittenOnlyAtTheTraceLevel) {
    SmartPtr<QvTesting::CaptureLogger> trace = QvTesting::CaptureLogger::install("trace");
    Stock::traceApplyFilter("SubfilterBlankPage::applyFilter");
    EXPECT_EQ(trace->count("Entering SubfilterBlankPage::applyFilter\n"), 1u) << trace->text();
    // Installing a second logger replaces the first, so the same call now meets a logger without
    // the trace level and must leave its text empty.
    SmartPtr<QvTesting::CaptureLogger> info = QvTesting::CaptureLogger::install("info|warning");
    Stock::traceApplyFilter("SubfilterBlankPage::applyFilter");
    EXPECT_EQ(info->text(), "");
    // The logger is shared by the process, so the capturing one is taken out before other tests
    // run.
    Services::Logger::setInstance(nullptr);
}

} // namespace
