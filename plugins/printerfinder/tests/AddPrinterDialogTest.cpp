// The add-printer dialog on a document sheet: the search behind the loading dialog, then adding
// the found printer with the configured printer's driver, and what a failed add leaves.
#include "support/AddPrinterFixture.h"

#include "core/Registry.h"
#include "core/TextConv.h"

namespace QvTesting {
namespace {

namespace Objects = Qvist::PrinterObjects;
namespace Sp = QvPlatform::Spooler;

// Every test starts with one device on loopback that answers to the community "printers-read" and
// a search set up with the same community. The host runs and the configured model is set before
// the test body begins, so a test has only to open the dialog and act in it.
class AddPrinterDialog : public AddPrinterFixture {
protected:
    void SetUp() override {
        AddPrinterFixture::SetUp();
        addDevice("127.0.0.1", [](SnmpAgent& a) {
            a.readCommunity = "printers-read";
            a.setString(Objects::kModel, "KESTROVA EX-VQ 2025C");
            a.setString(Objects::kName, "Reception");
            a.setInteger(Objects::kStatus, 3);
        });
        connect();
        searchSettings("printers-read");
        runHost();
        model("Product", "WQZ");
        model("ModelNumber", "UNIVERSAL");
        // A fatal failure in SetUp keeps the test body from running, so the tests use the plug-in
        // and its button without checking them again.
        ASSERT_TRUE(plugin);
        ASSERT_TRUE(plugin->showDialogButton);
    }

