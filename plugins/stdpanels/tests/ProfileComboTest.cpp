// The profile combo of the Basic page's left box on the Win32 peers under a scripted user: adding
// a profile through the name dialog, the names it refuses, the temporary profile when every slot
// is taken, the overwrite and delete confirmations, choosing a profile; and the box's part in a
// configuration export and import.
#include "tests/fixture/BasicTabFixture.h"

#include "commonleftbox/CommonLeftBox.h"
#include "core/TextConv.h"
#include "model/ImportExportEventArg.h"
#include "profiles/Profiles.h"
#include "properties/SettingText.h"
#include "ui/components/dialogs/DocumentRef.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/xul/GUI.h"

#include "qvplatform/Controls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

using Listed = std::vector<std::pair<std::wstring, std::wstring>>;

// Dialogs are found by the address of their document, so these must match the ones the code under
// test opens.
const wchar_t* const kNameDialog = L"chrome://base/content/dlg_profilename.xul";
const wchar_t* const kOverwrite = L"chrome://base/content/dlg_overwrite.xul";
const wchar_t* const kConfirmDelete = L"chrome://base/content/dlg_confirmdelete.xul";

// A profile list file with these entries (id, label) after "None", and the one-touch bindings.
std::string listFile(const std::vector<std::pair<std::string, std::string>>& entries,
                     const std::string& button0 = "None") {
    // "None" is an entry of the file like the others and takes index 0, so the first real profile
    // sits at index 1.
    std::string items = "<Item id=\"None\" value=\" \"><Item id=\"label\" value=\"$IDS_CMB_NONE;\"/></Item>";
    // The pair {"prof000", "Alpha"} becomes an item with the id "prof000", the value "prof000.xml"
    // and "Alpha" as both label and profile. The text goes in unescaped, so labels must not
    // contain XML special characters.
    for (const auto& [id, label] : entries)
        items += "<Item id=\"" + id + "\" value=\"" + id + ".xml\"><Item id=\"label\" value=\"" + label +
                 "\"/><Item id=\"profile\" value=\"" + label + "\"/></Item>";
    // There are six bindings, BUTTON0 to BUTTON5. The caller chooses the first one and the others
    // stay on "None".
    std::string buttons = "<Item id=\"BUTTON0\" value=\"" + button0 + "\"/>";
    for (int i = 1; i < 6; ++i)
        buttons += "<Item id=\"BUTTON" + std::to_string(i) + "\" value=\"None\"/>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QvPropertyManager><Item id=\"profiles\" value=\" \">" +
           items + "</Item><Item id=\"templateProfiles\" value=\" \">" + buttons +
           "</Item></QvPropertyManager>";
}

// A profile holding a single setting. The export test compares copies with this text byte for
// byte, so both sides must be built by this function.
std::string settingsFile(const std::string& copies) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QvPropertyManager><Item id=\"NumberOfCopies\" "
           "value=\"" +
           copies + "\"/></QvPropertyManager>";
}

// The tests hand a list of steps to runSheet(), which plays them while the sheet is open. Anything
// that exists only during that time, such as controls and dialogs, is looked up inside a step;
// results to be compared afterwards are copied into locals by check().
class ProfileCombo : public QvTesting::BasicTabFixture {
protected:
    void SetUp() override {
        // The order matters: the base installs its recording maker first, and the empty one then
        // takes its place, before any sheet is run.
        BasicTabFixture::SetUp();
        // The real left box, in place of the recording one.
        CommonLeftBox::setMaker({});
    }

    // Both folders are read from the configuration at each call. Profiles live in this one; an
    // export is written to the other.
    std::wstring userFolder() { return configured("orvelle.user.path"); }
    std::wstring userDataFolder() { return configured("orvelle.user.localdata.path"); }
    // The configuration holds Windows paths, while std::filesystem and readFile() need the path on
    // the host, hence the conversion.
    std::string userFile(const std::wstring& folder, const std::string& name) {
        return QvTesting::hostPath(folder + L"\\" + widen(name));
    }
    std::string userFile(const std::string& name) { return userFile(userFolder(), name); }
    bool exists(const std::string& name) { return std::filesystem::exists(userFile(name)); }
    void writeUser(const std::string& name, const std::string& bytes) {
        QvTesting::writeHostFile(userFolder() + L"\\" + widen(name), bytes);
    }

