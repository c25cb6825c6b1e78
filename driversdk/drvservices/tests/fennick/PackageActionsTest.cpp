// The package actions of a synchronisation, through the bus: archives made with `zip`, served by
// a loopback HTTPS server or placed in the package cache, carried out on the printer's folders,
// forms and printer data.
#include "fennick/CallBack.h"
#include "fennick/FennickDownloader.h"
#include "fennick/PackagePapers.h"
#include "fennick/StatusRecord.h"
#include "forms/Forms.h"

#include "core/PrinterRegistry.h"
#include "core/TextConv.h"
#include "properties/Property.h"

#include "qvplatform/Groups.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Spooler.h"
#include "tessel/TesselControl.h"
#include "tessel/TesselManager.h"
#include "testing/Command.h"
#include "testing/HttpServer.h"
#include "testing/SpoolerFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

using namespace Qvist;
using QvTesting::HttpServer;
using TesselCore::json;
namespace fs = std::filesystem;

namespace {

// papers.hex of one paper AB of 210 x 297 mm.
const char kPapersAB[] = "000000014100420000000003345000048828";

// Tests name files by Windows paths, while std::filesystem, the streams and the shell tools work
// on the host's file system.
std::string hostOf(const std::wstring& path) {
    return QvPlatform::Paths::toHost(path);
}

// A file that cannot be opened gives an empty string, so a missing file fails a comparison with
// expected text just as wrong content does.
std::string contents(const std::wstring& path) {
    std::ifstream in(hostOf(path), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fixture that joins a set-up downloader, its bus session and a CallBack whose fields are filled
// by hand. Tests put archives in the cache with zip() and pass records to onEvent through
// deliver(); the HTTPS test instead lets PKG.Synchronize raise the event. The outcome is then read
// from folders, forms, printer data and the CallBack's flags.
class PackageActions : public QvTesting::SpoolerFixture {
protected:
    Property config;
    std::unique_ptr<FennickDownloader> downloader;
    TesselSession* session = nullptr;
    std::unique_ptr<JsonRpcEventClient> client;
    std::unique_ptr<CallBack> callback;
    const std::wstring cache = L"C:\\u\\fennick\\cache\\";

    void SetUp() override {
        SpoolerFixture::SetUp();
        TesselControl::reset();
        // Driver upgrades are refused for plain users. The setting is global and one test changes
        // it, so it is set anew for each test.
        QvPlatform::Groups::setAdministrator(QvPlatform::Groups::Administrator::Effective);
        config["orvelle.printer.name"] = L"Office";
        config["orvelle.user.path"] = L"C:\\u";
        config["orvelle.fennick.download"] = 1;
        config["fennick.session.id"] = "actions-test";
        fs::create_directories(hostOf(cache));
        downloader = std::make_unique<FennickDownloader>(config, Printer(L"Office"));
        // init() registers the package manager and the unzip interface on the session that the
        // callback is given below.
        downloader->init();
        session = &TesselManager::getInstance().session("actions-test");
        client = std::make_unique<JsonRpcEventClient>("actions-test");
        callback = std::make_unique<CallBack>(*client);
        callback->session = session;
        callback->userPath = "C:\\u";
        // Stands for the first four characters of the file names in a customisation:
        // "ABCDsettings.xml" becomes "WXYZsettings.xml", and the shorter name "abc" becomes just
        // "WXYZ".
        callback->driverPrefix = "WXYZ";
        callback->printerId = "PID";
        callback->printerName = "Office";
        callback->userDataSupport = true;
        callback->cacheFolder = narrow(cache);
        // The scheme matters for driver upgrades, which are refused from a plain HTTP service.
        callback->serviceAddress = "https://127.0.0.1/";
    }
    void TearDown() override {
        // The callback was built on *client, so it has to go before the client. The downloader
        // goes before the bus is reset, because its destructor still makes calls on the session.
        callback.reset();
        client.reset();
        downloader.reset();
        TesselControl::reset();
    }

    // A zip archive made with the zip tool from the files given, in the cache; its path.
    std::wstring zip(const std::string& name, const std::map<std::string, std::string>& files) {
        const std::string folder = hostOf(L"C:\\zipwork\\" + widen(name));
        // Archives are made repeatedly under one name, such as "drv.zip"; files left from the last
        // time would otherwise be packed again.
        fs::remove_all(folder);
        for (const auto& [file, text] : files) {
            fs::create_directories(fs::path(folder + "/" + file).parent_path());
            // The temporary stream closes at the end of the statement, so the text is on disk
            // before zip reads it.
            std::ofstream(folder + "/" + file, std::ios::binary) << text;
        }
        const std::string archive = hostOf(cache + widen(name));
        // The zip tool adds to an archive that exists instead of starting afresh, so the old one
        // is deleted first.
        fs::remove(archive);
        // Changing into the folder and packing "." keeps entry names relative to it, as in
        // "licence/en-us.txt".
        EXPECT_EQ(QvTesting::run("cd '" + folder + "' && zip -qr '" + archive + "' .").status, 0);
        return cache + widen(name);
    }
    // ArchiveRoot is the same folder as the fixture's cacheFolder; a record that names another
    // root is refused.
    static json record(const std::string& type, const std::string& archive, const std::string& status) {
        json r;
        r["Type"] = type;
        r["Archive"] = archive;
        r["ArchiveRoot"] = "C:\\u\\fennick\\cache\\";
        r["status"] = status;
        return r;
    }
    // All records go out in one event, in the order given. What the callback remembers between
    // events, such as customisationApplied, stays in force from one deliver() to the next.
    void deliver(std::initializer_list<json> records) {
        json payload = json::array();
        for (const json& r : records)
            payload.push_back(r);
        callback->onEvent("PKG.Synchronized", payload);
    }
    static bool exists(const std::wstring& path) { return fs::exists(hostOf(path)); }
    // Sizes are in thousandths of a millimetre, so 210 x 297 mm reads as {210000, 297000}.
    static std::map<std::wstring, std::pair<int, int>> forms() {
        std::map<std::wstring, std::pair<int, int>> out;
        for (const Form& f : getCustomForms(Printer(L"Office")))
            out[f.name] = {f.width, f.height};
        return out;
    }
};

TEST_F(PackageActions, ASynchronisationOverHttpsInstallsEachKindOfPackage) {
    HttpServer server(HttpServer::Scheme::Https);
    TesselControl::trustCertificates(server.caFile());
    const std::string served = hostOf(L"C:\\service\\plugins");
    fs::create_directories(served);
    server.serveFolder(hostOf(L"C:\\service"));
    json list = json::array();
    // Turns a delivered-style record into an entry of the service's list. The archive is moved out
    // of the cache, so the synchronisation has to download it.
    auto publish = [&](json entry, const std::wstring& made) {
        const std::string name = entry["Archive"].asString();
        fs::rename(hostOf(made), served + "/" + name);
        entry.erase("ArchiveRoot");
        entry.erase("status");
        entry["path"] = name;
        // md5sum prints 32 hexadecimal digits followed by the file name; only the digits belong in
        // the list.
        entry["MD5"] = QvTesting::capture("md5sum '" + served + "/" + name + "'").substr(0, 32);
        entry["size"] = static_cast<long long>(fs::file_size(served + "/" + name));
        entry["deploy"] = true;
        list.push_back(entry);
    };
    json plugin = record("plugin", "onetouch.zip", "");
    // Path of an entry inside the archive. That entry is unpacked next to the copied plug-in
    // archive, under its own relative path.
    plugin["Metadata"]["License"] = "licence/en-us.txt";
    publish(plugin, zip("onetouch.zip", {{"onetouch.dll", "code"}, {"licence/en-us.txt", "terms"}}));
    publish(record("customisation", "profile.cfu.zip", ""),
            zip("profile.cfu.zip", {{"ABCDsettings.xml", "<settings/>"}, {"abc", "x"}}));
    json userdata = record("userdata", "papers.zip", "");
    userdata["Metadata"]["Merge"] = true;
    publish(userdata, zip("papers.zip", {{"papers.hex", kPapersAB}}));
    json upgrade = record("driverupgrade", "drv.zip", "");
    // Has to equal the driver name quoted in the INF for the upgrade to be installed.
    upgrade["Namespace"] = "Kv Driver";
    publish(upgrade,
            zip("drv.zip", {{"kv.inf", "[Version]\nDriverVer=05/01/2026,6.2.10.4\n\"Kv Driver\" = KV\n"}}));
    json document;
    document["Qv3Packages"] = list;
    std::ofstream(served + "/packages.json") << document.stringify();
    // Stored beforehand so that its disappearance after the run can be seen.
    PrinterRegistry(L"Office", L"KESTPrinterDefaultsPSettings").setValue(std::wstring(L"stored"));

    // The server picks its address at run time, so the fixture's address is replaced. Listening
    // has to start before Synchronize, or the event would find no receiver.
    callback->serviceAddress = server.url("/");
    client->Listen("PKG.Synchronized", callback.get());
    json result =
        session->jCall("PKG.Synchronize", server.url("/plugins/packages.json"), "C:\\u\\fennick\\PID.json");

    EXPECT_TRUE(result["InvalidPackages"].empty()) << result.stringify();
    EXPECT_EQ(result["ValidPackages"].size(), 4u);
    EXPECT_EQ(contents(L"C:\\u\\local\\plugins\\PID\\licence\\en-us.txt"), "terms");
    // The archive is copied whole, while the licence text is also laid out as a file.
    EXPECT_TRUE(exists(L"C:\\u\\local\\plugins\\PID\\onetouch.zip"));
    EXPECT_EQ(contents(L"C:\\u\\local\\custom\\PID\\WXYZsettings.xml"), "<settings/>");
    EXPECT_EQ(contents(L"C:\\u\\local\\custom\\PID\\WXYZ"), "x");
    // Merge in the package's metadata leaves this marker file in the user-data folder.
    EXPECT_EQ(contents(L"C:\\u\\local\\userdata\\PID\\~merge"), "merge");
    EXPECT_EQ(forms()[L"AB_G"], std::make_pair(210000, 297000));
    EXPECT_FALSE(PrinterRegistry::exists(L"Office", L"KESTPrinterDefaultsPSettings"));
    EXPECT_EQ(readStatusRecord(L"C:\\u", StatusRecord::Driver), '1');
    // Stays 0 when the driver is not in the list, which fails the comparison below.
    uint64_t version = 0;
    for (const auto& d : QvPlatform::Spooler::drivers())
        if (d.name == kDriver)
            version = d.driverVersion;
    EXPECT_EQ(version, 0x00060002000A0004ull);
    EXPECT_TRUE(callback->pluginsChanged);
    EXPECT_TRUE(callback->customisationApplied);
}

TEST_F(PackageActions, OnlyTheFirstCustomisationOfARunIsApplied) {
    zip("one.cfu.zip", {{"ABCDone.xml", "1"}});
    zip("two.cfu.zip", {{"ABCDtwo.xml", "2"}});
    // Both customisations come in one event. The first sets customisationApplied, and that flag
    // stops the second here and in the later event as well.
    deliver({record("customisation", "one.cfu.zip", "new"), record("customisation", "two.cfu.zip", "new")});
    EXPECT_TRUE(exists(L"C:\\u\\local\\custom\\PID\\WXYZone.xml"));
    EXPECT_FALSE(exists(L"C:\\u\\local\\custom\\PID\\WXYZtwo.xml"));
    // The same event again changes nothing more.
    deliver({record("customisation", "two.cfu.zip", "new")});
    EXPECT_FALSE(exists(L"C:\\u\\local\\custom\\PID\\WXYZtwo.xml"));
    deliver({record("customisation", "one.cfu.zip", "remove")});
    // Removal takes the printer's whole customisation folder, not just the files of the one
    // archive.
    EXPECT_FALSE(exists(L"C:\\u\\local\\custom\\PID"));
    EXPECT_TRUE(callback->customisationRemoved);
}

TEST_F(PackageActions, APluginOfAnotherStatusOnlyMarksPluginsChanged) {
    zip("p.zip", {{"p.dll", "p"}});
    // The archive is in the cache, so its absence from the plug-in folder is due to the status
    // alone. The flag is set nevertheless.
    deliver({record("plugin", "p.zip", "unchanged")});
    EXPECT_TRUE(callback->pluginsChanged);
    EXPECT_FALSE(exists(L"C:\\u\\local\\plugins\\PID\\p.zip"));
    deliver({record("plugin", "p.zip", "new")});
    EXPECT_TRUE(exists(L"C:\\u\\local\\plugins\\PID\\p.zip"));
    deliver({record("plugin", "p.zip", "remove")});
    EXPECT_FALSE(exists(L"C:\\u\\local\\plugins\\PID\\p.zip"));
}

TEST_F(PackageActions, UserDataFoldersGoOnlyWhenEveryPackageSeenWasRemoved) {
    zip("a.zip", {{"papers.hex", kPapersAB}});
    // This package announces no papers, so the form AB_G can only come from a.zip.
    zip("b.zip", {{"papers.hex", "00000000"}});
    deliver({record("userdata", "a.zip", "new"), record("userdata", "b.zip", "new")});
    EXPECT_TRUE(forms().count(L"AB_G"));
    // Each archive has a folder named after it. Removing "a" takes its form and its folder, but
    // the printer's folder stays because "b" was seen and not removed.
    deliver({record("userdata", "a.zip", "remove"), record("userdata", "b.zip", "new")});
    EXPECT_FALSE(forms().count(L"AB_G"));
    EXPECT_FALSE(exists(L"C:\\u\\local\\userdata\\PID\\a"));
    EXPECT_TRUE(exists(L"C:\\u\\local\\userdata\\PID\\b"));
    deliver({record("plugin", "none.zip", "unchanged")}); // no user-data record: nothing goes
    EXPECT_TRUE(exists(L"C:\\u\\local\\userdata\\PID"));
    // Every user-data record of this event is a removal, so the folder of the printer goes as
    // well.
    deliver({record("userdata", "b.zip", "remove")});
    EXPECT_FALSE(exists(L"C:\\u\\local\\userdata\\PID"));

    // With the support switched off a new package is passed over and no folder is made.
    callback->userDataSupport = false;
    deliver({record("userdata", "a.zip", "new")});
    EXPECT_FALSE(exists(L"C:\\u\\local\\userdata\\PID"));
}

TEST_F(PackageActions, DriverUpgradesAreInstalledOnlyWhenAllFits) {
    using QvPlatform::Groups::Administrator;
    const std::string inf = "DriverVer=05/01/2026,7.0.0.1\n\"Kv Driver\" = KV\n";
    struct Case {
        const char* what;
        Administrator user;
        std::string infName;
        std::string infText;
        std::string ns;
        std::string service;
        char status; // 0: none written
        bool unpacked;
    };
    // The first two cases are stopped before anything is unpacked. A foreign Namespace or an
    // archive with only SETUP.INF is unpacked but leaves no status. An INF without the driver's
    // name gives status '2', a successful installation '1'. A service on a local path is accepted
    // like an HTTPS one.
    const Case cases[] = {
        {"a plain user", Administrator::None, "kv.inf", inf, "Kv Driver", "https://s/", 0, false},
        {"over plain HTTP", Administrator::Effective, "kv.inf", inf, "Kv Driver", "http://s/", 0, false},
        {"another driver", Administrator::Effective, "kv.inf", inf, "Other", "https://s/", 0, true},
        {"SETUP.INF only", Administrator::Effective, "SETUP.INF", inf, "Kv Driver", "https://s/", 0, true},
        {"an INF that does not name the driver", Administrator::Effective, "kv.inf",
         "DriverVer=1/1/2026,1.0.0.0\n", "Kv Driver", "https://s/", '2', true},
        {"a local service", Administrator::Effective, "kv.inf", inf, "Kv Driver", "C:\\share\\", '1', true},
    };
    for (const Case& c : cases) {
        // The folder and the status log of the case before would pass for results of this one.
        fs::remove_all(hostOf(L"C:\\u\\local\\driver"));
        fs::remove_all(hostOf(L"C:\\u\\fennick\\driverstatus.log"));
        QvPlatform::Groups::setAdministrator(c.user);
        callback->serviceAddress = c.service;
        zip("drv.zip", {{c.infName, c.infText}});
        json r = record("driverupgrade", "drv.zip", "new");
        r["Namespace"] = c.ns;
        deliver({r});
        EXPECT_EQ(exists(L"C:\\u\\local\\driver\\PID"), c.unpacked) << c.what;
        // With no record written, readStatusRecord answers '3', which is what 0 in the table
        // stands for.
        EXPECT_EQ(readStatusRecord(L"C:\\u", StatusRecord::Driver), c.status ? c.status : '3') << c.what;
    }
}

TEST_F(PackageActions, RecordsThatWouldLeaveTheirFoldersAreRefused) {
    // A sound archive in the cache leaves only the record's own fields as a ground for refusal.
    zip("ok.zip", {{"ok.dll", "ok"}});
    json outside = record("plugin", "..\\x.dll", "new");
    json elsewhere = record("plugin", "ok.zip", "new");
    elsewhere["ArchiveRoot"] = "C:\\elsewhere\\";
    json licence = record("plugin", "ok.zip", "new");
    licence["Metadata"]["License"] = "../../evil.txt";
    // The three records are refused for a ".." in the archive name, a root other than the cache
    // and a licence path leading upwards. The event itself does not fail; the records are passed
    // over.
    deliver({outside, elsewhere, licence});
    // The third record names a sound archive, yet nothing of it is copied, as its licence path is
    // checked too.
    EXPECT_FALSE(exists(L"C:\\u\\local\\plugins\\PID"));
    EXPECT_FALSE(exists(L"C:\\u\\local\\x.dll"));

    // An archive holding an entry outside its folder fails the event and keeps what was there.
    zip("good.cfu.zip", {{"ABCDkept.xml", "kept"}});
    deliver({record("customisation", "good.cfu.zip", "new")});
    // The good customisation has set this flag. Left on, the next one would be skipped as the
    // second of a run and its archive never opened.
    callback->customisationApplied = false;
    const std::string evilZip = hostOf(cache + L"evil.cfu.zip");
    {
        std::ofstream(hostOf(L"C:\\zipwork\\evil.txt")) << "evil";
        // Zipping "../evil.txt" from inside the subfolder x stores the entry with its leading
        // "..". The folder is made first if changing into it fails.
        ASSERT_EQ(QvTesting::run("cd '" + hostOf(L"C:\\zipwork") + "/x' 2>/dev/null || mkdir -p '" +
                                 hostOf(L"C:\\zipwork") + "/x' && cd '" + hostOf(L"C:\\zipwork") +
                                 "/x' && zip -q '" + evilZip + "' ../evil.txt")
                      .status,
                  0);
    }
    EXPECT_THROW(deliver({record("customisation", "evil.cfu.zip", "new")}), TesselException);
    EXPECT_EQ(contents(L"C:\\u\\local\\custom\\PID\\WXYZkept.xml"), "kept");
    // Seen from custom\PID, the entry "../evil.txt" would land here.
    EXPECT_FALSE(exists(L"C:\\u\\local\\custom\\evil.txt"));
}

TEST_F(PackageActions, PapersImportAndRemoval) {
    Printer office(L"Office");
    auto add = [&](const wchar_t* name, int w, int h) { Form(name, w, h).addForm(office); };
    const std::wstring file = L"C:\\p\\papers.hex";
    fs::create_directories(hostOf(L"C:\\p"));
    auto write = [&](const std::string& text) { std::ofstream(hostOf(file), std::ios::binary) << text; };

    // Without merge an earlier ab_G is replaced.
    add(L"ab_G", 1000, 1000);
    write(kPapersAB);
    // The existing form differs from the package's paper only in case and still counts as the same
    // name, so it is replaced by AB_G with the package's size.
    importPackagePapers(File(file), office, false);
    EXPECT_FALSE(forms().count(L"ab_G"));
    EXPECT_EQ(forms()[L"AB_G"], std::make_pair(210000, 297000));

    // With merge the user's own ab goes once the package's paper is in.
    add(L"ab", 5000, 5000);
    importPackagePapers(File(file), office, true);
    EXPECT_FALSE(forms().count(L"ab"));
    EXPECT_EQ(forms()[L"AB_G"], std::make_pair(210000, 297000));

    // Removal takes AB_G but not AB, then the file.
    add(L"AB", 7000, 7000);
    removePackagePapers(File(file), office);
    EXPECT_FALSE(forms().count(L"AB_G"));
    EXPECT_TRUE(forms().count(L"AB"));
    EXPECT_FALSE(exists(file));

    // A malformed file imports and removes nothing.
    std::string longName = "00000001";
    // Builds a name of 256 characters, which the reader refuses although the record is otherwise
    // complete.
    for (int i = 0; i < 256; ++i)
        longName += "4100";
    longName += "00000003345000048828";
    for (const std::string& bad :
         {std::string("00000001410042000000000334500004882"),  // a record cut short
          std::string("000000024100420000000003345000048828"), // two records announced
          std::string("00000001410042000000000334500004882a"), // a lower-case digit
          std::string("7FFFFFFF4100"), longName}) {
        // AB_G must not be there beforehand, or the check after the import would prove nothing.
        // The sizes are 0 because removal goes by name.
        Form(L"AB_G", 0, 0).removeForm(office);
        write(bad);
        importPackagePapers(File(file), office, false);
        EXPECT_FALSE(forms().count(L"AB_G")) << bad;
        // One fault empties the whole result: the file that announces two records does not give
        // its one complete record either.
        EXPECT_TRUE(readPaperFile(File(file)).empty()) << bad;
    }
    EXPECT_TRUE(readPaperFile(File(L"C:\\p\\none.hex")).empty());
}

TEST_F(PackageActions, ImageQualitySettingsGoToThePdlFolderTheDriverUses) {
    struct Case {
        const wchar_t* pdlFolder;
        const char* archive;
        const wchar_t* copied; // empty: nothing copied
    };
    // The copy goes from PCL6 to PS3 and needs both a PS3 settings folder and an archive name
    // ending in ".cfu.zip". The second case uses PCL6 itself, the third is no customisation
    // archive.
    for (const Case& c : {Case{L"C:\\drv\\PS3", "x.cfu.zip", L"C:\\ld\\x.cfu\\PS3\\imagequality.xml"},
                          Case{L"C:\\drv\\PCL6", "x.cfu.zip", L""}, Case{L"C:\\drv\\PS3", "x.zip", L""}}) {
        fs::remove_all(hostOf(L"C:\\ld"));
        Property settings = config;
        settings["orvelle.pdlsettings.folder"] = c.pdlFolder;
        settings["orvelle.user.localdata.path"] = L"C:\\ld";
        // Drops only the last extension, so "x.cfu.zip" gives the folder "x.cfu".
        const std::wstring base = File(widen(c.archive)).basename();
        const std::string source = hostOf(L"C:\\ld\\" + base + L"\\PCL6");
        fs::create_directories(source);
        std::ofstream(source + "/imagequality.xml") << "<iq/>";
        json packages = json::array();
        packages.push_back(record("customisation", c.archive, "new"));
        FennickDownloader(settings, Printer(L"Office")).copyImageQualitySettings(packages);
        size_t found = 0;
        for (const auto& e : fs::recursive_directory_iterator(hostOf(L"C:\\ld")))
            found += e.path().filename() == "imagequality.xml";
        if (*c.copied) {
            EXPECT_EQ(contents(c.copied), "<iq/>") << c.archive;
        }
        // Counting across the whole tree also catches a copy in a wrong place: two files are the
        // source and its copy, one is the source alone.
        EXPECT_EQ(found, *c.copied ? 2u : 1u) << c.archive;
    }
}

} // namespace
