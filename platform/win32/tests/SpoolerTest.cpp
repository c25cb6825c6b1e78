// The spooler stand-in, called through its entry points as a program loads them.
#include "qvplatform/Files.h"
#include "qvplatform/Spooler.h"
#include "qvplatform/StateFile.h"
#include "qvplatform/Text.h"
#include "testing/Command.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"
#include "testing/SealedRewrite.h"
#include "testing/SpoolerLibrary.h"
#include "winbase.h"
#include "winreg.h"
#include "winspool.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace Sp = QvPlatform::Spooler;

namespace {

using QvTesting::spoolerLibrary;

// Turns each character into one byte, for comparing with a job's raw data.
std::vector<uint8_t> bytes(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Sets up one driver and one printer, "Office", directly in the spooler's state, and leaves the
// tests to use the entry points. Several tests count printers or ports, so another printer added
// here would change their expected numbers.
class SpoolerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here keeps the test body from running, so no test calls through a
        // library that did not load.
        ASSERT_NE(spoolerLibrary(), nullptr) << dlerror();
        Sp::DriverSetup d;
        d.name = L"Kv Driver";
        d.driverPath = L"C:\\drivers\\kvdrv.dll";
        d.dataFile = L"C:\\drivers\\KVPFX.xml";
        d.driverVersion = 0x0001000200030004ull;
        Sp::addDriver(d);
        Sp::PrinterSetup p;
        p.name = L"Office";
        p.port = L"IP_10.0.0.5";
        p.driver = L"Kv Driver";
        Sp::addPrinter(p);
    }

    HANDLE open(const std::wstring& name, DWORD access = PRINTER_ALL_ACCESS) {
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, access};
        HANDLE h = nullptr;
        // OpenPrinterW takes a writable string, so the constant name is copied first. A failed
        // open is reported and gives back a null handle.
        std::wstring copy = name;
        EXPECT_TRUE(SPOOL(OpenPrinterW)(copy.data(), &h, &defaults)) << "error " << GetLastError();
        return h;
    }

    // GetPrinterW with the two-call size protocol.
    std::vector<uint8_t> getPrinter(HANDLE h, DWORD level) {
        // The first call has no buffer and must fail, but it still stores the size that the second
        // call needs.
        DWORD needed = 0;
        EXPECT_FALSE(SPOOL(GetPrinterW)(h, level, nullptr, 0, &needed));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
        std::vector<uint8_t> buf(needed);
        EXPECT_TRUE(SPOOL(GetPrinterW)(h, level, buf.data(), needed, &needed));
        // The structure at the front of the buffer holds pointers into that same buffer. Returning
        // the vector moves it or builds it in place, so they stay valid, but for no longer than
        // the caller keeps the vector.
        return buf;
    }
};

