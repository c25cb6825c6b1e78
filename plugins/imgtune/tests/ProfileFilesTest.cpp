// The image-quality profile documents read and written in a platform root: downloaded user-data
// files merged with "_G" and their marks and each written back to its own file, the export of
// every profile, a working file that names another file, the last profile of a user-data file
// deleted, a new profile made from a downloaded one, and documents of another kind.
#include "fixture/ImgTuneFixture.h"

#include "ImageQualityListData.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Qvist;

namespace {

// Paths as the plug-in sees them. The tests reach the same files on disk through
// QvTesting::hostPath().
constexpr const wchar_t* kWorking = L"C:\\Users\\me\\PCL6\\imagequality.xml";
constexpr const wchar_t* kUserDataA = L"C:\\userdata\\A\\PCL6\\imagequality.xml";
constexpr const wchar_t* kUserDataB = L"C:\\userdata\\B\\PCL6\\imagequality.xml";

// A profile document entry.
std::string item(const std::string& id, const std::string& name, const std::string& type, bool builtIn,
                 const std::string& order, const std::string& extra = "") {
    // A built-in entry has an empty value and readonly "true"; a user entry has its own id as
    // value and readonly "false". So "user_Mine" gives value="user_Mine". Nothing is escaped: the
    // arguments must already be valid inside XML attributes, and extra must be complete elements.
    return "<Item id=\"" + id + "\" value=\"" + (builtIn ? "" : id) +
           "\"><Item id=\"Contrast\" value=\"1\"/>" + "<Item id=\"ImageQualityNameText\" value=\"" + name +
           "\"/><Item id=\"ImageQualityType\" value=\"" + type + "\"/><Item id=\"order\" value=\"" + order +
           "\"/><Item id=\"readonly\" value=\"" + (builtIn ? "true" : "false") + "\"/>" + extra + "</Item>";
}

// The root element's name matters: entries under another root are not loaded, as
// DocumentsOfAnotherKindLoadNothing checks.
std::string document(const std::string& items) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QvPropertyManager>" + items + "</QvPropertyManager>";
}

// Six profiles, with General and General_BW sharing order "0". Together with "user_Mine" they make
// the seven profiles that later tests count.
std::string builtIns() {
    return item("General", "$IDS_GENERAL;", "General", true, "0") +
           item("General_BW", "$IDS_GENERAL_BW;", "General_BW", true, "0") +
           item("Photograph", "$IDS_PHOTO;", "Photograph", true, "1") +
           item("Presentation", "$IDS_PRESENTATION;", "Presentation", true, "2") +
           item("LineArt", "$IDS_LINEART;", "LineArt", true, "3") +
           item("Advanced", "$IDS_ADVANCED;", "Advanced", true, "4");
}

// Returns "(missing)" when there is no file, so that a file that exists but is empty, which gives
// "", can be told apart.
std::string fileText(const std::wstring& path) {
    const std::string host = QvTesting::hostPath(path);
    return std::filesystem::exists(host) ? QvTesting::readFile(host) : "(missing)";
}

// Writes three files before each test: the working file and two downloaded ones. File A changes a
// built-in profile and adds a user profile; file B holds a single user profile, so deleting that
// one leaves B with nothing.
class ProfileFiles : public QvTesting::ImgTuneFixture {
protected:
    void SetUp() override {
        ImgTuneFixture::SetUp();
        createHost();
        QvTesting::writeHostFile(kWorking,
                                 document(builtIns() + item("user_Mine", "Mine", "General", false, "5")));
        QvTesting::writeHostFile(kUserDataA, document(item("Photograph", "$IDS_PHOTO;", "Photograph", true,
                                                           "1", "<Item id=\"Sharpness\" value=\"2\"/>") +
                                                      item("user_Trip", "Trip", "Photograph", false, "6")));
        QvTesting::writeHostFile(kUserDataB, document(item("user_Night", "Night", "Advanced", false, "7")));
    }
    // The working file must come first: replaceFromFile() replaces the whole set, so profiles
    // merged before it would be lost. The flag decides whether downloaded user profiles get "_G".
    // Each call reads the files as they are on disk at that moment.
    SmartPtr<ImageQualityListData> loaded(bool userDataSupport) {
        SmartPtr<ImageQualityListData> list(new ImageQualityListData(host->getToolkit(), userDataSupport));
        list->replaceFromFile(File(kWorking));
        EXPECT_TRUE(list->mergeUserDataFile(File(kUserDataA)));
        EXPECT_TRUE(list->mergeUserDataFile(File(kUserDataB)));
        return list;
    }
    // The profile's entry, looked at without creating it.
    static std::string entry(const ImageQualityListData& list, const char* id, const char* name) {
        // Two different markers tell a missing profile from a missing entry, so a failed check
        // shows which of them was lost.
        const Property& profiles = list.profiles;
        if (!profiles.exists(id))
            return "(no profile)";
        return profiles[id].exists(name) ? settingText(profiles[id][name]) : "(absent)";
    }
};

