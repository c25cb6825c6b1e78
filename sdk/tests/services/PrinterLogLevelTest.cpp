/*
 * Checks how setupLogLevel merges log bits from two sources: DWORD values under the user's
 * registry key and values stored with a printer in the spooler. The fixture adds a driver and the
 * printer Office, then sets the level of the logger it gets from getInstance to 0. A test puts
 * user or printer values in place first, calls setupLogLevel, and then looks at single bits of the
 * level or at what was written back to the printer.
 */
#include "services/logger/Logger.h"
#include "qvplatform/Spooler.h"

#include <gtest/gtest.h>

#include <windows.h>

using Qvist::SmartPtr;
using Qvist::Services::Logger;
namespace Sp = QvPlatform::Spooler;

namespace {

const wchar_t* const kKey = L"PrinterDriverData\\LogLevel";

class PrinterLogLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sp::DriverSetup driver;
        driver.name = L"Kv Driver";
        Sp::addDriver(driver);
        Sp::PrinterSetup printer;
        printer.name = L"Office";
        printer.driver = L"Kv Driver";
        Sp::addPrinter(printer);
        logger = Logger::getInstance();
        // The logger is fetched through getInstance, so bits set by an earlier test could still be
        // there; starting from 0 makes each bit seen later the work of the test itself.
        logger->setLogLevel(0);
    }

    void setUserLevel(const wchar_t* name, DWORD value) {
        HKEY key = nullptr;
        // A failed ASSERT_EQ returns from this helper alone: nothing is written through a bad key,
        // but the calling test goes on.
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Kestrova\\LogLevel", 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(key);
    }

    SmartPtr<Logger> logger;
};

TEST_F(PrinterLogLevelTest, APrinterValueTurnsItsBitOnEvenWhenTheUserHasItOff) {
    setUserLevel(L"Verbose", 0);
    Sp::setData(L"Office", kKey, L"Verbose", {REG_DWORD, {1, 0, 0, 0}});
    // The bytes are a little-endian DWORD and its lowest bit decides: 3 turns Spool on just as 1
    // does, while 2 leaves Engine off.
    Sp::setData(L"Office", kKey, L"Spool", {REG_DWORD, {3, 0, 0, 0}});
    Sp::setData(L"Office", kKey, L"Engine", {REG_DWORD, {2, 0, 0, 0}}); // lowest bit 0
    logger->setupLogLevel(L"Office");
    EXPECT_EQ(logger->getLogLevel() & Logger::kVerbose, Logger::kVerbose);
    EXPECT_EQ(logger->getLogLevel() & Logger::kSpool, Logger::kSpool);
    EXPECT_EQ(logger->getLogLevel() & Logger::kEngine, 0);
}

TEST_F(PrinterLogLevelTest, MissingLevelValuesAreWrittenButMissingCategoriesAreNot) {
    logger->setLogLevel(std::string("trace"));
    logger->setupLogLevel(L"Office");
    auto trace = Sp::data(L"Office", kKey, L"Trace");
    ASSERT_TRUE(trace.has_value());
    EXPECT_EQ(trace->type, static_cast<uint32_t>(REG_DWORD));
    EXPECT_EQ(trace->data, (std::vector<uint8_t>{1, 0, 0, 0}));
    // Error was not part of the level, and it is still written, as 0.
    EXPECT_EQ(Sp::data(L"Office", kKey, L"Error")->data, (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_FALSE(Sp::data(L"Office", kKey, L"Spool").has_value());
    EXPECT_EQ(Sp::dataNames(L"Office", kKey).size(), 5u);
    // The values written turn nothing off on the next merge.
    logger->setupLogLevel(L"Office");
    EXPECT_EQ(logger->getLogLevel() & Logger::kTrace, Logger::kTrace);
}

TEST_F(PrinterLogLevelTest, WithoutAPrinterOnlyTheUsersBitsAreMerged) {
    setUserLevel(L"Warning", 1);
    // Adding the driver and printer may have been recorded too, so the record is emptied before
    // checking that the merge makes no spooler call.
    Sp::clearCalls();
    logger->setupLogLevel(L"");
    EXPECT_EQ(logger->getLogLevel() & Logger::kWarning, Logger::kWarning);
    EXPECT_TRUE(Sp::calls().empty());

    logger->setupLogLevel(L"Nowhere"); // cannot be opened: adds nothing
    EXPECT_EQ(Sp::callsOf("GetPrinterDataExW").size(), 0u);
    EXPECT_EQ(logger->getLogLevel() & ~0x2, 0);
}

} // namespace
