#include "pdlsupport/MulticastSpoolerOStream.h"
#include "pdlsupport/RedirectSpoolerOStream.h"
#include "pdlsupport/UnicastSpoolerOStream.h"

#include "testing/CaptureLogger.h"
#include "testing/SpoolerFixture.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "qvplatform/Threads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace Qvist;
namespace Spooler = QvPlatform::Spooler;
using QvTesting::CaptureLogger;

// Bytes that show their order: byte i of the job is pattern(i).
char pattern(size_t i) {
    return static_cast<char>((i * 31 + i / 251) % 251);
}

std::string patternRun(size_t from, size_t length) {
    std::string out(length, '\0');
    for (size_t i = 0; i < length; ++i)
        out[i] = pattern(from + i);
    return out;
}

// Sets the scale of the framework's fixed waits for one test.
class TimeoutScale {
public:
    explicit TimeoutScale(double factor) : before_(QvPlatform::timeoutScale()) {
        QvPlatform::setTimeoutScale(factor);
    }
    ~TimeoutScale() { QvPlatform::setTimeoutScale(before_); }

private:
    double before_;
};

// A printer with an open document, as a PDL writer has it while it writes the job.
class SpoolerStreamTest : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        log_ = CaptureLogger::install("error|warning");
        printer_ = Printer(L"Office");
        std::wstring name = L"job", type = L"RAW";
        DOC_INFO_1W info{name.data(), nullptr, type.data()};
        jobId_ =
            SpoolSSWrapper::getInstance()->StartDocPrinterW(printer_, 1, reinterpret_cast<LPBYTE>(&info));
        ASSERT_NE(jobId_, 0u);
        Spooler::clearCalls();
    }

    std::string jobBytes() {
        SpoolSSWrapper::getInstance()->EndDocPrinter(printer_);
        std::vector<uint8_t> data = Spooler::jobData(jobId_);
        return std::string(data.begin(), data.end());
    }

    static std::vector<uint32_t> writeSizes(const std::wstring& printer = L"Office") {
        std::vector<uint32_t> out;
        for (auto& c : Spooler::callsOf("WritePrinter"))
            if (c.printer == printer)
                out.push_back(c.bytes);
        return out;
    }

    SmartPtr<CaptureLogger> log_;
    Printer printer_;
    DWORD jobId_ = 0;
};

struct WriteRun {
    size_t count;
    size_t size;
};

std::vector<uint32_t> repeated(std::initializer_list<WriteRun> runs) {
    std::vector<uint32_t> out;
    for (const WriteRun& r : runs)
        out.insert(out.end(), r.count, static_cast<uint32_t>(r.size));
    return out;
}

struct BufferCase {
    const char* name;
    int cacheSize;
    std::vector<WriteRun> writes;
    uint32_t spoolerTakes;            // bytes one WritePrinter takes (0: all)
    std::vector<uint32_t> callsAfter; // WritePrinter byte counts once the writes are done
    std::vector<uint32_t> callsAtEnd; // ... and after the stream is released
};

// Capacity is the cache size from 1,024 up, else 4,096; the buffer is handed on once it holds
// more than half the requested size; a write that does not fit goes straight on.
const BufferCase kBufferCases[] = {
    {"cache 100: 40 bytes wait", 100, {{1, 40}}, 0, {}, {40}},
    {"cache 100: 20 more pass the threshold", 100, {{1, 40}, {1, 20}}, 0, {60}, {60}},
    {"cache 0: every write at once", 0, {{3, 10}}, 0, {10, 10, 10}, {10, 10, 10}},
    {"5,000 bytes into an empty buffer go as one call", 100, {{1, 5000}}, 0, {5000}, {5000}},
    {"buffered bytes go before a write that does not fit",
     100,
     {{1, 30}, {1, 5000}},
     0,
     {30, 5000},
     {30, 5000}},
    {"cache 64 KiB gathers 100-byte writes into 32,800",
     65536,
     {{10000, 100}},
     0,
     repeated({{30, 32800}}),
     repeated({{30, 32800}, {1, 16000}})},
};

class SpoolerStreamBuffering : public SpoolerStreamTest, public ::testing::WithParamInterface<BufferCase> {};