TEST_F(ProfileFiles, UserDataProfilesAreMarkedAndGoBackToTheirOwnFiles) {
    SmartPtr<ImageQualityListData> list = loaded(true);
    // In memory: "_G" on the downloaded user profiles, the name as read and the file they came from.
    EXPECT_EQ(entry(*list, "user_Trip_G", "ImageQualityNameText"), "Trip_G");
    // With user-data support both the id and the name gain "_G", and OrigName keeps "Trip" so that
    // the name as read can be written back. The built-in Photograph keeps its id and has no
    // OrigName, but still records its source file.
    EXPECT_EQ(entry(*list, "user_Trip_G", "OrigName"), "Trip");
    EXPECT_EQ(entry(*list, "user_Trip_G", "SourceFile"), narrow(kUserDataA));
    EXPECT_EQ(entry(*list, "Photograph", "SourceFile"), narrow(kUserDataA));
    EXPECT_EQ(entry(*list, "Photograph", "OrigName"), "(absent)");
    EXPECT_EQ(entry(*list, "Photograph", "Sharpness"), "2");
    EXPECT_EQ(entry(*list, "user_Night_G", "SourceFile"), narrow(kUserDataB));
    EXPECT_EQ(entry(*list, "user_Mine", "SourceFile"), "(absent)");
    // Rows 0 to 5 are the built-in profiles, row 6 is "Mine" with order 5 and row 7 is "Trip" with
    // order 6. The label leaves out the "_G" that the stored name carries.
    EXPECT_EQ(narrow(list->items[7].label), "Trip");
    EXPECT_EQ(list->items[7].image->getId(), "chrome://imagequality/content/bitmaps/0401_CPhFennick.bmp");

    // Without user-data support the names stay as read, and the marks are still set.
    SmartPtr<ImageQualityListData> plain = loaded(false);
    EXPECT_EQ(entry(*plain, "user_Trip", "ImageQualityNameText"), "Trip");
    EXPECT_EQ(entry(*plain, "user_Trip", "OrigName"), "Trip");
    EXPECT_EQ(narrow(plain->items[7].label), "Trip");

    // Saving comes after the second list is loaded, because it rewrites the very files that
    // loaded() reads.
    list->saveFiles(File(kWorking));
    EXPECT_GOLDEN("plugins/imgtune/tests/golden/profiles/working.xml", fileText(kWorking));
    EXPECT_GOLDEN("plugins/imgtune/tests/golden/profiles/userdataA.xml", fileText(kUserDataA));
    EXPECT_GOLDEN("plugins/imgtune/tests/golden/profiles/userdataB.xml", fileText(kUserDataB));
    // The marks stay in memory.
    EXPECT_EQ(entry(*list, "user_Trip_G", "OrigName"), "Trip");
}

TEST_F(ProfileFiles, TheExportHoldsEveryProfileWithItsNameAsRead) {
    SmartPtr<ImageQualityListData> list = loaded(true);
    const std::wstring target = L"C:\\export\\PCL6\\imagequality.xml";
    // The fixture writes nothing to this path, so the text compared below can only come from the
    // export.
    EXPECT_TRUE(list->exportFile(File(target)));
    EXPECT_GOLDEN("plugins/imgtune/tests/golden/profiles/export.xml", fileText(target));
}

TEST_F(ProfileFiles, AWorkingFileCannotSendASaveElsewhere) {
    const std::wstring elsewhere = L"C:\\elsewhere\\imagequality.xml";
    // The document itself brings SourceFile and OrigName. These marks belong to the list in memory
    // and are dropped on load; if they were kept, the save could put the profile in the other file
    // and under the name "Other".
    QvTesting::writeHostFile(
        kWorking, document(builtIns() + item("user_Mine", "Mine", "General", false, "5",
                                             "<Item id=\"SourceFile\" value=\"" + narrow(elsewhere) +
                                                 "\"/><Item id=\"OrigName\" "
                                                 "value=\"Other\"/>")));
    SmartPtr<ImageQualityListData> list(new ImageQualityListData(host->getToolkit(), true));
    list->replaceFromFile(File(kWorking));
    EXPECT_FALSE(list->profiles["user_Mine"].exists("SourceFile"));
    list->saveFiles(File(kWorking));
    EXPECT_EQ(fileText(elsewhere), "(missing)");
    SmartPtr<ImageQualityListData> again(new ImageQualityListData(host->getToolkit(), true));
    again->replaceFromFile(File(kWorking));
    EXPECT_EQ(entry(*again, "user_Mine", "ImageQualityNameText"), "Mine");
    // Six built-in profiles and "user_Mine": the save and reload neither lost nor doubled one.
    EXPECT_EQ(again->profiles.size(), 7u);

    // Merged documents lose the marks too.
    QvTesting::writeHostFile(elsewhere, "");
    SmartPtr<BackingStore> store = QvTesting::storeWithText(document(
        item("user_X", "X", "General", false, "8", "<Item id=\"SourceFile\" value=\"C:\\x.xml\"/>")));
    again->mergeStore(store);
    EXPECT_TRUE(again->profiles.exists("user_X"));
    EXPECT_FALSE(again->profiles["user_X"].exists("SourceFile"));
}

