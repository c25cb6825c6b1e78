/*
 * Runs the profile store against a temporary user folder and compares what it leaves there: the
 * list file Qdprofiles.xml, one Qdprof file per profile, the button bindings, the log and any
 * temporaries. The tests drive store() and read the outcome back through listed(), userText() and
 * binding(). Listing on an empty user folder copies the templates, so tests with a hand-written
 * list call store() first and overwrite the list file afterwards. Further tests cover full disks,
 * killed writers, downloaded lists merged by label, ids that are paths, and two processes storing
 * at once.
 */
#include "model/ProfileFiles.h"
#include "qvplatform/Files.h"
#include "testing/Golden.h"
#include "core/ReplaceFile.h"
#include "testing/KilledWriter.h"
#include "testing/SecondProcess.h"
#include "tests/model/ProfileStoreFixture.h"
#include "ui/components/dialogs/DocumentRef.h"
#include "ui/xul/GUI.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

using namespace Qvist;
using namespace QvTesting;
using Listed = std::vector<std::pair<std::string, std::string>>;

namespace {

// Adds a left box to the common fixture, because the pictures saved with a profile entry come from
// the document registered under CommonLeftBoxes.
class ProfileStore : public QvTesting::ProfileStoreFixture {
protected:
    // A common left box document with two of the preview pictures, given to the configuration
    // the way the left box registers itself.
    void showLeftBox(const std::string& background, const std::string& staple) {
        SmartPtr<XUL::Toolkit> toolkit = host->getToolkit();
        // The label shares the preview_img_ prefix with the pictures but is no image. Collecting
        // by prefix alone would add a preview_img_BC child to the stored entry, which the expected
        // children further down do not have.
        const std::string xul = "<vbox id=\"leftbox\">"
                                "<image id=\"preview_img_background\" src=\"" +
                                background + "\"/><image id=\"preview_img_Staple\" src=\"" + staple +
                                "\"/><label id=\"preview_img_BC\" value=\"not a picture\"/></vbox>";
        SmartPtr<BackingStore> part(new BackingStore(0, nullptr));
        part->write(xul.data(), xul.size());
        // Rewound after writing, so that the document is parsed from its first byte.
        part->seekStart(0);
        gui = new XUL::GUI(toolkit, L"leftbox", nullptr);
        gui->addDocumentPart(part);
        gui->build();
        SmartPtr<RefCount> box(new XUL::DocumentRef(toolkit, gui));
        // Registered under a fixed key, so a second call replaces the earlier box and the next
        // store takes its pictures from the new one.
        host->getConfig()["CommonLeftBoxes"]["leftbox"] = PropertyValue(box);
    }

