// Tandem, alternative and eco printing: the job's printer data to other printers of the spooler
// stand-in as well as, or instead of, the current one, with the copies each is given.
#include "RedirectJob.h"
#include "redirect/SubfilterTandemPrint.h"

#include "core/File.h"
#include "properties/PropertyManager.h"
#include "qvplatform/Files.h"
#include "qvplatform/Text.h"
#include "services/RegistryBackingStoreIO.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace Qvist;
using namespace StockTesting;
using QvTesting::LayoutSettings;

const char* const kUserFolder = "C:\\Users\\user\\AppData\\Local\\Orvelle";

// The count is kept as text so that a case can hold one that isn't a plain number, such as "
// 12x".
struct Entry {
    const char* name;
    const char* count;
};

// A configuration in the property manager's own form.
void fill(PropertyManager& m, const char* mode, const std::vector<Entry>& entries, const char* always = "") {
    m["TandemPrint"]["mode"] = PropertyValue(mode);
    // Without the argument the key is left out altogether, not written empty.
    if (*always)
        m["TandemPrint"]["always_use"] = PropertyValue(always);
    int i = 0;
    for (const Entry& e : entries) {
        // Entries are keyed "0", "1" and so on, in list order.
        Property& entry = m["TandemPrint"][std::to_string(i++)];
        entry["name"] = PropertyValue(e.name);
        entry["count"] = PropertyValue(e.count);
    }
}

// The file is written in the user's folder, and the Windows path returned is what
// "TandemConfigFile" expects.
std::string configFile(const char* mode, const std::vector<Entry>& entries, const char* name = "tandem.xml") {
    PropertyManager m;
    fill(m, mode, entries);
    const std::string path = std::string(kUserFolder) + "\\" + name;
    m.save(File(path));
    return path;
}

class TandemPrintTest : public RedirectJob {
protected:
    std::string tandem(const std::string& file, LayoutSettings more = {}, bool asAlice = false) {
        more.insert(
            more.begin(),
            {{"TandemPrintOn", "true"}, {"TandemConfigFile", file}, {"orvelle.user.path", kUserFolder}});
        return run<SubfilterTandemPrint>(more, asAlice);
    }
};

TEST_F(TandemPrintTest, SplitGivesEachPrinterItsOwnCopies) {
    // The fixture's run returns what the current printer's writer received; jobs sent to other
    // printers are read back from the spooler by name.
    const std::string current = tandem(configFile("Split", {{"Office", "2"}, {"P", "3"}}));
    EXPECT_EQ(copiesIn(current), "2");
    const auto onP = printed(L"P");
    ASSERT_EQ(onP.size(), 1u);
    EXPECT_TRUE(onP[0].starts_with("Quarterly report RAW: startJob\n")) << onP[0];
    EXPECT_EQ(copiesIn(onP[0]), "3");
    EXPECT_NE(onP[0].find("endJob"), std::string::npos);
}