    // Looked up at each call and not kept, since the box belongs to the GUI of the sheet that is
    // running.
    SmartPtr<XUL::DocumentRef> box() { return basic().gui->findComponent(L"basic_common_leftbox"); }
    SmartPtr<XUL::Visible> control(const wchar_t* id) { return box()->findComponent(id); }
    // A dialog is found from the GUI it was opened over. The default is the Basic page; the
    // overwrite question sits over the name dialog, and the delete confirmation over the host's
    // GUI.
    SmartPtr<XUL::GUI> dialog(const wchar_t* url, SmartPtr<XUL::GUI> over = nullptr) {
        return (over ? over : basic().gui)->findSubDialog(url);
    }
    SmartPtr<XUL::SubDialog> root(SmartPtr<XUL::GUI> gui) { return gui->getRoot(); }
    bool okEnabled(SmartPtr<XUL::GUI> gui) {
        // Asks the native window and not the component, so it sees what the user would see.
        return IsWindowEnabled(windowOf(*root(gui)->getOKButton())) != FALSE;
    }
    // Labels come out as stored, so a localised one still appears as its "$IDS_...;" key.
    Listed listed() {
        Listed out;
        SmartPtr<ProfileListData> list = host->getProfileList();
        for (uint64_t i = 0; i < list->size(); ++i)
            out.emplace_back(list->at(i).getId(), list->at(i).getLabel());
        return out;
    }
    std::wstring selectedId() {
        SmartPtr<ProfileListData> list = host->getProfileList();
        // An index past the end means that nothing is selected. It gives "(none)", which cannot be
        // mistaken for the entry whose id is "None".
        return list->selectedIndex() < list->size() ? list->at(list->selectedIndex()).getId() : L"(none)";
    }

    // The user's actions.
    Step click(const wchar_t* id) {
        return [this, id](const Win::LoopTurn&) { Win::click(windowOf(*control(id))); };
    }
    Step typeName(std::wstring name) {
        return [this, name](const Win::LoopTurn&) {
            typeInto(windowOf(*dialog(kNameDialog)->findComponent(L"edt_ProProfileName")), name);
        };
    }
    // OK (or Cancel) of the dialog `url` over the GUI `over` finds.
    Step answer(const wchar_t* url, bool ok, std::function<SmartPtr<XUL::GUI>()> over = {}) {
        // `over` is a function because the parent dialog does not exist yet when the step list is
        // built; it is called when the step runs. Left empty, it makes dialog() search from the
        // Basic page.
        return [this, url, ok, over](const Win::LoopTurn&) {
            SmartPtr<XUL::SubDialog> shown = root(dialog(url, over ? over() : nullptr));
            Win::click(windowOf(ok ? *shown->getOKButton() : *shown->getCancelButton()));
        };
    }
    Step answerOverwrite(bool ok) {
        // The name dialog is still open beneath the question, so it serves as the parent.
        return answer(kOverwrite, ok, [this] { return dialog(kNameDialog); });
    }
    Step check(std::function<void()> what) {
        return [what](const Win::LoopTurn&) { what(); };
    }
    // The user picks the entry `id` in the combo.
    Step choose(std::wstring id) {
        return [this, id](const Win::LoopTurn&) {
            // The row is the entry's index in the list, which relies on the combo showing the
            // entries in list order. An id that is not listed chooses nothing.
            SmartPtr<ProfileListData> list = host->getProfileList();
            for (uint64_t i = 0; i < list->size(); ++i)
                if (list->at(i).getId() == id)
                    Win::chooseComboRow(windowOf(*control(L"combo_profile")), static_cast<int>(i));
        };
    }
    // Adds a profile named `name` from the sheet.
    std::vector<Step> add(const std::wstring& name) {
        // Ends with OK in the name dialog. When the name is already in use the overwrite question
        // follows, and the caller must add answerOverwrite() directly after these steps.
        return {click(L"button_addprofile"), typeName(name), answer(kNameDialog, true)};
    }
};

// "None" comes first and the others are ordered by label, which is why the ids are out of
// sequence.
const Listed kTemplates = {{L"None", L"$IDS_CMB_NONE;"},    {L"prof004", L"Black and white"},
                           {L"prof000", L"Draft"},          {L"prof002", L"Handout 2-up"},
                           {L"prof003", L"Stapled report"}, {L"prof001", L"Two-sided"}};