    // Document of the latest showLeftBox call, held by the fixture so that it outlives that call.
    SmartPtr<XUL::GUI> gui;
};

// Nothing is written to the user folder beforehand, so it is the listing itself that has to
// trigger the copy.
TEST_F(ProfileStore, FirstUseCopiesTheTemplatesFromTheBasePackageWithTheDefaultBindings) {
    EXPECT_EQ(listed(), (Listed{{"None", "$IDS_CMB_NONE;"},
                                {"prof000", "Draft"},
                                {"prof001", "Two-sided"},
                                {"prof002", "Handout 2-up"},
                                {"prof003", "Stapled report"},
                                {"prof004", "Black and white"}}));
    const std::string package = QvTesting::sourceDir() + "/plugins/stdpanels/package/";
    EXPECT_EQ(userText("Qdprofiles.xml"), QvTesting::readFile(package + "profiles.xml"));
    // The copies must equal the templates byte for byte under their new names: for i = 3,
    // Qdprof003.xml is compared with the package's profile003.xml.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(userText("Qdprof00" + std::to_string(i) + ".xml"),
                  QvTesting::readFile(package + "profile00" + std::to_string(i) + ".xml"));
    // Six buttons share five templates, so BUTTON0 to BUTTON4 take prof000 to prof004 and BUTTON5
    // is left with "None".
    const char* const bindings[] = {"prof000", "prof001", "prof002", "prof003", "prof004", "None"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(binding("BUTTON" + std::to_string(i)), bindings[i]);
    EXPECT_TRUE(log->lines().empty()) << log->text();
}

TEST_F(ProfileStore, ADamagedListIsKeptBesideAndTheUsersOwnProfilesStay) {
    // Cut off inside a tag, so it cannot be parsed as a document. It is written before the first
    // store() call, which makes the first set-up meet the damage.
    writeUserFile("Qdprofiles.xml", "<QvPropertyManager><Item id=\"profiles\"");
    // prof001 is also the name of a template and prof009 is not. The first shows that copying
    // templates does not overwrite a file already there, the second that other profile files are
    // not cleared away.
    writeUserFile("Qdprof001.xml",
                  "<QvPropertyManager><Item id=\"Copies\" value=\"7\"/></QvPropertyManager>");
    writeUserFile("Qdprof009.xml", "mine");
    // Six entries are "None" and the five templates: the new list comes from the templates, and
    // prof009 is not taken into it although its file stays.
    EXPECT_EQ(listed().size(), 6u);
    EXPECT_EQ(userText("Qdprofiles.xml.damaged-1"), "<QvPropertyManager><Item id=\"profiles\"");
    EXPECT_EQ(userText("Qdprof001.xml"),
              "<QvPropertyManager><Item id=\"Copies\" value=\"7\"/></QvPropertyManager>");
    EXPECT_EQ(userText("Qdprof009.xml"), "mine");
    // A template whose file was missing is still copied; only those already present are passed
    // over.
    EXPECT_TRUE(userFileExists("Qdprof000.xml"));
    ASSERT_EQ(log->lines().size(), 1u) << log->text();
    EXPECT_NE(log->text().find("Qdprofiles.xml.damaged-1"), std::string::npos) << log->text();

    // A second damage is kept under the next number.
    writeUserFile("Qdprofiles.xml", "garbage");
    // Listing again notices the new damage, so the list file has to be read afresh rather than
    // answered from an earlier reading.
    EXPECT_EQ(listed().size(), 6u);
    EXPECT_EQ(userText("Qdprofiles.xml.damaged-2"), "garbage");
}

TEST_F(ProfileStore, WithoutTemplatesTheListIsNullAfterOneSetUp) {
    // Set before the first store() call, since set-up is where the templates are looked for.
    withTemplates = false;
    EXPECT_EQ(store().loadProfileList(), nullptr);
    // The two results differ without a list: loadProfileList and getProfile give null, while
    // getListData gives an object with no entries that can be used directly.
    EXPECT_EQ(store().getListData()->size(), 0u);
    EXPECT_EQ(store().getProfile(L"prof000"), nullptr);
    // Default bindings do not depend on the templates: BUTTON0 names prof000 although no such
    // profile could be copied.
    EXPECT_EQ(binding("BUTTON0"), "prof000");
}

TEST_F(ProfileStore, StoringAndDeletingRewriteTheListFileAsGolden) {
    store().loadProfileList();
    showLeftBox("chrome://base/content/bitmaps/fennick_UD_tb.bmp",
                "chrome://base/content/pictures/staple.bmp");
    // Bound before the profile exists, in place of its default prof002, so that the deletion below
    // has a binding to reset.
    host->getConfig()["TEMPLATE_PROFILES"]["BUTTON2"] = "prof005";
    host->getConfig()["TEMPLATE_PROFILES"]["BUTTON0"]["XMLFILE"] = "prof000.xml";
    // The copied templates occupy prof000 to prof004, which makes prof005 the first free number.
    EXPECT_EQ(store().nextProfileXML(), "prof005");
    EXPECT_EQ(store().writeProfile("prof005", "Mine"), "prof005");
    EXPECT_GOLDEN("driversdk/drvservices/tests/model/golden/profiles_stored.xml", userText("Qdprofiles.xml"));

    // Storing again under the key replaces the whole entry, pictures included.
    showLeftBox("chrome://base/content/bitmaps/bg_A3.bmp", "chrome://base/content/bitmaps/fennick_UD_tb.bmp");
    store().writeProfile("prof005", "Mine");
    SmartPtr<Dom::INode> entry = store().getProfile(L"prof005");
    // Collected in a map because the order of the children does not matter here. A picture kept
    // from the first store would show as a wrong value: the entry keeps just the file name, so
    // ".../bitmaps/bg_A3.bmp" becomes "bg_A3.bmp".
    std::map<std::string, std::string> children;
    for (size_t i = 0; i < entry->getNumChildren(); ++i)
        children[attributeOr(*entry->getChild(i), "id")] = attributeOr(*entry->getChild(i), "value");
    EXPECT_EQ(children, (std::map<std::string, std::string>{{"label", "Mine"},
                                                            {"profile", "Mine"},
                                                            {"preview_img_Staple", "fennick_UD_tb.bmp"},
                                                            {"preview_img_background", "bg_A3.bmp"}}));

    // Deleting has three effects to check: the profile's file goes, its entry leaves the list, and
    // a button bound to it falls back to "None". BUTTON1, bound to another profile, must not
    // change.
    store().deleteProfile("prof005");
    EXPECT_FALSE(userFileExists("Qdprof005.xml"));
    EXPECT_EQ(binding("BUTTON2"), "None");
    EXPECT_EQ(binding("BUTTON1"), "prof001");
    EXPECT_GOLDEN("driversdk/drvservices/tests/model/golden/profiles_deleted.xml",
                  userText("Qdprofiles.xml"));
    // The one-touch plug-in's file name came back with its button.
    store().loadProfileList();
    EXPECT_EQ(settingText(host->getConfig()["TEMPLATE_PROFILES"]["BUTTON0"]["XMLFILE"]), "prof000.xml");
}

TEST_F(ProfileStore, AStoreOnAFullDiskIsRefusedWithOneErrorAndTheListAsItWas) {
    store().loadProfileList();
    // Stored while there is still room, so the loop can try both ways to fail: overwriting an
    // existing profile and creating a new one.
    ASSERT_EQ(store().writeProfile("prof005", "Mine"), "prof005");
    const std::string list = userText("Qdprofiles.xml");
    const std::string profile = userText("Qdprof005.xml");
    log->clear();
    // With 0 bytes nothing can be written. The 200 bytes are there so that running out of space
    // partway is tried as well as failing at the start.
    for (uint64_t space : {0, 200}) {
        QvPlatform::Files::setDiskSpace(space);
        // Starts as "x" so that the empty id has to come from the call. A failed store reports
        // itself by an empty id and does not throw.
        std::string id = "x";
        EXPECT_NO_THROW(id = store().writeProfile("prof005", "Mine")) << "overwrite, " << space << " bytes";
        EXPECT_EQ(id, "") << "overwrite, " << space << " bytes";
        EXPECT_NO_THROW(id = store().writeProfile(store().nextProfileXML(), "Other")) << "new, " << space;
        EXPECT_EQ(id, "") << "new, " << space << " bytes";
        // Space is given back before the next round and before the files are read and compared
        // below.
        QvPlatform::Files::reset();
    }
    // Two rounds with one refused store of each name give 2 + 2 = 4 lines, so a failure is logged
    // once and not again for each file involved.
    EXPECT_EQ(log->count("Profile \"Mine\" could not be stored"), 2u) << log->text();
    EXPECT_EQ(log->count("Profile \"Other\" could not be stored"), 2u) << log->text();
    EXPECT_EQ(log->lines().size(), 4u) << log->text();
    // Compared as whole texts: a failed overwrite must leave neither a shortened list nor a
    // changed profile file.
    EXPECT_EQ(userText("Qdprofiles.xml"), list);
    EXPECT_EQ(userText("Qdprof005.xml"), profile);
    EXPECT_EQ(store().nextProfileXML(), "prof006") << "no number kept by a failed store";
}

TEST_F(ProfileStore, TemporariesOfKilledWritersGoWithTheNextStore) {
    store().loadProfileList();
    // Directory order is unspecified, so the comparisons below expect at most one name at a time
    // and need no sorting.
    const auto temporaries = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(userFile("")))
            if (e.path().filename().string()[0] == '~')
                names.push_back(e.path().filename().string());
        return names;
    };
    // One left by a writer that was killed, and one of a write going on in another thread.
    writeUserFile("~Qdprof003.xml.4242-1.tmp", "partial");
    // Two promises fix the order between the threads. "going" hands over the path once the
    // temporary exists on disk, and "finish" keeps the writer inside the temporary's scope until
    // the store has run. Without them the store could run before the file appears or after it is
    // gone.
    std::promise<void> finish;
    std::promise<std::wstring> going;
    std::thread writer([&] {
        const TemporaryBeside temporary(userFolder() + L"\\Qdprof004.xml");
        writeHostFile(temporary.path(), "in progress");
        going.set_value(temporary.path());
        finish.get_future().wait();
    });
    const std::wstring inProgress = going.get_future().get();
    ASSERT_EQ(store().writeProfile("prof006", "Other"), "prof006");
    // Only the live writer's file may remain. The store therefore has to tell a temporary in use
    // from an abandoned one and cannot delete by name pattern alone. The abandoned one belonged to
    // prof003 while prof006 was stored, so cleaning is not limited to the profile being written.
    EXPECT_EQ(temporaries(), std::vector<std::string>{narrow(File(inProgress).name())});
    finish.set_value();
    writer.join();
    EXPECT_EQ(temporaries(), std::vector<std::string>()) << "the finished write took its temporary";

    // round % 3 runs 0, 1, 2, 0 and so on, which passes each of the three values at least three
    // times in ten rounds. The next store must clean up whichever of these points the writer was
    // killed at.
    for (unsigned round = 0; round < 10; ++round) {
        ASSERT_TRUE(killWriterAfter(round % 3, [&] { store().writeProfile("prof005", "Mine"); })) << round;
        ASSERT_EQ(store().writeProfile("prof006", "Other"), "prof006");
        EXPECT_EQ(temporaries(), std::vector<std::string>()) << "round " << round;
    }
}

