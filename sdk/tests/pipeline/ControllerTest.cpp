#include "pipeline/Controller.h"

#include "core/Exception.h"
#include "dom/FixedPage.h"
#include "dom/JobNode.h"
#include "dom/Node.h"
#include "sdk/tests/pipeline/TestPipeline.h"
#include "sdk/tests/support/PageNodes.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Qvist;
using namespace QvTesting;

TEST(Controller, TwoPagesWithoutSubfiltersReachTheWriterInOrder) {
    Pipeline p;
    ASSERT_TRUE(p.loadWriter());
    MaskRecorder& masks = p.recordMasks(); // appended after the writer: it only watches
    p.document();
    p.page("one");
    p.page("two");
    p.end();
    p.end();
    EXPECT_EQ(p.written(), "startJob [01]\nstartDocument [03]\n" + pageLines("one") + pageLines("two") +
                               "endDocument [13]\nendJob [31]\n");
    EXPECT_EQ(masks.masks, "0F 0C 10 20 ");
    p.end(); // an endNode with nothing open does nothing
}

TEST(Controller, NodesOutOfPlaceAreDroppedAndTheirEndsCloseNothingElse) {
    Pipeline p;
    ASSERT_TRUE(p.loadWriter());
    p.page("before any document"); // no document yet: dropped with its content
    p.document();
    p.page("one");
    p.controller->startNode(named("Canvas", "between pages")); // content outside a page
    p.controller->startNode(make("Path"));
    p.end();
    p.end();
    p.page("two");
    p.end();
    p.end();
    EXPECT_EQ(p.written(), "startJob [01]\nstartDocument [03]\n" + pageLines("one") + pageLines("two") +
                               "endDocument [13]\nendJob [31]\n");
}

// A brush that reports no parent (a page element's personality, as the opacity filter reads
// brushes) still reaches the writer, and the walk climbs past it to the end of its page.
TEST(Controller, NodesThatReportNoParentReachTheWriterAndTheWalkClimbsPastThem) {
    Pipeline p;
    ASSERT_TRUE(p.loadWriter());
    p.document();
    p.controller->startNode(named("FixedPage", "one"));
    p.controller->startNode(named("Canvas", "one/canvas"));
    p.controller->startNode(make("Path"));
    p.controller->startNode(make("Path.Fill"));
    SmartPtr<Dom::INode> brush = make("SolidColorBrush");
    brush->setPersonality(Dom::PERSONALITY_PAGE_ELEMENTS);
    p.controller->startNode(brush);
    ASSERT_FALSE(brush->getParent());
    for (int open = 0; open < 4; ++open)
        p.end();
    p.controller->startNode(make("Path"));
    p.end();
    p.end();
    p.end();
    p.end();
    EXPECT_EQ(p.written(), "startJob [01]\nstartDocument [03]\nstartPage [07]\n  <FixedPage one [03]\n"
                           "  <Canvas one/canvas [03]\n  <Path [03]\n  <Path.Fill [03]\n"
                           "  <SolidColorBrush [03]\n  </SolidColorBrush [03]\n  </Path.Fill [03]\n"
                           "  </Path [03]\n  </Canvas [03]\n  <Path [03]\n  </Path [03]\n"
                           "  </FixedPage [03]\nendPage [0B]\nendDocument [13]\nendJob [31]\n");
}

TEST(Controller, ASplitterTurnsThreadingOffForGood) {
    Pipeline p(Settings{{"test.split", "3"}}, true);
    p.loadSubfilters("xsf_a.dll");
    ASSERT_TRUE(p.loadWriter());
    EXPECT_TRUE(p.controller->isThreaded());
    p.document();
    p.page("one");
    EXPECT_FALSE(p.controller->isThreaded());
    const std::string written = p.written();
    EXPECT_NE(written.find("<FixedPage one copy 2"), std::string::npos);
    EXPECT_NE(written.find("<FixedPage one copy 3"), std::string::npos);
    p.end();
    p.end();
    EXPECT_FALSE(p.controller->isThreaded());
}

TEST(Controller, AHeldPageIsWrittenOnlyAtTheDocumentEnd) {
    Pipeline p(Settings{{"test.hold", "1"}});
    p.loadSubfilters("xsf_b.dll");
    ASSERT_TRUE(p.loadWriter());
    p.document();
    p.page("held");
    EXPECT_EQ(p.written(), "");
    p.end();
    EXPECT_EQ(p.written(), "startJob [01]\nstartDocument [03]\n" + pageLines("held") + "endDocument [13]\n");
    p.end();
}

// Ends every document twice.
class DoubleEnder : public SubfilterCore {
public:
    explicit DoubleEnder(SmartPtr<Controller> c) : SubfilterCore("DoubleEnder", PRE_SPLIT, c) {
        setEnabled(true);
    }
    void endDocument() override {
        SubfilterCore::endDocument();
        SubfilterCore::endDocument();
    }
};

