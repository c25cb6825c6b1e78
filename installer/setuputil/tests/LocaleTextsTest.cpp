// The readme and the licence in the user's language, through the bus interfaces the installer's
// host serves: which file wins, the "en-us" fallback for an empty text, the external flag and the
// locale word in a plug-in's path.
#include "tessel/TesselControl.h"
#include "tessel/TesselException.h"
#include "tessel/TesselManager.h"

#include "testing/BusInterfaces.h"
#include "testing/PlatformRoot.h"

#include "qvplatform/Identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using TesselCore::json;
namespace fs = std::filesystem;

const char* const kSession = "setuputil-texts";

// Both tests run over each row, so a field feeds several names. For the first row they are the
// call "UTILS.LoadLocaleReadme", the metadata keys "Readme" and "HasExternalReadme", and the
// carried file resources/extra/installer/readme/de-de/readme.txt.
struct Kind {
    const char* method; // "UTILS." + method
    const char* key;    // "Readme" or "License"
    const char* folder; // below pres://extra/installer/
    const char* file;
};
const Kind kKinds[] = {{"LoadLocaleReadme", "Readme", "readme", "readme.txt"},
                       {"LoadLocaleLicense", "License", "license", "license.txt"}};

// Each case starts from prepare(), lays out files and metadata, then calls the utilities through
// the bus and compares the text it gets back. The texts differ by source ("deutsch", "english",
// "external" and so on), so the answer itself tells which file was read.
class LocaleTexts : public ::testing::Test {
public: // the table's cases arrange their files through the fixture
    // Taken once when the fixture is built, while prepare() resets the bus before each case; the
    // tests count on the reference staying usable after a reset.
    TesselSession& session = TesselManager::getInstance().session(kSession);
    // The host's view of C:\app\, the folder prepare() sets as AppDirPath; the two must name the
    // same place. The final slash is needed because file() appends the relative path directly.
    const std::string app = QvTesting::currentRoot() + "/drive_c/app/";

    void SetUp() override {
        TesselManager::getInstance().loadModule("setuputil");
        // The cases expect this language as the folder word "de-de". It is set outside the
        // session, so TearDown() puts 0x0409 (en-US) back for the tests that follow.
        QvPlatform::Locale::setUiLanguage(0x0407); // de-de
    }
    void TearDown() override {
        TesselControl::reset();
        QvPlatform::Locale::setUiLanguage(0x0409);
    }