// The list is written out of order and with values missing, because a store rewrites the whole
// file and not just its own entry.
TEST_F(ProfileStore, ARewriteOrdersEntriesByIdAndFillsMissingValues) {
    store();
    writeUserFile("Qdprofiles.xml", listDocument(profilesItem(
                                        entryItem("prof010", "Ten") + entryItem("None", "$IDS_CMB_NONE;") +
                                        "<Item id=\"prof002\"><Item id=\"label\" value=\"Two\"/><Item "
                                        "id=\"extra\"/></Item>")));
    store().writeProfile("prof003", "Three");
    // Sorting compares ids as text: "None" comes first because a capital N sorts before a small p,
    // and the zero padding puts prof002 and prof003 before prof010.
    EXPECT_EQ(
        listed(),
        (Listed{{"None", "$IDS_CMB_NONE;"}, {"prof002", "Two"}, {"prof003", "Three"}, {"prof010", "Ten"}}));
    const std::string text = userText("Qdprofiles.xml");
    // A missing value is written as one blank, for the entry as well as for its child "extra".
    // That child means nothing to the listing but survives the rewrite.
    EXPECT_NE(text.find("<Item id=\"prof002\" value=\" \">"), std::string::npos) << text;
    EXPECT_NE(text.find("<Item id=\"extra\" value=\" \"/>"), std::string::npos) << text;
    // List data follows the order of the rewritten file, so index 1 is prof002, and the selection
    // starts at the first entry.
    SmartPtr<XUL::DefaultListData> data = store().getListData();
    ASSERT_EQ(data->size(), 4u);
    EXPECT_EQ(data->at(uint64_t(1)).getLabel(), L"Two");
    EXPECT_EQ(data->selectedIndex(), 0u);
}

