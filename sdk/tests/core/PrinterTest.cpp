#include "core/Printer.h"
#include "testing/SpoolerFixture.h"
#include "testing/CaptureLogger.h"
#include "qvplatform/FileVersion.h"
#include "services/logger/Logger.h"
#include "testing/PlatformRoot.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

using Qvist::Printer;
namespace Sp = QvPlatform::Spooler;

namespace {

class PrinterTest : public QvTesting::SpoolerFixture {};

TEST_F(PrinterTest, TheStepDownAndTheHandlesAreTracedAtTheDrvHandlesLevel) {
    auto log = QvTesting::CaptureLogger::install("drvhandles");
    Sp::setAccess(L"Office", PRINTER_ACCESS_ADMINISTER | PRINTER_ACCESS_USE);
    {
        Printer printer(L"Office");
        ASSERT_NE(printer.getHandle(), nullptr);
        EXPECT_EQ(countCalls("OpenPrinterW"), 2u);
    }
    EXPECT_EQ(log->count("Failed to create Printer handle with full access\n"), 1u);
    EXPECT_EQ(log->count("partial access"), 0u);
    EXPECT_EQ(log->count("Printer Handle = 0x"), 2u); // the open and the close
    EXPECT_EQ(log->count("Close Printer Handle = 0x"), 1u);
    EXPECT_EQ(log->count("Current ThreadID = "), 2u);

    Sp::setAccess(L"Office", 0);
    log->clear();
    EXPECT_EQ(Printer(L"Office").getHandle(), nullptr);
    EXPECT_EQ(log->count("with full access\n"), 1u);
    EXPECT_EQ(log->count("with partial access\n"), 1u);
    EXPECT_EQ(log->count("Failed to create Printer handle\n"), 1u);
    EXPECT_EQ(log->count("Close Printer Handle"), 0u); // no handle to close

    // Without the DrvHandles bit nothing is written.
    log->setLogLevel(0);
    log->clear();
    Printer(L"Office").getHandle();
    EXPECT_EQ(log->text(), "");
    Qvist::Services::Logger::setInstance(nullptr);
}

TEST_F(PrinterTest, TheHandleIsOpenedOnFirstUseWithTheStrongestAccessGranted) {
    Sp::clearCalls();
    Printer printer(L"Office");
    EXPECT_TRUE(Sp::calls().empty());
    EXPECT_NE(printer.getHandle(), nullptr);
    ASSERT_EQ(countCalls("OpenPrinterW"), 1u);
    printer.getHandle();
    EXPECT_EQ(countCalls("OpenPrinterW"), 1u);

    struct Case {
        uint32_t granted;
        size_t attempts;
        bool opens;
    } cases[] = {
        {PRINTER_ALL_ACCESS, 1, true},
        {PRINTER_ACCESS_ADMINISTER | PRINTER_ACCESS_USE, 2, true},
        {PRINTER_ACCESS_USE, 3, true},
        {0, 3, false},
    };
    for (const Case& c : cases) {
        Sp::setAccess(L"Office", c.granted);
        Sp::clearCalls();
        Printer p(L"Office");
        EXPECT_EQ(p.getHandle() != nullptr, c.opens) << c.granted;
        EXPECT_EQ(countCalls("OpenPrinterW"), c.attempts) << c.granted;
    }
    // A refusal for another reason is not retried, and the record keeps the failure.
    Sp::clearCalls();
    Printer unknown(L"Nowhere");
    EXPECT_EQ(unknown.getHandle(), nullptr);
    EXPECT_EQ(unknown.getHandle(), nullptr);
    EXPECT_EQ(countCalls("OpenPrinterW"), 1u);
    EXPECT_EQ(unknown.getPrinterName(), L"");
    EXPECT_EQ(unknown.getDriverVer(), L"0.0.0.0");
    EXPECT_EQ(unknown.getPortType(), Qvist::PortOther);
}

TEST_F(PrinterTest, ConnectionNamesLoseTheirOptionsButLocalNamesKeepTheirCommas) {
    addPrinter(L"Shared", L"LPT1:", PRINTER_ATTRIBUTE_NETWORK, L"\\\\srv");
    addPrinter(L"Odd,Name", L"LPT1:");
    Sp::clearCalls();
    Printer shared(L"\\\\srv\\Shared,LocalsplOnly");
    EXPECT_NE(shared.getHandle(), nullptr);
    Printer odd(L"Odd,Name");
    EXPECT_NE(odd.getHandle(), nullptr);
    auto opens = Sp::callsOf("OpenPrinterW");
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[0].printer, L"\\\\srv\\Shared");
    EXPECT_EQ(opens[1].printer, L"Odd,Name");
    EXPECT_EQ(shared.getServerName(), L"\\\\srv");
    EXPECT_EQ(shared.getPrinterName(), L"\\\\srv\\Shared");
    EXPECT_TRUE(shared.isRemotePrinter());
    EXPECT_FALSE(odd.isRemotePrinter());
    EXPECT_EQ(odd.getServerName(), L"");
}