    // The match is on the whole name, and the result is a copy, so it stays valid when the
    // spooler's ports change afterwards. No match gives nullopt, which the tests read as "no such
    // port".
    static std::optional<Sp::PortSetup> port(const std::wstring& name) {
        for (const Sp::PortSetup& p : Sp::ports())
            if (p.name == name)
                return p;
        return std::nullopt;
    }
    static std::optional<Sp::PrinterSetup> printer(const std::wstring& name) {
        for (const Sp::PrinterState& p : Sp::printers())
            if (p.setup.name == name)
                return p.setup;
        return std::nullopt;
    }
    void clickAdd() { QvPlatform::Windows::click(windowOf(plugin->addPrinterButton)); }
};

// Reads four bytes, lowest first: C4 03 00 00 gives 196 + 3 * 256 = 964. The top byte is widened
// before its shift, since as an int a byte of 0x80 or more would run into the sign. Nothing checks
// the bounds, so the caller has to know the record's size.
uint32_t u32(const std::vector<uint8_t>& record, size_t offset) {
    return record[offset] | record[offset + 1] << 8 | record[offset + 2] << 16 |
           uint32_t(record[offset + 3]) << 24;
}

// The offset counts bytes and the length counts 16-bit units, low byte first. Reading stops at the
// first zero unit or at the field's end: 49 units from 144 cover the bytes up to 241, and the next
// field starts at 242.
std::wstring textAt(const std::vector<uint8_t>& record, size_t offset, size_t units) {
    std::wstring text;
    for (size_t i = 0; i < units && (record[offset + 2 * i] || record[offset + 2 * i + 1]); ++i)
        text += static_cast<wchar_t>(record[offset + 2 * i] | record[offset + 2 * i + 1] << 8);
    return text;
}

TEST_F(AddPrinterDialog, AddsTheFoundPrinterOnAStandardPortWithTheChosenPrintersDriver) {
    bool addEnabledAtFirst = false;
    clickAddPrinter({[&] { addEnabledAtFirst = plugin->addPrinterButton->isEnabled(); }, [&] { clickAdd(); },
                     // Choosing the row again: a printer of its name exists now.
                     [&] {
                         // The button is enabled by hand so that the disabled state expected at
                         // the end can only come from the selection handler, which now meets an
                         // installed printer called Reception.
                         plugin->addPrinterButton->setEnabled(true);
                         plugin->onNetworkPrinterSelected(
                             Qvist::EventArg<Qvist::XUL::ListView>(plugin->networkPrinters));
                     }});
    EXPECT_TRUE(addEnabledAtFirst);
    // The placeholders gave way to the search's row and the configured printer.
    ASSERT_EQ(plugin->networkPrinters->getData()->size(), 1u);
    EXPECT_EQ(plugin->networkPrinters->getData()->at(uint64_t(0)).getId(), L"Reception");
    EXPECT_EQ(plugin->driversList->getData()->at(uint64_t(0)).getLabel(), L"Office");

    const std::optional<Sp::PortSetup> made = port(L"IP_127.0.0.1");
    ASSERT_TRUE(made);
    const std::vector<uint8_t>& record = made->config;
    // Fatal on purpose: the reads below index the record without a bounds check.
    ASSERT_EQ(record.size(), 964u);
    EXPECT_EQ(textAt(record, 0, 64), L"IP_127.0.0.1");
    EXPECT_EQ(u32(record, 128), 1u);
    EXPECT_EQ(u32(record, 132), 1u);
    EXPECT_EQ(u32(record, 136), 964u);
    EXPECT_EQ(u32(record, 140), 0u);
    EXPECT_EQ(textAt(record, 144, 49), L"127.0.0.1");
    EXPECT_EQ(textAt(record, 242, 33), L"printers-read");
    EXPECT_EQ(u32(record, 308), 0u);
    EXPECT_EQ(textAt(record, 312, 33), L"");
    EXPECT_EQ(textAt(record, 378, 16), L"127.0.0.1");
    // The gap between the address text and the port number: the text ends at 378 + 16 * 2 = 410,
    // and the three closing numbers of four bytes each start at 952 and fill the record to 964.
    EXPECT_EQ(std::vector<uint8_t>(record.begin() + 410, record.begin() + 952), std::vector<uint8_t>(542, 0));
    EXPECT_EQ(u32(record, 952), 9100u);
    EXPECT_EQ(u32(record, 956), 1u);
    EXPECT_EQ(u32(record, 960), 1u);
    Qvist::Registry key(
        HKEY_LOCAL_MACHINE,
        L"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\IP_127.0.0.1");
    EXPECT_EQ(key.getStringValue(L"IPAddress"), L"127.0.0.1");

    const std::optional<Sp::PrinterSetup> added = printer(L"Reception");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->port, L"IP_127.0.0.1");
    // The device reports none of these values; they must be taken over from the configured
    // printer. The two priorities differ, so a mix-up between them would show.
    EXPECT_EQ(added->driver, kDriver);
    EXPECT_EQ(added->printProcessor, L"qvprint");
    EXPECT_EQ(added->datatype, L"NT EMF 1.008");
    EXPECT_EQ(added->priority, 5u);
    EXPECT_EQ(added->defaultPriority, 2u);
    EXPECT_FALSE(plugin->addPrinterButton->isEnabled());
    // The confirmation came first.
    ASSERT_FALSE(QvPlatform::Windows::messageBoxes().empty());
}

// A device without a name, or with one the spooler would refuse, gives its printer and its row
// the port's name.
TEST_F(AddPrinterDialog, ANamelessOrInvalidNameGivesWayToThePortName) {
    for (const char* reported : {"", "Front\\Desk", "Hall,2"}) {
        SCOPED_TRACE(reported);
        // The nameless case removes the object instead of setting an empty text, so the device has
        // no value at all to give for its name.
        if (*reported)
            agents[0]->setString(Objects::kName, reported);
        else
            agents[0]->remove(Objects::kName);
        clickAddPrinter({[&] { clickAdd(); }});
        ASSERT_TRUE(printer(L"IP_127.0.0.1"));
        EXPECT_EQ(plugin->networkPrinters->getData()->at(uint64_t(0)).getId(), L"IP_127.0.0.1");
        EXPECT_FALSE(printer(Qvist::widen(reported)));
        // A printer left here would meet the next round as one already installed under the same
        // name, and its add would no longer be a first add.
        Sp::removePrinter(L"IP_127.0.0.1");
    }
}

TEST_F(AddPrinterDialog, CancelInTheConfirmationChangesNothing) {
    const size_t ports = Sp::ports().size();
    clickAddPrinter({[&] { clickAdd(); }}, IDCANCEL);
    EXPECT_EQ(Sp::ports().size(), ports);
    EXPECT_FALSE(printer(L"Reception"));
    EXPECT_TRUE(plugin->addPrinterButton->isEnabled());
}

TEST_F(AddPrinterDialog, ARefusedPrinterLeavesNoPortAndTellsTheUser) {
    // The failure is set for the printer call alone, so the port is already made when the add
    // breaks off. That makes the test cover the clean-up and not just the refusal.
    Sp::failCall("AddPrinterW", ERROR_UNKNOWN_PRINTER_DRIVER);
    clickAddPrinter({[&] { clickAdd(); }});
    EXPECT_FALSE(port(L"IP_127.0.0.1")) << "the port made for the printer went with it";
    EXPECT_FALSE(printer(L"Reception"));
    EXPECT_TRUE(plugin->addPrinterButton->isEnabled());
    const auto boxes = QvPlatform::Windows::messageBoxes();
    // The confirmation is the first box and the error the second. The size is asserted because the
    // next line reads the second box.
    ASSERT_EQ(boxes.size(), 2u);
    // 1797 is the value of ERROR_UNKNOWN_PRINTER_DRIVER, so the text has to carry the spooler's
    // own error code.
    EXPECT_NE(boxes[1].text.find(L"(1797)"), std::wstring::npos) << Qvist::narrow(boxes[1].text);
}

TEST_F(AddPrinterDialog, ARefusedMonitorAddsNothing) {
    // The right to enumerate does not include administering the server, which adding a port
    // requires, so this add already fails at the port.
    Sp::setServerAccess(SERVER_ACCESS_ENUMERATE);
    const size_t ports = Sp::ports().size();
    clickAddPrinter({[&] { clickAdd(); }});
    EXPECT_EQ(Sp::ports().size(), ports);
    EXPECT_FALSE(printer(L"Reception"));
    EXPECT_TRUE(plugin->addPrinterButton->isEnabled());
    EXPECT_EQ(QvPlatform::Windows::messageBoxes().size(), 2u);
}

TEST_F(AddPrinterDialog, TheSameDeviceAddedTwiceKeepsOnePortAndOnePrinter) {
    clickAddPrinter({[&] { clickAdd(); }});
    // In the second round the row's name belongs to an installed printer, which disables the
    // button. It is enabled in a step of its own, before the click.
    clickAddPrinter({[&] { plugin->addPrinterButton->setEnabled(true); }, [&] { clickAdd(); }});
    size_t reception = 0;
    // All matches are counted, because printer() stops at the first one and would hide a
    // duplicate.
    for (const Sp::PrinterState& p : Sp::printers())
        reception += p.setup.name == L"Reception";
    EXPECT_EQ(reception, 1u);
    EXPECT_TRUE(port(L"IP_127.0.0.1"));
    const auto boxes = QvPlatform::Windows::messageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    // An error is shown with its code in brackets, as in "(1797)", so a text without an opening
    // bracket carries no code.
    EXPECT_EQ(boxes[2].text.find(L"("), std::wstring::npos)
        << "the existing printer is told, without an error";
}

} // namespace
} // namespace QvTesting