TEST_F(ProfileStore, StoringIntoAListWithoutEntriesCreatesTheEntry) {
    store();
    // Two kinds of emptiness: first a document without a "profiles" item, which the store has to
    // create, then one where the item exists but has no children.
    for (const std::string& items : std::vector<std::string>{std::string(), profilesItem("")}) {
        writeUserFile("Qdprofiles.xml", listDocument(items));
        store().writeProfile("prof000", "First");
        EXPECT_EQ(listed(), (Listed{{"prof000", "First"}})) << items;
        EXPECT_TRUE(userFileExists("Qdprof000.xml"));
    }
    // A list without entries: getProfile gives the "profiles" element itself.
    writeUserFile("Qdprofiles.xml", listDocument(profilesItem("")));
    EXPECT_EQ(attributeOr(*store().getProfile(L"x"), "id"), "profiles");
    writeUserFile("Qdprofiles.xml", listDocument(profilesItem(entryItem("prof001", "One"))));
    // An unknown id in a list that has entries gives an empty node and not null. Callers cannot
    // use a null check to find out whether the profile exists.
    EXPECT_EQ(store().getProfile(L"nope")->getName(), "");
    EXPECT_EQ(store().getProfile(L"nope")->getNumChildren(), 0u);
}

TEST_F(ProfileStore, NextProfileXmlTakesTheFirstNumberWhoseFileIsFree) {
    store();
    // Fills all twenty numbers, Qdprof000.xml to Qdprof019.xml. The content is irrelevant because
    // only the existence of a file counts, whether or not the list mentions it.
    for (int i = 0; i < 20; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Qdprof%03d.xml", i);
        writeUserFile(name, "x");
    }
    writeUserFile("prof007.xml", "an unprefixed file does not count");
    // With 000 to 019 taken the search ends at the fixed name "proftmp" and does not go on to
    // prof020.
    EXPECT_EQ(store().nextProfileXML(), "proftmp");
    // A gap in the middle is used again: with 007 removed the answer is prof007, although higher
    // numbers are in use.
    std::filesystem::remove(userFile("Qdprof007.xml"));
    EXPECT_EQ(store().nextProfileXML(), "prof007");
    EXPECT_EQ(store().nextProfileXML(), "prof007") << "nothing is reserved";
}