TEST_F(ProfileCombo, AnAddedProfileIsStoredListedInOrderAndSelected) {
    Listed before, after;
    // The steps capture these locals by reference; that works because runSheet() plays them before
    // the test function returns.
    std::vector<Step> steps = {check([&] { before = listed(); })};
    for (Step& step : add(L"  Weekly report  "))
        steps.push_back(step);
    steps.push_back(check([&] { after = listed(); }));
    runSheet(steps);
    EXPECT_EQ(before, kTemplates);
    Listed expected = kTemplates;
    // The templates take prof000 to prof004, so prof005 is the first free id. "Weekly report" also
    // sorts after "Two-sided", which puts it at the end.
    expected.emplace_back(L"prof005", L"Weekly report");
    EXPECT_EQ(after, expected) << "sorted by label, the name trimmed";
    EXPECT_EQ(selectedId(), L"prof005");
    EXPECT_TRUE(exists("Qdprof005.xml"));
    // The quotes are part of the search: a label stored with its blanks would read "  Weekly
    // report  " and not match.
    EXPECT_NE(QvTesting::readFile(userFile("Qdprofiles.xml")).find("\"Weekly report\""), std::string::npos);
}

// A reserved name is refused in its exact spelling in English and German, as a plain word or in
// brackets as listed; "none" in lower case is an ordinary name.
TEST_F(ProfileCombo, ReservedNamesInEitherLanguageAndBlankNamesKeepOKDisabled) {
    // Typed in turn; whether OK is enabled after each.
    const std::vector<std::pair<std::wstring, bool>> names = {
        {L"   ", false},
        {L"None", false},
        {L"Keine", false},
        {L"(None)", false},
        {L"(Kein)", false},
        {L"Temporary profile", false},
        {L"Vorübergehendes Profil", false},
        {L"none", true},
        {L"Weekly", true},
    };
    std::vector<bool> enabled;
    std::wstring typed;
    std::vector<Step> steps = {click(L"button_addprofile"),
                               check([&] { enabled.push_back(okEnabled(dialog(kNameDialog))); })};
    // Typing and checking are separate steps, so the dialog gets a turn of its loop between the
    // new text and the question whether OK is enabled.
    for (const auto& [name, ok] : names) {
        steps.push_back(typeName(name));
        steps.push_back(check([&] { enabled.push_back(okEnabled(dialog(kNameDialog))); }));
    }
    // 70 characters are offered, more than the field takes, so the length that remains is the
    // field's own limit.
    steps.push_back(typeName(std::wstring(70, L'n')));
    steps.push_back(check([&] {
        HWND edit = windowOf(*dialog(kNameDialog)->findComponent(L"edt_ProProfileName"));
        // Only the length matters; the string is resized to carry that number out of the sheet and
        // is never filled with the text.
        typed.resize(static_cast<size_t>(GetWindowTextLengthW(edit)));
    }));
    steps.push_back(answer(kNameDialog, false));
    runSheet(steps);
    // The leading false is the check made right after the dialog opened, with nothing typed.
    std::vector<bool> expected = {false};
    for (const auto& [name, ok] : names)
        expected.push_back(ok);
    EXPECT_EQ(enabled, expected);
    EXPECT_EQ(typed.size(), 63u) << "a 64th character cannot be typed";
    EXPECT_FALSE(exists("Qdprof005.xml")) << "Cancel stores nothing";
    EXPECT_EQ(listed(), kTemplates);
}

TEST_F(ProfileCombo, WithEverySlotTakenAddKeepsOneTemporaryProfileAndSelectsNone) {
    // The templates occupy 000 to 004 and this loop 005 to 019, for instance "Qdprof005.xml" and
    // "Qdprof012.xml". The files are not entered in the list, so a slot counts as taken by its
    // file alone.
    for (int i = 5; i < 20; ++i)
        writeUser("Qdprof0" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".xml", settingsFile("1"));
    // The message box runs its own modal loop. Checking its name first makes sure that the click
    // led straight there and not to the name dialog.
    auto full = [](const Win::LoopTurn& turn) {
        ASSERT_EQ(turn.loop, "MessageBox");
        Win::answerMessageBox(IDOK);
    };
    // Done twice because the first temporary profile exists by the second click: it must be
    // replaced, not joined by another.
    runSheet({click(L"button_addprofile"), full, click(L"button_addprofile"), full});
    Listed expected = kTemplates;
    // Sorted by its localised label, "Temporary profile".
    expected.insert(expected.end() - 1, {L"proftmp", L"$IDS_TEMPORARY_PROFILE;"});
    // The entry stands between "Stapled report" and "Two-sided". Sorting by the raw key, which
    // begins with "$", would have put it ahead of "Black and white".
    EXPECT_EQ(listed(), expected) << "the second one in place of the first";
    EXPECT_EQ(selectedId(), L"None");
    EXPECT_TRUE(exists("Qdproftmp.xml"));
    const std::vector<Win::MessageBoxCall> shown = Win::messageBoxes();
    // An ASSERT, because the lines below index into the vector.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text,
              L"All profile slots are in use. The settings are stored as the temporary profile.");
    EXPECT_EQ(shown[0].caption, L"Profiles");
}