TEST_P(SpoolerStreamBuffering, HandsBytesOnAsTheBufferRulesSay) {
    const BufferCase& c = GetParam();
    SCOPED_TRACE(c.name);
    Spooler::setWriteLimit(L"Office", c.spoolerTakes);
    size_t total = 0;
    {
        SmartPtr<UnicastSpoolerOStream> stream(new UnicastSpoolerOStream(printer_, false, c.cacheSize));
        for (const WriteRun& run : c.writes)
            for (size_t i = 0; i < run.count; ++i) {
                std::string bytes = patternRun(total, run.size);
                EXPECT_EQ(stream->write(bytes.data(), bytes.size()), run.size);
                total += run.size;
            }
        EXPECT_EQ(writeSizes(), c.callsAfter);
        EXPECT_FALSE(stream->isPrintJobCancelled());
    }
    EXPECT_EQ(writeSizes(), c.callsAtEnd);
    EXPECT_EQ(jobBytes(), patternRun(0, total));
    EXPECT_EQ(log_->text(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, SpoolerStreamBuffering, ::testing::ValuesIn(kBufferCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(SpoolerStreamTest, ASpoolerThatTakesSevenBytesACallStillGetsEveryByteInOrder) {
    Spooler::setWriteLimit(L"Office", 7);
    size_t total = 0;
    {
        UnicastSpoolerOStream stream(printer_, false, 100);
        for (size_t size : {40, 20, 5000, 3, 1}) {
            std::string bytes = patternRun(total, size);
            EXPECT_EQ(stream.write(bytes.data(), size), size);
            total += size;
        }
    }
    EXPECT_EQ(jobBytes(), patternRun(0, total));
    for (uint32_t asked : writeSizes())
        EXPECT_GT(asked, 0u);
    EXPECT_EQ(log_->text(), "");
}

TEST_F(SpoolerStreamTest, AFailingSpoolerCancelsTheStreamWithOneErrorLine) {
    UnicastSpoolerOStream stream(printer_, false, 100);
    EXPECT_EQ(stream.write(patternRun(0, 40)), 40u);
    Spooler::failCall("WritePrinter", ERROR_NOT_ENOUGH_MEMORY, 1, L"Office");
    EXPECT_EQ(stream.write(patternRun(40, 20)), 20u); // buffered, then handed on and refused
    EXPECT_TRUE(stream.isPrintJobCancelled());
    EXPECT_EQ(log_->count("WritePrinter failed with error 8; the print job is cancelled"), 1u);

    EXPECT_EQ(stream.write(patternRun(60, 5000)), 0u);
    EXPECT_EQ(stream.write(patternRun(60, 10)), 0u);
    stream.flush();
    EXPECT_EQ(writeSizes(), (std::vector<uint32_t>{60}));
    EXPECT_EQ(log_->lines().size(), 1u);
}

TEST_F(SpoolerStreamTest, ADirectWriteReportsOnlyTheBytesThatWent) {
    UnicastSpoolerOStream stream(printer_, false, 100);
    Spooler::failCall("WritePrinter", ERROR_ACCESS_DENIED, 1, L"Office");
    EXPECT_EQ(stream.write(patternRun(0, 5000)), 0u);
    EXPECT_TRUE(stream.isPrintJobCancelled());
    EXPECT_EQ(jobBytes(), "");
}

TEST_F(SpoolerStreamTest, ACancelledStreamCallsNoSpooler) {
    {
        UnicastSpoolerOStream cancelledAtStart(printer_, true, 0);
        EXPECT_EQ(cancelledAtStart.write("abc", 3), 0u);
        UnicastSpoolerOStream cancelledLater(printer_, false, 100);
        EXPECT_EQ(cancelledLater.write("abc", 3), 3u);
        cancelledLater.cancelPrintJob();
        EXPECT_EQ(cancelledLater.write(patternRun(0, 5000)), 0u);
        EXPECT_EQ(cancelledLater.getType(), kUnicastSpoolerStream);
    }
    EXPECT_TRUE(writeSizes().empty());
    EXPECT_EQ(jobBytes(), "");
}

// An output stream that keeps what it is given.
class KeepingStream : public OutputStream {
public:
    size_t write(const char* data, size_t len) override {
        kept.append(data, len);
        return len / 2;
    }
    using OutputStream::write;
    std::string kept;
};

TEST_F(SpoolerStreamTest, MulticastRepeatsEveryWriteAndAnswersTheLength) {
    SmartPtr<KeepingStream> first(new KeepingStream), second(new KeepingStream);
    MulticastSpoolerOStream multi(false, 100);
    EXPECT_EQ(multi.getType(), kMulticastSpoolerStream);
    EXPECT_EQ(multi.write("alone", 5), 5u); // no members yet
    multi.addStream(first);
    multi.addStream(second);
    EXPECT_EQ(multi.write("abcd", 4), 4u);
    EXPECT_EQ(multi.write(std::string("ef")), 2u);
    EXPECT_EQ(first->kept, "abcdef");
    EXPECT_EQ(second->kept, "abcdef");

    multi.cancelPrintJob();
    EXPECT_EQ(multi.write("gh", 2), 0u);
    EXPECT_EQ(first->kept, "abcdef");
}

TEST_F(SpoolerStreamTest, MulticastOverSpoolerStreamsFeedsEachQueue) {
    {
        SmartPtr<UnicastSpoolerOStream> office(new UnicastSpoolerOStream(printer_, false, 0));
        SmartPtr<MulticastSpoolerOStream> multi(new MulticastSpoolerOStream(false, 0));
        multi->addStream(office);
        multi->addStream(new KeepingStream);
        EXPECT_EQ(multi->write(patternRun(0, 300)), 300u);
    }
    EXPECT_EQ(jobBytes(), patternRun(0, 300));
}

class RedirectStreamTest : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        log_ = CaptureLogger::install("error|warning");
    }

    static void addQueue(const std::wstring& name, const std::wstring& driver) {
        Spooler::DriverSetup d;
        d.name = driver;
        Spooler::addDriver(d);
        Spooler::PrinterSetup p;
        p.name = name;
        p.driver = driver;
        Spooler::addPrinter(p);
    }

    SmartPtr<CaptureLogger> log_;
};

TEST_F(RedirectStreamTest, OpensItsOwnDocumentAndHandsTheTailOnBeforeTheEnd) {
    struct Case {
        const wchar_t* driver;
        const wchar_t* dataType;
    };
    for (const Case& c : {Case{L"Kv XPS Class Driver", L"XPS_PASS"}, Case{L"Kv xps Driver", L"RAW"}}) {
        SCOPED_TRACE(narrow(c.driver));
        Spooler::reset();
        addQueue(L"Second", c.driver);
        Spooler::clearCalls();
        {
            RedirectSpoolerOStream stream(L"Second", L"Part two", false, 100);
            EXPECT_EQ(stream.write(patternRun(0, 5000)), 5000u);
            EXPECT_EQ(stream.write(patternRun(5000, 30)), 30u);
        }
        std::vector<std::string> calls;
        for (auto& call : Spooler::calls())
            if (call.printer == L"Second" && call.function.find("Printer") != std::string::npos &&
                call.function != "GetPrinterW" && call.function != "OpenPrinterW" &&
                call.function != "ClosePrinter")
                calls.push_back(call.function +
                                (call.function == "WritePrinter" ? " " + std::to_string(call.bytes) : ""));
        EXPECT_EQ(calls,
                  (std::vector<std::string>{"StartDocPrinterW", "StartPagePrinter", "WritePrinter 5000",
                                            "WritePrinter 30", "EndPagePrinter", "EndDocPrinter"}));
        std::vector<Spooler::Job> jobs = Spooler::jobs(L"Second");
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(jobs[0].document, L"Part two");
        EXPECT_EQ(jobs[0].datatype, c.dataType);
        std::vector<uint8_t> data = Spooler::jobData(jobs[0].id);
        EXPECT_EQ(std::string(data.begin(), data.end()), patternRun(0, 5030));
    }
    EXPECT_EQ(log_->text(), "");
}

TEST_F(RedirectStreamTest, AMissingQueueCancelsTheStreamWithAnErrorLine) {
    {
        RedirectSpoolerOStream stream(L"Nowhere", L"Part two", false, 100);
        EXPECT_TRUE(stream.isPrintJobCancelled());
        EXPECT_EQ(stream.write(patternRun(0, 5000)), 0u);
    }
    EXPECT_TRUE(Spooler::callsOf("WritePrinter").empty());
    EXPECT_TRUE(Spooler::callsOf("EndDocPrinter").empty());
    EXPECT_EQ(log_->count("StartDocPrinterW failed"), 1u);
}

TEST_F(SpoolerStreamTest, AFlushWaitsForTheStreamLockAndWritesWhenItIsFree) {
    TimeoutScale scale(1.0 / 3); // a 10-second wait: far longer than the holder keeps it
    UnicastSpoolerOStream stream(printer_, false, 100);
    EXPECT_EQ(stream.write(patternRun(0, 40)), 40u);
    ASSERT_TRUE(stream.lock());
    std::thread flusher([&] { stream.flush(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(writeSizes().empty());
    stream.unlock();
    flusher.join();
    EXPECT_EQ(writeSizes(), (std::vector<uint32_t>{40}));
    EXPECT_EQ(jobBytes(), patternRun(0, 40));
}

TEST_F(SpoolerStreamTest, AFlushThatCannotGetTheLockKeepsItsBytesForTheNextOne) {
    TimeoutScale scale(0.001); // a 30-millisecond wait
    size_t total = 0;
    auto next = [&](size_t size) {
        std::string bytes = patternRun(total, size);
        total += size;
        return bytes;
    };
    {
        UnicastSpoolerOStream stream(printer_, false, 100);
        EXPECT_EQ(stream.write(next(40)), 40u);
        ASSERT_TRUE(stream.lock());
        std::thread([&] {
            stream.flush();
            EXPECT_EQ(stream.write(next(5000)), 5000u); // cannot go either: kept behind the 40
        }).join();
        EXPECT_TRUE(writeSizes().empty());
        EXPECT_GE(log_->count("the stream lock was not free"), 2u);
        stream.unlock();
        EXPECT_EQ(stream.write(next(10)), 10u);
    }
    EXPECT_EQ(jobBytes(), patternRun(0, total));
    EXPECT_FALSE(log_->text().find("cancelled") != std::string::npos);
}

} // namespace
