// The frame of the driver objects' COM methods: entry and exit lines, and an exception of any
// kind logged once as "Exception <file> <name>: <message>" and answered with a failure.
#include "ComFrame.h"

#include "core/Exception.h"
#include "testing/CaptureLogger.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Qvist;

namespace {

class ComFrameTest : public ::testing::Test {
protected:
    // Both levels are needed: the entry and exit lines come out as trace, the exception line as
    // error.
    void SetUp() override { log = QvTesting::CaptureLogger::install("error|trace"); }
    // The logger is process-wide, so it is taken out before the next test installs its own.
    void TearDown() override { Services::Logger::setInstance(nullptr); }

    Qvist::SmartPtr<QvTesting::CaptureLogger> log;
};

TEST_F(ComFrameTest, AnExceptionOfAnyKindIsLoggedOnceAndGivesAFailure) {
    struct Case {
        const char* name;
        std::function<HRESULT()> body;
        const char* message;
    };
    // The thrown 7 carries no message, so the frame has to supply its fixed text.
    const Case cases[] = {
        {"framework", []() -> HRESULT { throw Exception("Exception", "no host"); }, "no host"},
        {"standard", []() -> HRESULT { throw std::runtime_error("bad state"); }, "bad state"},
        {"unknown", []() -> HRESULT { throw 7; }, ComFrame::kUnknownException},
    };
    for (const Case& c : cases) {
        log->clear();
        EXPECT_EQ(ComFrame::run("PrinterUI.cpp", "Qvist::PrinterUI::DevMode", c.body), E_FAIL) << c.name;
        // Comparing the whole list checks the order too: the exception is reported once, between
        // entry and exit, and the exit line still names the failure returned.
        const std::vector<std::string> expected = {
            "Entering Qvist::PrinterUI::DevMode\n",
            std::string("Exception PrinterUI.cpp Qvist::PrinterUI::DevMode: ") + c.message + "\n",
            "Exiting Qvist::PrinterUI::DevMode | return = E_FAIL\n",
        };
        EXPECT_EQ(QvTesting::messagesOf(*log), expected) << c.name;
    }
}

// The first call asks for the number: E_POINTER is 0x80004003, which as a signed 32-bit value
// prints as -2147467261. The second leaves the form at its default and gets the name.
TEST_F(ComFrameTest, GivesTheResultByNameOrAsANumber) {
    EXPECT_EQ(
        ComFrame::run(
            "f.cpp", "Qvist::PTProvider::BindPrinter", [] { return E_POINTER; }, ComFrame::ExitForm::Number),
        E_POINTER);
    EXPECT_EQ(ComFrame::run("f.cpp", "Qvist::PTProvider::QueryInterface", [] { return E_NOINTERFACE; }),
              E_NOINTERFACE);
    const std::vector<std::string> expected = {
        "Entering Qvist::PTProvider::BindPrinter\n",
        "Exiting Qvist::PTProvider::BindPrinter | return = -2147467261\n",
        "Entering Qvist::PTProvider::QueryInterface\n",
        "Exiting Qvist::PTProvider::QueryInterface | return = E_NOINTERFACE\n",
    };
    EXPECT_EQ(QvTesting::messagesOf(*log), expected);
    // A result that is given no name comes back as its eight hexadecimal digits.
    EXPECT_STREQ(ComFrame::resultName(static_cast<HRESULT>(0x80070005)), "0x80070005");
}

} // namespace