// One sheet plays both answers, first the refusal and then the consent, with the file read in
// between. The file read at the very start is the reference for the refusal.
TEST_F(ProfileCombo, ReplacingAProfileOfTheSameNameIsAskedFirst) {
    std::string draft;
    // Seven copies mark the current settings, so the stored file shows whether they were written
    // into it.
    std::vector<Step> steps = {check([&] {
        draft = QvTesting::readFile(userFile("Qdprof000.xml"));
        modelValues()["NumberOfCopies"] = "7";
    })};
    // Declined: the stored profile stays as it was.
    for (Step& step : add(L"Draft"))
        steps.push_back(step);
    steps.push_back(answerOverwrite(false));
    std::string declined;
    // Must be read before the second round, which overwrites the same file.
    steps.push_back(check([&] { declined = QvTesting::readFile(userFile("Qdprof000.xml")); }));
    // Accepted: the same id with the current settings.
    for (Step& step : add(L"Draft"))
        steps.push_back(step);
    steps.push_back(answerOverwrite(true));
    runSheet(steps);
    EXPECT_EQ(declined, draft);
    EXPECT_NE(QvTesting::readFile(userFile("Qdprof000.xml")).find("\"7\""), std::string::npos);
    EXPECT_EQ(listed(), kTemplates) << "still one Draft, under its id";
    EXPECT_EQ(selectedId(), L"prof000");
    // No new slot was used: the name was matched to its existing id.
    EXPECT_FALSE(exists("Qdprof005.xml"));
}

TEST_F(ProfileCombo, ADeleteIsConfirmedAndNoneCanNeitherBeDeletedNorApplied) {
    // Each flag starts as the opposite of what is expected, so a step that never ran makes the
    // test fail.
    bool deleteEnabledOnNone = true, deleteEnabledOnDraft = false;
    std::string copiesAfterNone;
    auto deleteEnabled = [this] {
        return IsWindowEnabled(windowOf(*control(L"button_deleteprofile"))) != FALSE;
    };
    // The refused confirmation comes before the accepted one, so the second click on the delete
    // button finds the profile still there. Both confirmations are looked up over the host's GUI,
    // not the Basic page's.
    runSheet(
        {check([&] {
             modelValues()["NumberOfCopies"] = "3";
             deleteEnabledOnNone = deleteEnabled();
         }),
         choose(L"None"), check([&] { copiesAfterNone = modelValue("NumberOfCopies"); }), choose(L"prof000"),
         check([&] { deleteEnabledOnDraft = deleteEnabled(); }), click(L"button_deleteprofile"),
         answer(kConfirmDelete, false, [this] { return host->getGUI(); }), click(L"button_deleteprofile"),
         answer(kConfirmDelete, true, [this] { return host->getGUI(); })});
    EXPECT_FALSE(deleteEnabledOnNone);
    EXPECT_EQ(copiesAfterNone, "3") << "None applies nothing";
    EXPECT_TRUE(deleteEnabledOnDraft);
    Listed expected = kTemplates;
    // The other entries keep their order and ids; nothing is renumbered after a deletion.
    std::erase(expected, std::pair<std::wstring, std::wstring>{L"prof000", L"Draft"});
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(selectedId(), L"None");
    EXPECT_FALSE(exists("Qdprof000.xml"));
    EXPECT_EQ(QvTesting::readFile(userFile("Qdprofiles.xml")).find("\"Draft\""), std::string::npos);
}

TEST_F(ProfileCombo, ChoosingAProfileAppliesItsSettings) {
    // Replaces the stored "Draft" before the sheet starts. The 12 read back shows that the
    // settings come from this file, which the start of the sheet left in place.
    writeUser("Qdprof000.xml", settingsFile("12"));
    runSheet({choose(L"prof000")});
    EXPECT_EQ(modelValue("NumberOfCopies"), "12");
}

