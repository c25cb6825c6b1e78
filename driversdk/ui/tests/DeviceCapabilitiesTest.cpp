// Device capabilities as applications ask the print system for them: every index answered with
// its result, return code, the bytes written and whether the device settings were refreshed;
// the lists in two calls with guard bytes after the buffer; the rules behind the answers from the
// printer's model and device settings; and the frame's failure.
#include "support/OemShellFixture.h"

#include "DeviceCapabilities.h"
#include "DeviceCapability.h"
#include "MediaReady.h"
#include "PaperTables.h"
#include "PrinterUI.h"
#include "model/QvistObj.h"
#include "properties/SettingText.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Spooler.h"
#include "services/PrinterDataIO.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace Qvist;
using QvPrintSys::DeviceCapabilities;
using Settings = std::map<std::string, std::string>;

namespace {

// The value under which the printer's settings are stored. store() writes it and the driver's
// refresh reads it, so both have to use the same name.
const wchar_t* const kStored = L"KESTPrinterDefaultsPSettings";

// The settings the answers read, each a free-text feature of the "device" rules, so that a
// refresh carries the printer's stored settings into the model.
const char* const kCapabilityFeatures[] = {
    "AutoDuplexingUnit",     "FinisherModel",     "MonochromeModel",   "OutputPDL",     "ModelSelection",
    "GalwynModel",           "ModelNumber",       "DriverTech",        "Drawers",       "Drawer1_PaperSize",
    "Drawer2_PaperSize",     "Drawer3_PaperSize", "Drawer4_PaperSize", "LCF_PaperSize", "ExternalLCF",
    "ExternalLCF_PaperSize", "DrawersInitFlag",   "XMLCustomisation"};

// A bin name of 30 characters for the large-capacity feeder; the inserter's id has no text.
const char* const kTexts = "<!ENTITY IDS_CMBPSR_AUTO \"Automatic\">\n"
                           "<!ENTITY IDS_CMBPSR_UC \"Drawer 1\">\n"
                           "<!ENTITY IDS_CMBPSR_LC \"Drawer 2\">\n"
                           "<!ENTITY IDS_CMBPSR_PED_UC \"Drawer 3\">\n"
                           "<!ENTITY IDS_CMBPSR_PED_LC \"Drawer 4\">\n"
                           "<!ENTITY IDS_CMBPSR_LCF \"Large capacity feeder (inner)!\">\n"
                           "<!ENTITY IDS_CMBPSR_EXTERNAL_LCF \"External feeder\">\n"
                           "<!ENTITY IDS_CMBPSR_BYPASSFEEDER \"Bypass\">\n"
                           "<!ENTITY IDS_CMBPS_LT \"Letter (8.5 x 11 in)\">\n"
                           "<!ENTITY IDS_CMBPS_LEDGER \"Ledger (11 x 17 in)\">\n"
                           "<!ENTITY IDS_CMBPS_FOLIO \"Folio (210 x 330 mm)\">\n"
                           "<!ENTITY IDS_CMBPS_CONFIG_A4 \"A4 paper\">\n"
                           "<!ENTITY IDS_CMBPS_CONFIG_B5 \"B5 paper\">\n"
                           "<!ENTITY IDS_CMBPS_CONFIG_LT \"Letter paper\">\n"
                           "<!ENTITY IDS_CMBPS_CONFIG_LEGAL \"Legal paper\">\n"
                           "<!ENTITY IDS_CMBPS_CONFIG_LEDGER \"Ledger paper\">\n";

// A PostScript printer of the "Corlis" family with duplex unit, stapler, colour and three drawers
// whose sizes the device has reported.
const Settings kOffice = {
    {"AutoDuplexingUnit", "True"}, {"FinisherModel", "Saddle"},  {"MonochromeModel", "False"},
    {"OutputPDL", "PS"},           {"ModelSelection", "Corlis"}, {"ModelNumber", "Corlis 2540"},
    {"Drawers", "Drawer1_2_LCF"},  {"Drawer1_PaperSize", "A4"},  {"Drawer2_PaperSize", "A4R"},
    {"LCF_PaperSize", "Letter"},   {"DrawersInitFlag", "True"}};

// Gives the printer "Office" a small driver package, a configuration and stored settings. Tests
// change the stored settings with store() and either ask an index that refreshes or call rebuild()
// to have a new host read them.
class DeviceCapabilitiesTest : public QvTesting::OemShellFixture {
protected:
    void SetUp() override {
        OemShellFixture::SetUp();
        // The package holds a manifest, the rules that declare the features above, and the display
        // texts. Without the rules the stored settings would have no feature to land in.
        QvTesting::ZipBuilder zip;
        zip.add("plugins.info",
                QvTesting::manifest("base", QvTesting::pluginEntry("device", true, "device.db")));
        zip.add("device.db",
                QvTesting::rulesBytes("capabilities", QvTesting::freeTextRules(kCapabilityFeatures, 24576)));
        zip.add("en-us/strings.dtd", kTexts);
        QvTesting::writeHostFile(L"C:\\drivers\\Qd6ubase.zip", zip.build());
        writeConfiguration("UNIDRV");
        // The settings and the configuration are in place before a question makes the driver set
        // up the printer's host, which reads both.
        store(kOffice);
        // refreshes() counts a line logged at these levels, while trace stays off to keep the log
        // short.
        log->setLogLevel("error|warning|performance");
    }
    void TearDown() override {
        // Some cases change the system language, which would otherwise reach later tests.
        QvPlatform::Locale::reset();
        OemShellFixture::TearDown();
    }