    // A fresh session with the host's interfaces and the utilities, and no files.
    void prepare() {
        // The cases never undo what they set. Without the reset and the removal below, the brand
        // metadata and brand/de-de.txt of one case would still be there in the next, which expects
        // an extra plug-in that has neither.
        TesselControl::reset();
        fs::remove_all(app);
        QvTesting::addInterfaces(kSession, {{"URLResolver", "RESOLVER"},
                                            {"TesselSystem", "SYSTEM"},
                                            {"TesselAppConfig", "APPCONFIG"},
                                            {"TesselPluginCache", "PLUGINCACHE"},
                                            {"TessMod_InstallerUtils", "UTILS"}});
        TesselControl::setSessionValue(kSession, TesselControl::kHostFolders, "AppDirPath", "C:\\app\\");
    }
    // Missing folders are created first, since a stream does not make them. An empty `text` still
    // creates the file, which is how a case gets a file that exists but holds nothing. The
    // temporary stream closes at the end of its statement, so the bytes are on disk before the
    // utilities read them.
    void file(const std::string& relative, const std::string& text) {
        const fs::path path = app + relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The carried files of the kind: "de-de" and "en-us".
    void carried(const Kind& kind, const std::string& de, const std::string& en = "english") {
        // For the readme this gives resources/extra/installer/readme/, with one folder per locale
        // below it. The en-us text defaults to "english", so a fallback is distinguishable from
        // the German file.
        const std::string base = std::string("resources/extra/installer/") + kind.folder + "/";
        file(base + "de-de/" + kind.file, de);
        file(base + "en-us/" + kind.file, en);
    }
    void metadata(const std::string& plugin, const json& value) {
        TesselControl::setSessionValue(kSession, TesselControl::kPluginMetadata, plugin, value);
    }
    // Metadata naming `path` as the kind's external file, with its flag when `flag` is not null.
    static json external(const Kind& kind, const std::string& path, const json& flag) {
        json m = json::object();
        m[kind.key] = path;
        // A null flag leaves the key out altogether, which is a different input from a stored
        // false; the table has a case for each.
        if (!flag.isNull())
            m[std::string("HasExternal") + kind.key] = flag;
        return m;
    }
};

TEST_F(LocaleTexts, TheFirstSourceThatYieldsATextWins) {
    // TEST_F derives a class from the fixture, and C++ refuses that class protected members
    // reached through a plain LocaleTexts&. The lambdas work through such a reference, so the
    // fixture's members have to be public; external() is static and needs no object.
    struct Case {
        const char* what;
        std::function<void(LocaleTexts&, const Kind&)> arrange;
        const char* expected;
    };
    const Case cases[] = {
        {"the carried file of the locale", [](LocaleTexts& t, const Kind& k) { t.carried(k, "deutsch"); },
         "deutsch"},
        {"an empty carried file gives the en-us one", [](LocaleTexts& t, const Kind& k) { t.carried(k, ""); },
         "english"},
        {"the installer plug-in's external file for the locale",
         [](LocaleTexts& t, const Kind& k) {
             t.carried(k, "deutsch");
             // "locale" becomes "de-de" and the path is taken below the application folder, so
             // docs\locale\text.txt leads to the file written on the next line.
             t.metadata("installer", external(k, "docs\\locale\\text.txt", json(true)));
             t.file("docs/de-de/text.txt", "external");
         },
         "external"},
        {"the external flag false",
         [](LocaleTexts& t, const Kind& k) {
             t.carried(k, "deutsch");
             // The external file exists here too, so the flag alone decides against it.
             t.metadata("installer", external(k, "docs\\locale\\text.txt", json(false)));
             t.file("docs/de-de/text.txt", "external");
         },
         "deutsch"},
        {"no external flag",
         [](LocaleTexts& t, const Kind& k) {
             t.carried(k, "deutsch");
             t.metadata("installer", external(k, "docs\\locale\\text.txt", json()));
             t.file("docs/de-de/text.txt", "external");
         },
         "deutsch"},
        {"an external file missing",
         [](LocaleTexts& t, const Kind& k) {
             t.carried(k, "deutsch");
             // The flag is true but no file is written: a missing external file is passed over
             // without an error and the carried one is used.
             t.metadata("installer", external(k, "docs\\locale\\text.txt", json(true)));
         },
         "deutsch"},
        {"only the first word locale is replaced",
         [](LocaleTexts& t, const Kind& k) {
             t.carried(k, "deutsch");
             // Both possible results exist on disk. Replacing the first word gives
             // de-de/locale.txt, replacing both would give de-de/de-de.txt, and the text read
             // shows which happened.
             t.metadata("installer", external(k, "locale\\locale.txt", json(true)));
             t.file("de-de/locale.txt", "first only");
             t.file("de-de/de-de.txt", "both");
         },
         "first only"},
        {"the extra plug-in's file before the installer's",
         [](LocaleTexts& t, const Kind& k) {
             t.carried(k, "deutsch");
             // ExtraPlugin names the plug-in whose metadata is looked at before the installer's.
             // Both external files exist, so the order alone picks "brand".
             TesselControl::setSessionValue(kSession, TesselControl::kAppConfig, "ExtraPlugin", "brand");
             t.metadata("brand", external(k, "brand\\locale.txt", json(true)));
             t.metadata("installer", external(k, "docs\\locale.txt", json(true)));
             t.file("brand/de-de.txt", "brand");
             t.file("docs/de-de.txt", "installer");
         },
         "brand"},
        {"an extra plug-in without its file leaves the installer's",
         [](LocaleTexts& t, const Kind& k) {
             t.carried(k, "deutsch");
             // "brand" is named but has no metadata, so the search moves on to the installer's
             // entry.
             TesselControl::setSessionValue(kSession, TesselControl::kAppConfig, "ExtraPlugin", "brand");
             t.metadata("installer", external(k, "docs\\locale.txt", json(true)));
             t.file("docs/de-de.txt", "installer");
         },
         "installer"},
        {"an empty external file goes straight to en-us",
         [](LocaleTexts& t, const Kind& k) {
             t.carried(k, "deutsch");
             t.metadata("installer", external(k, "docs\\locale.txt", json(true)));
             // An empty file differs from a missing one: it still ends the search, so the German
             // carried text is not tried and the en-us text replaces the empty one.
             t.file("docs/de-de.txt", "");
         },
         "english"},
    };
    for (const Kind& kind : kKinds)
        for (const Case& c : cases) {
            // Runs for each pair of kind and case, 20 in all, so that neither the readme's files
            // nor an earlier case's values can answer for the licence.
            prepare();
            c.arrange(*this, kind);
            EXPECT_EQ(session.jCall(std::string("UTILS.") + kind.method).asString(), c.expected)
                << kind.method << ": " << c.what;
        }
}

TEST_F(LocaleTexts, AMissingCarriedFileOrAWrongValueReachesTheCaller) {
    for (const Kind& kind : kKinds) {
        prepare();
        // Nothing has been written since prepare(), so even the en-us file is absent and the call
        // throws instead of returning an empty text.
        EXPECT_THROW(session.jCall(std::string("UTILS.") + kind.method), TesselException) << "no file at all";
        // With the carried files in place, the second throw can come only from the wrong metadata
        // value.
        carried(kind, "deutsch");
        json m = json::object();
        // A number where a path belongs. No HasExternal flag is set, so the error is expected even
        // though the external file is not asked for.
        m[kind.key] = json(5);
        metadata("installer", m);
        EXPECT_THROW(session.jCall(std::string("UTILS.") + kind.method), TesselException)
            << "a path that is no text";
    }
}

} // namespace