TEST_F(TandemPrintTest, WhoPrintsWhatByConfigurationAndSettings) {
    struct Case {
        const char* name;
        LayoutSettings settings; // with "orvelle.user.path"; a "TandemConfigFile" of `entries` when given
        const char* mode;
        std::vector<Entry> entries;
        const char* current; // the current writer's copies; "-" when it was removed
        std::vector<std::pair<std::wstring, std::string>> others; // printer and its copies
    };
    // In Split each entry's own count applies, and entries for the current printer add up: 2 + 3
    // gives 5. In Relay the entry counts are ignored for the job's "NumberOfCopies". Either way
    // 999 is the most, so 1500 and 5000 both become 999. A count that reads as negative or as no
    // number drops its entry, and if no usable printer is left the current writer carries on as
    // before.
    const Case cases[] = {
        {"relay sends the job's count to both",
         {{"NumberOfCopies", "4"}},
         "Relay",
         {{"Office", "1"}, {"P", "1"}},
         "4",
         {{L"P", "4"}}},
        {"two other printers take the job from the current one",
         {},
         "Split",
         {{"Printer A", "1"}, {"P", "2"}},
         "-",
         {{L"Printer A", "1"}, {L"P", "2"}}},
        {"both entries the current printer add up", {}, "Split", {{"Office", "2"}, {"Office", "3"}}, "5", {}},
        {"1500 copies relay 999", {{"NumberOfCopies", "1500"}}, "Relay", {{"P", "1"}}, "-", {{L"P", "999"}}},
        {"a negative count skips its entry", {}, "Split", {{"Office", "-3"}, {"P", "2"}}, "-", {{L"P", "2"}}},
        {"a count above 999 is 999", {}, "Split", {{"P", "5000"}}, "-", {{L"P", "999"}}},
        {"a count read up to its first letter", {}, "Split", {{"P", "  12x"}}, "-", {{L"P", "12"}}},
        {"a count that starts with a letter skips", {}, "Split", {{"Office", "2"}, {"P", "x12"}}, "2", {}},
        {"names of no printer", {}, "Split", {{"None", "2"}, {"$IDS_NONE;", "2"}}, "", {}},
        {"a printer matched without case",
         {{"orvelle.printer.name", "Printer A"}},
         "Split",
         {{"printer a", "2"}},
         "2",
         {}},
        {"a printer that does not exist keeps the job here", {}, "Split", {{"Nowhere", "2"}}, "", {}},
        {"alternative printing",
         {{"TandemPrintOn", "false"}, {"DoAlternativePrinting", "true"}, {"AlternativePrinter", "Printer A"}},
         nullptr,
         {},
         "-",
         {{L"Printer A", "1"}}},
        {"eco printing",
         {{"TandemPrintOn", "false"}, {"DoEcoPrinting", "true"}, {"EcoPrinter", "E"}},
         nullptr,
         {},
         "-",
         {{L"E", "1"}}},
        {"an alternative printer equal to the current one keeps the writer",
         {{"TandemPrintOn", "false"}, {"DoAlternativePrinting", "true"}, {"AlternativePrinter", "office"}},
         nullptr,
         {},
         "1",
         {}},
        {"alternative printing named without a printer, eco printing to E: the relay is empty",
         {{"TandemPrintOn", "false"},
          {"DoAlternativePrinting", "true"},
          {"AlternativePrinter", ""},
          {"DoEcoPrinting", "true"},
          {"EcoPrinter", "E"}},
         nullptr,
         {},
         "",
         {}},
        {"no library folder: nothing changes",
         {{"orvelle.pdlwriter.path", ""}},
         "Split",
         {{"P", "2"}},
         "",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The spooler is emptied and the fixture set up again for each case, so the job total
        // checked at the end belongs to this case alone.
        QvPlatform::Spooler::reset();
        SetUp();
        LayoutSettings settings = {{"TandemPrintOn", "true"}, {"orvelle.user.path", kUserFolder}};
        // The alternative and eco cases have no mode, and so run without any configuration file.
        if (c.mode)
            settings.push_back({"TandemConfigFile", configFile(c.mode, c.entries, "case.xml")});
        // The case's own settings go last, because several of them turn "TandemPrintOn" off again
        // and the later value has to win.
        settings.insert(settings.end(), c.settings.begin(), c.settings.end());
        const std::string current = run<SubfilterTandemPrint>(settings);
        // Two kinds of nothing are told apart: "-" means the writer was removed and received no
        // data at all, while "" means it received the job without a copy count.
        if (std::string(c.current) == "-")
            EXPECT_EQ(current, "") << "the current writer was to go";
        else
            EXPECT_EQ(copiesIn(current), c.current) << current.substr(0, 60);
        size_t documents = 0;
        for (const auto& [printer, copies] : c.others) {
            const auto got = printed(printer);
            ASSERT_EQ(got.size(), 1u) << narrow(printer);
            EXPECT_EQ(copiesIn(got[0]), copies) << narrow(printer);
            ++documents;
        }
        // Each expected printer has exactly one job, so an equal total shows that no other printer
        // got one.
        EXPECT_EQ(QvPlatform::Spooler::jobs().size(), documents);
    }
}

TEST_F(TandemPrintTest, ANetworkPrinterIsGivenTheJobAsTheJobsUserAndThatEndsBeforeTheNextEntry) {
    tandem(configFile("Split", {{"\\\\srv\\Net", "2"}, {"P", "3"}}), {}, true);
    // The job may be recorded under the full network name or the bare share name; either will do,
    // but only once.
    ASSERT_EQ(printed(L"\\\\srv\\Net").size() + printed(L"Net").size(), 1u);
    bool sawNet = false, sawP = false;
    // Each recorded call carries the user token in force when it was made. The network printer
    // must be opened under the user's token, and P, the next entry, under none, which shows that
    // the impersonation ended in between.
    for (const auto& call : QvPlatform::Spooler::calls()) {
        if (call.function != "OpenPrinterW" && call.function != "StartDocPrinterW")
            continue;
        if (call.printer.find(L"Net") != std::wstring::npos) {
            EXPECT_EQ(call.token, kAlice) << call.function;
            sawNet = true;
        } else if (call.printer == L"P") {
            EXPECT_EQ(call.token, nullptr) << call.function;
            sawP = true;
        }
    }
    // If neither printer had been opened, the loop would have checked nothing.
    EXPECT_TRUE(sawNet);
    EXPECT_TRUE(sawP);
    EXPECT_EQ(QvPlatform::Token::current(), nullptr);
    // The configuration file was read as the user too.
    bool read = false;
    for (const auto& open : QvPlatform::Files::opened())
        if (open.path.ends_with(L"tandem.xml"))
            read = read || open.token == kAlice;
    // One opening of the file under the user's token is enough; others may be made without it.
    EXPECT_TRUE(read);
}

// The stored configuration, as something outside the system would put it there.
void store(const char* always, bool forXps) {
    PropertyManager m;
    fill(m, "Split", {{"P", "2"}}, always);
    // XPS jobs look for a file in the all-users folder, other jobs for a registry value. The path
    // here must match the "orvelle.allusers.path" given in the test below.
    if (forXps)
        m.save(File(std::string("C:\\ProgramData\\Orvelle\\TANDEM_ALWAYS")));
    else
        m.saveIO(SmartPtr<Services::BackingStoreIO>(new Services::RegistryBackingStoreIO(
            HKEY_CURRENT_USER, L"Software\\KESTROVA Corvane\\TandemPrint", L"settings")));
}

TEST_F(TandemPrintTest, TheStoredConfigurationServesOnlyWhenAlwaysToBeUsedAndNoFileTookItsPlace) {
    struct Case {
        const char* name;
        const char* always;
        bool storedForXps;
        const char* jobtype;
        const char* configFile; // "" for none
        bool onP;
    };
    // The stored configuration is always a split to P, so whether P gets a job shows whether it
    // was used. The value "true" is compared with case. A marker in place of a file name blocks
    // the stored configuration, but a path to a file that doesn't exist doesn't.
    const Case cases[] = {
        {"the registry value for a PCL XL job", "true", false, "PCLXL", "", true},
        {"the registry value does not serve XPS", "true", false, "XPS", "", false},
        {"the TANDEM_ALWAYS file for XPS", "true", true, "XPS", "", true},
        {"the TANDEM_ALWAYS file does not serve PCL XL", "true", true, "PCLXL", "", false},
        {"\"True\" is not \"true\"", "True", false, "PCLXL", "", false},
        {"the marker TandemProcessed keeps it away", "true", false, "PCLXL", "TandemProcessed", false},
        {"a missing file does not keep it away", "true", false, "PCLXL", "C:\\Users\\user\\nothing.xml",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QvPlatform::Spooler::reset();
        SetUp();
        store(c.always, c.storedForXps);
        LayoutSettings settings = {{"TandemPrintOn", "true"},
                                   {"morwick.output.jobtype", c.jobtype},
                                   {"orvelle.allusers.path", "C:\\ProgramData\\Orvelle"}};
        if (*c.configFile)
            settings.push_back({"TandemConfigFile", c.configFile});
        run<SubfilterTandemPrint>(settings);
        EXPECT_EQ(printed(L"P").size(), c.onP ? 1u : 0u);
        // Looking for the file must not create it, and the marker must not be taken for a file
        // name either.
        EXPECT_FALSE(std::filesystem::exists(QvPlatform::Paths::toHost(L"C:\\Users\\user\\nothing.xml")));
        EXPECT_FALSE(std::filesystem::exists(QvPlatform::Paths::toHost(L"C:\\Users\\user\\TandemProcessed")));
        // The spooler reset doesn't reach the file or the registry, so both are cleared by hand. A
        // registry value left from the first case, for example, would print on P in the fourth,
        // which expects nothing there. Removing a file that isn't there is no error.
        std::filesystem::remove(QvPlatform::Paths::toHost(L"C:\\ProgramData\\Orvelle\\TANDEM_ALWAYS"));
        HKEY key = nullptr;
        // Cases that stored only the file may have no key, so a failed open is simply passed over.
        if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\KESTROVA Corvane\\TandemPrint", 0, KEY_ALL_ACCESS,
                          &key) == 0) {
            RegDeleteValueW(key, L"settings");
            RegCloseKey(key);
        }
    }
}

TEST_F(TandemPrintTest, AFileWithoutAConfigurationIsDeletedOnlyInsideTheUsersFolder) {
    // The same unreadable file is placed inside and outside the user's folder, so the folder alone
    // decides whether it is deleted.
    for (const char* folder : {kUserFolder, "C:\\Shared"}) {
        SCOPED_TRACE(folder);
        const std::string path = std::string(folder) + "\\empty.xml";
        // The job is given the Windows path, while the test reaches the same file through its
        // place on the host.
        const std::string host = QvPlatform::Paths::toHost(QvPlatform::fromUtf8(path));
        std::filesystem::create_directories(std::filesystem::path(host).parent_path());
        std::ofstream(host) << "not a configuration";
        tandem(path);
        // The file must be gone from the user's folder and still be there in the shared one.
        EXPECT_EQ(std::filesystem::exists(host), std::string(folder) != kUserFolder);
    }
}

} // namespace
