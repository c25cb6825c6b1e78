/*
 * Checks how URLResolver turns chrome, file and places addresses, and plain Windows paths, into
 * stores with the file's content. The fixture builds two packages with the zip tool, loads them as
 * archives and registers them as base and stdpanels before each test. Chrome addresses are looked
 * up in those packages, with the locale choosing the folder for locale files; places addresses go
 * to a registered folder and may not leave it. Tests compare the returned text, or the message of
 * the URLException caught by thrown.
 */
#include "core/BackingStore.h"
#include "core/Exceptions.h"
#include "services/Archive.h"
#include "services/URLResolver.h"
#include "testing/PlatformRoot.h"

#include "qvplatform/Identity.h"
#include "qvplatform/Paths.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using Qvist::BackingStore;
using Qvist::File;
using Qvist::SmartPtr;
namespace Services = Qvist::Services;
using Qvist::Services::Archive;
using Qvist::Services::URLException;
using Qvist::Services::URLResolver;

namespace {

namespace fs = std::filesystem;

// Creates missing folders first, as ofstream does not, and writes in binary mode so that line ends
// stay as given.
void put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string text(SmartPtr<BackingStore> s) {
    size_t n = 0;
    const char* p = s->getBuffer(&n);
    return std::string(p, n);
}

// A chrome package made by the zip tool, opened as an archive.
SmartPtr<Services::Library> package(const std::string& name,
                                    const std::map<std::string, std::string>& files) {
    fs::path tree = fs::path(QvTesting::currentRoot()) / ("tree-" + name);
    for (const auto& [entry, content] : files)
        put(tree / entry, content);
    // Widening the name character by character works for plain ASCII names, which is all the tests
    // use.
    std::wstring zip = L"C:\\packages\\" + std::wstring(name.begin(), name.end()) + L".zip";
    std::string host = QvPlatform::Paths::toHost(zip);
    // The folder for the archive has to exist before zip runs, because zip does not create it.
    fs::create_directories(fs::path(host).parent_path());
    // Changing into the tree first makes the entry names relative, such as content/main.xul, which
    // is the form the chrome paths are matched against.
    std::string cmd = "cd '" + tree.string() + "' && zip -q -r '" + host + "' .";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    SmartPtr<Services::Library> archive(new Archive(File(zip)));
    archive->load();
    return archive;
}

// Turns the outcome of a call into text that can be compared. Exceptions other than URLException
// pass through, and a call that throws nothing gives a text that matches none of the messages.
template <class F> std::string thrown(F f) {
    try {
        f();
    } catch (const URLException& e) {
        return e.msg();
    }
    return "(nothing thrown)";
}

// Only base has de-de files, and only-gb.dtd exists in en-gb alone, so the tests can tell a direct
// hit from a fallback.
struct Resolver : ::testing::Test {
    URLResolver r;
    void SetUp() override {
        r.registerChromeLibrary(L"base", package("base", {{"content/main.xul", "<window/>"},
                                                          {"en-gb/a.dtd", "<!ENTITY A \"gb\">\n"},
                                                          {"en-gb/only-gb.dtd", "<!ENTITY G \"gb only\">\n"},
                                                          {"de-de/a.dtd", "<!ENTITY A \"de\">\n"}}));
        r.registerChromeLibrary(L"stdpanels",
                                package("stdpanels", {{"content/basic.xul", "<tab/>"},
                                                      {"en-gb/p.dtd", "<!ENTITY P \"panel\">\n"}}));
    }
};

} // namespace

TEST_F(Resolver, ContentAndLocaleFilesOfAPackage) {
    // The first content is the class and the second belongs to the path inside the package, so
    // this finds the entry content/main.xul. For the locale class the resolver puts in the folder
    // itself: locale/a.dtd becomes de-de/a.dtd.
    EXPECT_EQ(text(r.resolve(L"chrome://base/content/content/main.xul")), "<window/>");
    EXPECT_EQ(r.getLocale(), L"en-us");
    r.setLocale(L"de-de");
    EXPECT_EQ(r.getLocale(), L"de-de");
    EXPECT_EQ(text(r.resolve("chrome://base/locale/a.dtd")), "<!ENTITY A \"de\">\n");
    // A file the current locale lacks comes from the en-gb files of the same package.
    EXPECT_EQ(text(r.resolve("chrome://base/locale/only-gb.dtd")), "<!ENTITY G \"gb only\">\n");
    EXPECT_EQ(text(r.resolve("chrome://stdpanels/locale/p.dtd")), "<!ENTITY P \"panel\">\n");
}

