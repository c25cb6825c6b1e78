#include "pipeline/ControllerWriterThread.h"

#include "core/Exception.h"
#include "sdk/tests/pipeline/TestPipeline.h"

#include "qvplatform/Identity.h"
#include "qvplatform/Threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Qvist;
using namespace QvTesting;
using namespace std::chrono_literals;

// Time-outs at a hundredth while it lives: a stuck writer's 30 s become 300 ms.
struct ShortTimeOuts {
    ShortTimeOuts() { QvPlatform::setTimeoutScale(0.01); }
    ~ShortTimeOuts() { QvPlatform::setTimeoutScale(1); }
};

// A writer that records the pages it starts, and can be made to wait at a page (until the test
// opens it) or to throw there.
class GateWriter : public SubfilterCore {
public:
    explicit GateWriter(SmartPtr<Controller> c) : SubfilterCore("GateWriter", WRITER, c) {}

    void startPage() override {
        const std::string page = getPage()->getAttr("Name").toString();
        std::unique_lock<std::mutex> lock(mutex_);
        if (page == throwAt_)
            throw Exception("GateWriter", "cannot write " + page);
        pages_.push_back(page);
        changed_.notify_all();
        changed_.wait(lock, [&] { return !closed_.contains(page); });
    }
    void endDocument() override { record("endDocument"); }
    void endJob() override { record("endJob"); }

    void closeAt(const std::string& page) {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_.insert(page);
    }
    void open(const std::string& page = "") {
        std::lock_guard<std::mutex> lock(mutex_);
        if (page.empty())
            closed_.clear();
        else
            closed_.erase(page);
        changed_.notify_all();
    }
    void throwAt(const std::string& page) { throwAt_ = page; }
    // Waits until `count` pages have been started.
    void waitFor(size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        ASSERT_TRUE(changed_.wait_for(lock, 10s, [&] { return pages_.size() >= count; }));
    }
    std::vector<std::string> pages() {
        std::lock_guard<std::mutex> lock(mutex_);
        return pages_;
    }
    size_t count() { return pages().size(); }

private:
    void record(const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex_);
        pages_.push_back(what);
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> pages_;
    std::set<std::string> closed_;
    std::string throwAt_;
};

// A controller (not threaded: the tests drive the writer thread themselves) with a gate writer.
class WriterThreadTest : public ::testing::Test {
protected:
    WriterThreadTest() : controller(new Controller(false)), writer(new GateWriter(controller)) {
        controller->appendFilter(SmartPtr<SubfilterCore>(writer.get()));
        thread = new ControllerWriterThread(controller.get());
    }
    ~WriterThreadTest() override {
        writer->open();
        thread = nullptr;
        controller->clearPipeline();
        QvPlatform::Memory::reset();
    }

    // A hand-over of pages named "<prefix>1" to "<prefix><count>".
    static PageList pages(const std::string& prefix, int count) {
        PageList list;
        for (int n = 1; n <= count; ++n) {
            SmartPtr<PageElementCache> cache(
                new PageElementCache(named("FixedPage", prefix + std::to_string(n))));
            cache->setEventMask(Controller::PAGE_START | Controller::PAGE_END);
            list.push_back(cache);
        }
        return list;
    }
    void handOver(const std::string& prefix, int count) {
        PageList list = pages(prefix, count);
        thread->doWork(list);
        EXPECT_TRUE(list.empty());
    }

    SmartPtr<Controller> controller;
    SmartPtr<GateWriter> writer;
    SmartPtr<ControllerWriterThread> thread;
};

