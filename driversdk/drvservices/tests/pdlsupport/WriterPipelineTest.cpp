/*
 * Runs whole jobs through a Controller and checks the order in which subfilters run and the bytes
 * that reach the spooler. The first test lets each subfilter add its name to a trail. The others
 * use a fixture that is driven in a fixed order: open() starts a spooler job and registers a
 * writer from a library, page() pushes one page, and close() ends everything and returns the
 * spooled bytes. Jobs run with or without a writer thread.
 */
#include "pdlsupport/SubfilterSorter_DriverCustom.h"

#include "core/Printer.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "dom/NodeFactory.h"
#include "pdlsupport/UnicastSpoolerOStream.h"
#include "pdlsupport/WriterFilter.h"
#include "pipeline/Controller.h"
#include "tests/support/NamedSubfilter.h"
#include "tests/support/OpenPJLWriter.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"
#include "testing/SpoolerFixture.h"

#include "qvplatform/Clock.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Spooler.h"
#include "qvplatform/Threads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

namespace {

using namespace Qvist;
using namespace std::chrono_literals;

SmartPtr<Dom::INode> make(const std::string& name) {
    return Dom::NodeFactory::getInstance()->createNodeInstance(name);
}

SmartPtr<Dom::INode> named(const std::string& element, const std::string& name) {
    SmartPtr<Dom::INode> node = make(element);
    node->setAttr("Name", Dom::Attribute(name));
    return node;
}

TEST(DriverOrderPipelineTest, TheBuiltInSubfiltersRunInTheDriversStageOrders) {
    std::string trail;
    SmartPtr<Controller> controller(new Controller);
    controller->startNode(make("Job"));
    std::vector<SmartPtr<SubfilterCore>> filters =
        DrvTesting::makeSubfilters(DrvTesting::builtInSubfilters(), &trail);
    SubfilterSorter_DriverCustom sorter;
    // Each subfilter gets its chance to change the sorter before the pipeline is created, since
    // the weights must be final when the list is sorted.
    for (const SmartPtr<SubfilterCore>& f : filters)
        f->configureSorter(controller, &sorter);
    controller->createFilterPipelineV2(filters, &sorter);
    controller->startNode(make("Document"));
    controller->startNode(make("FixedPage"));
    controller->endNode();
    controller->endNode();
    controller->endNode();
    controller->clearPipeline();
    // The weights order subfilters within a stage, not across stages. "blacktext" sorts ahead of
    // "watermark", yet it runs after the whole pre-split stage because it belongs to the per-page
    // one.
    EXPECT_EQ(
        trail,
        // the pre-split stage
        "watermark pagescale pagenegative pagelayout.poster pagelayout.nup pagelayout.booklet overlay.use "
        "pageorientationproc hsp pagelayout.standard blankpage hspenhanced "
        // the per-page stage
        "blacktext grayscale.text grayscale.graphics image.mono image.rotate opacityflatten overlay.create "
        "pagemirror prnredirect tandemprint fixdependencies");
}

// A spooler stream that counts the flushes that came back.
class WatchedStream : public UnicastSpoolerOStream {
public:
    explicit WatchedStream(Printer printer) : UnicastSpoolerOStream(std::move(printer), false, 4096) {}