TEST(Controller, OfTwoDocumentEndsFromOnePassOnlyTheFirstKeepsItsBit) {
    Pipeline p;
    p.controller->appendFilter(new DoubleEnder(p.controller));
    MaskRecorder& masks = p.recordMasks();
    p.document();
    p.page("one");
    p.end();
    p.end();
    // The recorder ends its own document once, on the first end.
    EXPECT_EQ(masks.masks, "0F 10 20 ");
}

TEST(Controller, AWritersExceptionLeavesEndNode) {
    Pipeline p(Settings{{"test.throwOnPage", "2"}});
    ASSERT_TRUE(p.loadWriter());
    p.document();
    p.page("one");
    p.controller->startNode(named("FixedPage", "two"));
    EXPECT_THROW(p.controller->endNode(), Exception);
}

TEST(Controller, AJobWithoutAWriterHasNone) {
    Pipeline p(Settings{{"test.noWriter", "1"}});
    EXPECT_FALSE(p.loadWriter());
    EXPECT_TRUE(p.controller->getWriterFilters().empty());
}

// Two documents of three pages give the same lines on the writer thread as on the caller's, and
// the job end has been written when the job's endNode returns.
TEST(Controller, TwoDocumentsGiveTheSameLinesThreadedAndNot) {
    struct Row {
        const char* what;
        Settings settings;
        const char* golden;
    };
    const std::vector<Row> rows = {
        {"filters off", {}, "sdk/tests/pipeline/golden/two-documents-plain.txt"},
        {"pass-through", {{"test.passthrough", "1"}}, "sdk/tests/pipeline/golden/two-documents-plain.txt"},
        {"splitter and holder",
         {{"test.split", "2"}, {"test.hold", "1"}},
         "sdk/tests/pipeline/golden/two-documents.txt"},
    };
    for (const Row& row : rows) {
        for (bool threaded : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (threaded ? ", threaded" : ""));
            Pipeline p(row.settings, threaded);
            p.loadSubfilters("xsf_a.dll");
            p.loadSubfilters("xsf_b.dll");
            ASSERT_TRUE(p.loadWriter());
            p.documents(2, 3);
            const std::string written = p.written();
            EXPECT_GOLDEN(row.golden, written);
            EXPECT_TRUE(written.ends_with("endJob [31]\n"));
        }
    }
}

TEST(Controller, ACopiedControllerFinishesTheJob) {
    Pipeline p;
    ASSERT_TRUE(p.loadWriter());
    p.document();
    p.page("one");
    SmartPtr<Controller> next(new Controller(false));
    next->copyController(p.controller);
    EXPECT_EQ(next->getJob().get(), p.controller->getJob().get());
    EXPECT_EQ(p.controller->getWriterFilters().front()->getController().get(), next.get());
    next->startNode(named("FixedPage", "two"));
    next->endNode();
    next->endNode(); // the document
    next->endNode(); // the job
    EXPECT_EQ(p.written(), "startJob [01]\nstartDocument [03]\n" + pageLines("one") +
                               "startPage [07]\n  <FixedPage two [03]\n  </FixedPage [03]\nendPage [0B]\n"
                               "endDocument [13]\nendJob [31]\n");
    next->clearPipeline();
}

TEST(Controller, AControllerDroppedMidJobLeavesNothingBehind) {
    Pipeline p(Settings{{"test.hold", "1"}});
    p.loadSubfilters("xsf_b.dll");
    ASSERT_TRUE(p.loadWriter());
    p.document();
    p.page("held 1");
    p.page("held 2");
    // The pipeline goes with the job open and two pages held; the sanitizer's leak check sees
    // anything left.
}

// ---- the subfilter base, one filter at a time ----

// Emits every page it is given twice.
class TwoOfEach : public SubfilterCore {
public:
    explicit TwoOfEach(SmartPtr<Controller> c) : SubfilterCore("TwoOfEach", PRE_SPLIT, c) {
        setEnabled(true);
    }
    void applyFilter(SmartPtr<PageElementCache> cache) override {
        outputPage(cache);
        outputPage(new PageElementCache(cache->getFixedPage()->clone()));
    }
};

SmartPtr<PageElementCache> pageCache(unsigned mask) {
    SmartPtr<PageElementCache> cache(new PageElementCache(make("FixedPage")));
    cache->setEventMask(mask);
    return cache;
}

SmartPtr<PageElementCache> markerCache(unsigned mask) {
    SmartPtr<PageElementCache> cache(new PageElementCache);
    cache->setEventMask(mask);
    return cache;
}