TEST_F(ProfileFiles, DeletingTheLastProfileOfAUserDataFileReachesThatFile) {
    SmartPtr<ImageQualityListData> list = loaded(true);
    // The id needs its "_G" here, because the list was loaded with user-data support. Selecting by
    // id first lets selectedIndex() supply the row that removeProfileAt() takes.
    list->setSelected(L"user_Night_G");
    list->removeProfileAt(list->selectedIndex());
    // File B has no profile left in the list, yet the save must still reach it. If B were passed
    // over, its old text would bring "Night" back at the next load.
    list->saveFiles(File(kWorking));
    // Reading everything again tests the files, not the list in memory. The merge of B must report
    // success even though it no longer holds a profile.
    SmartPtr<ImageQualityListData> again = loaded(true);
    std::vector<std::string> names;
    for (const auto& [id, profile] : again->profiles)
        if (settingText(profile["readonly"]) != "true")
            names.push_back(settingText(profile["ImageQualityNameText"]));
    EXPECT_EQ(names, (std::vector<std::string>{"Mine", "Trip_G"}));
    // The file is there with no text; fileText() would give "(missing)" if it were gone.
    EXPECT_EQ(fileText(kUserDataB), "");
}

TEST_F(ProfileFiles, ANewProfileMadeFromADownloadedOneIsSavedWithTheUsersOwn) {
    SmartPtr<ImageQualityListData> list = loaded(true);
    // The copy takes over all entries of the downloaded profile, including SourceFile and
    // OrigName. storeProfile() has to drop SourceFile, or the new profile would be saved to file
    // A.
    Property copy(list->profiles["user_Trip_G"]);
    copy["ImageQualityNameText"] = "Trip copy";
    copy = PropertyValue(std::string());
    // The built-in profiles take 0 to 5, so a result of 6 or more lies among the user's own. The
    // id is built from the new name: "Trip copy" is stored as "user_Trip copy".
    EXPECT_GE(list->storeProfile(copy, false), 6);
    EXPECT_FALSE(list->profiles["user_Trip copy"].exists("SourceFile"));
    list->saveFiles(File(kWorking));
    EXPECT_NE(fileText(kWorking).find("user_Trip copy"), std::string::npos);
    EXPECT_EQ(fileText(kUserDataA).find("user_Trip copy"), std::string::npos);
}

TEST_F(ProfileFiles, DocumentsOfAnotherKindLoadNothing) {
    // The document, and whether the list keeps its profiles (a merge) or ends empty (a replace).
    const char* documents[] = {"<Other><Item id=\"user_A\" value=\"user_A\"/></Other>", "not XML", "",
                               "<!DOCTYPE QvPropertyManager [<!ENTITY a \"x\">]><QvPropertyManager>"
                               "<Item id=\"user_A\" value=\"&a;\"/></QvPropertyManager>"};
    // Each text is tried both ways on a fresh list: the merge must leave the seven profiles alone,
    // while the replace must empty the set. The last text has the right root element but also a
    // document type with an entity, and is refused as well.
    for (const char* text : documents) {
        SCOPED_TRACE(text);
        SmartPtr<ImageQualityListData> list(new ImageQualityListData(host->getToolkit(), false));
        list->replaceFromFile(File(kWorking));
        list->mergeStore(QvTesting::storeWithText(text));
        EXPECT_EQ(list->profiles.size(), 7u);
        EXPECT_FALSE(list->profiles.exists("user_A"));
        QvTesting::writeHostFile(L"C:\\other\\imagequality.xml", text);
        list->replaceFromFile(File(L"C:\\other\\imagequality.xml"));
        // The two sizes count different things: profiles.size() the stored profiles, size() the
        // rows shown. That is why one drops to 0 while the other stays.
        EXPECT_EQ(list->profiles.size(), 0u);
        // An empty set keeps the rows it had.
        EXPECT_EQ(list->size(), 26u);
    }
    // A missing file is created empty and loads nothing.
    SmartPtr<ImageQualityListData> list(new ImageQualityListData(host->getToolkit(), false));
    list->replaceFromFile(File(L"C:\\missing\\imagequality.xml"));
    EXPECT_EQ(list->profiles.size(), 0u);
}

} // namespace