// Export ids follow the position in the list: "Alpha" moves from prof000 to prof001 and "Beta"
// from prof001 to prof002. The new ids overlap the old ones, so files and bindings must be mapped
// from the old state and not one after the other.
TEST_F(ProfileCombo, AnExportCopiesTheProfilesRenumberedInListOrderAndMapsTheButtonsOnce) {
    writeUser("Qdprofiles.xml", listFile({{"prof000", "Alpha"}, {"prof001", "Beta"}}, "prof000"));
    writeUser("Qdprof000.xml", settingsFile("2"));
    writeUser("Qdprof001.xml", settingsFile("3"));
    runHost("DocProp");
    const std::wstring exported = userDataFolder();
    auto exportedFile = [&](const std::string& name) { return userFile(exported, name); };

    // First the refusal: without user data no list may appear in the export folder. It has to run
    // before the real export, whose files would hide the difference.
    modelValues()["IncludeUserdata"] = "False";
    host->exportSignal.emit(ImportExportEventArg(L"C:\\export.zip"));
    EXPECT_FALSE(std::filesystem::exists(exportedFile("Qdprofiles.xml")));

    modelValues()["IncludeUserdata"] = "True";
    host->exportSignal.emit(ImportExportEventArg(L"C:\\export.zip"));
    // Two copies belonged to prof000, so finding them under prof001 shows that the content moved
    // along with its label.
    EXPECT_EQ(QvTesting::readFile(exportedFile("Qdprof001.xml")), settingsFile("2"));
    EXPECT_EQ(QvTesting::readFile(exportedFile("Qdprof002.xml")), settingsFile("3"));
    EXPECT_FALSE(std::filesystem::exists(exportedFile("~merge"))) << "the marker made for the read is gone";
    PropertyManager list;
    // An ASSERT, as the lookups below mean nothing without a loaded list.
    ASSERT_TRUE(list.load(File(exported + L"\\Qdprofiles.xml")));
    EXPECT_EQ(settingText(list["profiles"]["prof001"]["label"]), "Alpha");
    EXPECT_EQ(settingText(list["profiles"]["prof002"]["label"]), "Beta");
    // The item's value is the file name without the "Qd" that the file has on disk.
    EXPECT_EQ(settingText(list["profiles"]["prof002"]), "prof002.xml");
    // The button was bound to prof000, which becomes prof001. Applying the replacements in
    // sequence would carry it on to prof002 and so to "Beta".
    EXPECT_EQ(settingText(list["templateProfiles"]["BUTTON0"]), "prof001") << "mapped once, never chained";
    EXPECT_EQ(settingText(list["templateProfiles"]["BUTTON1"]), "None");
}

TEST_F(ProfileCombo, AnImportRebuildsTheListAppliesTheDocumentAndRemovesIt) {
    runHost("DocProp");
    // Moves the selection off "None", so that finding "None" at the end shows the import reset it.
    host->getProfileList()->setSelectedIndex(2);
    // What the import unpacked into the user folder.
    writeUser("Qdprofiles.xml", listFile({{"prof000", "Imported"}}));
    // On disk the document has the "Qd" prefix; ProcessImportProfile() is given the name without
    // it.
    writeUser("Qdconf_export.xml", settingsFile("9"));
    basic().leftBox->getProfileList()->ProcessImportProfile(L"conf_export.xml");
    EXPECT_EQ(listed(), (Listed{{L"None", L"$IDS_CMB_NONE;"}, {L"prof000", L"Imported"}}));
    EXPECT_EQ(modelValue("NumberOfCopies"), "9");
    EXPECT_FALSE(exists("Qdconf_export.xml"));
    EXPECT_EQ(selectedId(), L"None");

    // A document the loader refuses applies nothing; it is removed all the same.
    writeUser("Qdconf_export.xml", "<QvPropertyManager><Item value=\"x\"/></QvPropertyManager>");
    // This document's item has no id. The 9 from the first import must remain, while the file goes
    // just as it did after the successful one.
    basic().leftBox->getProfileList()->ProcessImportProfile(L"conf_export.xml");
    EXPECT_EQ(modelValue("NumberOfCopies"), "9");
    EXPECT_FALSE(exists("Qdconf_export.xml"));
}

} // namespace