TEST_F(PrinterTest, CopiesShareOneHandleClosedWithTheLastCopyOnly) {
    Sp::clearCalls();
    HANDLE handle = nullptr;
    {
        Printer a(L"Office");
        handle = a.getHandle();
        Printer b(a);
        Printer c;
        c = b;
        EXPECT_EQ(b.getHandle(), handle);
        EXPECT_EQ(c.getHandle(), handle);
        EXPECT_EQ(&a.getMutex(), &c.getMutex());
        { Printer d(c); }
        EXPECT_EQ(countCalls("ClosePrinter"), 0u);
    }
    auto closes = Sp::callsOf("ClosePrinter");
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].handle, handle);

    // A handle handed in is never closed here.
    Printer owner(L"Office");
    HANDLE mine = owner.getHandle();
    Sp::clearCalls();
    {
        Printer borrowed(mine, false);
        EXPECT_EQ(borrowed.getHandle(), mine);
        EXPECT_EQ(borrowed.getPortName(), L"IP_10.0.0.5");
        Printer copy(borrowed);
    }
    EXPECT_EQ(countCalls("ClosePrinter"), 0u);
    EXPECT_EQ(countCalls("OpenPrinterW"), 0u);

    // With nameOnly the object keeps the spooler's name and reopens by name.
    Printer named(mine, true);
    EXPECT_EQ(countCalls("OpenPrinterW"), 0u);
    EXPECT_NE(named.getHandle(), mine);
    EXPECT_EQ(countCalls("OpenPrinterW"), 1u);
    EXPECT_EQ(Sp::callsOf("OpenPrinterW")[0].printer, L"Office");
}

TEST_F(PrinterTest, TwoThreadsOnOnePrinterCreateOneRecord) {
    for (int round = 0; round < 20; ++round) {
        Printer shared(L"Office");
        Sp::clearCalls();
        std::vector<std::thread> threads;
        std::vector<HANDLE> seen(4);
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([&, i] { seen[i] = shared.getHandle(); });
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(countCalls("OpenPrinterW"), 1u);
        for (HANDLE h : seen)
            EXPECT_EQ(h, seen[0]);
    }
}

TEST_F(PrinterTest, PortNamesClassify) {
    struct Case {
        const wchar_t* port;
        Qvist::PortType type;
    } cases[] = {
        {L"nul:", Qvist::PortNull},       {L"NULPORT", Qvist::PortNull},      {L"File:", Qvist::PortFile},
        {L"lpt1:", Qvist::PortParallel},  {L"COM3:", Qvist::PortSerial},      {L"BTH001:", Qvist::PortTbpBth},
        {L"TBPORT1:", Qvist::PortTbpBth}, {L"IP_10.0.0.5", Qvist::PortOther}, {L"COM3", Qvist::PortOther}};
    int n = 0;
    for (const Case& c : cases) {
        const std::wstring name = L"P" + std::to_wstring(n++);
        addPrinter(name, c.port);
        EXPECT_EQ(Printer(name).getPortType(), c.type) << std::string(c.port, c.port + wcslen(c.port));
    }
}

TEST_F(PrinterTest, DriverNamesPrefixAndVersion) {
    Printer printer(L"Office");
    EXPECT_EQ(printer.getPrinterName(), L"Office");
    EXPECT_EQ(printer.getPortName(), L"IP_10.0.0.5");
    EXPECT_EQ(printer.getDriverName(), L"Kv Driver");
    EXPECT_EQ(printer.getDriverPath(), L"C:\\drivers\\kvdrv.dll");
    EXPECT_EQ(printer.getDriverPrefix(), L"KVPFX");
    EXPECT_EQ(printer.getDriverVer(), L"1.2.3.4");
}

