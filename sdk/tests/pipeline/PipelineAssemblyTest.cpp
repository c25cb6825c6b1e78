#include "pipeline/Controller.h"

#include "core/Exception.h"
#include "sdk/tests/pipeline/TestPipeline.h"
#include "testing/CaptureLogger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Qvist;
using namespace QvTesting;

std::string namesOf(const std::vector<SmartPtr<SubfilterCore>>& filters) {
    std::string names;
    for (const SmartPtr<SubfilterCore>& f : filters)
        names += (names.empty() ? "" : " ") + f->getName();
    return names;
}

// What loadSubfilters gives for a job with the prefix, from the folder.
std::string loaded(const std::string& prefix, const std::wstring& folder,
                   SmartPtr<CaptureLogger> log = new CaptureLogger("warning")) {
    Pipeline p(Settings{{"orvelle.driver.prefix", prefix}});
    p.controller->setLogger(log);
    std::vector<SmartPtr<SubfilterCore>> filters;
    p.controller->loadSubfilters(folder, filters);
    return namesOf(filters);
}

// A driver folder with two libraries of prefix "x", one of prefix "y", one without the export,
// a folder whose name matches, and a library in a subfolder.
std::wstring mixedDriverFolder() {
    const std::wstring folder = driverFolder("driver", {{"xsf_a.dll", "xsf_a.dll"},
                                                        {"XSF_B.DLL", "xsf_b.dll"},
                                                        {"ysf_c.dll", "xsf_a.dll"},
                                                        {"xsf_noexport.dll", "recwriter.dll"},
                                                        {"xsf_a.dll.txt", "xsf_a.dll"}});
    std::filesystem::create_directories(currentRoot() + "/driver/xsf_folder.dll");
    driverFolder("driver/sub", {{"xsf_deep.dll", "xsf_b.dll"}});
    return folder;
}

TEST(PipelineAssembly, OnlyTheDriversOwnLibrariesLoadInNameOrder) {
    const std::wstring folder = mixedDriverFolder();
    // xsf_a.dll gives PassThrough and Splitter, XSF_B.DLL (names match without case) Holder.
    EXPECT_EQ(loaded("x", folder), "PassThrough Splitter Holder");
    EXPECT_EQ(loaded("X", folder), "PassThrough Splitter Holder");
    EXPECT_EQ(loaded("y", folder), "PassThrough Splitter");
    EXPECT_EQ(loaded("z", folder), "");
    EXPECT_EQ(loaded("x", L""), ""); // no folder: nothing is looked at
}

TEST(PipelineAssembly, APrefixThatIsNotAPlainNameLoadsNothingAndSaysSo) {
    const std::wstring folder = mixedDriverFolder();
    driverFolder("driver/..x", {{"sf_a.dll", "xsf_a.dll"}});
    for (const std::string prefix : {"..\\x", "../x", "x*", "?", "", "sub\\x", "x y", "\xc3\xa9"}) {
        SCOPED_TRACE(prefix);
        SmartPtr<CaptureLogger> log(new CaptureLogger("warning"));
        EXPECT_EQ(loaded(prefix, folder, log), "");
        EXPECT_NE(log->text().find("is not a plain name"), std::string::npos) << log->text();
    }
}

TEST(PipelineAssembly, AJobWithoutAPrefixLoadsNothing) {
    Pipeline p;
    std::vector<SmartPtr<SubfilterCore>> filters;
    p.controller->loadSubfilters(mixedDriverFolder(), filters);
    EXPECT_TRUE(filters.empty());
}

TEST(PipelineAssembly, AnEntryPointsErrorLeavesLoadSubfiltersAfterTheLibrariesBeforeIt) {
    const std::wstring folder =
        driverFolder("other", {{"xsf_a.dll", "xsf_a.dll"}, {"xsf_t.dll", "throwsf.dll"}});
    Pipeline p(Settings{{"orvelle.driver.prefix", "x"}});
    std::vector<SmartPtr<SubfilterCore>> filters;
    try {
        p.controller->loadSubfilters(folder, filters);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.msg(), "RegisterSubfilter failed");
    }
    EXPECT_EQ(namesOf(filters), "PassThrough Splitter");
}

