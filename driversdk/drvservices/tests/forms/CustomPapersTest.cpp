/*
 * Checks how a printer's custom paper list is written to and read from the spooler's printer data,
 * and which user forms count as custom papers. The first fixture goes round the code under test:
 * it stores and fetches the raw value itself, so the writer is checked by the stored units and the
 * reader can be given data the writer would refuse. It also captures the log, since a refused
 * write is reported there and not to the caller. The second fixture fills the form database and
 * compares what getCustomForms lists.
 */
#include "forms/Forms.h"

#include "services/logger/Logger.h"
#include "testing/CaptureLogger.h"
#include "testing/BuiltinForms.h"
#include "testing/SpoolerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace Sp = QvPlatform::Spooler;
using Entries = std::vector<std::wstring>;

class CustomPapersTest : public QvTesting::SpoolerFixture {
protected:
    // The spooler fixture is set up first, then the capturing logger is installed, so the log
    // starts with what the test itself causes.
    void SetUp() override {
        SpoolerFixture::SetUp();
        log = QvTesting::CaptureLogger::install("error");
    }
    // Takes the capturing logger out again, so that code running after this test does not log into
    // it.
    void TearDown() override { Qvist::Services::Logger::setInstance(nullptr); }

    // The stored bytes of "CustomPapers" as UTF-16 units; empty when there is no value.
    static std::wstring storedUnits() {
        // Bytes are joined low byte first, so E9 00 becomes the unit 0x00E9. A last byte without a
        // partner is dropped. A value of no bytes gives the same empty string as a missing value.
        const std::optional<Sp::Value> value = Sp::data(L"Office", L"PrinterDriverData", L"CustomPapers");
        std::wstring units;
        if (value)
            for (size_t i = 0; i + 1 < value->data.size(); i += 2)
                units += static_cast<wchar_t>(value->data[i] | value->data[i + 1] << 8);
        return units;
    }
    // The counterpart of storedUnits: it writes units as they are, under a type the caller
    // chooses, and adds no terminator. The caller's string must therefore hold whatever NULs the
    // case needs.
    static void store(uint32_t type, const std::wstring& units) {
        Sp::Value value;
        value.type = type;
        for (wchar_t unit : units) {
            value.data.push_back(static_cast<uint8_t>(unit & 0xFF));
            value.data.push_back(static_cast<uint8_t>(unit >> 8));
        }
        Sp::setData(L"Office", L"PrinterDriverData", L"CustomPapers", value);
    }

    Qvist::Printer office{L"Office"};
    // The messages of the lines logged so far.
    std::vector<std::string> logged() const {
        // Gives the messages in logging order, so comparing the whole vector also proves that
        // nothing else was logged.
        std::vector<std::string> out;
        for (const std::string& line : log->lines())
            out.push_back(QvTesting::messageOf(line));
        return out;
    }

    Qvist::SmartPtr<QvTesting::CaptureLogger> log;
};

TEST_F(CustomPapersTest, EntriesReadBackInTheOrderWritten) {
    Entries entries = {L"Poster", L"mm", L"Card \u00e9", L"inch"};
    Qvist::writeCustomFormsRegistry(entries, office);
    // Each entry ends in a NUL and one more closes the list: 7 + 3 + 7 + 5 units and the final 1
    // make 23. The explicit length is needed because a plain literal would stop at the first NUL.
    EXPECT_EQ(storedUnits(), std::wstring(L"Poster\0mm\0Card \u00e9\0inch\0\0", 23));
    EXPECT_EQ(Sp::data(L"Office", L"PrinterDriverData", L"CustomPapers")->type,
              static_cast<uint32_t>(REG_MULTI_SZ));
    EXPECT_EQ(Qvist::readCustomFormsRegistry(office), entries);

    // An empty list is one NUL unit, and reads back empty.
    Entries none;
    Qvist::writeCustomFormsRegistry(none, office);
    EXPECT_EQ(storedUnits(), std::wstring(1, L'\0'));
    EXPECT_TRUE(Qvist::readCustomFormsRegistry(office).empty());
    EXPECT_EQ(log->text(), "");
}

TEST_F(CustomPapersTest, WhatOthersStoredReadsWithoutEmptyEntries) {
    struct Case {
        const char* what;
        uint32_t type;
        std::wstring units;
        Entries read;
    };
    // This has to come before the loop, which stores a value and never removes it.
    EXPECT_TRUE(Qvist::readCustomFormsRegistry(office).empty()) << "no value";
    // Empty entries are skipped and not taken as the end of the list, so "mm", "B" and "inch" are
    // still found after the double NUL. Without a final NUL the last entry still counts. A value
    // of another type reads as empty, even when its units would form a valid list.
    const Case cases[] = {
        {"an empty entry",
         REG_MULTI_SZ,
         std::wstring(L"A\0\0mm\0B\0inch\0\0", 15),
         {L"A", L"mm", L"B", L"inch"}},
        {"no final NUL", REG_MULTI_SZ, std::wstring(L"A\0mm", 4), {L"A", L"mm"}},
        {"a text value", REG_SZ, std::wstring(L"A\0", 2), {}},
        {"a binary value", REG_BINARY, std::wstring(L"A\0mm\0\0", 6), {}},
    };
    for (const Case& c : cases) {
        store(c.type, c.units);
        EXPECT_EQ(Qvist::readCustomFormsRegistry(office), c.read) << c.what;
    }
}

