// Configuration import on the Others page: the kind of file the output language takes, the
// settings document an archive must hold, what an accepted import replaces in the user folder,
// and archives whose entries would leave it.
#include "tests/fixture/OthersTabFixture.h"

#include "core/File.h"
#include "core/TextConv.h"
#include "qvplatform/CommonDialogs.h"
#include "qvplatform/Controls.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/ZipBuilder.h"
#include "ui/components/dialogs/SubDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace Qvist;
namespace Win = QvPlatform::Windows;
namespace Dialogs = QvPlatform::CommonDialogs;
namespace fs = std::filesystem;

namespace {

// The last component matters: the checks for leftovers list the parent of this folder and count
// each entry not named "user".
const wchar_t* const kUserFolder = L"C:\\Users\\me\\AppData\\Roaming\\qvist\\user";
// The settings document of an archive: an option, a pass phrase and a device address.
std::string settingsDocument() {
    // The three values meet different fates: TonerSave has to reach the model, while the pass
    // phrase and the device address must not, even from an accepted archive.
    PropertyManager settings;
    settings["TonerSave"] = "True";
    settings["SNMPAuthPassword"] = "planted";
    settings["LocalDiscoveryIP"] = "203.0.113.5";
    return QvTesting::textOfStore(*settings.save());
}

// Each case builds an archive, passes its path to importFrom(), then compares the user folder, the
// model values, the messages and the signals seen by the spy.
class OthersImport : public QvTesting::OthersTabFixture {
protected:
    void SetUp() override {
        OthersTabFixture::SetUp();
        configure();
    }
    // The user folder with profiles 000, 005, 019 and 020, and the host on it.
    void configure() {
        // The prefix starts both the profile names written below and the names inside
        // goodArchive(), so the two must change together.
        host->getConfig()["orvelle.user.path"] = std::wstring(kUserFolder);
        host->getConfig()["orvelle.prefix"] = "Qd6u";
        runOthers();
        // These start values differ from the archive's: TonerSave turning "True" proves that the
        // settings were applied, and a password that is still empty proves that the secret was
        // dropped.
        modelValues()["OutputPDL"] = "PCLXL";
        modelValues()["TonerSave"] = "False";
        modelValues()["SNMPAuthPassword"] = "";
        // The numbers straddle the edge of what an import replaces: 000, 005 and 019 are expected
        // to go, while 020 is expected to stay.
        for (const char* n : {"000", "005", "019", "020"})
            QvTesting::writeHostFile(std::wstring(kUserFolder) + L"\\Qd6uprof" + widen(n) + L".xml", "old");
        // A new spy is made on each call because the connection belongs to the current host; the
        // left box case replaces the host and calls configure() again.
        spy = std::make_unique<ImportSpy>();
        host->importSignal.connect(spy.get(), &ImportSpy::onImport);
    }
    static std::string onDisk(const std::wstring& path) { return QvTesting::hostPath(path); }
    // The name is relative to the user folder and may hold a subfolder with a backslash, such as
    // PCL6\a.txt.
    static bool inUserFolder(const wchar_t* name) {
        return fs::exists(onDisk(std::wstring(kUserFolder) + L"\\" + name));
    }
    // Archives are written to the Documents folder, outside the user folder and its parent, so
    // they never disturb the count of leftovers there. The returned path is in Windows form, as
    // the file dialog would give it.
    static std::wstring archive(const std::wstring& name, const QvTesting::ZipBuilder& zip) {
        const std::wstring path = L"C:\\Users\\me\\Documents\\" + name;
        QvTesting::writeHostFile(path, zip.build());
        return path;
    }
    // One entry for each rule of extraction: the settings document, a new profile, a Cache folder
    // to leave out, an xCache folder that merely ends in that name, and an ordinary subfolder. It
    // is returned by value, so a case can add entries of its own.
    static QvTesting::ZipBuilder goodArchive() {
        QvTesting::ZipBuilder zip;
        zip.add("Qd6uconf_export.xml", settingsDocument())
            .add("Qd6uprof001.xml", "new")
            .add("Cache/skipped.txt", "x")
            .add("xCache/kept.txt", "x")
            .add("PCL6/a.txt", "x");
        return zip;
    }
    // Runs the import with the user choosing `file`, confirming with OK and closing messages.
    void importFrom(const std::wstring& file) {
        // Cases call this in a loop, so the counters describe the latest import only. The spy is
        // not reset, and its record covers all imports of a case.
        confirmations = 0;
        messages.clear();
        // The script runs on each turn of a modal loop and tells the file dialog and the message
        // box by the loop's name; in any other loop it looks for the confirmation dialog.
        Win::installScriptedUser([&, file](const Win::LoopTurn& turn) {
            if (turn.loop == "GetOpenFileNameW") {
                dialogTitle = Dialogs::fileRequest().value().title;
                Dialogs::chooseFile(file);
                return;
            }
            if (turn.loop == "MessageBox") {
                messages.push_back(Win::messageBoxes().back().caption);
                Win::answerMessageBox(IDOK);
                return;
            }
            SmartPtr<XUL::GUI> dialog =
                host->getGUI()->findSubDialog(L"chrome://base/content/dlg_confirmImport.xul");
            // On a turn where the dialog is missing or not yet realised the script does nothing
            // and waits for a later one, so only turns that really press OK are counted.
            if (!dialog || !dialog->getRoot()->isRealised())
                return;
            ++confirmations;
            Win::click(windowOf(*SmartPtr<XUL::SubDialog>(dialog->getRoot())->getOKButton()));
        });
        others().onImportClicked(EventArg<XUL::Button>(SmartPtr<XUL::Button>(widget(L"Import"))));
        // The script refers to locals and members by reference, so it is taken out before this
        // call returns.
        Win::installScriptedUser({});
    }