    // Replaces the configuration on disk. A host that is already built keeps the old one, so
    // callers drop the hosts afterwards.
    static void writeConfiguration(const char* technology, const char* product = "Qvist") {
        QvTesting::writeHostFile(
            L"C:\\drivers\\Qd6u.xml",
            std::string("<Configuration><Property name=\"orvelle.driver.tech\" value=\"") + technology +
                "\"/><Property name=\"orvelle.driver.product\" value=\"" + product + "\"/></Configuration>");
    }
    // The printer's stored device settings, which a refresh (and a new host) loads.
    static void store(const Settings& values) {
        PropertyManager settings;
        for (const auto& [name, value] : values)
            settings[name] = value;
        Services::PrinterDataIO(Printer(L"Office"), kStored).write(settings.save(), true);
    }
    // The settings stored and the printer's host built anew from them.
    static void rebuild(const Settings& values) {
        // The order matters: the settings are stored first, and then the hosts are given up, so
        // the next question builds one from the new values.
        store(values);
        UIHost::relinquishAll();
    }
    // The base is taken by value, so kOffice itself stays as it is. Changing Drawers alone, for
    // example, keeps its other ten settings.
    static Settings with(Settings base, const Settings& changes) {
        for (const auto& [name, value] : changes)
            base[name] = value;
        return base;
    }

