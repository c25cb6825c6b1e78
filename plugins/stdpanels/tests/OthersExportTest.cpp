// Configuration export from the Others page: the archive's entries (read back with unzip), what
// the settings document leaves out, the overwrite question, the export signal, the user data that
// leaves its folder only after a good save, and the fixed file of the customisation mode.
#include "tests/fixture/OthersTabFixture.h"

#include "core/File.h"
#include "core/TextConv.h"
#include "qvplatform/CommonDialogs.h"
#include "qvplatform/Controls.h"
#include "sdk/tests/support/StoreText.h"
#include "services/Archive.h"
#include "testing/Command.h"
#include "ui/components/dialogs/SubDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Qvist;
namespace Win = QvPlatform::Windows;
namespace Dialogs = QvPlatform::CommonDialogs;

namespace {

using Texts = std::vector<std::string>;

// SetUp puts the same files into both folders, so a test can tell which one the export took its
// data from or emptied. The customisation mode writes its archive into this one.
const wchar_t* const kUserFolder = L"C:\\Users\\me\\AppData\\Roaming\\qvist\\user";
const wchar_t* const kLocalData = L"C:\\Users\\me\\AppData\\Local\\qvist\\userdata";

// Each test sets the model and the configuration, then triggers the page's Export handler, through
// exportTo where dialogs are expected, and looks at the archive on disk, the spy and the folders.
// The dialogs are answered by a script that runs on the turns of their message loops.
class OthersExport : public QvTesting::OthersTabFixture {
protected:
    // The paths and the prefix go into the configuration before the page is started, the settings
    // to be exported into the model after it.
    void SetUp() override {
        OthersTabFixture::SetUp();
        host->getConfig()["orvelle.user.path"] = std::wstring(kUserFolder);
        host->getConfig()["orvelle.user.localdata.path"] = std::wstring(kLocalData);
        // The prefix begins the names of the profile files written below and of the settings
        // document in the archive, Qd6uconf_export.xml.
        host->getConfig()["orvelle.prefix"] = "Qd6u";
        runOthers();
        // TonerSave is the one setting here that the first test expects to find in the archive; it
        // expects the two secrets, the discovery address, the resolution and the user data switch
        // to be left out.
        modelValues()["OutputPDL"] = "PCLXL";
        modelValues()["IncludeUserdata"] = "False";
        modelValues()["SNMPAuthPassword"] = "auth-secret";
        modelValues()["DepartmentCode"] = "4711";
        modelValues()["LocalDiscoveryIP"] = "192.0.2.77";
        modelValues()["Resolution"] = "600";
        modelValues()["TonerSave"] = "True";
        for (const wchar_t* folder : {kUserFolder, kLocalData})
            userFiles(folder);
        // Connected after the page has started, so the spy records only what the tests themselves
        // trigger.
        exportSpy = std::make_unique<ExportSpy>();
        host->exportSignal.connect(exportSpy.get(), &ExportSpy::onExport);
    }
    // The folder's user data: the effects file, two PDL folders, two profiles and a stray file.
    static void userFiles(const std::wstring& folder) {
        // The stray notes.txt tells the two modes apart: a normal export leaves it out, the
        // customisation mode packs it. Vlfhsp.xml goes in only once its support is switched on.
        for (const wchar_t* name : {L"Vleffect.xml", L"Vlfhsp.xml", L"PCL6\\a.txt", L"PS3\\sub\\b.txt",
                                    L"Qd6uprof000.xml", L"Qd6uprof003.xml", L"notes.txt"})
            QvTesting::writeHostFile(folder + L"\\" + name, "x");
    }
    // Needed wherever std::filesystem or a stream opens the file, since the tests name files by
    // their Windows paths.
    static std::string onDisk(const std::wstring& windowsPath) { return QvTesting::hostPath(windowsPath); }
    // The names `unzip -l` lists, sorted.
    static Texts listed(const std::wstring& archive) {
        // With -Z1 the tool prints bare entry names, one to a line. Using an outside program
        // checks that the archive is readable by others and not just by the class that wrote it.
        const QvTesting::CommandResult result =
            QvTesting::run("unzip -Z1 '" + QvTesting::hostPath(archive) + "'");
        EXPECT_EQ(result.status, 0);
        Texts names;
        size_t start = 0;
        // "a\nb\n" gives "a" and "b" and no empty name at the end, because the loop stops once
        // start reaches the size. A last line without a line break is taken up to the end of the
        // text.
        while (start < result.out.size()) {
            const size_t end = result.out.find('\n', start);
            names.push_back(result.out.substr(start, end - start));
            start = end == std::string::npos ? result.out.size() : end + 1;
        }
        // The order of entries in the archive is not part of the check. Sorting is by byte,
        // capitals first, which is why "papers.hex" comes last in the expected lists.
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string entryText(const std::wstring& archive, const char* entry) {
        Services::Archive zip{File(archive)};
        zip.load();
        return QvTesting::textOfStore(*zip.read(entry));
    }
    // Runs the export with the user naming `target` in the save dialog and answering the
    // overwrite question with `overwrite`.
    void exportTo(const std::wstring& target, bool overwrite = true) {
        // The script is called on each turn of a message loop, so it has to find out what is open:
        // the file dialog is known by the name of its loop, and on other turns it looks for the
        // overwrite dialog.
        Win::installScriptedUser([&, target, overwrite](const Win::LoopTurn& turn) {
            if (turn.loop == "GetSaveFileNameW") {
                dialogTitle = Dialogs::fileRequest().value().title;
                Dialogs::chooseFile(target);
                return;
            }
            SmartPtr<XUL::GUI> dialog =
                others().gui->findSubDialog(L"chrome://base/content/dlg_overwrite.xul");
            // The dialog can exist before its windows do. Returning leaves the click to a later
            // turn, when the button has a window.
            if (!dialog || !dialog->getRoot()->isRealised())
                return;
            // Never set back, so within one test it stays true after the first question; a check
            // that nothing was asked has to come before any export that asks.
            overwriteAsked = true;
            SmartPtr<XUL::SubDialog> root = dialog->getRoot();
            Win::click(windowOf(*(overwrite ? root->getOKButton() : root->getCancelButton())));
        });
        // The handler is called directly instead of clicking the button, and the dialogs run in
        // loops nested inside this call. The script is taken out afterwards so that it does not
        // answer dialogs of later steps.
        others().onExportClicked(EventArg<XUL::Button>(SmartPtr<XUL::Button>(widget(L"Export"))));
        Win::installScriptedUser({});
    }

    // Looks at the disk at the moment of the signal, which is the only way to tell whether the
    // archive was written before or after it. The two lists grow together, one entry per signal.
    struct ExportSpy : SignalTarget {
        void onExport(ImportExportEventArg arg) {
            paths.push_back(arg.getPath());
            archiveExisted.push_back(File(arg.getPath()).exists());
        }
        std::vector<std::wstring> paths;
        std::vector<bool> archiveExisted;
    };
    std::unique_ptr<ExportSpy> exportSpy;
    bool overwriteAsked = false;
    std::wstring dialogTitle;
};

TEST_F(OthersExport, TheArchiveHoldsTheSettingsProfilesPdlFoldersAndPapersWithoutSecrets) {
    const std::wstring target = L"C:\\Users\\me\\Documents\\office.cfu";
    // The folder of the target has to exist for the save to succeed; the target itself does not,
    // so the first export asks no overwrite question.
    std::filesystem::create_directories(std::filesystem::path(onDisk(target)).parent_path());
    exportTo(target);
    EXPECT_EQ(dialogTitle, L"Export the settings");
    EXPECT_EQ(listed(target), (Texts{"PCL6/a.txt", "PS3/sub/b.txt", "Qd6uconf_export.xml", "Qd6uprof000.xml",
                                     "Qd6uprof003.xml", "Vleffect.xml", "papers.hex"}));
    const std::string settings = entryText(target, "Qd6uconf_export.xml");
    EXPECT_NE(settings.find("TonerSave"), std::string::npos);
    // Some names are searched with their quotes, so that only the whole name counts and not a
    // longer one that contains it. The secrets are looked up by value as well as by name.
    for (const char* left : {"SNMPAuthPassword", "auth-secret", "\"DepartmentCode\"", "4711",
                             "LocalDiscoveryIP", "\"Resolution\"", "IncludeUserdata"})
        EXPECT_EQ(settings.find(left), std::string::npos) << left;
    EXPECT_EQ(entryText(target, "papers.hex"), "00000000");
    EXPECT_FALSE(overwriteAsked);
    ASSERT_EQ(exportSpy->paths.size(), 1u);
    EXPECT_EQ(exportSpy->paths[0], target);
    EXPECT_FALSE(exportSpy->archiveExisted[0]) << "the signal comes before the archive";
    // The enhanced user data goes in only when it is supported.
    host->getConfig()["orvelle.fennick.enhuserdata.support"] = "true";
    // The same target now exists, so this export has to ask, and exportTo says yes by default.
    exportTo(target);
    EXPECT_TRUE(overwriteAsked);
    const Texts second = listed(target);
    EXPECT_NE(std::find(second.begin(), second.end(), "Vlfhsp.xml"), second.end());
}

TEST_F(OthersExport, ACancelledOverwriteWritesNothingAndRaisesNoSignal) {
    const std::wstring target = L"C:\\Users\\me\\Documents\\old.cfu";
    // The file must exist beforehand, both to bring up the question and to show by its bytes that
    // it was not touched.
    QvTesting::writeHostFile(target, "old bytes");
    exportTo(target, false);
    EXPECT_TRUE(overwriteAsked);
    EXPECT_TRUE(exportSpy->paths.empty());
    std::ifstream in(onDisk(target));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old bytes");
}

TEST_F(OthersExport, IncludedUserDataLeavesItsFolderOnlyAfterAGoodSave) {
    modelValues()["IncludeUserdata"] = "True";
    // A target that is a folder: the save fails and everything stays.
    const std::wstring blocked = L"C:\\Users\\me\\Documents\\blocked.cfu";
    // Creates a folder under the name of the target file itself, so the archive cannot be written
    // there.
    std::filesystem::create_directories(onDisk(blocked));
    // Emptied so that a failure line found below belongs to this export.
    log->clear();
    exportTo(blocked);
    bool failed = false;
    for (const std::string& line : log->lines())
        failed = failed || line.find("the export failed") != std::string::npos;
    EXPECT_TRUE(failed);
    // One sample of each kind: the effects file, a file in a PDL folder and a profile.
    for (const wchar_t* name : {L"Vleffect.xml", L"PCL6\\a.txt", L"Qd6uprof000.xml"})
        EXPECT_TRUE(std::filesystem::exists(onDisk(std::wstring(kLocalData) + L"\\" + name))) << narrow(name);

    const std::wstring target = L"C:\\Users\\me\\Documents\\office.cfu";
    std::filesystem::create_directories(std::filesystem::path(onDisk(target)).parent_path());
    // Works on the files that the failed attempt left behind, which also shows that a failure does
    // not spoil the next export.
    exportTo(target);
    const Texts names = listed(target);
    EXPECT_NE(std::find(names.begin(), names.end(), "PCL6/a.txt"), names.end());
    // The PDL folders are checked themselves, so removing just the files in them would not be
    // enough.
    for (const wchar_t* name : {L"Vleffect.xml", L"PCL6", L"PS3", L"Qd6uprof000.xml", L"Qd6uprof003.xml"})
        EXPECT_FALSE(std::filesystem::exists(onDisk(std::wstring(kLocalData) + L"\\" + name)))
            << narrow(name);
    // The stray file was not exported, so it must not be removed. The other folder still has its
    // copy of the profile, which shows that only the local data folder was emptied.
    EXPECT_TRUE(std::filesystem::exists(onDisk(std::wstring(kLocalData) + L"\\notes.txt")));
    EXPECT_TRUE(std::filesystem::exists(onDisk(std::wstring(kUserFolder) + L"\\Qd6uprof000.xml")));
}

TEST_F(OthersExport, CustomisationModeWritesItsFixedFileOnceWithoutADialogAndNotInsideItself) {
    modelValues()["OutputPDL"] = "XPS";
    host->getConfig()["UIMode"] = "PDC";
    // The archive lies in the very folder that is being packed, so it could end up as an entry of
    // itself.
    const std::wstring target = std::wstring(kUserFolder) + L"\\pdcuserdata.cfv";
    QvTesting::writeHostFile(target, "an old archive");
    int dialogs = 0;
    // Counts loop turns and answers nothing; a dialog opened by the export would show up as a
    // count above zero.
    Win::installScriptedUser([&](const Win::LoopTurn&) { ++dialogs; });
    // The first round replaces a file that is no archive, the second a real archive written by the
    // first. Counts of exactly one in both show that the file is written anew and entries are not
    // added to the old ones.
    for (int round = 0; round < 2; ++round) {
        others().onExportClicked(EventArg<XUL::Button>(SmartPtr<XUL::Button>(widget(L"Export"))));
        const Texts names = listed(target);
        EXPECT_EQ(std::find(names.begin(), names.end(), "pdcuserdata.cfv"), names.end());
        EXPECT_EQ(std::count(names.begin(), names.end(), "PCL6/a.txt"), 1);
        EXPECT_EQ(std::count(names.begin(), names.end(), "notes.txt"), 1);
        EXPECT_EQ(std::count(names.begin(), names.end(), "Qd6uprof000.xml"), 1);
    }
    Win::installScriptedUser({});
    EXPECT_EQ(dialogs, 0);
    // Puts the mode back before the fixture is taken down.
    host->getConfig()["UIMode"] = "DocProp";
}

} // namespace
