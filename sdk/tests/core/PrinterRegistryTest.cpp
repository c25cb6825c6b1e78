/*
 * Checks how typed values are written to and read from a printer's driver data. The tests run
 * against a simulated spooler, look at the raw bytes it stores and the calls it receives, and make
 * it fail on request. Reading takes one of two routes depending on the printer's port: a direct
 * query, or an enumeration of the whole key. Both are expected to give the same results and error
 * codes, apart from how names are compared.
 */
#include "core/PrinterRegistry.h"
#include "core/MemoryStore.h"
#include "core/RegistryError.h"
#include "tests/support/RegistryErrorOf.h"
#include "testing/SpoolerFixture.h"

#include <cstring>

using Qvist::BackingStore;
using Qvist::Printer;
using Qvist::PrinterRegistry;
using Qvist::SmartPtr;
namespace Sp = QvPlatform::Spooler;

using QvTesting::errorOf;

namespace {

// Reads the spooler's data directly, past PrinterRegistry, so a mistake made alike in writing and
// reading cannot hide. A missing value gives the single byte 0xEE, which keeps it apart from an
// empty one.
std::vector<uint8_t> stored(const std::wstring& printer, const std::wstring& name) {
    auto v = Sp::data(printer, L"PrinterDriverData", name);
    return v ? v->data : std::vector<uint8_t>{0xEE};
}

class PrinterRegistryTest : public QvTesting::SpoolerFixture {};

TEST_F(PrinterRegistryTest, ValuesOfEveryTypeAreStoredAsTheSpoolerKeepsThemAndReadBack) {
    SmartPtr<PrinterRegistry> text(new PrinterRegistry(L"Office", L"Profile_Path"));
    text->setValue(std::wstring(L"C:\\p"));
    // Two bytes per character, low byte first, with the terminator stored too: four characters
    // take 10 bytes.
    EXPECT_EQ(stored(L"Office", L"Profile_Path"),
              (std::vector<uint8_t>{'C', 0, ':', 0, '\\', 0, 'p', 0, 0, 0}));
    EXPECT_EQ(text->getStringValue(), L"C:\\p");
    EXPECT_EQ(text->type(), static_cast<DWORD>(REG_SZ));

    SmartPtr<PrinterRegistry> number(new PrinterRegistry(L"Office", L"DoNotShowBypassConfirm"));
    number->setValue(DWORD(0x01020304));
    EXPECT_EQ(stored(L"Office", L"DoNotShowBypassConfirm"), (std::vector<uint8_t>{4, 3, 2, 1}));
    EXPECT_EQ(number->getDwordValue(), 0x01020304u);

    SmartPtr<PrinterRegistry> list(new PrinterRegistry(L"Office", L"Plugins"));
    list->setValue(std::vector<std::wstring>{L"a", L"b"});
    // Each string ends in a zero character and one more ends the list. An empty list is just that
    // last one, two bytes.
    EXPECT_EQ(stored(L"Office", L"Plugins"), (std::vector<uint8_t>{'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}));
    // The name to read is passed in here; the object's own name does not decide it.
    EXPECT_EQ(list->getMultiStringValue(L"Plugins"), (std::vector<std::wstring>{L"a", L"b"}));
    list->setValue(std::vector<std::wstring>{});
    EXPECT_EQ(stored(L"Office", L"Plugins"), (std::vector<uint8_t>{0, 0}));
    EXPECT_TRUE(list->getMultiStringValue(L"Plugins").empty());

    SmartPtr<BackingStore> store(new BackingStore(0, SmartPtr<Qvist::Store>(new Qvist::MemoryStore)));
    store->write("\x09\x07\x70zz", 5);
    SmartPtr<PrinterRegistry> binary(new PrinterRegistry(L"Office", L"KESTPrinterDefaultsPSettings"));
    binary->setValue(store);
    EXPECT_EQ(stored(L"Office", L"KESTPrinterDefaultsPSettings"),
              (std::vector<uint8_t>{9, 7, 0x70, 'z', 'z'}));
    SmartPtr<BackingStore> back = binary->getBackingStoreValue();
    ASSERT_EQ(back->size(), 5u);
    // The store comes back positioned at its start, so the read below needs no seek.
    EXPECT_EQ(back->tell(), 0u);
    char bytes[5];
    back->read(bytes, 5);
    EXPECT_EQ(std::memcmp(bytes, "\x09\x07\x70zz", 5), 0);

    EXPECT_TRUE(binary->remove());
    EXPECT_FALSE(PrinterRegistry::exists(L"Office", L"KESTPrinterDefaultsPSettings"));
    EXPECT_FALSE(binary->remove());
}

TEST_F(PrinterRegistryTest, MissingAndMistypedValuesAreReportedAsThePartSays) {
    SmartPtr<PrinterRegistry> missing(new PrinterRegistry(L"Office", L"Nothing"));
    EXPECT_FALSE(PrinterRegistry::exists(L"Office", L"Nothing"));
    EXPECT_EQ(errorOf([&] { missing->getStringValue(); }), L"RegistryError: Cant get printer data");
    EXPECT_EQ(errorOf([&] { missing->getDwordValue(); }), L"RegistryError: Cant get printer data");
    // Unlike the string and DWORD getters, the multi-string getter does not throw: a missing
    // value, like one of another type further down, gives an empty list.
    EXPECT_TRUE(missing->getMultiStringValue(L"Nothing").empty());
    EXPECT_EQ(missing->type(), static_cast<DWORD>(REG_NONE)); // not reported as a DWORD

    SmartPtr<PrinterRegistry> number(new PrinterRegistry(L"Office", L"Count"));
    number->setValue(DWORD(3));
    EXPECT_EQ(errorOf([&] { number->getStringValue(); }), L"RegistryError: Wrong Data Type");
    EXPECT_EQ(errorOf([&] { number->getBackingStoreValue(); }), L"RegistryError: Wrong Data Type");
    EXPECT_TRUE(number->getMultiStringValue(L"Count").empty());
    SmartPtr<PrinterRegistry> text(new PrinterRegistry(L"Office", L"Name"));
    text->setValue(std::wstring(L"x"));
    EXPECT_EQ(errorOf([&] { text->getDwordValue(); }), L"RegistryError: Wrong Data Type");

    // A printer that cannot be opened.
    SmartPtr<PrinterRegistry> nowhere(new PrinterRegistry(L"Nowhere", L"Plugins"));
    EXPECT_EQ(errorOf([&] { nowhere->setValue(DWORD(1)); }), L"RegistryError: Can't write PrinterData");
    EXPECT_EQ(errorOf([&] { nowhere->setValue(std::wstring(L"x")); }),
              L"RegistryError: Can't write PrinterData");
    EXPECT_EQ(nowhere->type(), static_cast<DWORD>(REG_NONE));
    EXPECT_FALSE(nowhere->remove());

    // A write the spooler refuses.
    Sp::failCall("SetPrinterDataW", ERROR_ACCESS_DENIED);
    EXPECT_EQ(errorOf([&] { number->setValue(DWORD(1)); }), L"RegistryError: Can't write PrinterData");
}

TEST_F(PrinterRegistryTest, GetPrinterDataWithoutANeededSizeTouchesNothing) {
    Printer printer(L"Office");
    // Cleared once the printer exists, so that only calls made by getPrinterData would be listed.
    Sp::clearCalls();
    // An arbitrary mark that shows whether the type was written to. With no place for the needed
    // size the function returns 0 without asking the spooler.
    DWORD type = 77;
    EXPECT_EQ(PrinterRegistry::getPrinterData(printer, L"Plugins", &type, nullptr, 0, nullptr), 0u);
    EXPECT_EQ(type, 77u);
    EXPECT_TRUE(Sp::calls().empty());
}

TEST_F(PrinterRegistryTest, PortsBeginningTbpOrBthAreReadByEnumeratingTheKey) {
    for (const wchar_t* port : {L"BTH001:", L"TBP_1:", L"IP_1.2.3.4"}) {
        const std::wstring name = std::wstring(L"P ") + port;
        addPrinter(name, port);
        Sp::setData(name, L"PrinterDriverData", L"Eight", {REG_BINARY, {1, 2, 3, 4, 5, 6, 7, 8}});
        Printer printer(name);
        // Asked for before the calls are cleared, so that looking up the port does not count among
        // those checked below.
        printer.getPortName();
        Sp::clearCalls();
        DWORD type = 0, needed = 0;
        BYTE four[4] = {};
        // Eight bytes do not fit into four: the call reports ERROR_MORE_DATA but still fills in
        // the type and the needed size, so a caller can retry with a larger buffer.
        EXPECT_EQ(PrinterRegistry::getPrinterData(printer, L"Eight", &type, four, 4, &needed),
                  static_cast<DWORD>(ERROR_MORE_DATA))
            << port;
        EXPECT_EQ(needed, 8u);
        EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
        // True unless the port starts with IP_: rfind with position 0 looks for a match only at
        // the very start.
        const bool enumerated = std::wstring(port).rfind(L"IP_", 0) != 0;
        EXPECT_EQ(countCalls("EnumPrinterDataExW") > 0, enumerated) << port;
        EXPECT_EQ(countCalls("GetPrinterDataExW") > 0, !enumerated) << port;

        BYTE eight[8] = {};
        EXPECT_EQ(PrinterRegistry::getPrinterData(printer, L"Eight", &type, eight, 8, &needed), 0u);
        EXPECT_EQ(eight[7], 8);
        // A null buffer with a size other than 0 is refused, on either route.
        EXPECT_EQ(PrinterRegistry::getPrinterData(printer, L"Eight", &type, nullptr, 8, &needed),
                  static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        EXPECT_EQ(PrinterRegistry::getPrinterData(printer, L"Absent", &type, eight, 8, &needed),
                  static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    }
    // On an enumerated port the names compare exactly; the spooler's own lookup is without case.
    Printer bth(L"P BTH001:");
    // The value was stored as "Eight", so the lower-case name is found only on the IP port.
    EXPECT_FALSE(PrinterRegistry::exists(bth, L"eight"));
    EXPECT_TRUE(PrinterRegistry::exists(Printer(L"P IP_1.2.3.4"), L"eight"));

    // A key without values holds none of them.
    addPrinter(L"Empty", L"BTH002:");
    EXPECT_FALSE(PrinterRegistry::exists(L"Empty", L"Anything"));
    SmartPtr<PrinterRegistry> none(new PrinterRegistry(L"Empty", L"Anything"));
    EXPECT_EQ(errorOf([&] { none->getStringValue(); }), L"RegistryError: Cant get printer data");
}

TEST_F(PrinterRegistryTest, MultiStringsOnAnEnumeratedPortDropEmptyPieces) {
    addPrinter(L"Bt", L"BTH001:");
    // Holds a, an empty string, b and the end mark. Read strictly, the list would stop at the
    // empty string; here b must still be found.
    Sp::setData(L"Bt", L"PrinterDriverData", L"Plugins",
                {REG_MULTI_SZ, {'a', 0, 0, 0, 0, 0, 'b', 0, 0, 0, 0, 0}});
    SmartPtr<PrinterRegistry> reg(new PrinterRegistry(L"Bt", L"Other"));
    EXPECT_EQ(reg->getMultiStringValue(L"Plugins"), (std::vector<std::wstring>{L"a", L"b"}));
}

} // namespace
