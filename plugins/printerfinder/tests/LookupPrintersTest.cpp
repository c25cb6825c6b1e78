// The search's thread behind the loading dialog: the installed printers offered as the driver
// source, and the loading dialog closed however the search ends.
#include "LookupPrinters.h"
#include "support/SearchFixture.h"

#include "qvplatform/Spooler.h"
#include "qvplatform/Windows.h"
#include "ui/components/dialogs/SubDialog.h"

#include <stdexcept>

namespace QvTesting {
namespace {

// A search that fails once its lists are made.
class FailingLookup : public Qvist::LookupPrinters {
public:
    using LookupPrinters::LookupPrinters;
    // The thread must end while this object is still whole. Once the base destructor runs, the
    // override of lookUp that the thread calls no longer exists.
    ~FailingLookup() override { finish(); }

protected:
    // The base search runs to its end first, so the lists are there when the exception leaves this
    // method, and the test can check that they survive it.
    void lookUp() override {
        LookupPrinters::lookUp();
        throw std::runtime_error("no memory left");
    }
};

class Lookup : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        QvPlatform::Windows::reset();
        // The loop waits for the thread with nothing for the user to do.
        idleTurns.emplace(3000);
        QvPlatform::Windows::installScriptedUser(QvPlatform::Windows::Script());
        loading = Qvist::SmartPtr<Qvist::XUL::SubDialog>(new Qvist::XUL::SubDialog(host->getToolkit()));
        loading->setClosable(false);
    }
    void TearDown() override {
        // The search goes first, as it works with the dialog and the host, then the dialog, then
        // the fixture's own parts.
        lookup.reset();
        loading = nullptr;
        QvPlatform::Windows::installScriptedUser({});
        idleTurns.reset();
        SearchFixture::TearDown();
        // Taken after the fixture is torn down, so that windows released there are not reported as
        // left over. The reset has to come after the report, which it would otherwise empty.
        const std::string report = QvPlatform::Windows::censusReport();
        if (!report.empty())
            ADD_FAILURE() << "The window manager's census at the end of the test:\n" << report;
        QvPlatform::Windows::reset();
    }

    static void installed(const std::wstring& name, const std::wstring& port, const std::wstring& driver) {
        QvPlatform::Spooler::DriverSetup setup;
        setup.name = driver;
        // The files are the same for all printers, so only the driver's name and the port can
        // decide which ones are offered.
        setup.driverPath = L"C:\\drivers\\kvdrv.dll";
        setup.dataFile = L"C:\\drivers\\KVPFX.xml";
        QvPlatform::Spooler::addDriver(setup);
        QvPlatform::Spooler::PrinterSetup printer;
        printer.name = name;
        printer.port = port;
        printer.driver = driver;
        QvPlatform::Spooler::addPrinter(printer);
    }

    template <class Search = Qvist::LookupPrinters> Qvist::LookupPrinters& makeLookup() {
        // The new search is built before the assignment destroys the previous one. "Office" is the
        // configured printer, and the address is the broadcast address of the loopback network.
        lookup = std::make_unique<Search>(*host, loading, host->getToolkit(), L"Office", "127.255.255.255",
                                          port(), 0, "public");
        return *lookup;
    }
    // The search behind the loading dialog, as the add-printer dialog runs it.
    template <class Search = Qvist::LookupPrinters> void runBehindDialog() {
        // The search has to start first: show() returns only when the dialog is closed, and it is
        // the search that closes it.
        makeLookup<Search>().start();
        loading->show();
    }
    // Gives the labels in list order and checks on the way that each id equals its label. Call it
    // once the search has ended, since its thread fills the list.
    std::vector<std::wstring> driverSources() const {
        std::vector<std::wstring> names;
        for (uint64_t i = 0; i < lookup->result.drivers->size(); ++i) {
            const Qvist::XUL::ListItem& item = lookup->result.drivers->at(i);
            EXPECT_EQ(item.getId(), item.getLabel());
            names.push_back(item.getLabel());
        }
        return names;
    }

    std::optional<QvPlatform::Windows::ScopedIdleTurnLimit> idleTurns;
    Qvist::SmartPtr<Qvist::XUL::SubDialog> loading;
    std::unique_ptr<Qvist::LookupPrinters> lookup;
};

