// Property managers kept in the persistent stores: files, registry values, printer data.
#include "core/BackingStore.h"
#include "core/File.h"
#include "properties/PropertyManager.h"
#include "testing/SpoolerFixture.h"
#include "sdk/tests/support/StoreText.h"
#include "services/FileBackingStoreIO.h"
#include "services/PrinterDataIO.h"
#include "services/RegistryBackingStoreIO.h"

#include <gtest/gtest.h>

using namespace Qvist;
using Services::BackingStoreIO;
using Services::FileBackingStoreIO;
using Services::PrinterDataIO;
using Services::RegistryBackingStoreIO;

namespace {

const File kFile(L"C:\\Users\\user\\AppData\\Kestrova\\device.xml");

// Covers a number, a text full of characters that XML must escape, and a nested child under a node
// that has no value of its own.
PropertyManager sample() {
    PropertyManager m;
    m["Copies"] = 2;
    m["Name"] = "a&b <\"c\">";
    m["TAB_OTHERS"]["SNMPVersion"] = "1";
    return m;
}

// Values are compared as texts, so the check does not depend on the kind a value has after
// loading. The manager is const, so a lookup of a lost entry cannot create it.
void expectSample(const PropertyManager& m) {
    EXPECT_EQ(static_cast<std::string>(m["Copies"]), "2");
    EXPECT_EQ(static_cast<std::string>(m["Name"]), "a&b <\"c\">");
    EXPECT_EQ(static_cast<std::string>(m["TAB_OTHERS"]["SNMPVersion"]), "1");
}

// Every store round-trips a manager, and a manager emptied since clears what was stored.
void roundTrip(SmartPtr<BackingStoreIO> io) {
    sample().saveIO(io);
    PropertyManager back;
    EXPECT_TRUE(back.loadIO(io));
    expectSample(back);

    // Saving an empty manager overwrites the earlier data with nothing. The store then reads back
    // zero bytes, which loadIO reports as false, without adding any entry.
    PropertyManager().saveIO(io);
    EXPECT_EQ(io->read()->size(), 0u);
    PropertyManager cleared;
    EXPECT_FALSE(cleared.loadIO(io));
    EXPECT_EQ(cleared.size(), 0u);
}

TEST(PropertyStore, RoundTripsThroughAFile) {
    roundTrip(new FileBackingStoreIO(kFile, false));
}

TEST(PropertyStore, RoundTripsThroughARegistryValue) {
    roundTrip(new RegistryBackingStoreIO(HKEY_CURRENT_USER, L"Software\\Kestrova\\Device", L"Settings"));
}

class PropertyStoreOnPrinter : public QvTesting::SpoolerFixture {};

TEST_F(PropertyStoreOnPrinter, RoundTripsThroughPrinterData) {
    roundTrip(new PrinterDataIO(Printer(L"Office"), std::wstring(L"KESTPrinterDefaultsPSettings")));
    // Looks at the stored value directly, past the IO object, to pin where the data lands and that
    // its type is binary.
    EXPECT_EQ(
        QvPlatform::Spooler::data(L"Office", L"PrinterDriverData", L"KESTPrinterDefaultsPSettings")->type,
        static_cast<uint32_t>(REG_BINARY));
}

TEST(PropertyStore, FilesAreSavedAndLoadedByPath) {
    sample().save(kFile);
    PropertyManager back;
    // This entry is not in the file. Its survival shows that a load merges into the tree instead
    // of clearing it first.
    back["Kept"] = "yes";
    EXPECT_TRUE(back.load(kFile));
    expectSample(back);
    EXPECT_EQ(static_cast<std::string>(back["Kept"]), "yes");

    PropertyManager().save(kFile);
    EXPECT_EQ(kFile.size(), 0u);
}

TEST(PropertyStore, LoadsThatFindNoDocumentReturnFalseAndCreateNothing) {
    const File missing = kFile.path() / L"missing.xml";
    PropertyManager m;
    EXPECT_FALSE(m.load(missing));
    EXPECT_FALSE(missing.exists());
    EXPECT_FALSE(m.loadIO(nullptr));

    // The text is well-formed XML with a foreign root element, so the load fails on content, not
    // on a missing or broken file.
    SmartPtr<BackingStore> other = QvTesting::storeWithText("<Other><Item id=\"a\" value=\"1\"/></Other>");
    // The directory is made first so that the save can create the file. The assertion stops the
    // test if it cannot, since a failing load would otherwise prove nothing.
    kFile.path().mkdirs();
    ASSERT_TRUE(other->save(kFile));
    EXPECT_FALSE(m.load(kFile));
    EXPECT_EQ(m.size(), 0u);
    m.saveIO(nullptr); // nothing to write to
}

} // namespace