// While the writer waits at page "a1", hand-overs queue up; once it goes on, what was queued is
// one batch. With `low` memory or ten or more pages in it, the batch is written with the queue
// held, so a hand-over made meanwhile returns only after the batch is written.
TEST_F(WriterThreadTest, ABatchIsWrittenWithTheQueueHeldUnderPressureOnly) {
    struct Row {
        const char* what;
        bool lowMemory;
        std::vector<int> handOvers;
        bool held;
    };
    const std::vector<Row> rows = {
        {"three hand-overs of four pages", false, {4, 4, 4}, true},
        {"two pages", false, {2}, false},
        {"two pages, memory short", true, {2}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const size_t before = writer->count();
        size_t batch = 0;
        writer->closeAt("a1");
        handOver("a", 1);
        writer->waitFor(before + 1);
        // The memory figure the next pass sees (this one, at "a1", holds nothing).
        QvPlatform::Memory::setAvailable(8ull << 30, row.lowMemory ? 314572799ull : 8ull << 30);
        for (size_t i = 0; i < row.handOvers.size(); ++i) {
            handOver("b" + std::to_string(i) + "-", row.handOvers[i]);
            batch += row.handOvers[i];
        }
        writer->closeAt("b0-1"); // the batch's first page waits in its turn
        writer->open("a1");
        writer->waitFor(before + 2);
        auto late = std::async(std::launch::async, [&] {
            handOver("c", 1);
            return writer->count();
        });
        if (row.held) {
            EXPECT_EQ(late.wait_for(100ms), std::future_status::timeout);
            writer->open();
            EXPECT_GE(late.get(), before + 1 + batch);
        } else {
            EXPECT_EQ(late.wait_for(10s), std::future_status::ready);
            EXPECT_EQ(late.get(), before + 2);
            writer->open();
        }
        writer->waitFor(before + batch + 2);
        thread->shutdown();
        EXPECT_EQ(writer->count(), before + batch + 2);
    }
}

TEST_F(WriterThreadTest, ShutdownOfAnIdleThreadDoesNothingAndWorkAfterAShutdownStartsAThread) {
    thread->shutdown();
    EXPECT_FALSE(thread->isRunning());
    handOver("a", 2);
    EXPECT_TRUE(thread->isRunning());
    thread->shutdown();
    EXPECT_FALSE(thread->isRunning());
    handOver("b", 1);
    thread->shutdown();
    EXPECT_EQ(writer->pages(), (std::vector<std::string>{"a1", "a2", "b1"}));
}

TEST_F(WriterThreadTest, AWritersErrorStopsTheWritingAndIsRaisedAtTheNextHandOverAndAtShutdown) {
    writer->throwAt("a2");
    handOver("a", 3);
    writer->waitFor(1);
    // The error is raised by hand-overs from the moment the thread has it; the shutdown raises it
    // once more and then lets the thread go.
    std::string raised;
    for (int i = 0; i < 1000 && raised.empty(); ++i) {
        try {
            handOver("b", 1);
            std::this_thread::sleep_for(1ms);
        } catch (const Exception& e) {
            raised = e.msg();
        }
    }
    EXPECT_EQ(raised, "cannot write a2");
    EXPECT_THROW(thread->shutdown(), Exception);
    EXPECT_NO_THROW(thread->shutdown());
    const std::vector<std::string> written = writer->pages();
    EXPECT_EQ(written.front(), "a1");
    EXPECT_EQ(std::count(written.begin(), written.end(), "a1"), 1);
    EXPECT_EQ(std::find(written.begin(), written.end(), "a3"), written.end());
}

TEST_F(WriterThreadTest, AStuckWriterIsNamedAndItsThreadIsReplacedOnceItHasEnded) {
    ShortTimeOuts timeOuts;
    writer->closeAt("a1");
    handOver("a", 2);
    writer->waitFor(1);
    try {
        thread->shutdown();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.msg(), "the writer filter \"GateWriter\" made no progress for 30 s; writing was stopped");
    }
    EXPECT_THROW(handOver("b", 1), Exception); // the stuck thread takes no work
    writer->open();
    thread->shutdown(); // waits for the released thread to end
    EXPECT_FALSE(thread->isRunning());
    handOver("c", 1);
    thread->shutdown();
    EXPECT_EQ(writer->pages(), (std::vector<std::string>{"a1", "c1"}));
}