TEST_F(ProfileStore, AStoredProfileHoldsNoSecretAndNoNoprofileSetting) {
    store().loadProfileList();
    PropertyManager& values = host->model()->toPropManager();
    const char* const secrets[] = {"DepartmentCode",  "DepartmentCodeEx",     "ProjectCode",
                                   "ProjectCodeEx",   "PrivatePrintPassword", "SNMPAuthPassword",
                                   "SNMPPrivPassword"};
    // Each secret gets the same recognisable value, so that one text search at the end finds it
    // under whatever key it might have been stored.
    for (const char* name : secrets)
        values[name] = "s3cret";
    values["JobNote"] = "private note";
    // Copies2 is the counter-check: it must be in the file, otherwise the missing secrets could
    // simply mean that nothing was stored.
    values["Copies2"] = "4";
    store().writeProfile("prof005", "Mine");
    PropertyManager stored;
    ASSERT_TRUE(stored.load(File(userFolder() + L"\\Qdprof005.xml")));
    for (const char* name : secrets)
        EXPECT_FALSE(stored.exists(name)) << name;
    EXPECT_FALSE(stored.exists("JobNote"));
    EXPECT_EQ(settingText(stored["Copies2"]), "4");
    EXPECT_EQ(userText("Qdprof005.xml").find("s3cret"), std::string::npos);
}