TEST_F(Resolver, UnknownLocalesFallBackToTheSystemLocale) {
    // 0x0809 is the Windows identifier for British English. No package has fr-fr files, so
    // setLocale takes the system's en-gb instead.
    QvPlatform::Locale::setUserLcid(0x0809);
    QvPlatform::Locale::setUserLangId(0x0809);
    r.setLocale(L"fr-fr");
    EXPECT_EQ(r.getLocale(), L"en-gb");
    std::list<std::wstring> locales = r.getLocales(L"base");
    std::list<std::wstring> expected = {L"de-de", L"en-gb", L"en-gb"};
    // Sorting takes the order out of the comparison but keeps repeats: en-gb is listed twice.
    locales.sort();
    EXPECT_EQ(locales, expected);
    EXPECT_EQ(r.getLocales(L"unregistered").size(), 3u); // falls back to base
}

TEST_F(Resolver, MalformedAndUnresolvableAddresses) {
    EXPECT_EQ(thrown([&] { r.resolve(L"chrome://base"); }), "chrome:// URL missing library part");
    EXPECT_EQ(thrown([&] { r.resolve(L"chrome://base/content"); }), "chrome:// URL missing class part");
    // Neither nobody nor skin is known, and the message shows that the class is judged before the
    // library.
    EXPECT_EQ(thrown([&] { r.resolve(L"chrome://nobody/skin/x"); }), "chrome:// URL class is unknown");
    // Here base is registered and just the file is missing, which gives the same message as an
    // unknown library.
    EXPECT_EQ(thrown([&] { r.resolve(L"chrome://base/content/absent.xul"); }),
              "chrome:// URL library is unknown");
    EXPECT_EQ(thrown([&] { r.resolve(L"http://example.invalid/x"); }), "Unknown scheme specified");
    EXPECT_EQ(thrown([&] { r.resolve(L"places://nowhere"); }), "place:// URL missing place part");
    EXPECT_EQ(thrown([&] { r.resolve(L"places://nowhere/x"); }), "places:// URL place is unknown");
}

TEST_F(Resolver, ContentIsServedByItsOwnPackageOrBaseOnly) {
    // Holds the same path as stdpanels with other content, so an answer from the wrong package
    // would read <shadow/>.
    SmartPtr<Services::Library> other = package("other", {{"content/basic.xul", "<shadow/>"}});
    r.registerChromeLibrary(L"zz-other", other);
    // The package's own file, never another package's file of the same name.
    EXPECT_EQ(text(r.resolve(L"chrome://stdpanels/content/content/basic.xul")), "<tab/>");
    // An unregistered package name is not served from whichever package has the path...
    EXPECT_EQ(thrown([&] { r.resolve(L"chrome://unknown/content/content/basic.xul"); }),
              "chrome:// URL library is unknown");
    // ...but shared files of base remain reachable.
    EXPECT_EQ(text(r.resolve(L"chrome://stdpanels/content/content/main.xul")), "<window/>");
    // The first registration of a name stays.
    r.registerChromeLibrary(L"stdpanels", other);
    EXPECT_EQ(text(r.resolve(L"chrome://stdpanels/content/content/basic.xul")), "<tab/>");
}

TEST_F(Resolver, FilesAndPlaces) {
    CreateDirectoryW(L"C:\\Spool", nullptr);
    put(QvPlatform::Paths::toHost(L"C:\\Spool\\job.xml"), "<job/>");
    // A real file next to the place's folder: an address that got out would return its text and
    // not fail for want of a file.
    put(QvPlatform::Paths::toHost(L"C:\\secret.txt"), "secret");
    EXPECT_EQ(text(r.resolve(L"C:\\Spool\\job.xml")), "<job/>");
    EXPECT_EQ(text(r.resolve(L"file://C:\\Spool\\job.xml")), "<job/>");
    // Unlike a missing chrome file, a missing file on disk gives an empty store and no exception.
    EXPECT_EQ(r.resolve(L"file://C:\\Spool\\missing.xml")->size(), 0u);
    r.registerPlace(L"spool", L"C:\\Spool\\");
    // The second registration of a name is ignored; job.xml lies in C:\Spool, so the lookup below
    // would fail if it had won.
    r.registerPlace(L"spool", L"C:\\Elsewhere\\");
    EXPECT_EQ(text(r.resolve(L"places://spool/job.xml")), "<job/>");
    // The ways out are parent steps with either slash, a climb that goes down one folder and up
    // two, a drive letter, a leading backslash, and two dots with a trailing space, which Windows
    // drops from names.
    const wchar_t* escapes[] = {L"places://spool/..\\secret.txt",       L"places://spool/../secret.txt",
                                L"places://spool/sub/../../secret.txt", L"places://spool/C:\\secret.txt",
                                L"places://spool/\\secret.txt",         L"places://spool/.. /secret.txt"};
    for (const wchar_t* url : escapes)
        EXPECT_EQ(thrown([&] { r.resolve(url); }), "places:// URL path leaves its place");
}