    // Loads the driver when the test has not done so yet, so a test can store its settings first.
    DeviceCapabilities capabilities() { return DeviceCapabilities(entry ? *entry : load()); }
    size_t refreshes() { return log->count("Entering: Qvist::PrinterUI::initDevSettings\n"); }
    // The same printer as the driver is asked about, so the holder leads to the host the driver
    // itself uses and changes made through it are seen in the answers.
    static SmartPtr<QvistObj> sharedHost() { return UIHost::acquire(Printer(L"Office"), L""); }
};

// The answer of the fill call after the count query.
struct Sweep {
    // One row holds what both calls must give; the two flags tell them apart, since an index may
    // refresh on the count query, on both calls or on neither.
    WORD index;
    DWORD result;
    HRESULT code;
    size_t bytes; // written into the fill call's buffer
    bool refreshOnCount;
    bool refreshOnFill;
};

// Byte counts follow from the entry sizes: nine bin numbers of 2 bytes are 18, and nine bin names
// of 24 wide characters are 9 * 24 * 2 = 432. The extents pack the width into the low word and the
// length into the high one, so 0x04F60280 is 640 by 1270 tenths of a millimetre.
TEST_F(DeviceCapabilitiesTest, EveryIndexGivesItsAnswerCodeBytesAndRefresh) {
    constexpr DWORD kUnset = DeviceCapabilities::kUnset;
    constexpr HRESULT kList = kListAnswer;
    constexpr size_t kWide = sizeof(WCHAR);
    // The core driver answers 9 to every question.
    const Sweep cases[] = {
        {0, kUnset, S_OK, 0, false, false},
        {DC_FIELDS, 0x0200FF0F, S_OK, 0, false, false},
        {DC_PAPERS, 9, S_OK, 0, false, false},
        {DC_PAPERSIZE, 9, S_OK, 0, false, false},
        {DC_MINEXTENT, 0x04F60280, S_OK, 0, false, false},
        {DC_MAXEXTENT, 0x33980C3E, S_OK, 0, false, false},
        {DC_BINS, 9, kList, 9 * sizeof(WORD), true, false},
        {DC_DUPLEX, 1, S_OK, 0, true, true},
        {DC_SIZE, 220, S_OK, 0, false, false},
        {DC_EXTRA, 10240, S_OK, 0, false, false},
        {DC_VERSION, 9, S_OK, 0, false, false},
        {DC_DRIVER, 9, S_OK, 0, false, false},
        {DC_BINNAMES, 9, kList, 9 * 24 * kWide, true, false},
        {DC_ENUMRESOLUTIONS, 2, kList, 4 * sizeof(int32_t), false, false},
        {DC_FILEDEPENDENCIES, 9, S_OK, 0, false, false},
        {DC_TRUETYPE, 2, S_OK, 0, false, false},
        // The buffer's filler is no paper name: each slot is rewritten with its own bounded text.
        {DC_PAPERNAMES, 9, S_OK, 9 * 64 * kWide, false, false},
        {DC_ORIENTATION, 90, S_OK, 0, false, false},
        {DC_COPIES, 9999, S_OK, 0, false, false},
        {DC_BINADJUST, kUnset, S_OK, 0, false, false},
        {DC_EMF_COMPLIANT, kUnset, S_OK, 0, false, false},
        {DC_DATATYPE_PRODUCED, kUnset, S_OK, 0, false, false},
        {DC_COLLATE, 1, S_OK, 0, false, false},
        {DC_MANUFACTURER, kUnset, S_OK, 0, false, false},
        {DC_MODEL, kUnset, S_OK, 0, false, false},
        {DC_PERSONALITY, 2, kList, 2 * 32 * kWide, false, false},
        {DC_PRINTRATE, 40, S_OK, 0, true, true},
        {DC_PRINTRATEUNIT, 1, S_OK, 0, false, false},
        {DC_PRINTERMEM, 466944, S_OK, 0, false, false},
        {DC_MEDIAREADY, 2, S_OK, 2 * 64 * kWide, true, false},
        {DC_STAPLE, 1, S_OK, 0, false, false},
        {DC_PRINTRATEPPM, 40, S_OK, 0, true, true},
        {DC_COLORDEVICE, 1, S_OK, 0, true, true},
        {DC_NUP, 7, kList, 7 * sizeof(DWORD), false, false},
        {DC_MEDIATYPENAMES, 9, S_OK, 0, false, false},
        {DC_MEDIATYPES, 9, S_OK, 0, false, false},
        {36, kUnset, S_OK, 0, false, false},
        {37, kUnset, S_OK, 0, false, false},
        {38, kUnset, S_OK, 0, false, false},
        {39, kUnset, S_OK, 0, false, false},
        {40, kUnset, S_OK, 0, false, false},
    };
    DeviceCapabilities caps = capabilities();
    for (const Sweep& c : cases) {
        SCOPED_TRACE(c.index);
        // The log is not cleared between the calls, so a refresh is seen as the difference of two
        // counts.
        const size_t before = refreshes();
        const DeviceCapabilities::Call count = caps.call(c.index, nullptr, 9);
        EXPECT_EQ(refreshes() - before, c.refreshOnCount ? 1u : 0u);
        EXPECT_EQ(count.code, c.code);
        // 4096 bytes leave room to spare after the longest list, nine paper names of 128 bytes or
        // 1152 in all, so writing too much shows up instead of running out of the buffer.
        std::vector<unsigned char> buffer(4096, DeviceCapabilities::kFiller);
        const size_t between = refreshes();
        const DeviceCapabilities::Call fill = caps.call(c.index, buffer.data(), 9);
        // The list indexes that refresh do so on the count query and not here. A second refresh
        // could change the settings between the size the caller was told and the entries it gets.
        EXPECT_EQ(refreshes() - between, c.refreshOnFill ? 1u : 0u);
        EXPECT_EQ(fill.result, c.result);
        EXPECT_EQ(fill.code, c.code);
        size_t written = 0;
        // The last changed byte gives the length. Filler left inside that range still counts, so a
        // short name in a wide slot does not shorten the result.
        for (size_t i = 0; i < buffer.size(); ++i)
            if (buffer[i] != DeviceCapabilities::kFiller)
                written = i + 1;
        EXPECT_EQ(written, c.bytes);
    }
}

// Tells apart the settings stored for the printer and those loaded in the host. DC_DUPLEX and
// DC_COLORDEVICE load the stored ones before they answer; DC_STAPLE answers from what is loaded.
TEST_F(DeviceCapabilitiesTest, ARefreshingIndexSeesTheStoredSettingsAsTheyAreNow) {
    DeviceCapabilities caps = capabilities();
    EXPECT_EQ(caps.call(DC_DUPLEX).result, 1u);
    EXPECT_EQ(caps.call(DC_DUPLEX).result, 1u) << "the same stored settings again";
    // Changes both the duplex unit and the finisher, so the staple answer can show when the new
    // settings arrive although it does not fetch them itself.
    store(with(kOffice, {{"AutoDuplexingUnit", "False"}, {"FinisherModel", "None"}}));
    EXPECT_EQ(caps.call(DC_STAPLE).result, 1u) << "no refresh: the settings as they were";
    EXPECT_EQ(caps.call(DC_DUPLEX).result, 0u);
    EXPECT_EQ(caps.call(DC_STAPLE).result, 0u) << "after a refresh";
    store(kOffice);
    EXPECT_EQ(caps.call(DC_COLORDEVICE).result, 1u);
    EXPECT_EQ(caps.call(DC_DUPLEX).result, 1u);
}

TEST_F(DeviceCapabilitiesTest, TheTwoSizesNeedNoHostAndAFailingHostLeavesTheResult) {
    load();
    // The checks below read entry and exit lines, which need the trace level.
    log->setLogLevel("error|trace");
    log->clear();
    // The handle of no printer: the two sizes are answered all the same.
    HANDLE nowhere = reinterpret_cast<HANDLE>(0xBAD);
    // Starts at 1, a value neither answer has, so the checks prove that both results were written.
    DWORD size = 1, extra = 1;
    EXPECT_EQ(entry->deviceCapabilities(DC_SIZE, nullptr, 0, &size), S_OK);
    EXPECT_EQ(entry->ui().DeviceCapabilitiesW(nullptr, nowhere, nullptr, DC_EXTRA, nullptr, nullptr, nullptr,
                                              0, &extra),
              S_OK);
    EXPECT_EQ(size, 220u);
    EXPECT_EQ(extra, 10240u);
    // No acquire line means the two sizes were answered without setting up a host, which the
    // invalid handle could not have given.
    EXPECT_EQ(log->count("Entering: UIHost::acquire"), 0u);
    EXPECT_EQ(log->count("Exiting Qvist::PrinterUI::DeviceCapabilitiesW | return = S_OK\n"), 2u);

    // A question asked while this thread sets the printer's host up: acquiring it throws.
    UIHost::relinquishAll();
    DWORD duplex = 77;
    HRESULT inner = S_OK;
    // The hook runs inside the next read of printer data. That read happens while the outer
    // question below is building the host, so the inner question arrives on the same thread in the
    // middle of the set-up.
    QvPlatform::Spooler::afterNextCall(
        "GetPrinterDataExW", [&] { inner = entry->deviceCapabilities(DC_DUPLEX, nullptr, 0, &duplex); });
    log->clear();
    // The outer question still gets its answer; the failure stays with the nested one.
    EXPECT_EQ(capabilities().call(DC_COLLATE).result, 1u);
    EXPECT_EQ(inner, E_FAIL);
    EXPECT_EQ(duplex, 77u) << "the result as the caller set it";
    EXPECT_EQ(log->count("Qvist::PrinterUI::DeviceCapabilitiesW: UIHost::acquire"), 1u) << log->text();
    // The nested call leaves by the failure path, which logs the name of the result, while the
    // outer one ends well and logs 0.
    EXPECT_EQ(log->count("Exiting Qvist::PrinterUI::DeviceCapabilitiesW | return = E_FAIL\n"), 1u);
    // A good call gives its return code as a number.
    EXPECT_EQ(log->count("Exiting Qvist::PrinterUI::DeviceCapabilitiesW | return = 0\n"), 1u);
    log->clear();
    EXPECT_EQ(capabilities().call(DC_BINS, nullptr, 9).code, kListAnswer);
    // 318465 is kListAnswer in decimal. It is positive, so a caller that tests with SUCCEEDED
    // takes it as success even though it is not S_OK.
    EXPECT_EQ(log->count("Exiting Qvist::PrinterUI::DeviceCapabilitiesW | return = 318465\n"), 1u)
        << log->text();
}

// The nine entries are written together or not at all. Room for 12 still gives nine, and room for
// 8 gives the count of nine with an untouched buffer, never a shortened list.
TEST_F(DeviceCapabilitiesTest, BinsAndBinNamesFillExactlyNineEntriesOnlyWhenThereIsRoom) {
    DeviceCapabilities caps = capabilities();
    const DeviceCapabilities::List bins = caps.list(DC_BINS, 9);
    EXPECT_EQ(bins.count.result, 9u);
    EXPECT_EQ(bins.fill.code, kListAnswer);
    ASSERT_EQ(bins.entries.size(), 18u);
    std::vector<WORD> numbers(9);
    std::memcpy(numbers.data(), bins.entries.data(), 18);
    // The numbers stand in the same order as the names below: 7, the system's number for automatic
    // choice, goes with "Automatic" and 4, manual feed, with "Bypass". Values from 256 up are the
    // range Windows leaves to drivers.
    EXPECT_EQ(numbers, (std::vector<WORD>{7, 1, 3, 2, 257, 258, 11, 4, 259}));
    EXPECT_TRUE(bins.guardIntact);

    const DeviceCapabilities::List names = caps.list(DC_BINNAMES, 12);
    // Nine slots of 24 wide characters make 432 bytes, although the caller offered room for
    // twelve.
    ASSERT_EQ(names.entries.size(), 9 * 24 * sizeof(WCHAR));
    EXPECT_TRUE(names.guardIntact);
    const std::vector<std::wstring> expected = {L"Automatic",       L"Drawer 1", L"Drawer 2",
                                                L"Drawer 3",        L"Drawer 4", L"Large capacity feeder (",
                                                L"External feeder", L"Bypass",   L""};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(names.text(i, 24), expected[i]) << i;
    EXPECT_EQ(names.text(5, 24).size(), 23u) << "a name of 30 characters keeps 23 and a terminating zero";

    // A core answer with no room for nine: the count, and nothing written.
    for (WORD index : {WORD(DC_BINS), WORD(DC_BINNAMES)}) {
        const DeviceCapabilities::List short8 = caps.list(index, 8);
        EXPECT_EQ(short8.count.result, 9u);
        EXPECT_EQ(short8.fill.result, 9u);
        EXPECT_EQ(short8.fill.code, kListAnswer);
        const size_t size = DeviceCapabilities::entrySize(index);
        // Looks at a ninth entry as well, one past the room offered, in case writing stopped late.
        for (size_t i = 0; i < 9; ++i)
            EXPECT_TRUE(short8.untouched(i, size)) << index << " entry " << i;
        EXPECT_TRUE(short8.guardIntact);
    }
}

// The core driver has already put its names into the buffer when the localising step runs, so that
// step reads a slot, looks the name up and writes the text back into the same slot. Tabloid
// becomes the Ledger text, for instance.
TEST_F(DeviceCapabilitiesTest, PaperNamesAreLocalisedInPlaceWithinTheirSlots) {
    DeviceCapabilities caps = capabilities();
    // 70 characters do not fit a slot of 64, so this name fills its slot without a terminating
    // zero. Reading has to stop at the slot's end, and 63 characters remain once the zero is
    // written.
    const std::wstring longName(70, L'x');
    const DeviceCapabilities::List names =
        caps.list(DC_PAPERNAMES, 5, {L"Tabloid", L"A4 Plus", L"Envelope B5", L"Letter", longName});
    EXPECT_EQ(names.count.result, 5u) << "the core's count";
    EXPECT_EQ(names.fill.result, 5u);
    EXPECT_EQ(names.fill.code, S_OK);
    EXPECT_TRUE(names.guardIntact);
    EXPECT_EQ(names.text(0, 64), L"Ledger (11 x 17 in)");
    EXPECT_EQ(names.text(1, 64), L"Folio (210 x 330 mm)");
    EXPECT_EQ(names.text(2, 64), L"Envelope B5") << "not in the table: unchanged";
    EXPECT_EQ(names.text(3, 64), L"Letter (8.5 x 11 in)");
    EXPECT_EQ(names.text(4, 64), longName.substr(0, 63))
        << "read within the slot, written with a terminating zero";

    // A count of 0 with a buffer writes nothing.
    std::vector<unsigned char> buffer(256, DeviceCapabilities::kFiller);
    // With no names counted there is no slot to read or write, so all 256 bytes keep the filler.
    const DeviceCapabilities::Call none = caps.call(DC_PAPERNAMES, buffer.data(), 0);
    EXPECT_EQ(none.result, 0u);
    EXPECT_EQ(buffer, std::vector<unsigned char>(256, DeviceCapabilities::kFiller));
}

TEST_F(DeviceCapabilitiesTest, ReadyMediaNeverWritePastTheCountedEntries) {
    DeviceCapabilities caps = capabilities();
    const DeviceCapabilities::List ready = caps.list(DC_MEDIAREADY, 0);
    // Three drawers give two entries: drawer 1 holds A4, drawer 2 holds A4R, which counts as the
    // same size, and the feeder holds Letter.
    EXPECT_EQ(ready.count.result, 2u);
    EXPECT_EQ(ready.text(0, 64), L"A4 paper");
    EXPECT_EQ(ready.text(1, 64), L"Letter paper");
    EXPECT_TRUE(ready.guardIntact);

    // Another thread installs two more drawers between the count and the fill.
    const DeviceCapabilities::List changed = caps.list(DC_MEDIAREADY, 0, {}, [] {
        std::thread other([] {
            // Works on the host the driver shares, under its lock, because the settings are also
            // read by the thread that asks.
            SmartPtr<QvistObj> holder = sharedHost();
            UIHost& host = *holder->get();
            host.lock();
            // The change is made in the loaded settings alone. It survives until the fill call
            // because DC_MEDIAREADY refreshes on the count query and not on the fill.
            PropertyManager& devSettings = host.getInitialDevSettings();
            devSettings["Drawers"] = "Drawer1_2_Drawer3_4";
            devSettings["Drawer3_PaperSize"] = "Legal";
            devSettings["Drawer4_PaperSize"] = "Ledger";
            host.unlock();
        });
        // Joining here makes the change complete before the fill call starts.
        other.join();
    });
    EXPECT_EQ(changed.count.result, 2u);
    // Drawers 1 to 4 now hold A4, A4R, Legal and Ledger, which makes three sizes, and the feeder
    // is no longer in the combination. The caller's buffer was sized for two, so Ledger is counted
    // but not written.
    EXPECT_EQ(changed.fill.result, 3u) << "the answer counts what is loaded now";
    EXPECT_TRUE(changed.guardIntact) << "but writes only the two entries counted";
    EXPECT_EQ(changed.text(0, 64), L"A4 paper");
    EXPECT_EQ(changed.text(1, 64), L"Legal paper");
}

// The values are compared exactly: "true" in lower case is no duplex unit. An empty setting gives
// 0 for all three, so an unknown monochrome setting does not report colour.
TEST_F(DeviceCapabilitiesTest, DuplexColourAndStapleFollowTheModel) {
    struct Case {
        const char* name;
        Settings changes;
        WORD index;
        DWORD expected;
    };
    const Case cases[] = {
        {"duplex unit", {{"AutoDuplexingUnit", "True"}}, DC_DUPLEX, 1},
        {"no duplex unit", {{"AutoDuplexingUnit", "False"}}, DC_DUPLEX, 0},
        {"duplex in lower case", {{"AutoDuplexingUnit", "true"}}, DC_DUPLEX, 0},
        {"duplex unknown", {{"AutoDuplexingUnit", ""}}, DC_DUPLEX, 0},
        {"colour", {{"MonochromeModel", "False"}}, DC_COLORDEVICE, 1},
        {"monochrome", {{"MonochromeModel", "True"}}, DC_COLORDEVICE, 0},
        {"colour unknown", {{"MonochromeModel", ""}}, DC_COLORDEVICE, 0},
        {"no finisher", {{"FinisherModel", ""}}, DC_STAPLE, 0},
        {"finisher None", {{"FinisherModel", "None"}}, DC_STAPLE, 0},
        {"job separator", {{"FinisherModel", "JobSeparator"}}, DC_STAPLE, 0},
        {"offset stacker", {{"FinisherModel", "OffSetStacker"}}, DC_STAPLE, 0},
        {"saddle stitcher", {{"FinisherModel", "Saddle"}}, DC_STAPLE, 1},
    };
    DeviceCapabilities caps = capabilities();
    for (const Case& c : cases) {
        // DC_STAPLE does not refresh by itself, so the host is rebuilt for each row; storing alone
        // would leave it with the row before.
        rebuild(with(kOffice, c.changes));
        EXPECT_EQ(caps.call(c.index).result, c.expected) << c.name;
    }
}

// The second pair needs two things at once: PostScript output, and either one of the two families
// or the Galwyn setting. The rows with PCLXL and with EX-TOLV each take one of them away and fall
// back to 600 by 600.
TEST_F(DeviceCapabilitiesTest, AHighResolutionForThePostScriptModelsThatHaveIt) {
    struct Case {
        const char* name;
        Settings changes;
        std::vector<int32_t> pairs;
    };
    const Case cases[] = {
        {"PS on Corlis", {{"OutputPDL", "PS"}, {"ModelSelection", "Corlis"}}, {600, 600, 1200, 1200}},
        {"PS on Hollet", {{"OutputPDL", "PS"}, {"ModelSelection", "Hollet"}}, {600, 600, 1200, 1200}},
        {"PCLXL on Corlis", {{"OutputPDL", "PCLXL"}, {"ModelSelection", "Corlis"}}, {600, 600}},
        {"PS on another family", {{"OutputPDL", "PS"}, {"ModelSelection", "EX-TOLV"}}, {600, 600}},
        {"PS on a Galwyn model",
         {{"OutputPDL", "PS"}, {"ModelSelection", "Universal"}, {"GalwynModel", "True"}},
         {600, 600, 1200, 1200}},
    };
    DeviceCapabilities caps = capabilities();
    for (const Case& c : cases) {
        rebuild(with(kOffice, c.changes));
        const DeviceCapabilities::List list = caps.list(DC_ENUMRESOLUTIONS, 2);
        EXPECT_EQ(list.fill.code, kListAnswer) << c.name;
        // One resolution is two 32-bit numbers, horizontal and vertical, so two pairs arrive as 16
        // bytes and make four numbers here.
        std::vector<int32_t> pairs(list.entries.size() / sizeof(int32_t));
        std::memcpy(pairs.data(), list.entries.data(), list.entries.size());
        EXPECT_EQ(pairs, c.pairs) << c.name;
        EXPECT_TRUE(list.guardIntact) << c.name;
    }
    // The count without room for both pairs: nothing written.
    rebuild(kOffice);
    // One pair would fit, but the result still says 2 and neither entry is touched.
    const DeviceCapabilities::List small = caps.list(DC_ENUMRESOLUTIONS, 1);
    EXPECT_EQ(small.fill.result, 2u);
    EXPECT_TRUE(small.untouched(0, 8) && small.untouched(1, 8));
}

// UNIDRV offers two languages and needs room for both, so with room for one it reports 2 and
// writes nothing. The other technologies give one name, and an empty technology is answered as
// PCLXL.
TEST_F(DeviceCapabilitiesTest, PersonalitiesFollowTheDriverTechnology) {
    struct Case {
        const char* technology;
        DWORD previous;
        std::vector<std::wstring> names; // empty: nothing written
    };
    const Case cases[] = {
        {"UNIDRV", 2, {L"PCLXL", L"PostScript"}},
        {"UNIDRV", 1, {}},
        {"PSCRIPT", 1, {L"PostScript"}},
        {"XPS", 1, {L"XPS"}},
        {"", 1, {L"PCLXL"}},
    };
    for (const Case& c : cases) {
        writeConfiguration(c.technology);
        // The technology is part of the configuration a host reads when it is built, so the old
        // host has to go after the rewrite.
        UIHost::relinquishAll();
        const DeviceCapabilities::List list = capabilities().list(DC_PERSONALITY, c.previous);
        SCOPED_TRACE(std::string(c.technology) + " with " + std::to_string(c.previous));
        EXPECT_EQ(list.fill.code, kListAnswer);
        EXPECT_EQ(list.fill.result, std::string(c.technology) == "UNIDRV" ? 2u : 1u);
        EXPECT_TRUE(list.guardIntact);
        if (c.names.empty()) {
            EXPECT_TRUE(list.untouched(0, 128) && list.untouched(1, 128));
            continue;
        }
        for (size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(list.text(i, 32), c.names[i]);
    }
}

// The product matters for the model "Universal", which gives 65 or 0 by product, while Corlis 2540
// keeps its 40 under Zenlore. Lookup is by exact text: "corlis 2540" is unknown and leaves the
// result unset.
TEST_F(DeviceCapabilitiesTest, ThePrintRateComesFromTheModelNumber) {
    struct Case {
        const char* model;
        const char* product;
        DWORD expected;
    };
    const Case cases[] = {
        {"Universal", "Qvist", 65},
        {"Universal", "Zenlore", 0},
        {"Corlis 2540", "Zenlore", 40},
        {"Galwyn 5585S", "Qvist", 85},
        {"Nonesuch 1000", "Qvist", DeviceCapabilities::kUnset},
        {"corlis 2540", "Qvist", DeviceCapabilities::kUnset},
    };
    for (const Case& c : cases) {
        writeConfiguration("UNIDRV", c.product);
        rebuild(with(kOffice, {{"ModelNumber", c.model}}));
        // Both indexes must agree. The 12 passed in as the core driver's answer does not come back
        // for an unknown model, so that answer is not used as a fallback.
        for (WORD index : {WORD(DC_PRINTRATE), WORD(DC_PRINTRATEPPM)})
            EXPECT_EQ(capabilities().call(index, nullptr, 12).result, c.expected)
                << c.model << " " << c.product;
    }
}

// Sizes are gathered from the drawers that the Drawers setting names, then from the external
// feeder, with repeats dropped: Legal in drawers 3 and 4 gives one entry. A combination that is
// not listed adds none, and "A4" appears as bare text when nothing else was found.
TEST_F(DeviceCapabilitiesTest, ReadyMediaFromTheInstalledDrawers) {
    struct Case {
        const char* name;
        bool northAmerica;
        Settings changes;
        std::vector<std::wstring> texts;
        bool pdcModified = false;
    };
    // Shared by the four North American rows. Letter alone is the answer while the device has not
    // reported its drawers; a report, a customisation or local packages each bring back the two
    // stored sizes.
    const Settings oneTwo = {
        {"Drawers", "Drawer1_Drawer2"}, {"Drawer1_PaperSize", "A4"}, {"Drawer2_PaperSize", "B5"}};
    // A size without display text is shown by its own name, cut to 63 characters. In that row the
    // A4 entry comes from drawer 2, whose A4R is no longer a repeat because drawer 1 holds another
    // size. An empty size still takes an entry with an empty text.
    const Case cases[] = {
        {"drawers 1 and 2 and the feeder", false, {}, {L"A4 paper", L"Letter paper"}},
        {"drawers 3 and 4 and the external feeder",
         false,
         {{"Drawers", "Drawer3_Drawer4"},
          {"Drawer3_PaperSize", "Legal"},
          {"Drawer4_PaperSize", "Legal"},
          {"ExternalLCF", "ExternalLCF"},
          {"ExternalLCF_PaperSize", "Ledger"}},
         {L"Legal paper", L"Ledger paper"}},
        {"an unlisted combination", false, {{"Drawers", "Drawer2"}}, {L"A4"}},
        {"an unlisted combination and the external feeder",
         false,
         {{"Drawers", "Drawer2"}, {"ExternalLCF", "ExternalLCF"}, {"ExternalLCF_PaperSize", "Ledger"}},
         {L"Ledger paper"}},
        {"an empty drawer size",
         false,
         {{"Drawers", "Drawer1_LCF"}, {"LCF_PaperSize", ""}},
         {L"A4 paper", L""}},
        {"a size without display text",
         false,
         {{"Drawer1_PaperSize", std::string(70, 'z')}},
         {std::wstring(63, L'z'), L"A4 paper", L"Letter paper"}},
        {"North America before the device reported",
         true,
         with(oneTwo, {{"DrawersInitFlag", "False"}}),
         {L"Letter paper"}},
        {"North America after the device reported",
         true,
         with(oneTwo, {{"DrawersInitFlag", "True"}}),
         {L"A4 paper", L"B5 paper"}},
        {"North America with a customisation",
         true,
         with(oneTwo, {{"DrawersInitFlag", "False"}, {"XMLCustomisation", "true"}}),
         {L"A4 paper", L"B5 paper"}},
        {"North America with local packages",
         true,
         with(oneTwo, {{"DrawersInitFlag", "False"}}),
         {L"A4 paper", L"B5 paper"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 0x0409 is English for the United States and 0x0407 German for Germany.
        QvPlatform::Locale::setSystemLangId(c.northAmerica ? 0x0409 : 0x0407);
        rebuild(with(kOffice, c.changes));
        // Set after the rebuild, because the flag lives in the configuration of the host and would
        // vanish with the old one.
        if (c.pdcModified)
            sharedHost()->get()->getConfig()["orvelle.pdc.modified"] = "true";
        const DeviceCapabilities::List list = capabilities().list(DC_MEDIAREADY, 0);
        // Stops the test on a wrong count, since the loop below would read slots that were not
        // filled.
        ASSERT_EQ(list.fill.result, c.texts.size());
        EXPECT_TRUE(list.guardIntact);
        for (size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(list.text(i, 64), c.texts[i]) << i;
    }
}

// A rotated form is the size with a single R at its end, so A4RR is a size of its own next to A4.
// Whichever form came first stays in the list: adding A4 to A4R keeps A4R. Case counts, and an
// empty size is entered once like the others.
TEST(AddPaperSizeOnce, ASizeAndItsRotatedFormCountAsOne) {
    struct Case {
        std::vector<std::wstring> list;
        const wchar_t* added;
        std::vector<std::wstring> after;
    };
    const Case cases[] = {
        {{}, L"A4", {L"A4"}},
        {{L"A4"}, L"A4", {L"A4"}},
        {{L"A4"}, L"A4R", {L"A4"}},
        {{L"A4R"}, L"A4", {L"A4R"}},
        {{L"A4"}, L"a4", {L"A4", L"a4"}},
        {{L"A4"}, L"A4RR", {L"A4", L"A4RR"}},
        {{L"Letter", L""}, L"", {L"Letter", L""}},
        {{L"Letter"}, L"", {L"Letter", L""}},
    };
    for (const Case& c : cases) {
        // The function changes the list it is given, so it works on a copy and the table stays
        // constant.
        std::vector<std::wstring> list = c.list;
        addPaperSizeOnce(list, c.added);
        EXPECT_EQ(list, c.after) << narrow(c.added);
    }
}

} // namespace