TEST_F(ProfileStore, TheSaveSignalLetsHandlersLeaveSettingsOut) {
    struct Handler : SignalTarget {
        // The argument arrives by value, yet the name pushed here has to reach the store.
        // "excluded" must therefore refer to the store's own list; a copied list would make this
        // handler ineffective.
        void onSave(SaveProfileEventArg arg) { arg.excluded.push_back("Copies2"); }
    } handler;
    store();
    host->saveProfileSignal.connect(&handler, &Handler::onSave);
    host->model()->toPropManager()["Copies2"] = "4";
    store().writeProfile("prof000", "First");
    EXPECT_EQ(userText("Qdprof000.xml").find("Copies2"), std::string::npos);
}

TEST_F(ProfileStore, DownloadedProfilesMergeByLabel) {
    // The user's list: "A" stored, and "B_G" written back earlier.
    const std::string own = profilesItem(entryItem("None", "$IDS_CMB_NONE;") + entryItem("prof000", "A") +
                                         entryItem("prof001", "B_G"));
    const std::string downloaded = profilesItem(entryItem("None", "$IDS_CMB_NONE;") +
                                                entryItem("prof000", "A") + entryItem("prof001", "B"));
    // One merge set-up: the download folders to fill, whether the ~merge marker lies beside them,
    // the userdata.support flag, and the listing expected in its exact order.
    struct Case {
        const char* what;
        std::vector<std::string> folders;
        bool mergeMarker;
        bool flag;
        Listed expected;
    };
    // A merged entry's id is its folder path plus its own id, such as "...\F1\prof001", which
    // keeps it apart from the user's prof001.
    const std::string d1 = "local\\userdata\\" + narrow(configured("printer.id")) + "\\F1\\";
    const std::string d2 = "local\\userdata\\" + narrow(configured("printer.id")) + "\\F2\\";
    // With the flag on, a downloaded label gets "_G" before it is compared: "B" becomes "B_G" and
    // replaces the user's entry in place, while "A_G" matches nothing and is appended. With the
    // marker or a second folder, "A_G" takes the place of the user's "A" instead. With the flag
    // off, "A" replaces "A" and "B" is appended beside "B_G".
    const std::vector<Case> cases = {
        {"one folder, flag on: added as A_G, B_G replaced",
         {"F1"},
         false,
         true,
         {{"None", "$IDS_CMB_NONE;"}, {"prof000", "A"}, {d1 + "prof001", "B_G"}, {d1 + "prof000", "A_G"}}},
        {"one folder, flag off: A and B replaced as they are",
         {"F1"},
         false,
         false,
         {{"None", "$IDS_CMB_NONE;"}, {d1 + "prof000", "A"}, {"prof001", "B_G"}, {d1 + "prof001", "B"}}},
        {"one folder with the marker, flag on: A taken over and marked",
         {"F1"},
         true,
         true,
         {{"None", "$IDS_CMB_NONE;"}, {d1 + "prof000", "A_G"}, {d1 + "prof001", "B_G"}}},
        {"two folders, flag on: the later folder wins",
         {"F1", "F2"},
         false,
         true,
         {{"None", "$IDS_CMB_NONE;"}, {d2 + "prof000", "A_G"}, {d2 + "prof001", "B_G"}}},
        {"two folders, flag off",
         {"F1", "F2"},
         false,
         false,
         {{"None", "$IDS_CMB_NONE;"}, {d2 + "prof000", "A"}, {"prof001", "B_G"}, {d2 + "prof001", "B"}}},
    };
    store();
    for (const Case& c : cases) {
        // Removing the whole folder also removes the marker and the folders of the previous case.
        // The user's list is rewritten too, so each case starts from the same state.
        std::filesystem::remove_all(hostPath(downloadFolder()));
        writeUserFile("Qdprofiles.xml", listDocument(own));
        for (const std::string& folder : c.folders)
            writeDownload(folder, downloaded);
        if (c.mergeMarker)
            QvTesting::writeHostFile(downloadFolder() + L"\\~merge", "0");
        host->getConfig()["orvelle.fennick.userdata.support"] = c.flag ? "true" : "false";
        EXPECT_EQ(listed(), c.expected) << c.what;
    }
    // The merge never reaches the list file.
    EXPECT_EQ(userText("Qdprofiles.xml"), listDocument(own));
}