TEST_F(PrinterTest, AZeroDriverVersionIsReadFromTheVersionFileOrTheLibrary) {
    Sp::DriverSetup driver;
    driver.name = kDriver;
    driver.driverPath = L"C:\\drivers\\kvdrv.dll";
    driver.dataFile = L"C:\\drivers\\KVPFX.xml";
    Sp::addDriver(driver);
    EXPECT_EQ(Printer(L"Office").getDriverVer(), L"0.0.0.0");

    // The library's version block, without a stray line feed.
    QvPlatform::FileVersion::set(L"C:\\drivers\\KVPFX.dll", 0x00050006, 0x00070008);
    EXPECT_EQ(Printer(L"Office").getDriverVer(), L"5.6.7.8");

    // The ".ver" file wins; its CR LF line ends are no part of the version.
    const std::string folder = QvTesting::currentRoot() + "/drive_c/drivers";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/KVPFX.ver") << "[Version]\r\nSignature=x\r\n DriverVer=1/1/2020,9.9.9.9\r\n"
                                            "DriverVer=01/02/2023\r\nDriverVer=01/02/2023,1.2.3.4\r\n"
                                            "DriverVer=01/02/2024,5.5.5.5\r\n";
    EXPECT_EQ(Printer(L"Office").getDriverVer(), L"1.2.3.4");
}

TEST_F(PrinterTest, DevmodesOfThePrinterTheUserAndTheGlobalDefault) {
    DEVMODEW global{};
    global.dmSize = sizeof(DEVMODEW);
    global.dmDriverExtra = 4;
    global.dmCopies = 2;
    std::vector<uint8_t> bytes(sizeof(DEVMODEW) + 4, 0xAB);
    std::memcpy(bytes.data(), &global, sizeof global);
    Sp::setGlobalDevmode(L"Office", bytes);

    Printer printer(L"Office");
    std::vector<char> buffer;
    EXPECT_EQ(printer.getDevmode(buffer, Qvist::DevmodePrinter), nullptr); // nothing fetched yet
    EXPECT_EQ(printer.getDevmode(buffer, Qvist::DevmodeUser), nullptr);
    DEVMODEW* dm = printer.getDevmode(buffer, Qvist::DevmodeGlobal);
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->dmCopies, 2);
    EXPECT_EQ(buffer.size(), sizeof(DEVMODEW) + 4);
    EXPECT_EQ(static_cast<uint8_t>(buffer.back()), 0xAB);

    printer.getDriverName(); // fetches the printer information
    dm = printer.getDevmode(buffer, Qvist::DevmodePrinter);
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->dmCopies, 2);

    global.dmCopies = 5;
    std::memcpy(bytes.data(), &global, sizeof global);
    Sp::setUserDevmode(L"Office", Sp::currentUser(), bytes);
    dm = printer.getDevmode(buffer, Qvist::DevmodeUser);
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->dmCopies, 5);
    EXPECT_EQ(printer.getDevmode(buffer, static_cast<Qvist::DevModeType>(7)), nullptr);

    // A DEVMODE that claims more private bytes than the spooler holds is not copied.
    global.dmDriverExtra = 4000;
    std::memcpy(bytes.data(), &global, sizeof global);
    Sp::setGlobalDevmode(L"Office", bytes);
    EXPECT_EQ(printer.getDevmode(buffer, Qvist::DevmodeGlobal), nullptr);
}

TEST_F(PrinterTest, ADevmodeShorterThanThePublicPartTheDriverReadsIsNotGivenOut) {
    // Each stored record is a whole DEVMODE's bytes whose dmSize claims less; copied by its own
    // size, the short ones were read past their end by the driver's checks.
    struct Case {
        WORD dmSize;
        bool given;
    };
    const Case cases[] = {
        {0, false},
        {8, false},
        {70, false},
        {WORD(Qvist::kSmallestPublicDevmode - 1), false},
        {WORD(Qvist::kSmallestPublicDevmode), true},
        {WORD(sizeof(DEVMODEW)), true},
    };
    Printer printer(L"Office");
    std::vector<char> buffer;
    for (const Case& c : cases) {
        DEVMODEW stored{};
        stored.dmSize = c.dmSize;
        stored.dmCopies = 3;
        std::vector<uint8_t> bytes(sizeof stored);
        std::memcpy(bytes.data(), &stored, sizeof stored);
        Sp::setGlobalDevmode(L"Office", bytes);
        DEVMODEW* dm = printer.getDevmode(buffer, Qvist::DevmodeGlobal);
        EXPECT_EQ(dm != nullptr, c.given) << c.dmSize;
        if (dm) {
            EXPECT_EQ(buffer.size(), c.dmSize);
        }
    }
}

} // namespace