    void flush() override {
        // The base flush may wait for the stream's lock, so it runs before the mutex is taken. A
        // flush that gave up is counted like any other that returned.
        UnicastSpoolerOStream::flush();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++returned_;
        }
        changed_.notify_all();
    }
    bool waitForFlushesReturned(int count) {
        std::unique_lock<std::mutex> lock(mutex_);
        // The count runs from the stream's creation, so a flush that came back before this call is
        // not missed. After ten seconds without enough flushes the result is false.
        return changed_.wait_for(lock, 10s, [&] { return returned_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int returned_ = 0;
};

// A job of one document pushed into a controller whose writer comes from the test writer
// library, writing to a spooler job of the printer "Office".
class SpooledWriterTest : public QvTesting::SpoolerFixture {
protected:
    void open(bool threaded, const std::map<std::string, std::string>& settings = {}) {
        std::wstring name = L"job", type = L"RAW";
        // DOC_INFO_1W takes pointers to writable text, hence the local strings, which must live
        // until StartDocPrinterW returns.
        DOC_INFO_1W info{name.data(), nullptr, type.data()};
        jobId = SpoolSSWrapper::getInstance()->StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&info));
        ASSERT_NE(jobId, 0u);
        stream = new WatchedStream(printer);
        controller = new Controller(threaded);
        SmartPtr<Dom::INode> job = make("Job");
        // The settings go onto the job node before it is started, so they are in place when the
        // job begins.
        for (const auto& [key, value] : settings)
            SmartPtr<Dom::ScopeNode>(job)->setProperty(key, PropertyValue(value), false);
        controller->startNode(job);
        controller->registerWriterFilter(
            QvPlatform::Paths::toWindows(QvTesting::binDir() + "/pdlrecwriter.dll"), stream);
        ASSERT_EQ(controller->getWriterFilters().size(), 1u);
        controller->startNode(make("Document"));
    }
    void page(const std::string& name) {
        controller->startNode(named("FixedPage", name));
        controller->startNode(named("Canvas", name + "/canvas"));
        controller->endNode();
        controller->endNode();
    }
    // Ends the document and the job, lets the pipeline go and ends the spooler's job.
    std::string close() {
        // The two calls end the document and then the job. The controller and the stream are let
        // go before EndDocPrinter, so that bytes still held in the pipeline can reach the spooler
        // while its job is open. The data is read last, when nothing more can be added.
        controller->endNode();
        controller->endNode();
        controller->clearPipeline();
        controller = nullptr;
        stream = nullptr;
        SpoolSSWrapper::getInstance()->EndDocPrinter(printer);
        return spooled();
    }
    std::string spooled() const {
        const std::vector<uint8_t> data = QvPlatform::Spooler::jobData(jobId);
        return std::string(data.begin(), data.end());
    }

    Printer printer{L"Office"};
    DWORD jobId = 0;
    SmartPtr<WatchedStream> stream;
    SmartPtr<Controller> controller;
};

const char* const kOnePage = "startJob\nstartDocument\nstartPage\n  <FixedPage p1\n  <Canvas p1/canvas\n"
                             "  </Canvas\n  </FixedPage\nendPage\nendDocument\nendJob\n";

TEST_F(SpooledWriterTest, AWriterFromItsLibraryWritesAJobThroughTheWriterThread) {
    open(true);
    // The filter is made inside the library but must still be recognised as a WriterFilter on this
    // side.
    EXPECT_TRUE(dynamic_cast<WriterFilter*>(controller->getWriterFilters().front().get()));
    page("p1");
    EXPECT_EQ(close(), kOnePage);
}

// The stream's lock waits take 300 ms here, so the writer thread's flush gives up while the
// writers are locked and keeps its bytes for the next flush.
TEST_F(SpooledWriterTest, WhileTheWritersAreLockedTheWritersFlushHandsNothingOn) {
    QvPlatform::setTimeoutScale(0.01);
    open(true);
    controller->lockWriters();
    page("p1");
    // Without this wait the empty spool below would prove nothing, as the writer thread might not
    // have tried to flush yet.
    ASSERT_TRUE(stream->waitForFlushesReturned(1));
    EXPECT_EQ(spooled(), "");
    controller->unlockWriters();
    // The bytes held back earlier must arrive once and in their place, so the full text is
    // compared.
    EXPECT_EQ(close(), kOnePage);
}

TEST_F(SpooledWriterTest, ThreadedAndUnthreadedJobsWithAPJLHeaderSpoolTheSameBytes) {
    const std::string templatePath = QvTesting::currentRoot() + "/pjl.xml";
    QvTesting::writeFile(templatePath, DrvTesting::testTemplate("pjl_entries.xml"));
    const std::map<std::string, std::string> settings = {
        {"test.pjlTemplate", narrow(QvPlatform::Paths::toWindows(templatePath))}, {"JobName", "report"}};
    std::string bytes[2];
    for (bool threaded : {false, true}) {
        // The header's print time, the same for both jobs.
        QvPlatform::Clock::setSystemTime(QvPlatform::Clock::kUnixEpochAsFileTime +
                                         1772694489ull * 10000000ull);
        open(threaded, settings);
        page("p1");
        page("p2");
        // The flag serves as the index: 0 holds the unthreaded job, 1 the threaded one.
        bytes[threaded] = close();
    }
    EXPECT_EQ(bytes[1], bytes[0]);
    EXPECT_NE(bytes[0].find("@PJL"), std::string::npos);
    // Needed for the comparison that follows: a missing "startPage" gives npos, the largest value,
    // and the header would then seem to come before it.
    EXPECT_NE(bytes[0].find("startPage\n"), std::string::npos);
    EXPECT_LT(bytes[0].find("@PJL"), bytes[0].find("startPage\n"));
}

} // namespace