TEST_F(ProfileStore, HostileIdsAreSkippedAndNeverTouched) {
    store();
    writeHostFile(L"C:\\x.xml", "outside");
    // Five entries to be refused: a path upwards, a drive path, a network share, a harmless id
    // whose value is a path, and an entry with no id at all.
    const std::string hostile = entryItem("..\\..\\x", "up") + entryItem("C:\\x", "drive") +
                                entryItem("\\\\srv\\x", "share") + "<Item id=\"ok\" value=\"..\\x.xml\"/>" +
                                "<Item value=\"noid.xml\"/>";
    writeUserFile("Qdprofiles.xml", listDocument(profilesItem(entryItem("prof000", "A") + hostile)));
    writeDownload("F1", profilesItem(hostile + entryItem("prof001", "B")));
    host->getConfig()["orvelle.fennick.userdata.support"] = "false";
    const std::string d1 = "local\\userdata\\" + narrow(configured("printer.id")) + "\\F1\\";
    EXPECT_EQ(listed(), (Listed{{"prof000", "A"}, {d1 + "prof001", "B"}}));
    // The five entries stand in the user's list and again in the download, so at least 5 + 5 = 10
    // lines are expected. The count is a lower bound because a list may be read more than once.
    EXPECT_GE(log->lines().size(), 10u) << log->text();
    log->clear();
    // This store rewrites the list, and the rewrite drops the refused entries from the file, as
    // the search for "srv" confirms.
    store().writeProfile("prof002", "C");
    store().deleteProfile("..\\..\\x");
    store().deleteProfile("C:\\x");
    EXPECT_EQ(store().writeProfile("..\\x", "D"), "");
    // One deletion above names exactly this file by its drive path, so its unchanged text shows
    // that the id was not turned into a path.
    EXPECT_EQ(readFile(hostPath(L"C:\\x.xml")), "outside");
    EXPECT_EQ(userText("Qdprofiles.xml").find("srv"), std::string::npos);
    EXPECT_EQ(listed(), (Listed{{"prof000", "A"}, {"prof002", "C"}, {d1 + "prof001", "B"}}));
}

TEST_F(ProfileStore, ListDataFeedsProfileLists) {
    store().loadProfileList();
    std::vector<SmartPtr<ProfileListData>> lists = {new ProfileListData(), new ProfileListData()};
    // Called with 2, this leaves prof003 and prof004 in the second list, in that order. The first
    // list is checked only after the call with 0, so its size is the result of both calls.
    store().appendProfileList(lists, store().loadProfileList(), 2);
    ASSERT_EQ(lists[1]->size(), 2u);
    EXPECT_EQ(lists[1]->at(uint64_t(0)).getId(), L"prof003");
    EXPECT_EQ(lists[1]->at(uint64_t(1)).getLabel(), L"Black and white");
    store().appendProfileList(lists, store().loadProfileList(), 0);
    EXPECT_EQ(lists[0]->size(), 2u);
}

// Started by the test below: stores five profiles while the first process stores its own.
TEST_F(ProfileStore, DISABLED_SecondProcessStoresFive) {
    // GoogleTest leaves out tests with the DISABLED_ prefix unless told to run them. The root has
    // to be adopted before store() is first called, so that both processes work on the same user
    // folder.
    if (!QvTesting::adoptStartingRoot())
        GTEST_SKIP() << "runs only as the second process";
    store();
    for (int i = 0; i < 5; ++i) {
        // Value and label carry the same number, "second-3" and "second 3", which lets the first
        // process check that an entry and its file come from the same store.
        host->model()->toPropManager()["Copies2"] = "second-" + std::to_string(i);
        const std::string id = store().writeProfile(store().nextProfileXML(), "second " + std::to_string(i));
        ASSERT_FALSE(id.empty());
    }
}