std::string masksOf(PageList& caches) {
    std::string out;
    for (const SmartPtr<PageElementCache>& c : caches) {
        char text[8];
        std::snprintf(text, sizeof text, "%02X%s ", c->getEventMask(), c->getFixedPage() ? "" : "m");
        out += text;
    }
    return out;
}

TEST(SubfilterCore, EventBitsAreRedistributedOverWhatEachCallEmits) {
    SmartPtr<Controller> controller(new Controller(false));
    struct Row {
        const char* what;
        std::function<SmartPtr<SubfilterCore>()> filter;
        std::vector<SmartPtr<PageElementCache>> in;
        const char* out; // masks of the output buffer; "m" marks an event-only cache
    };
    auto base = [&] {
        SmartPtr<SubfilterCore> f(new SubfilterCore("base", PRE_SPLIT, controller));
        f->setEnabled(true);
        return f;
    };
    auto twoOfEach = [&] { return SmartPtr<SubfilterCore>(new TwoOfEach(controller)); };
    auto disabled = [&] { return SmartPtr<SubfilterCore>(new SubfilterCore("off", PRE_SPLIT, controller)); };
    const std::vector<Row> rows = {
        {"pass-through", base, {pageCache(0x0F)}, "0F "},
        {"splitter, first page", twoOfEach, {pageCache(0x0F)}, "0F 0C "},
        // The incoming job end still ends the job (it was relabelled onto the second page).
        {"splitter, job-ending page", twoOfEach, {pageCache(0x2C)}, "0C 2C 10m 20m "},
        // Pages emitted by earlier calls keep their bits.
        {"splitter, two pages", twoOfEach, {pageCache(0x0F), pageCache(0x0C)}, "0F 0C 0C 0C "},
        {"document end", base, {pageCache(0x0F), markerCache(0x10)}, "0F 10m "},
        {"disabled", disabled, {pageCache(0x0F), markerCache(0x20)}, "0F 20m 20m "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SmartPtr<SubfilterCore> f = row.filter();
        for (const SmartPtr<PageElementCache>& c : row.in)
            f->processPage(c);
        EXPECT_EQ(masksOf(f->getOutputBuffer()), row.out);
    }
}

// A settings scope of a class of its own, filed as a page.
class PageScope : public Dom::ScopeNode {
public:
    PageScope() : ScopeNode(4, Dom::FixedPage::cTypeName) {}

protected:
    SmartPtr<Dom::INode> internalClone() const override { return new PageScope; }
};

TEST(SubfilterCore, AnEmittedPageGetsTheJobAndDocumentAndAScopeOfAnyClassIsChainedUnderTheDocument) {
    Pipeline p;
    p.document();
    const SmartPtr<Dom::DocumentNode> document = p.controller->getDocument();
    ASSERT_TRUE(document);
    SmartPtr<Dom::ScopeNode> elsewhere = makeNode<Dom::JobNode>("Job");
    SmartPtr<Dom::FixedPage> chained = makeNode<Dom::FixedPage>("FixedPage");
    chained->setScopeParent(elsewhere);
    struct Row {
        const char* what;
        SmartPtr<Dom::INode> page;
        const Dom::ScopeNode* scopeParent; // afterwards; null for a page that is no scope
    };
    const Row rows[] = {
        {"a page", make("FixedPage"), document.get()},
        {"a page with a scope above it keeps it", SmartPtr<Dom::INode>(chained.get()), elsewhere.get()},
        {"a scope of another class", new PageScope, document.get()},
        {"a plain element", new Dom::Node(4, Dom::FixedPage::cTypeName), nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SmartPtr<SubfilterCore> filter(new SubfilterCore("base", PRE_SPLIT, p.controller));
        filter->setEnabled(true);
        SmartPtr<PageElementCache> cache(new PageElementCache(row.page));
        cache->setEventMask(0x0C);
        filter->processPage(cache);
        ASSERT_EQ(filter->getOutputBuffer().size(), 1u);
        EXPECT_EQ(cache->getFixedPage().get(), row.page.get());
        EXPECT_TRUE(cache->getJob());
        EXPECT_EQ(cache->getDocument().get(), static_cast<Dom::INode*>(document.get()));
        if (auto* scope = dynamic_cast<Dom::ScopeNode*>(row.page.get()))
            EXPECT_EQ(scope->getScopeParent().get(), row.scopeParent);
        else
            EXPECT_EQ(row.scopeParent, nullptr);
    }
}

TEST(SubfilterCore, ChangingTheWorkBufferSettingEmptiesIt) {
    SubfilterCore f("f", PER_PAGE, nullptr);
    f.getWorkBuffer().push_back(pageCache(0x0C));
    f.setUsingWorkBuffer(false); // the same value
    EXPECT_EQ(f.getWorkBuffer().size(), 1u);
    f.setUsingWorkBuffer(true);
    EXPECT_TRUE(f.getWorkBuffer().empty());
}

} // namespace