TEST_F(CustomPapersTest, ARefusedWriteIsLoggedAndLeavesTheValue) {
    Entries kept = {L"Poster", L"mm"};
    Qvist::writeCustomFormsRegistry(kept, office);
    const std::wstring before = storedUnits();

    // An empty entry would pair every later name with the wrong unit for the readers.
    Entries withEmpty = {L"Card", L"", L"Poster", L"mm"};
    Qvist::writeCustomFormsRegistry(withEmpty, office);
    EXPECT_EQ(storedUnits(), before);
    // The writer catches its own exception and logs it, so the call returns normally and the log
    // is the place where the failure shows.
    EXPECT_EQ(logged(),
              (std::vector<std::string>{"Exception CustomForms.cpp writeCustomFormsRegistry: "
                                        "RegistryError: CustomPapers entries must not be empty\n"}));

    // Without clearing, the line from the first refusal would still be there and the exact
    // comparison below would fail.
    log->clear();
    Sp::failCall("SetPrinterDataW", ERROR_ACCESS_DENIED);
    Entries refused = {L"Card", L"inch"};
    Qvist::writeCustomFormsRegistry(refused, office);
    EXPECT_EQ(storedUnits(), before);
    EXPECT_EQ(logged(), (std::vector<std::string>{"Exception CustomForms.cpp writeCustomFormsRegistry: "
                                                  "RegistryError: Can't write PrinterData\n"}));

    log->clear();
    Qvist::Printer missing(L"Nowhere");
    Qvist::writeCustomFormsRegistry(refused, missing);
    // Counts one message and does not compare the whole log, so further lines about the unknown
    // printer would not fail the test.
    EXPECT_EQ(log->count("writeCustomFormsRegistry: RegistryError: Can't write PrinterData"), 1u);
    EXPECT_TRUE(Qvist::readCustomFormsRegistry(missing).empty());
}

// Needs the spooler alone; nothing here looks at the log.
class PlaceholderSlotTest : public QvTesting::SpoolerFixture {};

// The custom paper dialog's slots still holding their first size are no custom papers yet.
TEST_F(PlaceholderSlotTest, SlotsOfExactlyA4OrLetterAreLeftOut) {
    struct Case {
        const wchar_t* name;
        int32_t cx, cy;
        bool listed;
    };
    // Sizes are in thousandths of a millimetre, so 210001 is one micron wider than A4 and already
    // enough to be listed. A slot name ends in exactly two digits from 01 to 20. The rows with 5,
    // 00, 21, 1a and 010 keep an exact A4 or Letter size, so the name alone decides that they are
    // listed.
    const Case cases[] = {
        {L"Custom Paper Size 01", 210000, 297000, false},
        {L"custom paper size 07", 210000, 297000, false}, // names without case
        {L"CUSTOM PAPER SIZE 20", 215900, 279400, false},
        {L"Custom Paper Size 20", 210001, 297000, true}, // resized: a real paper
        {L"Custom Paper Size 11", 215900, 279401, true},
        {L"Custom Paper Size 5", 215900, 279400, true}, // no slot: one digit
        {L"Custom Paper Size 00", 210000, 297000, true},
        {L"Custom Paper Size 21", 215900, 279400, true},
        {L"Custom Paper Size 1a", 210000, 297000, true},
        {L"Custom Paper Size 010", 210000, 297000, true},
        {L"Tiny", 10000, 10000, true}, // no size bounds here
    };
    std::vector<Sp::FormSetup> forms;
    for (const Case& c : cases)
        forms.push_back(QvTesting::sheetForm(c.name, FORM_USER, c.cx, c.cy));
    // Built-in and driver forms are never custom papers.
    forms.push_back(QvTesting::sheetForm(L"A4", FORM_BUILTIN, 210000, 297000));
    forms.push_back(QvTesting::sheetForm(L"Driver Form", FORM_PRINTER, 100000, 100000));
    Sp::addForms(forms);

    // Expected names are gathered in table order, so the comparison also checks that forms are
    // listed in the order they were added.
    std::vector<std::wstring> expected, listed;
    for (const Case& c : cases)
        if (c.listed)
            expected.push_back(c.name);
    for (const Qvist::Form& form : Qvist::getCustomForms(Qvist::Printer(L"Office")))
        listed.push_back(form.name);
    EXPECT_EQ(listed, expected);
}

} // namespace