TEST_F(ProfileStore, TwoProcessesStoringAtOnceKeepEveryProfile) {
    // The templates are copied before the second process starts, so the two compete only in
    // storing and not in the first set-up.
    store().loadProfileList();
    std::string output;
    // Starts as a failure, and is read together with the output only after join(), when the thread
    // no longer writes to them.
    int status = -1;
    std::thread second([&] {
        status = QvTesting::runTestOnThisRoot("ProfileStore.DISABLED_SecondProcessStoresFive", output);
    });
    std::vector<std::string> ids;
    for (int i = 0; i < 5; ++i) {
        host->model()->toPropManager()["Copies2"] = "first-" + std::to_string(i);
        // nextProfileXML reserves nothing, so both processes can be offered the same number. The
        // full count below holds only if neither store replaces the other's profile.
        ids.push_back(store().writeProfile(store().nextProfileXML(), "first " + std::to_string(i)));
    }
    second.join();
    ASSERT_EQ(status, 0) << output;
    Listed all = listed();
    // "None", five templates and five profiles from each process: 1 + 5 + 5 + 5 = 16.
    ASSERT_EQ(all.size(), 16u);
    for (const auto& [id, label] : all) {
        if (label.rfind("first ", 0) != 0 && label.rfind("second ", 0) != 0)
            continue;
        PropertyManager stored;
        ASSERT_TRUE(stored.load(File(userFolder() + L"\\Qd" + widen(id) + L".xml"))) << id;
        // For the label "second 3" this gives "second" and "3", so the file must hold "second-3".
        // A file overwritten by the other process would hold a different value.
        const std::string who = label.substr(0, label.find(' '));
        EXPECT_EQ(settingText(stored["Copies2"]), who + "-" + label.substr(label.find(' ') + 1)) << id;
    }
}

} // namespace

namespace {

TEST_F(ProfileStore, BuildProfileListTakesTheCombosEntriesStatesAndSelection) {
    store();
    SmartPtr<XUL::Toolkit> toolkit = host->getToolkit();
    // Three entries with the middle one disabled and the last one selected, so that entries,
    // states and selection can each be recognised in the result.
    SmartPtr<XUL::DefaultListData> plain(
        new XUL::DefaultListData(std::vector<std::pair<std::wstring, std::wstring>>{
            {L"None", L"$IDS_CMB_NONE;"}, {L"prof000", L"A"}, {L"prof001", L"B"}}));
    plain->setState(uint64_t(1), XUL::StateDisabled);
    plain->setSelectedIndex(2);
    SmartPtr<ProfileListData> shown(new ProfileListData());
    std::vector<SmartPtr<XUL::ComboBox>> combos = {
        new XUL::ComboBox(toolkit, SmartPtr<XUL::ListData>(plain)),
        new XUL::ComboBox(toolkit, SmartPtr<XUL::ListData>(shown))};
    std::vector<SmartPtr<ProfileListData>> lists = {new ProfileListData()};
    // The first combo fills the list already in "lists", and the second adds its own, which makes
    // two. The limit of 2 keeps "None" and prof000 and leaves prof001 out.
    store().buildProfileList(combos, lists, 2);
    ASSERT_EQ(lists.size(), 2u);
    ASSERT_EQ(lists[0]->size(), 2u);
    EXPECT_EQ(lists[0]->at(uint64_t(1)).getId(), L"prof000");
    EXPECT_EQ(lists[0]->at(uint64_t(1)).getLabel(), L"A");
    EXPECT_EQ(lists[0]->at(uint64_t(1)).getState(), XUL::StateDisabled);
    // The selection is taken over as the combo's index, 2, although the shortened list has only
    // the indexes 0 and 1.
    EXPECT_EQ(lists[0]->selectedIndex(), 2u);
    EXPECT_EQ(lists[1].get(), shown.get()) << "a combo already showing a profile list adds it";
}

} // namespace
