#include "printerid/PrinterId.h"

#include "core/TextConv.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Spooler.h"
#include "qvplatform/Text.h"
#include "testing/SpoolerFixture.h"
#include "testing/CaptureLogger.h"

#include <future>

using Qvist::getPrinterId;
using Qvist::Printer;
namespace Sp = QvPlatform::Spooler;

namespace {

const std::string kFirst = "{00000001-0000-4000-8000-000000000000}";
const std::string kSecond = "{00000002-0000-4000-8000-000000000000}";

class PrinterIdTest : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        QvPlatform::Guids::setSequence(1);
        log_ = QvTesting::CaptureLogger::install("error");
    }
    void TearDown() override {
        Sp::clearFailures();
        Sp::setCallDelay("GetPrinterDataW", std::chrono::microseconds(0));
    }

    static std::string storedId() {
        auto value = Sp::data(L"Office", L"PrinterDriverData", L"PrinterId");
        if (!value)
            return "none";
        EXPECT_EQ(value->type, static_cast<uint32_t>(REG_SZ));
        return Qvist::narrow(QvPlatform::fromUtf16Bytes(value->data.data(), value->data.size()));
    }

    static void store(const std::wstring& id) {
        Sp::setData(L"Office", L"PrinterDriverData", L"PrinterId", {REG_SZ, QvPlatform::toUtf16Bytes(id)});
    }

    Qvist::SmartPtr<QvTesting::CaptureLogger> log_;
};

TEST_F(PrinterIdTest, APrinterWithoutAnIdGetsOneGuidThatLaterCallsReturn) {
    Printer office(L"Office");
    EXPECT_EQ(getPrinterId(office), kFirst);
    EXPECT_EQ(storedId(), kFirst);
    Printer again(L"Office");
    EXPECT_EQ(getPrinterId(again), kFirst);
    EXPECT_EQ(Qvist::narrow(Qvist::createGuidString()), kSecond) << "the second call made no GUID";
}

TEST_F(PrinterIdTest, TwoThreadsAskingAtOnceStoreOneGuid) {
    // Slow reads widen the window in which both threads find no id.
    Sp::setCallDelay("GetPrinterDataW", std::chrono::milliseconds(5));
    auto ask = [] {
        Printer office(L"Office");
        return getPrinterId(office);
    };
    auto first = std::async(std::launch::async, ask);
    auto second = std::async(std::launch::async, ask);
    EXPECT_EQ(first.get(), kFirst);
    EXPECT_EQ(second.get(), kFirst);
    EXPECT_EQ(storedId(), kFirst);
}

TEST_F(PrinterIdTest, TheRetryThroughAPrinterOpenedByNameKeepsTheStoredId) {
    store(L"{0000000A-0000-4000-8000-000000000000}");
    // The first handle neither finds the value nor can write one; the printer opened by name can.
    Sp::failCall("GetPrinterDataW", ERROR_ACCESS_DENIED, 1);
    Sp::failCall("SetPrinterDataW", ERROR_ACCESS_DENIED, 1);
    Printer office(L"Office");
    EXPECT_EQ(getPrinterId(office), "{0000000A-0000-4000-8000-000000000000}");
    EXPECT_EQ(storedId(), "{0000000A-0000-4000-8000-000000000000}");
    EXPECT_EQ(log_->text(), "");
}

TEST_F(PrinterIdTest, ThePrinterOpenedByNameStoresTheIdTheFirstHandleCouldNot) {
    Sp::failCall("SetPrinterDataW", ERROR_ACCESS_DENIED, 1);
    Printer office(L"Office");
    const std::string id = getPrinterId(office);
    EXPECT_EQ(id, kSecond) << "the first attempt's GUID was never stored";
    EXPECT_EQ(storedId(), id);
    EXPECT_EQ(getPrinterId(office), id);
}

TEST_F(PrinterIdTest, AnUnwritablePrinterGetsTheZeroGuidAndAnErrorLine) {
    Sp::failCall("SetPrinterDataW", ERROR_ACCESS_DENIED, -1);
    Printer office(L"Office");
    EXPECT_EQ(getPrinterId(office), "{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(storedId(), "none");
    EXPECT_EQ(
        log_->count("Exception PrinterId.cpp Qvist::getPrinterId: RegistryError: Can't write PrinterData"),
        1u)
        << log_->text();
}

TEST_F(PrinterIdTest, AStoredValueThatIsNoGuidIsReplacedBeforeItReachesAPath) {
    struct Case {
        const wchar_t* stored;
        bool kept;
    };
    const Case cases[] = {
        {L"..\\..\\x", false},
        {L"{00000001-0000-4000-8000-00000000000}", false},  // one digit short
        {L"{00000001-0000-4000-8000-00000000000G}", false}, // not a hex digit
        {L"00000001-0000-4000-8000-000000000000", false},   // no braces
        {L"{abcdef01-0000-4000-8000-000000000000}", true},  // lower case is still a GUID
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Qvist::narrow(c.stored));
        QvPlatform::Guids::setSequence(1);
        store(c.stored);
        Printer office(L"Office");
        const std::string expected = c.kept ? Qvist::narrow(c.stored) : kFirst;
        EXPECT_EQ(getPrinterId(office), expected);
        EXPECT_EQ(storedId(), expected);
    }
}

TEST_F(PrinterIdTest, AnInvalidStoredValueOnAnUnwritablePrinterGivesTheZeroGuid) {
    store(L"..\\..\\x");
    Sp::failCall("SetPrinterDataW", ERROR_ACCESS_DENIED, -1);
    Printer office(L"Office");
    EXPECT_EQ(getPrinterId(office), Qvist::kNoPrinterId);
    EXPECT_EQ(storedId(), "..\\..\\x");
}

TEST_F(PrinterIdTest, NoGuidFromTheSystemGivesTheZeroGuidAndStoresNothing) {
    QvPlatform::Guids::failNext(2);
    Printer office(L"Office");
    EXPECT_EQ(getPrinterId(office), Qvist::kNoPrinterId);
    EXPECT_EQ(storedId(), "none");
    EXPECT_EQ(log_->count("getPrinterId"), 1u);
}

} // namespace