TEST(PipelineAssembly, WriterRegistration) {
    struct Row {
        const char* what;
        std::string library;
        Settings settings;
        bool writer;
    };
    const std::vector<Row> rows = {
        {"the recording writer", "recwriter.dll", {}, true},
        {"a library without the export", "xsf_a.dll", {}, false},
        {"a missing file", "nosuch.dll", {}, false},
        {"an entry point that makes none", "recwriter.dll", {{"test.noWriter", "1"}}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Pipeline p(row.settings);
        EXPECT_NO_THROW(p.controller->registerWriterFilter(builtLibrary(row.library), nullptr));
        EXPECT_EQ(p.controller->getWriterFilters().size(), row.writer ? 1u : 0u);
    }
}

TEST(PipelineAssembly, AWriterEntryPointsOwnErrorIsRaised) {
    Pipeline p;
    try {
        p.controller->registerWriterFilter(builtLibrary("throwsf.dll"), nullptr);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.repr(), "ThrowingFilters: RegisterWriterFilter failed");
    }
    EXPECT_TRUE(p.controller->getWriterFilters().empty());
}

// The filters of the pipeline in the order their job scopes chain, from the controller's job.
std::string chainOrder(Pipeline& p, const std::vector<SmartPtr<SubfilterCore>>& filters) {
    std::string names;
    SmartPtr<Dom::ScopeNode> scope(p.controller->getJob().get());
    for (size_t found = 0; found < filters.size(); ++found) {
        auto next = std::find_if(filters.begin(), filters.end(), [&](const SmartPtr<SubfilterCore>& f) {
            return f->getJob()->getScopeParent().get() == scope.get();
        });
        if (next == filters.end())
            break;
        names += (names.empty() ? "" : " ") + (*next)->getName();
        scope = SmartPtr<Dom::ScopeNode>((*next)->getJob().get());
    }
    return names;
}