TEST_F(Lookup, OffersTheFamilysPrintersOutsideRemoteSessionPortsBeforeTheDialogIsShown) {
    driver("WQZ", "UNIVERSAL");
    // Client:1 and TS001 count as remote session ports. TS12AB, with letters after its digits, and
    // TSX, without digits, are ordinary ports and stay.
    for (const wchar_t* port : {L"Client:1", L"TS001", L"TS12AB", L"TSX"})
        installed(std::wstring(L"On ") + port, port, L"Kestrova Universal PS3 Driver");
    // Cleared after the set-up, so the count below covers the search alone.
    QvPlatform::Spooler::clearCalls();
    makeLookup().start();
    lookup->join(INFINITE);
    EXPECT_EQ(driverSources(), (std::vector<std::wstring>{L"On TS12AB", L"On TSX"}));
    // The size first, then the list.
    EXPECT_EQ(countCalls("EnumPrintersW"), 2u);
    ASSERT_TRUE(lookup->result.printers);
    EXPECT_EQ(lookup->result.printers->size(), 0u);
    EXPECT_FALSE(lookup->result.stopped);
    // The dialog's close waits for its window.
    loading->show();
}

// The driver names must fit closely: the "(copy)" driver is not offered for WQZ, nor the 3050
// without its X for PEL. WQZ and xDRL share one family, and the order is that of installation.
TEST_F(Lookup, TheBrandChoosesTheFamilyDrivers) {
    installed(L"Universal", L"LPT2:", L"Kestrova Universal Printer Driver");
    installed(L"Universal copy", L"LPT2:", L"Kestrova Universal Printer Driver (copy)");
    installed(L"Station", L"LPT2:", L"Corvane Multi Station 2");
    installed(L"Zenlore", L"LPT2:", L"Zenlore Universal");
    installed(L"Pel", L"LPT2:", L"PELMORA EX-TOLV 3050X PCL6");
    installed(L"Pel other", L"LPT2:", L"PELMORA EX-TOLV 3050 PCL6");
    const struct {
        const char* brand;
        std::vector<std::wstring> offered;
    } cases[] = {
        {"WQZ", {L"Universal", L"Station"}},
        {"xDRL", {L"Universal", L"Station"}},
        {"Zenlore", {L"Zenlore"}},
        {"PEL", {L"Pel"}},
        // Every printer of a brand without a family, the configured one too.
        {"Other", {L"Office", L"Universal", L"Universal copy", L"Station", L"Zenlore", L"Pel", L"Pel other"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brand);
        driver(c.brand, "UNIVERSAL");
        makeLookup().start();
        lookup->join(INFINITE);
        EXPECT_EQ(driverSources(), c.offered);
        // All rounds share one loading dialog, so the close this search asked for is used up here,
        // before the next search starts.
        loading->show();
    }
}

TEST_F(Lookup, WithoutAFamilyPrinterOnlyTheConfiguredPrinterIsOffered) {
    driver("Zenlore", "UNIVERSAL");
    installed(L"Universal", L"LPT2:", L"Kestrova Universal Printer Driver");
    // The same when the spooler cannot list its printers.
    for (const bool failing : {false, true}) {
        // In the first round there are printers but none of the family; in the second the listing
        // itself fails. Both must fall back to the configured printer.
        if (failing)
            QvPlatform::Spooler::failCall("EnumPrintersW", ERROR_ACCESS_DENIED);
        runBehindDialog();
        EXPECT_EQ(driverSources(), std::vector<std::wstring>{L"Office"});
    }
}

TEST_F(Lookup, AnErrorInTheSearchStillClosesTheLoadingDialog) {
    driver("WQZ", "UNIVERSAL");
    // That this call returns is itself part of the check: the dialog was closed although the
    // search threw.
    runBehindDialog<FailingLookup>();
    EXPECT_TRUE(lookup->result.printers);
    EXPECT_NE(log->text().find("Printer search failed: no memory left"), std::string::npos) << log->text();
}

} // namespace
} // namespace QvTesting