// ---- through a threaded controller ----

TEST(WriterThreadJob, AWriterThrowingOnPageTwoFailsTheJobAndWritesNothingTwice) {
    Pipeline p(Settings{{"test.throwOnPage", "2"}}, true);
    ASSERT_TRUE(p.loadWriter());
    std::string error;
    try {
        p.documents(1, 4);
    } catch (const Exception& e) {
        error = e.repr();
    }
    EXPECT_EQ(error, "RecordingWriter: page 2");
    const std::string written = p.written();
    EXPECT_EQ(written, "startJob [01]\nstartDocument [03]\n" + pageLines("d1p1"));
}

TEST(WriterThreadJob, AWriterThatBlocksFailsTheJobInTheScaledTimeAndItsThreadEndsOnceReleased) {
    ShortTimeOuts timeOuts;
    Pipeline p(Settings{}, true);
    SmartPtr<GateWriter> writer(new GateWriter(p.controller));
    p.controller->appendFilter(SmartPtr<SubfilterCore>(writer.get()));
    writer->closeAt("d1p2");
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    try {
        p.documents(1, 3);
    } catch (const Exception& e) {
        error = e.repr();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
    EXPECT_EQ(error, "ControllerWriterThread: the writer filter \"GateWriter\" made no progress for 30 s; "
                     "writing was stopped");
    writer->open();
    // Released, the writer's thread stops writing and ends.
    EXPECT_NO_THROW(p.controller->clearPipeline());
    EXPECT_EQ(writer->pages(), (std::vector<std::string>{"d1p1", "d1p2"}));
}

TEST(WriterThreadJob, WritersSeeTheDocumentOfThePageTheyWrite) {
    // Records, at each page, the page and its document's "doc" setting as the writer reads them.
    class DocumentReader : public SubfilterCore {
    public:
        explicit DocumentReader(SmartPtr<Controller> c) : SubfilterCore("DocumentReader", WRITER, c) {}
        void startPage() override {
            lines += getPage()->getAttr("Name").toString() + " " +
                     static_cast<std::string>(getDocument("doc")) + " " +
                     static_cast<std::string>(getDocument("writer.own")) + "\n";
        }
        std::string lines;
    };
    for (bool threaded : {false, true}) {
        SCOPED_TRACE(threaded ? "threaded" : "not threaded");
        Pipeline p(Settings{}, threaded);
        SmartPtr<DocumentReader> reader(new DocumentReader(p.controller));
        p.controller->appendFilter(SmartPtr<SubfilterCore>(reader.get()));
        reader->getJob()->setProperty("writer.own", PropertyValue(std::string("mine")), false);
        for (const std::string doc : {"one", "two"}) {
            SmartPtr<Dom::INode> document = make("Document");
            SmartPtr<Dom::ScopeNode>(dynamic_cast<Dom::ScopeNode*>(document.get()))
                ->setProperty("doc", PropertyValue(doc), false);
            p.controller->startNode(document);
            p.page(doc + "/1");
            p.page(doc + "/2");
            EXPECT_EQ(p.controller->getPage().get(), nullptr); // the writing side's, not this thread's
            p.end();
        }
        p.end();
        EXPECT_EQ(reader->lines, "one/1 one mine\none/2 one mine\ntwo/1 two mine\ntwo/2 two mine\n");
    }
}

TEST(WriterThreadJob, AControllerDroppedWithPagesQueuedReleasesItsFiltersBeforeTheirLibrary) {
    Pipeline p(Settings{{"test.passthrough", "1"}}, true);
    p.loadSubfilters("xsf_a.dll");
    ASSERT_TRUE(p.loadWriter());
    p.document();
    for (int n = 1; n <= 20; ++n)
        p.page("p" + std::to_string(n));
    // The job stays open; the pipeline goes with the test. The sanitizer sees anything left or
    // used after its library went.
}

} // namespace