// loadSubfilters, configureSorter on each, then createFilterPipelineV2 with the same sorter: the
// filters' own weights order the pipeline. Without a sorter the base orders them by name.
TEST(PipelineAssembly, TheFiltersWeightsOrderThePipeline) {
    const std::wstring folder = mixedDriverFolder();
    struct Row {
        const char* what;
        Settings weights;
        bool sorter;
        const char* order;
    };
    const std::vector<Row> rows = {
        {"weights",
         {{"test.weight.holder", "1"}, {"test.weight.splitter", "2"}, {"test.weight.passthrough", "3"}},
         true,
         "Holder Splitter PassThrough"},
        {"one weight, the others by name",
         {{"test.weight.splitter", "1"}},
         true,
         "Splitter Holder PassThrough"},
        {"no sorter", {{"test.weight.splitter", "1"}}, false, "Holder PassThrough Splitter"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Settings settings = row.weights;
        settings["orvelle.driver.prefix"] = "x";
        Pipeline p(settings);
        WeightTable table;
        std::vector<SmartPtr<SubfilterCore>> filters;
        p.controller->loadSubfilters(folder, filters);
        for (const SmartPtr<SubfilterCore>& f : filters)
            f->configureSorter(p.controller, &table);
        p.controller->createFilterPipelineV2(filters, row.sorter ? &table : nullptr);
        EXPECT_EQ(namesOf(filters), row.order);
        EXPECT_EQ(chainOrder(p, filters), row.order);
    }
}

TEST(PipelineAssembly, CreateFilterPipelineLoadsTheFolderAndAnEmptyListAppendsNothing) {
    Pipeline p(Settings{{"orvelle.driver.prefix", "x"}});
    std::vector<SmartPtr<SubfilterCore>> none;
    p.controller->createFilterPipelineV2(none, nullptr);
    SmartPtr<SubfilterCore> first(new SubfilterCore("first", PRE_SPLIT, p.controller));
    p.controller->appendFilter(first);
    EXPECT_EQ(first->getJob()->getScopeParent().get(), p.controller->getJob().get());

    p.controller->createFilterPipeline(mixedDriverFolder(), nullptr);
    // Three filters more chain below the first one.
    SmartPtr<SubfilterCore> writer(new SubfilterCore("writer", WRITER, p.controller));
    p.controller->appendFilter(writer);
    int depth = 0;
    for (SmartPtr<Dom::ScopeNode> s = writer->getJob()->getScopeParent();
         s && s.get() != first->getJob().get(); s = s->getScopeParent())
        ++depth;
    EXPECT_EQ(depth, 3);
}

// Counts the pages it is given, in whichever stage.
class Counter : public SubfilterCore {
public:
    Counter(const std::string& name, SubfilterValidNodeType type, SmartPtr<Controller> c)
        : SubfilterCore(name, type, c) {
        setEnabled(true);
    }
    void applyFilter(SmartPtr<PageElementCache> cache) override {
        ++pages;
        SubfilterCore::applyFilter(cache);
    }
    int pages = 0;
};

SmartPtr<Dom::ScopeNode> scopeParentOf(const SmartPtr<SubfilterCore>& filter) {
    return filter->getJob()->getScopeParent();
}

SmartPtr<Dom::ScopeNode> scopeOf(const SmartPtr<SubfilterCore>& filter) {
    return SmartPtr<Dom::ScopeNode>(filter->getJob().get());
}

TEST(PipelineAssembly, AFilterOfBothStagesRunsInEachAndRemovalTakesItOutOfAll) {
    Pipeline p;
    SmartPtr<Counter> both(new Counter("both", BOTH_PAGE, p.controller));
    p.controller->appendFilter(SmartPtr<SubfilterCore>(both.get()));
    p.document();
    p.page("one");
    EXPECT_EQ(both->pages, 2);
    EXPECT_EQ(p.controller->removeFilter(SmartPtr<SubfilterCore>(both.get())).get(), both.get());
    p.page("two");
    EXPECT_EQ(both->pages, 2);
    EXPECT_EQ(p.controller->removeFilter(SmartPtr<SubfilterCore>(both.get())).get(), nullptr);
    EXPECT_EQ(p.controller->removeFilter(new Counter("never appended", PER_PAGE, p.controller)).get(),
              nullptr);
}

TEST(PipelineAssembly, JobScopesChainInAppendOrderAndARemovedFilterLeavesNoGap) {
    Pipeline p;
    SmartPtr<Dom::ScopeNode> job(p.controller->getJob().get());
    SmartPtr<SubfilterCore> writer(new Counter("writer", WRITER, p.controller));
    p.controller->appendFilter(writer);
    EXPECT_EQ(scopeParentOf(writer).get(), job.get()); // no subfilters: under the job

    SmartPtr<SubfilterCore> pre(new Counter("pre", PRE_SPLIT, p.controller));
    SmartPtr<SubfilterCore> perPage(new Counter("per page", PER_PAGE, p.controller));
    SmartPtr<SubfilterCore> lastPre(new Counter("last pre", PRE_SPLIT, p.controller));
    p.controller->appendFilter(pre);
    p.controller->appendFilter(perPage);
    p.controller->appendFilter(lastPre);
    SmartPtr<SubfilterCore> secondWriter(new Counter("second writer", WRITER, p.controller));
    p.controller->appendFilter(secondWriter);
    EXPECT_EQ(scopeParentOf(pre).get(), scopeOf(writer).get()); // after the writer: under it
    EXPECT_EQ(scopeParentOf(lastPre).get(), scopeOf(perPage).get());
    EXPECT_EQ(scopeParentOf(secondWriter).get(), scopeOf(perPage).get()); // the last per-page filter

    // A job setting of a removed filter's scope no longer reaches the ones chained under it.
    perPage->getJob()->setProperty("set.by", PropertyValue(std::string("per page")), false);
    EXPECT_EQ(static_cast<std::string>(secondWriter->getJob("set.by")), "per page");
    p.controller->removeFilter(perPage);
    EXPECT_EQ(scopeParentOf(lastPre).get(), scopeOf(pre).get());
    EXPECT_EQ(scopeParentOf(secondWriter).get(), scopeOf(pre).get());
    EXPECT_FALSE(secondWriter->getJob()->hasProperty("set.by", true));
}

// Counts the calls of its stream lock.
class LockCounter : public SubfilterCore {
public:
    explicit LockCounter(SmartPtr<Controller> c) : SubfilterCore("LockCounter", WRITER, c) {}
    void lock() override { ++locks; }
    void unlock() override { ++unlocks; }
    int locks = 0, unlocks = 0;
};

TEST(PipelineAssembly, UnlockWritersUndoesOnlyAnOutstandingLockWriters) {
    Pipeline p;
    SmartPtr<LockCounter> writer(new LockCounter(p.controller));
    p.controller->appendFilter(SmartPtr<SubfilterCore>(writer.get()));
    p.controller->unlockWriters(); // nobody took the lock
    EXPECT_EQ(writer->unlocks, 0);
    p.controller->lockWriters();
    p.controller->lockWriters(); // taken already
    EXPECT_EQ(writer->locks, 1);
    p.controller->unlockWriters();
    p.controller->unlockWriters();
    EXPECT_EQ(writer->unlocks, 1);
}

} // namespace