TEST_F(SpoolerTest, OpenGrantsOnlyTheRightsThePrinterAllows) {
    // PRINTER_ALL_ACCESS also asks for the standard rights, which are missing here, so it is
    // refused although both printer rights are granted. Each of those rights opens the printer by
    // itself.
    Sp::setAccess(L"Office", PRINTER_ACCESS_ADMINISTER | PRINTER_ACCESS_USE);
    std::wstring name = L"office"; // names without case
    struct Case {
        DWORD access;
        bool opens;
    } cases[] = {{PRINTER_ALL_ACCESS, false}, {PRINTER_ACCESS_ADMINISTER, true}, {PRINTER_ACCESS_USE, true}};
    for (const Case& c : cases) {
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, c.access};
        HANDLE h = nullptr;
        // Clears the error of an earlier round, so that the code checked below comes from this
        // call.
        SetLastError(0);
        EXPECT_EQ(SPOOL(OpenPrinterW)(name.data(), &h, &defaults), c.opens ? TRUE : FALSE) << c.access;
        if (c.opens)
            EXPECT_TRUE(SPOOL(ClosePrinter)(h));
        else
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    std::wstring unknown = L"Nowhere";
    HANDLE h = nullptr;
    EXPECT_FALSE(SPOOL(OpenPrinterW)(unknown.data(), &h, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
    // A value that no open call returned is refused as a handle instead of being followed as a
    // pointer.
    EXPECT_FALSE(SPOOL(ClosePrinter)(reinterpret_cast<HANDLE>(0x1234)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(SpoolerTest, PrinterInformationLevelsCarryNamesPortDriverAndDevmodes) {
    HANDLE h = open(L"Office");
    auto b2 = getPrinter(h, 2);
    auto* i2 = reinterpret_cast<PRINTER_INFO_2W*>(b2.data());
    EXPECT_EQ(std::wstring(i2->pPrinterName), L"Office");
    EXPECT_EQ(std::wstring(i2->pPortName), L"IP_10.0.0.5");
    EXPECT_EQ(std::wstring(i2->pDriverName), L"Kv Driver");
    EXPECT_EQ(i2->pServerName, nullptr);
    // Nobody has set a DEVMODE yet, neither the global nor the user's, so level 2 has none to
    // show.
    EXPECT_EQ(i2->pDevMode, nullptr);
    auto b4 = getPrinter(h, 4);
    EXPECT_EQ(std::wstring(reinterpret_cast<PRINTER_INFO_4W*>(b4.data())->pPrinterName), L"Office");
    auto b5 = getPrinter(h, 5);
    EXPECT_EQ(std::wstring(reinterpret_cast<PRINTER_INFO_5W*>(b5.data())->pPortName), L"IP_10.0.0.5");

    DWORD needed = 0;
    EXPECT_FALSE(SPOOL(GetPrinterDriverW)(h, nullptr, 6, nullptr, 0, &needed));
    std::vector<uint8_t> bd(needed);
    ASSERT_TRUE(SPOOL(GetPrinterDriverW)(h, nullptr, 6, bd.data(), needed, &needed));
    auto* d6 = reinterpret_cast<DRIVER_INFO_6W*>(bd.data());
    EXPECT_EQ(std::wstring(d6->pDriverPath), L"C:\\drivers\\kvdrv.dll");
    EXPECT_EQ(std::wstring(d6->pDataFile), L"C:\\drivers\\KVPFX.xml");
    EXPECT_EQ(d6->dwlDriverVersion, 0x0001000200030004ull);

    // A global (level 8) and a per-user (level 9) DEVMODE; level 2 shows the user's first.
    DEVMODEW global{}, mine{};
    // dmSize states how large the public part of the record is, so it has to be set before the
    // record is handed over.
    global.dmSize = mine.dmSize = sizeof(DEVMODEW);
    global.dmCopies = 2;
    mine.dmCopies = 7;
    PRINTER_INFO_8W i8{&global};
    PRINTER_INFO_9W i9{&mine};
    ASSERT_TRUE(SPOOL(SetPrinterW)(h, 8, reinterpret_cast<LPBYTE>(&i8), 0));
    ASSERT_TRUE(SPOOL(SetPrinterW)(h, 9, reinterpret_cast<LPBYTE>(&i9), 0));
    // Levels 8 and 9 have the same layout, a single DEVMODE pointer, so one cast serves both. A
    // missing DEVMODE gives -1, which differs from the copy counts used here.
    auto copies = [&](DWORD level) {
        auto b = getPrinter(h, level);
        LPDEVMODEW dm = level == 2 ? reinterpret_cast<PRINTER_INFO_2W*>(b.data())->pDevMode
                                   : reinterpret_cast<PRINTER_INFO_8W*>(b.data())->pDevMode;
        return dm ? dm->dmCopies : -1;
    };
    EXPECT_EQ(copies(8), 2);
    EXPECT_EQ(copies(9), 7);
    EXPECT_EQ(copies(2), 7);
    PRINTER_INFO_9W none{nullptr};
    ASSERT_TRUE(SPOOL(SetPrinterW)(h, 9, reinterpret_cast<LPBYTE>(&none), 0)); // removes the user's
    // With the user's DEVMODE gone, level 9 has nothing, and level 2 falls back to the global one
    // with its 2 copies.
    EXPECT_EQ(copies(9), -1);
    EXPECT_EQ(copies(2), 2);
    EXPECT_FALSE(Sp::userDevmode(L"Office", Sp::currentUser()).has_value());
    SPOOL(ClosePrinter)(h);
}

TEST_F(SpoolerTest, PrinterDataFollowsTheSizeProtocolAndItsErrorCodes) {
    HANDLE h = open(L"Office");
    std::wstring name = L"Plugins";
    uint8_t eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // SetPrinterDataW names no key. The value lands under "PrinterDriverData", where the Ex calls
    // below find it, also with its name in lower case.
    ASSERT_EQ(SPOOL(SetPrinterDataW)(h, name.data(), REG_BINARY, eight, 8), 0u);
    DWORD type = 0, needed = 0;
    uint8_t buf[8] = {};
    // A size query for printer data answers ERROR_MORE_DATA, not ERROR_INSUFFICIENT_BUFFER as
    // GetPrinterW does, and still fills in the type and the size needed.
    EXPECT_EQ(SPOOL(GetPrinterDataExW)(h, L"PrinterDriverData", L"plugins", &type, nullptr, 0, &needed),
              static_cast<DWORD>(ERROR_MORE_DATA));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(needed, 8u);
    // A buffer of 4 bytes for 8 bytes of data gives the same answer as no buffer.
    EXPECT_EQ(SPOOL(GetPrinterDataExW)(h, L"PrinterDriverData", L"Plugins", &type, buf, 4, &needed),
              static_cast<DWORD>(ERROR_MORE_DATA));
    EXPECT_EQ(SPOOL(GetPrinterDataExW)(h, L"PrinterDriverData", L"Plugins", &type, buf, 8, &needed), 0u);
    EXPECT_EQ(std::memcmp(buf, eight, 8), 0);
    // A null buffer is accepted with a size of zero, as above; together with a size of 8 it is a
    // parameter error.
    EXPECT_EQ(SPOOL(GetPrinterDataExW)(h, L"PrinterDriverData", L"Plugins", &type, nullptr, 8, &needed),
              static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(SPOOL(GetPrinterDataExW)(h, L"PrinterDriverData", L"Missing", &type, buf, 8, &needed),
              static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // A key that does not exist yet gives the same error as a missing value in an existing key,
    // whereas the empty key name below is a parameter error.
    EXPECT_EQ(SPOOL(GetPrinterDataExW)(h, L"PrinterDriverData\\LogLevel", L"Trace", &type, buf, 8, &needed),
              static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(SPOOL(GetPrinterDataExW)(h, L"", L"Plugins", &type, buf, 8, &needed),
              static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(SPOOL(GetPrinterDataExW)(nullptr, L"PrinterDriverData", L"Plugins", &type, buf, 8, &needed),
              static_cast<DWORD>(ERROR_INVALID_HANDLE));

    // Writing needs administer rights on the handle; the value is read back by another handle.
    HANDLE user = open(L"Office", PRINTER_ACCESS_USE);
    EXPECT_EQ(SPOOL(SetPrinterDataW)(user, name.data(), REG_BINARY, eight, 8),
              static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(SPOOL(GetPrinterDataW)(user, name.data(), &type, buf, 8, &needed), 0u);
    // The first delete removes the value and the second finds nothing, which shows that the delete
    // really took effect.
    EXPECT_EQ(SPOOL(DeletePrinterDataW)(h, name.data()), 0u);
    EXPECT_EQ(SPOOL(DeletePrinterDataW)(h, name.data()), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    // An injected denial of one value's read.
    DWORD one = 1;
    // Writing a value creates its key, here one nested below "PrinterDriverData".
    ASSERT_EQ(SPOOL(SetPrinterDataExW)(h, L"PrinterDriverData\\LogLevel", L"Trace", REG_DWORD,
                                       reinterpret_cast<LPBYTE>(&one), 4),
              0u);
    EXPECT_TRUE(Sp::hasKey(L"Office", L"PrinterDriverData\\LogLevel"));
    // The count of 1 limits the denial to a single matching call: the first read of Trace fails,
    // and the same read right after it succeeds.
    Sp::failCall("GetPrinterDataExW", ERROR_ACCESS_DENIED, 1, L"Office", L"Trace");
    EXPECT_EQ(SPOOL(GetPrinterDataExW)(h, L"PrinterDriverData\\LogLevel", L"Trace", &type, buf, 8, &needed),
              static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(SPOOL(GetPrinterDataExW)(h, L"PrinterDriverData\\LogLevel", L"Trace", &type, buf, 8, &needed),
              0u);
    SPOOL(ClosePrinter)(user);
    SPOOL(ClosePrinter)(h);
}

TEST_F(SpoolerTest, EnumeratedPrinterDataHoldsEveryValueOfTheKey) {
    Sp::setData(L"Office", L"PrinterDriverData", L"A", {REG_DWORD, {1, 0, 0, 0}});
    // Strings are stored as UTF-16 bytes, low byte first, so "x" with its terminator takes the 4
    // bytes expected in cbData.
    Sp::setData(L"Office", L"PrinterDriverData", L"Bee", {REG_SZ, {'x', 0, 0, 0}});
    HANDLE h = open(L"Office");
    // The count starts at 7 so that the check for 0 after the failed size query proves the call
    // wrote it.
    DWORD needed = 0, count = 7;
    EXPECT_EQ(SPOOL(EnumPrinterDataExW)(h, L"PrinterDriverData", nullptr, 0, &needed, &count),
              static_cast<DWORD>(ERROR_MORE_DATA));
    EXPECT_EQ(count, 0u);
    std::vector<uint8_t> buf(needed);
    ASSERT_EQ(SPOOL(EnumPrinterDataExW)(h, L"PrinterDriverData", buf.data(), needed, &needed, &count), 0u);
    ASSERT_EQ(count, 2u);
    auto* v = reinterpret_cast<PRINTER_ENUM_VALUESW*>(buf.data());
    EXPECT_EQ(std::wstring(v[0].pValueName), L"A");
    EXPECT_EQ(v[0].dwType, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(v[0].cbData, 4u);
    EXPECT_EQ(std::wstring(v[1].pValueName), L"Bee");
    EXPECT_EQ(v[1].cbData, 4u);
    EXPECT_EQ(v[1].pData[0], 'x');
    // The value's data has to lie inside the caller's buffer, because that buffer is the one block
    // the caller owns.
    EXPECT_GE(v[1].pData, buf.data());
    EXPECT_LE(v[1].pData + v[1].cbData, buf.data() + buf.size());
    EXPECT_EQ(SPOOL(EnumPrinterDataExW)(h, L"NoSuchKey", nullptr, 0, &needed, &count),
              static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    SPOOL(ClosePrinter)(h);
}

TEST_F(SpoolerTest, FormsAreOneDatabasePerServerWithNamesWithoutCase) {
    HANDLE h = open(L"Office");
    std::wstring a4 = L"My A4";
    // Form sizes are in thousandths of a millimetre, so 210000 by 297000 is 210 mm by 297 mm. The
    // rectangle after the size is the printable area, here the whole sheet.
    FORM_INFO_1W form{FORM_USER, a4.data(), {210000, 297000}, {0, 0, 210000, 297000}};
    ASSERT_TRUE(SPOOL(AddFormW)(h, 1, reinterpret_cast<LPBYTE>(&form)));
    EXPECT_FALSE(SPOOL(AddFormW)(h, 1, reinterpret_cast<LPBYTE>(&form)));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));

    // The local server's handle sees the same database.
    HANDLE server = nullptr;
    // A null printer name opens the local server itself instead of a printer.
    ASSERT_TRUE(SPOOL(OpenPrinterW)(nullptr, &server, nullptr));
    DWORD needed = 0, count = 0;
    EXPECT_FALSE(SPOOL(EnumFormsW)(server, 1, nullptr, 0, &needed, &count));
    std::vector<uint8_t> buf(needed);
    ASSERT_TRUE(SPOOL(EnumFormsW)(server, 1, buf.data(), needed, &needed, &count));
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(std::wstring(reinterpret_cast<FORM_INFO_1W*>(buf.data())->pName), L"My A4");

    std::wstring upper = L"MY A4", other = L"Other";
    // The changed width goes in under the name "MY A4" and shows up in the one stored form, so the
    // lookup ignores case. Setting or deleting a form that is not there fails.
    form.Size.cx = 100;
    EXPECT_TRUE(SPOOL(SetFormW)(h, upper.data(), 1, reinterpret_cast<LPBYTE>(&form)));
    EXPECT_EQ(Sp::forms()[0].cx, 100);
    EXPECT_FALSE(SPOOL(SetFormW)(h, other.data(), 1, reinterpret_cast<LPBYTE>(&form)));
    EXPECT_FALSE(SPOOL(DeleteFormW)(h, other.data()));
    EXPECT_TRUE(SPOOL(DeleteFormW)(h, upper.data()));
    EXPECT_TRUE(Sp::forms().empty());

    // Another server has a database of its own.
    Sp::addForm({L"Remote form", FORM_USER, 1, 1, 0, 0, 1, 1}, L"\\\\srv");
    EXPECT_EQ(Sp::forms(L"\\\\srv").size(), 1u);
    // The form on the other server does not appear here, and an empty list is a success with a
    // count of 0.
    EXPECT_TRUE(SPOOL(EnumFormsW)(server, 1, buf.data(), needed, &needed, &count));
    EXPECT_EQ(count, 0u);
    SPOOL(ClosePrinter)(server);
    SPOOL(ClosePrinter)(h);
}

TEST_F(SpoolerTest, PortsAndTheMonitorsDataExchange) {
    // A name beginning with ",XcvMonitor " opens a port monitor, and one beginning with ",XcvPort
    // " opens a single port. Both give a handle for XcvDataW instead of for printing.
    std::wstring monitor = L",XcvMonitor Standard TCP/IP Port";
    HANDLE xcv = nullptr;
    PRINTER_DEFAULTSW admin{nullptr, nullptr, SERVER_ACCESS_ADMINISTER};
    ASSERT_TRUE(SPOOL(OpenPrinterW)(monitor.data(), &xcv, &admin));
    // The port record is 964 bytes, with the port's name in UTF-16 at the start, the version at
    // 128 and the record's own size at 136. The zeroed buffer supplies the name's terminator.
    std::vector<uint8_t> portData(964, 0);
    const std::u16string portName = u"IP_192.168.1.50";
    std::memcpy(portData.data(), portName.data(), portName.size() * 2);
    // XcvDataW returns TRUE when the request reached the monitor, and the monitor's own result
    // comes back in status. Starting status at 1 keeps a call that stores nothing from looking
    // like a success.
    DWORD needed = 0, status = 1;
    // Only a record of version 1 and its own size is a port.
    ASSERT_TRUE(SPOOL(XcvDataW)(xcv, L"AddPort", portData.data(), 964, nullptr, 0, &needed, &status));
    EXPECT_EQ(status, static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    portData[128] = 1;
    // 964 is 0x3C4, stored low byte first as C4 and 03; the two bytes above them are already zero.
    portData[136] = 964 & 0xff;
    portData[137] = 964 >> 8;
    // The record itself is right this time, but the length passed with it is one byte short.
    ASSERT_TRUE(SPOOL(XcvDataW)(xcv, L"AddPort", portData.data(), 963, nullptr, 0, &needed, &status));
    EXPECT_EQ(status, static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    ASSERT_TRUE(SPOOL(XcvDataW)(xcv, L"AddPort", portData.data(), 964, nullptr, 0, &needed, &status));
    EXPECT_EQ(status, 0u);
    ASSERT_TRUE(SPOOL(XcvDataW)(xcv, L"AddPort", portData.data(), 964, nullptr, 0, &needed, &status));
    EXPECT_EQ(status, static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    SPOOL(ClosePrinter)(xcv);

    std::wstring portHandleName = L",XcvPort IP_192.168.1.50";
    ASSERT_TRUE(SPOOL(OpenPrinterW)(portHandleName.data(), &xcv, &admin));
    std::vector<uint8_t> out(964);
    ASSERT_TRUE(SPOOL(XcvDataW)(xcv, L"GetConfigInfo", nullptr, 0, out.data(), 964, &needed, &status));
    EXPECT_EQ(status, 0u);
    // The port gives back the whole record it was added with, byte for byte.
    EXPECT_EQ(out, portData);
    SPOOL(ClosePrinter)(xcv);

    DWORD count = 0;
    EXPECT_FALSE(SPOOL(EnumPortsW)(nullptr, 2, nullptr, 0, &needed, &count));
    std::vector<uint8_t> buf(needed);
    ASSERT_TRUE(SPOOL(EnumPortsW)(nullptr, 2, buf.data(), needed, &needed, &count));
    // The added port comes second, since the printer from the fixture already uses a port of its
    // own.
    ASSERT_EQ(count, 2u);
    auto* ports = reinterpret_cast<PORT_INFO_2W*>(buf.data());
    EXPECT_EQ(std::wstring(ports[1].pPortName), L"IP_192.168.1.50");
    EXPECT_EQ(std::wstring(ports[1].pMonitorName), L"Standard TCP/IP Port");

    // Without administer rights on the server the monitor cannot be opened for administration.
    Sp::setServerAccess(SERVER_ACCESS_ENUMERATE);
    EXPECT_FALSE(SPOOL(OpenPrinterW)(monitor.data(), &xcv, &admin));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

// A port the monitor adds gets its key under the monitor's "Ports" from its record; deleting
// the port removes the key.
TEST_F(SpoolerTest, AnAddedPortsKeyHoldsItsRecordsValuesUntilThePortIsDeleted) {
    std::wstring monitor = L",XcvMonitor Standard TCP/IP Port";
    HANDLE xcv = nullptr;
    PRINTER_DEFAULTSW admin{nullptr, nullptr, SERVER_ACCESS_ADMINISTER};
    ASSERT_TRUE(SPOOL(OpenPrinterW)(monitor.data(), &xcv, &admin));
    std::vector<uint8_t> record(964, 0);
    // Copies the text without a terminator; the record starts out zeroed, so the bytes after it
    // end the string.
    const auto text = [&](size_t offset, const std::u16string& value) {
        std::memcpy(record.data() + offset, value.data(), value.size() * 2);
    };
    // Writes the number low byte first whatever the host's byte order: 9100 is 0x238C and becomes
    // 8C 23 00 00.
    const auto number = [&](size_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            record[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    text(0, u"IP_10.1.2.3");
    // After the version, offset 132 holds the protocol. The texts below are the host address at
    // 144, the SNMP community at 242 and the IP address at 378, and the last three numbers are the
    // port number, whether SNMP is on, and the SNMP device index.
    number(128, 1);
    number(132, 1);
    number(136, 964);
    text(144, u"printer.example");
    text(242, u"community");
    text(378, u"10.1.2.3");
    number(952, 9100);
    number(956, 1);
    number(960, 1);
    DWORD needed = 0, status = 1;
    ASSERT_TRUE(SPOOL(XcvDataW)(xcv, L"AddPort", record.data(), 964, nullptr, 0, &needed, &status));
    ASSERT_EQ(status, 0u);
    const std::wstring key =
        L"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\IP_10.1.2.3";
    HKEY port = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &port), ERROR_SUCCESS);
    // Texts are UTF-16 with their terminator, as the registry keeps them.
    const auto textValue = [&](const wchar_t* name) {
        // Reads through the port key opened above, which therefore has to stay open until the last
        // value is checked.
        uint8_t buffer[128] = {};
        DWORD type = 0, size = sizeof buffer;
        EXPECT_EQ(RegQueryValueExW(port, name, nullptr, &type, buffer, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
        // The size is tested first, so an empty value fails the check without reading in front of
        // the buffer.
        EXPECT_TRUE(size >= 2 && buffer[size - 2] == 0 && buffer[size - 1] == 0);
        return QvPlatform::fromUtf16Bytes(buffer, size);
    };
    const auto numberValue = [&](const wchar_t* name) {
        DWORD value = 0, type = 0, size = sizeof value;
        EXPECT_EQ(RegQueryValueExW(port, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
        return value;
    };
    EXPECT_EQ(textValue(L"IPAddress"), L"10.1.2.3");
    EXPECT_EQ(textValue(L"HostName"), L"printer.example");
    EXPECT_EQ(textValue(L"SNMP Community"), L"community");
    EXPECT_EQ(numberValue(L"PortNumber"), 9100u);
    EXPECT_EQ(numberValue(L"Protocol"), 1u);
    EXPECT_EQ(numberValue(L"SNMP Enabled"), 1u);
    EXPECT_EQ(numberValue(L"SNMP Index"), 1u);
    RegCloseKey(port);

    const std::u16string name = u"IP_10.1.2.3";
    // The port to delete is passed as raw UTF-16 bytes with the terminator counted: 11 characters
    // plus one make 24 bytes.
    ASSERT_TRUE(SPOOL(XcvDataW)(xcv, L"DeletePort",
                                reinterpret_cast<PBYTE>(const_cast<char16_t*>(name.c_str())),
                                static_cast<DWORD>((name.size() + 1) * 2), nullptr, 0, &needed, &status));
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &port), ERROR_FILE_NOT_FOUND);
    SPOOL(ClosePrinter)(xcv);
}

TEST_F(SpoolerTest, AnAddedPrinterKeepsItsPriorities) {
    PRINTER_INFO_2W info{};
    std::wstring name = L"Urgent", port = L"IP_10.0.0.5", driver = L"Kv Driver";
    info.pPrinterName = name.data();
    info.pPortName = port.data();
    info.pDriverName = driver.data();
    // The two priorities differ from each other and from the default of 1, so a mixed-up or
    // dropped field would show.
    info.Priority = 7;
    info.DefaultPriority = 3;
    // AddPrinterW returns an open handle to the new printer, which is read directly and has to be
    // closed like any other.
    HANDLE added = SPOOL(AddPrinterW)(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    ASSERT_NE(added, nullptr) << GetLastError();
    const std::vector<uint8_t> level2 = getPrinter(added, 2);
    const auto* read = reinterpret_cast<const PRINTER_INFO_2W*>(level2.data());
    EXPECT_EQ(read->Priority, 7u);
    EXPECT_EQ(read->DefaultPriority, 3u);
    SPOOL(ClosePrinter)(added);
    // The office printer was set up with the defaults.
    HANDLE office = open(L"Office");
    const std::vector<uint8_t> defaults = getPrinter(office, 2);
    EXPECT_EQ(reinterpret_cast<const PRINTER_INFO_2W*>(defaults.data())->Priority, 1u);
    SPOOL(ClosePrinter)(office);
}

TEST_F(SpoolerTest, AJobsDataLandsInItsFileAndTheToolShowsIt) {
    HANDLE h = open(L"Office");
    DWORD written = 0;
    // A write before StartDocPrinterW is refused with an error code of its own, because there is
    // no job to hold the data.
    EXPECT_FALSE(SPOOL(WritePrinter)(h, const_cast<char*>("x"), 1, &written));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SPL_NO_STARTDOC));
    std::wstring doc = L"Report";
    DOC_INFO_1W info{doc.data(), nullptr, nullptr};
    DWORD id = SPOOL(StartDocPrinterW)(h, 1, reinterpret_cast<LPBYTE>(&info));
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(SPOOL(StartPagePrinter)(h));
    EXPECT_TRUE(SPOOL(WritePrinter)(h, const_cast<char*>("%!PJL\n"), 6, &written));
    EXPECT_EQ(written, 6u);
    EXPECT_TRUE(SPOOL(WritePrinter)(h, const_cast<char*>("page"), 4, &written));
    EXPECT_TRUE(SPOOL(EndPagePrinter)(h));
    EXPECT_TRUE(SPOOL(EndDocPrinter)(h));
    // The job's data is the two writes joined in order, 6 and 4 bytes, with nothing added for the
    // page calls around them.
    EXPECT_EQ(Sp::jobData(id), bytes("%!PJL\npage"));

    DWORD needed = 0;
    EXPECT_FALSE(SPOOL(GetJobW)(h, id, 1, nullptr, 0, &needed));
    std::vector<uint8_t> buf(needed);
    ASSERT_TRUE(SPOOL(GetJobW)(h, id, 1, buf.data(), needed, &needed));
    auto* job = reinterpret_cast<JOB_INFO_1W*>(buf.data());
    EXPECT_EQ(std::wstring(job->pDocument), L"Report");
    // The one pair of start and end page calls gives the page count; the content of the data does
    // not.
    EXPECT_EQ(job->TotalPages, 1u);
    EXPECT_TRUE(job->Status & JOB_STATUS_COMPLETE);
    SPOOL(ClosePrinter)(h);

    // Another process on the same root reads the job back.
    QvTesting::CommandResult read =
        QvTesting::run(QvTesting::binDir() + "/qvspool job-data " + std::to_string(id));
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.out, "%!PJL\npage");
}

TEST_F(SpoolerTest, PrintersAddedByAnotherProcessAreSeen) {
    // The command goes through a shell, so the names containing spaces are quoted.
    std::string command =
        QvTesting::binDir() + "/qvspool add-printer 'Far Away' --port BTH001: --driver 'Kv Driver'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // This process already used the state in SetUp, before the tool added the printer, so opening
    // it depends on the change being noticed.
    HANDLE h = open(L"Far Away");
    auto b5 = getPrinter(h, 5);
    EXPECT_EQ(std::wstring(reinterpret_cast<PRINTER_INFO_5W*>(b5.data())->pPortName), L"BTH001:");
    SPOOL(ClosePrinter)(h);

    DWORD needed = 0, count = 0;
    EXPECT_FALSE(SPOOL(EnumPrintersW)(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    std::vector<uint8_t> buf(needed);
    ASSERT_TRUE(SPOOL(EnumPrintersW)(PRINTER_ENUM_LOCAL, nullptr, 4, buf.data(), needed, &needed, &count));
    // Both printers are listed: "Office" from the fixture and the one added by the tool.
    EXPECT_EQ(count, 2u);
}

// The state file rewritten in place between two calls, keeping its size and its modification
// time: the next call still reads the new version (here only the end line's checksum tells).
TEST_F(SpoolerTest, AStateFileRewrittenInPlaceIsSeenAtTheNextCall) {
    HANDLE h = open(L"Office");
    // Reading once before the rewrite makes this process see the old port, so a value remembered
    // from here would show in the second read.
    auto before = getPrinter(h, 5);
    ASSERT_EQ(std::wstring(reinterpret_cast<PRINTER_INFO_5W*>(before.data())->pPortName), L"IP_10.0.0.5");

    // Both texts have the same length, which is what lets the file keep its size.
    ASSERT_TRUE(QvTesting::rewriteSealedInPlace(Sp::stateFile(), "port=IP_10.0.0.5", "port=IP_10.0.0.6"));

    auto after = getPrinter(h, 5);
    EXPECT_EQ(std::wstring(reinterpret_cast<PRINTER_INFO_5W*>(after.data())->pPortName), L"IP_10.0.0.6");
    SPOOL(ClosePrinter)(h);
}

// The files of the spooler's state that a descriptor of this process names after they were removed.
std::vector<std::string> removedStateFilesHeldOpen() {
    // Each entry of /proc/self/fd is a link to the open file, and Linux adds " (deleted)" to the
    // target once the file has been removed.
    std::vector<std::string> out;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        // A descriptor may be closed between being listed and being read, so a link that cannot be
        // read is skipped instead of throwing.
        std::error_code ec;
        const std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
        if (!ec && target.rfind(Sp::stateFolder() + "/", 0) == 0 &&
            target.find(" (deleted)") != std::string::npos)
            out.push_back(target);
    }
    return out;
}

// Between calls the lock is free for another process, and a call after the state folder was
// removed and made again by another process locks and reads the new files, not the removed ones.
TEST_F(SpoolerTest, BetweenCallsTheLockIsFreeAndACallFollowsTheFilesThePathsNameNow) {
    // An flock lock belongs to the open file and not to the process, so this new descriptor
    // conflicts even with a lock held elsewhere in this process. LOCK_NB makes it fail at once
    // instead of waiting, and closing the descriptor drops the lock. A missing lock file counts as
    // not free.
    auto lockIsFree = [] {
        const int fd = ::open((Sp::stateFolder() + "/lock").c_str(), O_RDWR | O_CLOEXEC);
        const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (fd >= 0)
            ::close(fd);
        return free;
    };
    // The size query comes first and is expected to fail; its result is not checked, but the
    // second call must succeed with the size it gave.
    auto printerCount = [] {
        DWORD needed = 0, count = 0;
        SPOOL(EnumPrintersW)(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count);
        std::vector<uint8_t> buf(needed);
        EXPECT_TRUE(
            SPOOL(EnumPrintersW)(PRINTER_ENUM_LOCAL, nullptr, 4, buf.data(), needed, &needed, &count));
        return count;
    };
    ASSERT_EQ(printerCount(), 1u);
    EXPECT_TRUE(lockIsFree());
    HANDLE h = open(L"Office");
    SPOOL(ClosePrinter)(h);
    EXPECT_TRUE(lockIsFree());

    // Removing the folder takes the lock and state files away from under this process, and the
    // tool then builds new ones at the same paths.
    std::filesystem::remove_all(Sp::stateFolder());
    std::string command =
        QvTesting::binDir() + "/qvspool add-printer 'Far Away' --port BTH001: --driver 'Kv Driver'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    EXPECT_EQ(printerCount(), 1u); // "Far Away" alone: the state the tool made
    EXPECT_EQ(removedStateFilesHeldOpen(), std::vector<std::string>{});
    EXPECT_TRUE(lockIsFree());
    std::wstring office = L"Office";
    // "Office" was in the removed state alone, so finding it here would mean that old contents
    // were still in use.
    EXPECT_FALSE(SPOOL(OpenPrinterW)(office.data(), &h, nullptr));
}

// The arguments become part of a shell command line, so callers quote names with spaces or
// backslashes and may add redirections of their own.
std::string toolOutput(const std::string& arguments) {
    return QvTesting::capture(QvTesting::binDir() + "/qvspool " + arguments);
}

TEST_F(SpoolerTest, TheToolShowsPrinterDataByType) {
    Sp::setData(L"Office", L"PrinterDriverData", L"Plugins",
                {REG_MULTI_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}});
    Sp::setData(L"Office", L"PrinterDriverData", L"PrinterId", {REG_SZ, {'i', 0, 'd', 0, 0, 0}});
    // The bytes 7, 1, 0, 0 are read low byte first: 7 + 1 * 256 = 263, the number the tool prints.
    Sp::setData(L"Office", L"PrinterDriverData", L"Count", {REG_DWORD, {7, 1, 0, 0}});
    Sp::setData(L"Office", L"PrinterDriverData", L"Blob", {REG_BINARY, {0x09, 0x07, 0x70}});
    Sp::setData(L"Office", L"PrinterDriverData\\LogLevel", L"Trace", {REG_DWORD, {1, 0, 0, 0}});
    // Without a key name the tool shows "PrinterDriverData", with the values in the order they
    // were set. Trace lies in the key below it and is missing from this list, so it has to be
    // asked for by key.
    EXPECT_EQ(toolOutput("data Office"), "Plugins\tREG_MULTI_SZ\t\"a\" \"b\"\n"
                                         "PrinterId\tREG_SZ\t\"id\"\n"
                                         "Count\tREG_DWORD\t263\n"
                                         "Blob\tREG_BINARY\t090770\n");
    EXPECT_EQ(toolOutput("data Office 'PrinterDriverData\\LogLevel'"), "Trace\tREG_DWORD\t1\n");
    EXPECT_EQ(toolOutput("printers"), "Office\tport=IP_10.0.0.5\tdriver=Kv Driver\n");
}

TEST_F(SpoolerTest, CallRecordShowsOverlappingCallsPerPrinter) {
    HANDLE h = open(L"Office");
    std::wstring doc = L"d";
    DOC_INFO_1W info{doc.data(), nullptr, nullptr};
    ASSERT_NE(SPOOL(StartDocPrinterW)(h, 1, reinterpret_cast<LPBYTE>(&info)), 0u);
    // The delay keeps each write running for 100 ms, long enough for the other thread's write to
    // begin before it ends.
    Sp::setCallDelay("WritePrinter", std::chrono::milliseconds(100));
    // The calls made while opening the printer and starting the document are dropped, so the
    // record starts with the two writes.
    Sp::clearCalls();
    // Both threads wait here until the second has arrived, so that neither write can finish before
    // the other thread is running.
    std::latch start(2);
    auto writer = [&] {
        DWORD written = 0;
        start.arrive_and_wait();
        SPOOL(WritePrinter)(h, const_cast<char*>("ab"), 2, &written);
    };
    std::thread a(writer), b(writer);
    a.join();
    b.join();
    // Nothing serialises calls outside the spooler here, so the two calls overlapped.
    EXPECT_EQ(Sp::maxConcurrent("WritePrinter", L"Office"), 2);
    auto writes = Sp::callsOf("WritePrinter");
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_NE(writes[0].thread, writes[1].thread);
    EXPECT_EQ(Sp::callsOfThread(writes[0].thread).size(), 1u);
    SPOOL(ClosePrinter)(h);
}

TEST_F(SpoolerTest, ALongRunKeepsOnlyTheLatestCallsAndRecordsTheirEnds) {
    HANDLE h = open(L"Office");
    Sp::clearCalls();
    DWORD needed = 0;
    // Every call fails for want of a buffer, which is why the last recorded result is FALSE; the
    // number of calls is what matters here.
    for (int i = 0; i < 25000; ++i)
        SPOOL(GetPrinterW)(h, 2, nullptr, 0, &needed);
    const std::vector<Sp::Call> calls = Sp::calls();
    // The record is bounded but not emptied: after 25000 calls, between 5000 and 10000 remain,
    // with the newest at the end.
    EXPECT_LE(calls.size(), 10000u);
    EXPECT_GE(calls.size(), 5000u);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().function, "GetPrinterW");
    EXPECT_NE(calls.back().exit, 0u) << "the latest call's end is recorded";
    EXPECT_EQ(calls.back().result, static_cast<uint32_t>(FALSE)) << "its result too";
    SPOOL(ClosePrinter)(h);
}

} // namespace

namespace {

// Replaces the first match alone. A missing match is reported and the text comes back unchanged,
// so a change in the state file's format shows up here and not as a puzzling result later.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The body of a sealed state text, edited and sealed again: damage the end line cannot show.
std::string resealed(const std::string& text, const std::string& from, const std::string& to) {
    // Unsealing gives the body without its end line, and sealing the edited body computes a new
    // one that matches, so the damage can be found only by reading the lines themselves.
    std::string body;
    EXPECT_TRUE(QvPlatform::StateFile::unseal(text, body));
    return QvPlatform::StateFile::seal(replaced(body, from, to));
}

// The tool's output and error lines with its exit status, "exit=N", at the end.
std::string toolRun(const std::string& arguments) {
    // The shell joins error output to normal output and prints the status last, so one string can
    // be compared for all three.
    return toolOutput(arguments + " 2>&1; echo exit=$?");
}

// Adds a second printer with a value of its own, so a test can tell when recovery or a failed
// write loses data or gives it to the wrong printer.
class SpoolerStateTest : public SpoolerTest {
protected:
    void SetUp() override {
        SpoolerTest::SetUp();
        Sp::PrinterSetup lab;
        // No port is given, so the printer gets the default LPT1:, which expectGoodState expects.
        lab.name = L"Lab";
        lab.driver = L"Kv Driver";
        Sp::addPrinter(lab);
        Sp::setData(L"Lab", L"PrinterDriverData", L"Tray", {REG_DWORD, {3, 0, 0, 0}});
    }

    // Both printers with their own values: nothing good was lost or handed to another printer.
    void expectGoodState() {
        EXPECT_EQ(toolOutput("printers"), "Office\tport=IP_10.0.0.5\tdriver=Kv Driver\n"
                                          "Lab\tport=LPT1:\tdriver=Kv Driver\n");
        EXPECT_EQ(toolOutput("data Lab"), "Tray\tREG_DWORD\t3\n");
        EXPECT_EQ(toolOutput("data Office"), "");
    }

    // Lists temporary files directly in the state folder; subfolders such as jobs are not
    // searched.
    std::vector<std::string> temporaries() {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(Sp::stateFolder())) {
            if (e.path().extension() == ".tmp")
                out.push_back(e.path().string());
        }
        return out;
    }
};

} // namespace

TEST_F(SpoolerStateTest, ADamagedStateFileIsRefusedKeptAndRecoveredWithNothingGoodLost) {
    const std::string file = Sp::stateFile();
    const std::string good = QvTesting::readFile(file);
    // How each case damages the state file.
    struct Case {
        const char* what;
        // The complete contents written in place of the state file. The garbage has a zero byte
        // inside, so its length of 12 is given explicitly.
        std::string damaged;
    } cases[] = {
        {"a damaged first line", replaced(good, "qvspool version=2", "qvsp0ol version=2")},
        {"zero bytes", ""},
        {"garbage", std::string("\x1f\x8b\x08\0garbage\n", 12)},
        {"a damaged printer line behind a matching end line",
         resealed(good, "printer name=Lab", "pr1nter name=Lab")},
        {"a printer listed twice behind a matching end line",
         resealed(good, "printer name=Lab", "printer name=office")},
        {"cut at a line end", good.substr(0, good.rfind('\n', good.size() - 2) + 1)},
        {"an old-form file with a damaged printer line",
         replaced(replaced(good.substr(0, good.rfind("end ")), "version=2", "version=1"), "printer name=Lab",
                  "pr1nter name=Lab")},
    };
    // The renamed printer "office" counts as a second "Office" because names ignore case. The cut
    // at a line end removes the whole end line: the search starts before the final newline and
    // finds the one ahead of the last line. The old form has no end line, so there the broken
    // printer line is what gives the damage away.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the state file is replaced; the kept copy beside it stays good and is what recovery
        // works from.
        QvTesting::writeFile(file, c.damaged);

        // The handler inside checks the error code and throws again, so that the macro around it
        // still sees the exception.
        EXPECT_THROW(
            try { Sp::printers(); } catch (const Sp::StateError& e) {
                EXPECT_EQ(e.code(), static_cast<uint32_t>(ERROR_BADDB));
                throw;
            },
            Sp::StateError);
        std::wstring office = L"Office";
        HANDLE h = nullptr;
        EXPECT_FALSE(SPOOL(OpenPrinterW)(office.data(), &h, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BADDB));
        PRINTER_INFO_2W info{};
        std::wstring name = L"New", port = L"LPT2:";
        info.pPrinterName = name.data();
        info.pPortName = port.data();
        // Adding a printer is refused like reading, because a write from here would replace the
        // damaged file with a state lacking its contents.
        EXPECT_EQ(SPOOL(AddPrinterW)(nullptr, 2, reinterpret_cast<LPBYTE>(&info)), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BADDB));
        EXPECT_THROW(Sp::setData(L"Lab", L"PrinterDriverData", L"Tray", {REG_DWORD, {4, 0, 0, 0}}),
                     Sp::StateError);
        const std::string seen = toolRun("printers");
        EXPECT_NE(seen.find("qvspool: the spooler state file " + file + " is damaged"), std::string::npos)
            << seen;
        EXPECT_NE(seen.find("'qvspool recover'"), std::string::npos) << seen;
        // Status 3 marks a damaged state, apart from the 1 given when there is no good copy to
        // recover from.
        EXPECT_NE(seen.find("exit=3"), std::string::npos) << seen;
        EXPECT_EQ(QvTesting::readFile(file), c.damaged) << "a damaged state is never overwritten";
        EXPECT_EQ(QvTesting::readFile(file + ".damaged-1"), c.damaged);

        EXPECT_EQ(toolRun("recover"), "recovered " + file + "\nexit=0\n");
        expectGoodState();
        // This process also returns to the recovered state without a restart, after its own calls
        // failed above.
        EXPECT_EQ(Sp::printers().size(), 2u);
        // Recovery leaves the set-aside damaged file in place.
        EXPECT_EQ(QvTesting::readFile(file + ".damaged-1"), c.damaged);
        // The next case looks for its own damaged copy under this same name.
        std::filesystem::remove(file + ".damaged-1");
    }
}

TEST_F(SpoolerStateTest, RecoverWithoutAGoodCopyFailsAndChangesNothing) {
    const std::string file = Sp::stateFile();
    // Without the .bak file there is nothing to recover from, and the damaged file has to stay
    // exactly as it was.
    std::filesystem::remove(file + ".bak");
    QvTesting::writeFile(file, "garbage\n");
    EXPECT_EQ(toolRun("recover"), "qvspool: no good copy of the spooler state file " + file + "\nexit=1\n");
    EXPECT_EQ(QvTesting::readFile(file), "garbage\n");
}

TEST_F(SpoolerStateTest, AJobWhoseEndCannotBeRecordedLeavesNoDataAndGoesWithTheNextWrite) {
    HANDLE h = open(L"Lab");
    std::wstring doc = L"Report";
    DOC_INFO_1W info{doc.data(), nullptr, nullptr};
    const DWORD id = SPOOL(StartDocPrinterW)(h, 1, reinterpret_cast<LPBYTE>(&info));
    ASSERT_NE(id, 0u);
    DWORD written = 0;
    ASSERT_TRUE(SPOOL(WritePrinter)(h, const_cast<char*>("partial"), 7, &written));
    // Ten bytes are too few for the state file, so the end of the job cannot be written, although
    // its data was accepted before.
    QvPlatform::Files::setDiskSpace(10);
    EXPECT_FALSE(SPOOL(EndDocPrinter)(h));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    // The data file is gone even though the state file on disk still names the job.
    EXPECT_FALSE(std::filesystem::exists(Sp::stateFolder() + "/jobs/" + std::to_string(id) + ".job"));
    // A job that cannot even be recorded at its start leaves no data file either.
    EXPECT_EQ(SPOOL(StartDocPrinterW)(h, 1, reinterpret_cast<LPBYTE>(&info)), 0u);
    // Job numbers go up by one, so id + 1 is the file that the refused job would have had.
    EXPECT_FALSE(std::filesystem::exists(Sp::stateFolder() + "/jobs/" + std::to_string(id + 1) + ".job"));
    DWORD needed = 0, count = 0;
    // With no jobs to return, the call succeeds without a buffer, unlike the size queries
    // elsewhere that have something to report.
    EXPECT_TRUE(SPOOL(EnumJobsW)(h, 0, 10, 1, nullptr, 0, &needed, &count));
    EXPECT_EQ(count, 0u) << "not listed while the disk is full";
    ASSERT_NE(QvTesting::readFile(Sp::stateFile()).find("Report"), std::string::npos)
        << "the file still has it";
    // Lifts the limit on disk space, so writes can succeed again.
    QvPlatform::Files::reset();
    // Once there is room, the first look at the jobs writes the record out too.
    EXPECT_TRUE(Sp::jobs(L"Lab").empty());
    EXPECT_EQ(QvTesting::readFile(Sp::stateFile()).find("Report"), std::string::npos);
    DWORD four = 4;
    // An ordinary write afterwards succeeds and does not bring the dropped job back.
    ASSERT_EQ(SPOOL(SetPrinterDataExW)(h, L"PrinterDriverData", L"Level", REG_DWORD,
                                       reinterpret_cast<LPBYTE>(&four), 4),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(Sp::jobs(L"Lab").empty());
    EXPECT_TRUE(temporaries().empty());
    SPOOL(ClosePrinter)(h);
}

TEST_F(SpoolerStateTest, AFullDiskFailsTheWriteAndLeavesTheStateAndNoTemporaryFile) {
    const std::string file = Sp::stateFile();
    const std::string before = QvTesting::readFile(file);
    HANDLE h = open(L"Lab");
    // Room for part of the state file, and then for the file but not its kept copy.
    for (uint64_t space : {uint64_t(10), uint64_t(before.size() + 40)}) {
        SCOPED_TRACE(space);
        // With 10 bytes the new state file itself does not fit. With 40 bytes beyond the old
        // file's size it does, but too little is left for the kept copy, so the write has to be
        // undone after its first part worked.
        QvPlatform::Files::setDiskSpace(space);
        DWORD four = 4;
        EXPECT_EQ(SPOOL(SetPrinterDataExW)(h, L"PrinterDriverData", L"Tray", REG_DWORD,
                                           reinterpret_cast<LPBYTE>(&four), 4),
                  static_cast<DWORD>(ERROR_DISK_FULL));
        // The second attempt writes 5 where the first wrote 4, so the value read below shows
        // whether either change stayed behind; the stored value is 3.
        EXPECT_THROW(Sp::setData(L"Lab", L"PrinterDriverData", L"Tray", {REG_DWORD, {5, 0, 0, 0}}),
                     Sp::StateError);
        QvPlatform::Files::reset();
        // This process forgot the failed change as well as every other process.
        EXPECT_EQ(Sp::data(L"Lab", L"PrinterDriverData", L"Tray")->data, (std::vector<uint8_t>{3, 0, 0, 0}));
        // The file is compared byte for byte, so even a rewrite with equal values but other text
        // would show.
        EXPECT_EQ(QvTesting::readFile(file), before);
        EXPECT_TRUE(temporaries().empty());
        expectGoodState();
    }
    SPOOL(ClosePrinter)(h);
}