    // The folder is examined while the signal is being delivered. The vector's length therefore
    // gives the number of signals, and each element tells whether the new profile was already in
    // place at that moment.
    struct ImportSpy : SignalTarget {
        void onImport(ImportExportEventArg) { profileThere.push_back(inUserFolder(L"Qd6uprof001.xml")); }
        std::vector<bool> profileThere;
    };
    std::unique_ptr<ImportSpy> spy;
    int confirmations = 0;
    std::vector<std::wstring> messages;
    std::wstring dialogTitle;
};

TEST_F(OthersImport, AFileOfAnotherKindOrWithoutSettingsIsRefusedBeforeTheConfirmation) {
    QvTesting::ZipBuilder noSettings;
    noSettings.add("Qd6uprof001.xml", "new");
    // The first two hold a complete archive, so only the name can cause the refusal: another
    // extension, and the right one in capitals. The third is a readable zip without settings, the
    // fourth no zip at all.
    const std::wstring refused[] = {archive(L"office.cfv", goodArchive()),
                                    archive(L"office.CFU", goodArchive()), archive(L"empty.cfu", noSettings),
                                    archive(L"broken.cfu", QvTesting::ZipBuilder().raw("not a zip"))};
    for (const std::wstring& file : refused) {
        SCOPED_TRACE(narrow(file));
        importFrom(file);
        EXPECT_EQ(confirmations, 0);
        ASSERT_EQ(messages.size(), 1u);
        // The old profile still there and the new one absent show that neither the removal nor the
        // extraction had begun.
        EXPECT_TRUE(inUserFolder(L"Qd6uprof000.xml"));
        EXPECT_FALSE(inUserFolder(L"Qd6uprof001.xml"));
    }
    EXPECT_TRUE(spy->profileThere.empty());
}

TEST_F(OthersImport, AnAcceptedArchiveReplacesTheProfilesAndAppliesItsSettingsButNoSecret) {
    importFrom(archive(L"office.cfu", goodArchive()));
    EXPECT_EQ(dialogTitle, L"Import settings");
    EXPECT_EQ(confirmations, 1);
    EXPECT_TRUE(messages.empty());
    // Besides the replaced profiles, the Cache entry must not be extracted and the settings
    // document must not remain once it has been applied.
    for (const wchar_t* gone : {L"Qd6uprof000.xml", L"Qd6uprof005.xml", L"Qd6uprof019.xml",
                                L"Cache\\skipped.txt", L"Qd6uconf_export.xml"})
        EXPECT_FALSE(inUserFolder(gone)) << narrow(gone);
    for (const wchar_t* kept : {L"Qd6uprof020.xml", L"Qd6uprof001.xml", L"xCache\\kept.txt", L"PCL6\\a.txt"})
        EXPECT_TRUE(inUserFolder(kept)) << narrow(kept);
    // A single true means one signal, sent when the new profile was already on disk.
    EXPECT_EQ(spy->profileThere, (std::vector<bool>{true})) << "the signal comes after the extraction";
    EXPECT_EQ(value("TonerSave"), "True");
    EXPECT_EQ(value("SNMPAuthPassword"), "");
    EXPECT_NE(value("LocalDiscoveryIP"), "203.0.113.5");
}

TEST_F(OthersImport, WithTheRealLeftBoxTheSettingsComeInAsAProfileStillWithoutSecrets) {
    // The pages go before the host they belong to, and the maker is cleared before setUp() builds
    // the next host; configure() then repeats the settings and the spy for it.
    sheet.destroyPages();
    host.reset();
    CommonLeftBox::setMaker({});
    setUp();
    configure();
    ASSERT_TRUE(others().leftBox->getProfileList());
    // Starting at index 1 makes the final index 0 a change brought about by the import.
    host->getProfileList()->setSelectedIndex(1);
    importFrom(archive(L"office.cfu", goodArchive()));
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(value("TonerSave"), "True");
    EXPECT_EQ(value("SNMPAuthPassword"), "");
    EXPECT_NE(value("LocalDiscoveryIP"), "203.0.113.5");
    EXPECT_FALSE(inUserFolder(L"Qd6uconf_export.xml"));
    EXPECT_EQ(host->getProfileList()->selectedIndex(), 0u) << "the first profile is selected";
}

TEST_F(OthersImport, AnArchiveWhoseEntriesLeaveTheUserFolderChangesNothing) {
    // Relative to the user folder, PCL6/../../outside.txt goes into PCL6, back out, and up once
    // more, ending beside the user folder. The others climb directly, start at a root, name a
    // drive, or use backslashes.
    const char* const escapes[] = {"../outside.txt", "PCL6/../../outside.txt", "/abs.txt", "C:/drive.txt",
                                   "a\\..\\..\\b"};
    for (const char* name : escapes) {
        SCOPED_TRACE(name);
        QvTesting::ZipBuilder zip = goodArchive();
        // The bad entry comes after the good ones, so extracting entry by entry into the user
        // folder would already have left profile 001 there.
        zip.add(name, "evil");
        importFrom(archive(L"evil.cfu", zip));
        // Unlike a wrong file name or missing settings, this refusal comes after the user has
        // confirmed.
        EXPECT_EQ(confirmations, 1);
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_TRUE(inUserFolder(L"Qd6uprof000.xml"));
        EXPECT_FALSE(inUserFolder(L"Qd6uprof001.xml"));
        EXPECT_FALSE(fs::exists(onDisk(L"C:\\Users\\me\\AppData\\Roaming\\qvist\\outside.txt")));
        EXPECT_FALSE(fs::exists(onDisk(L"C:\\Users\\me\\AppData\\Roaming\\outside.txt")));
        EXPECT_EQ(value("TonerSave"), "False");
    }
    EXPECT_TRUE(spy->profileThere.empty());
    // Nothing is left beside the user folder either.
    size_t beside = 0;
    // Each entry other than the user folder adds one, which also catches a file such as the b of
    // the last name, whose path is not checked above.
    for (const auto& entry : fs::directory_iterator(fs::path(onDisk(kUserFolder)).parent_path()))
        beside += entry.path().filename() != "user";
    EXPECT_EQ(beside, 0u);
}

TEST_F(OthersImport, AnArchiveOverTheEntryOrInflatedBudgetIsRefusedBeforeAnythingIsWritten) {
    // Too many entries; and 144 MiB from a few hundred KiB, each entry within the limits of one.
    QvTesting::ZipBuilder many = goodArchive();
    // With the five entries of goodArchive() this makes 1105.
    for (int i = 0; i < 1100; ++i)
        many.add("PCL6/n" + std::to_string(i) + ".txt", "x");
    std::string block(16 * 1024, '\0');
    uint32_t seed = 1;
    // The fixed seed gives the same noise on every run; unsigned arithmetic wraps by definition,
    // and the top byte of each state is used.
    for (char& c : block)
        c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    std::string repeated;
    // 24 * 64 copies of 16 KiB make 24 MiB, and the six entries below bring the total to 144 MiB.
    for (int i = 0; i < 24 * 64; ++i)
        repeated += block;
    QvTesting::ZipBuilder large = goodArchive();
    for (int i = 0; i < 6; ++i)
        large.add({"PCL6/big" + std::to_string(i) + ".bin", repeated, 8});
    // Both pairs deduce the same type because the literals decay to pointers, which lets archives
    // with names of different lengths share one list.
    for (const auto& [name, zip] : {std::pair{L"many.cfu", many}, std::pair{L"large.cfu", large}}) {
        SCOPED_TRACE(Qvist::narrow(name));
        importFrom(archive(name, zip));
        EXPECT_EQ(confirmations, 1);
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_TRUE(inUserFolder(L"Qd6uprof000.xml"));
        EXPECT_FALSE(inUserFolder(L"Qd6uprof001.xml"));
        // The first big entry would fit on its own, so its absence shows that the total is judged
        // before any writing.
        EXPECT_FALSE(inUserFolder(L"PCL6\\big0.bin"));
        EXPECT_EQ(value("TonerSave"), "False");
        size_t beside = 0;
        for (const auto& entry : fs::directory_iterator(fs::path(onDisk(kUserFolder)).parent_path()))
            beside += entry.path().filename() != "user";
        EXPECT_EQ(beside, 0u) << "no staging folder left";
    }
    EXPECT_TRUE(spy->profileThere.empty());
}

TEST_F(OthersImport, ThePapersOfAnArchiveReachThePrintersFormsAndTheBasicPagesLists) {
    addForm(L"Old", 100000, 150000);
    // The list the custom paper button built from the printer's forms.
    others().customForms = others().buildCustomFormsList(*host);
    importFrom(archive(L"nopapers.cfu", goodArchive()));
    // The form count stays at one even though customForms already lists the form, so an earlier
    // list alone removes nothing.
    EXPECT_EQ(QvPlatform::Spooler::forms().size(), 1u) << "without papers.hex the printer's forms stay";

    QvTesting::ZipBuilder zip = goodArchive();
    zip.add("papers.hex", "000000014100420000000003345000048828");
    importFrom(archive(L"papers.cfu", zip));
    std::vector<std::wstring> forms;
    for (const QvPlatform::Spooler::FormSetup& form : QvPlatform::Spooler::forms())
        forms.push_back(form.name + L" " + std::to_wstring(form.cx) + L"x" + std::to_wstring(form.cy));
    // The comparison is of the whole list: the new form must be there with this size, and the old
    // one must be gone.
    EXPECT_EQ(forms, std::vector<std::wstring>{L"AB 210000x297000"}) << "the earlier list's form is gone";
    EXPECT_FALSE(inUserFolder(L"papers.hex"));
    // The Basic page lists the printer's custom forms again after the import.
    const std::vector<std::wstring> original = idsOf(L"OriginalPaperSize");
    // An entry's id is OPS_ followed by the form's name, so both the arrival of AB and the loss of
    // Old can be read from the ids.
    EXPECT_NE(std::find(original.begin(), original.end(), L"OPS_AB"), original.end());
    EXPECT_EQ(std::find(original.begin(), original.end(), L"OPS_Old"), original.end());
}

TEST_F(OthersImport, AnImportWithoutAnEarlierListAddsThePapersAndRemovesNothing) {
    // The form is on the printer but customForms is never built here, in contrast to the case
    // above; Old therefore stays and AB joins it, making two.
    addForm(L"Old", 100000, 150000);
    QvTesting::ZipBuilder zip = goodArchive();
    zip.add("papers.hex", "000000014100420000000003345000048828");
    importFrom(archive(L"papers.cfu", zip));
    EXPECT_EQ(QvPlatform::Spooler::forms().size(), 2u);
}

} // namespace
