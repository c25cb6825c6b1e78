// The image-quality profile list over the package's pictures: the rows a profile set gives (the
// built-in copy, empty slots between and after user profiles, downloaded "_G" profiles, unknown
// types, orders that name no slot), storing and removing user profiles with their events, and the
// row states.
#include "fixture/ImgTuneFixture.h"

#include "ImageQualityListData.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using namespace Qvist;

namespace {

using Lines = std::vector<std::string>;

// Notes each event as "<kind> <index>".
class Events : public SignalTarget {
public:
    explicit Events(ImageQualityListData& data) {
        data.onSelectionChange.connect(this, &Events::note);
        data.onContentChange.connect(this, &Events::note);
    }
    Lines take() { return std::move(events_); }

private:
    void note(XUL::ListDataEventArg arg) {
        events_.push_back(std::to_string(arg.type) + " " + std::to_string(arg.index));
    }
    Lines events_;
};

// A row as "id|label|state|picture file|order".
std::string rowOf(const ImageQualityListItem& row) {
    const std::string picture = row.image ? row.image->getId() : "(none)";
    return narrow(row.id) + "|" + narrow(row.label) + "|" + std::to_string(row.state) + "|" +
           picture.substr(picture.rfind('/') + 1) + "|" + std::to_string(row.order);
}

Lines rowsOf(const ImageQualityListData& list) {
    Lines out;
    for (const ImageQualityListItem& row : list.items)
        out.push_back(rowOf(row));
    return out;
}

// A profile: its name, type, whether built in, and its order.
struct Profile {
    std::string id;
    std::string name;
    std::string type;
    bool builtIn;
    std::string order;
};

const std::vector<Profile> kBuiltIns = {{"General", "$IDS_GENERAL;", "General", true, "0"},
                                        {"General_BW", "$IDS_GENERAL_BW;", "General_BW", true, "0"},
                                        {"Photograph", "$IDS_PHOTO;", "Photograph", true, "1"},
                                        {"Presentation", "$IDS_PRESENTATION;", "Presentation", true, "2"},
                                        {"LineArt", "$IDS_LINEART;", "LineArt", true, "3"},
                                        {"Advanced", "$IDS_ADVANCED;", "Advanced", true, "4"}};

void add(ImageQualityListData& list, const Profile& p) {
    Property& profile = list.profiles[p.id];
    profile = PropertyValue(p.builtIn ? std::string() : p.id);
    profile["ImageQualityNameText"] = p.name;
    profile["ImageQualityType"] = p.type;
    profile["readonly"] = p.builtIn ? "true" : "false";
    profile["order"] = p.order;
    profile["Contrast"] = "1";
}

// The empty slot of that number, as a row line.
std::string empty(int number) {
    const std::string n = std::to_string(number);
    return n + "|$IDS_ICT_SETTINGS" + n + ";|1|0401_CN.bmp|0";
}

// The built-in rows as a full set gives them.
Lines builtInRows() {
    return {"General|$IDS_GENERAL;|0|0401_Ge.bmp|0",  "General_BW|$IDS_GENERAL_BW;|0|0401_Ge.bmp|0",
            "Photograph|$IDS_PHOTO;|0|0401_Ph.bmp|1", "Presentation|$IDS_PRESENTATION;|0|0401_Pr.bmp|2",
            "LineArt|$IDS_LINEART;|0|0401_LA.bmp|3",  "Advanced|$IDS_ADVANCED;|0|0401_Adv.bmp|4"};
}

// Rows with user rows set at their indexes, the rest of the 20 slots empty.
Lines withUsers(const std::map<int, std::string>& users) {
    Lines rows = builtInRows();
    for (int slot = 1; slot <= 20; ++slot)
        rows.push_back(users.count(slot + 5) ? users.at(slot + 5) : empty(slot));
    return rows;
}

class ProfileList : public QvTesting::ImgTuneFixture {
protected:
    void SetUp() override {
        ImgTuneFixture::SetUp();
        createHost();
    }
    SmartPtr<ImageQualityListData> newList(bool userDataSupport, const std::vector<Profile>& profiles) {
        SmartPtr<ImageQualityListData> list(new ImageQualityListData(host->getToolkit(), userDataSupport));
        for (const Profile& p : profiles)
            add(*list, p);
        list->rebuildItems();
        return list;
    }
};

TEST_F(ProfileList, AProfileSetGivesItsRows) {
    struct Case {
        const char* name;
        bool userDataSupport;
        std::vector<Profile> users;
        Lines rows;
    };
    const std::vector<Case> cases = {
        {"orders 5 and 7: an empty slot between",
         false,
         {{"user_A", "A", "Photograph", false, "5"}, {"user_B", "B", "LineArt", false, "7"}},
         withUsers({{6, "user_A|A|0|0401_CPh.bmp|5"}, {8, "user_B|B|0|0401_CLA.bmp|7"}})},
        {"downloaded profiles with user-data support",
         true,
         {{"user_A_G", "A_G", "Advanced", false, "5"}, {"user__G", "_G", "General", false, "6"}},
         withUsers({{6, "user_A_G|A|0|0401_CAdvFennick.bmp|5"}, {7, "user__G|_G|0|0401_CGe.bmp|6"}})},
        {"downloaded profiles without user-data support",
         false,
         {{"user_A_G", "A_G", "Advanced", false, "5"}},
         withUsers({{6, "user_A_G|A_G|0|0401_CAdv.bmp|5"}})},
        {"an unknown type",
         false,
         {{"user_X", "X", "Sepia", false, "5"}},
         withUsers({{6, "user_X|X|1|0401_CN.bmp|5"}})},
        {"orders that name no slot, or a taken one, move to the free slots",
         false,
         {{"user_Far", "Far", "General", false, "2000000000"},
          {"user_Low", "Low", "General", false, "-3"},
          {"user_Same", "Same", "Presentation", false, "6"},
          {"user_Six", "Six", "Photograph", false, "6"},
          {"user_NoNumber", "NoNumber", "General", false, "x"}},
         withUsers({{6, "user_Low|Low|0|0401_CGe.bmp|5"},
                    {7, "user_Same|Same|0|0401_CPr.bmp|6"},
                    {8, "user_NoNumber|NoNumber|0|0401_CGe.bmp|7"},
                    {9, "user_Six|Six|0|0401_CPh.bmp|8"},
                    {10, "user_Far|Far|0|0401_CGe.bmp|9"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Profile> all = kBuiltIns;
        all.insert(all.end(), c.users.begin(), c.users.end());
        SmartPtr<ImageQualityListData> list = newList(c.userDataSupport, all);
        EXPECT_EQ(rowsOf(*list), c.rows);
        EXPECT_EQ(list->selectedIndex(), 0u);
    }
}

TEST_F(ProfileList, GeneralLendsACopyToAMissingGeneralBlackAndWhite) {
    std::vector<Profile> set = kBuiltIns;
    set.erase(set.begin() + 1);
    SmartPtr<ImageQualityListData> list = newList(false, set);
    Lines rows = withUsers({});
    rows[1] = "General_BW|$IDS_GENERAL;|0|0401_Ge.bmp|0";
    EXPECT_EQ(rowsOf(*list), rows);
    EXPECT_EQ(settingText(list->profiles["General_BW"]["Contrast"]), "1");
    EXPECT_EQ(settingText(list->profiles["General_BW"]["ImageQualityType"]), "General");
}

TEST_F(ProfileList, MoreUserProfilesThanSlotsGetOneRowEachAfterThem) {
    std::vector<Profile> set = kBuiltIns;
    for (int i = 0; i < 22; ++i)
        set.push_back({"user_P" + std::to_string(i), "P" + std::to_string(i), "General", false, "9"});
    SmartPtr<ImageQualityListData> list = newList(false, set);
    ASSERT_EQ(list->size(), 28u);
    for (uint64_t i = 6; i < 28; ++i)
        EXPECT_EQ(list->items[i].state, XUL::StateNormal) << i;
}

TEST_F(ProfileList, AnEmptySetKeepsTheRows) {
    SmartPtr<ImageQualityListData> list = newList(false, kBuiltIns);
    list->profiles = PropertyManager();
    list->rebuildItems();
    EXPECT_EQ(rowsOf(*list), withUsers({}));
}

TEST_F(ProfileList, StoringAProfileReplacesItsRowOrTakesTheFirstFreeSlot) {
    SmartPtr<ImageQualityListData> list = newList(false, {kBuiltIns[0],
                                                          kBuiltIns[1],
                                                          kBuiltIns[2],
                                                          kBuiltIns[3],
                                                          kBuiltIns[4],
                                                          kBuiltIns[5],
                                                          {"user_A", "A", "Photograph", false, "6"}});
    // An unavailable built-in row before the slots changes nothing.
    list->setState(5, XUL::StateDisabled);
    Events events(*list);

    EXPECT_EQ(list->storeProfile(QvTesting::userProfile("New", "LineArt"), false), 6);
    EXPECT_EQ(rowOf(list->items[6]), "user_New|New|0|0401_CLA.bmp|5");
    EXPECT_EQ(events.take(), (Lines{"2 6", "3 6"}));
    EXPECT_EQ(list->selectedIndex(), 6u);
    EXPECT_EQ(settingText(list->profiles["user_New"]), "user_New");
    EXPECT_EQ(settingText(list->profiles["user_New"]["order"]), "5");

    // The same name replaces the profile in its row.
    Property again = QvTesting::userProfile("A", "Advanced");
    EXPECT_EQ(list->storeProfile(again, true), 7);
    EXPECT_EQ(rowOf(list->items[7]), "user_A|A|0|0401_CAdv.bmp|6");
    EXPECT_EQ(settingText(list->profiles["user_A"]["ImageQualityType"]), "Advanced");
    EXPECT_EQ(events.take(), (Lines{"2 7", "3 7"}));

    // Only replacing, a new name stores nothing.
    EXPECT_EQ(list->storeProfile(QvTesting::userProfile("Other", "General"), true), -1);
    EXPECT_FALSE(list->profiles.exists("user_Other"));
    EXPECT_TRUE(events.take().empty());
}

TEST_F(ProfileList, WithEveryUserSlotTakenANewProfileStoresNothing) {
    std::vector<Profile> set = kBuiltIns;
    for (int order = 5; order < 25; ++order)
        set.push_back({"user_P" + std::to_string(order), "P" + std::to_string(order), "General", false,
                       std::to_string(order)});
    SmartPtr<ImageQualityListData> list = newList(false, set);
    const Lines before = rowsOf(*list);
    Events events(*list);
    EXPECT_EQ(list->storeProfile(QvTesting::userProfile("New", "General"), false), -1);
    EXPECT_EQ(rowsOf(*list), before);
    EXPECT_EQ(list->profiles.size(), 26u);
    EXPECT_TRUE(events.take().empty());
}

TEST_F(ProfileList, RemovingAProfileEmptiesItsSlotAndSelectsTheFirstRow) {
    SmartPtr<ImageQualityListData> list = newList(false, {kBuiltIns[0],
                                                          kBuiltIns[1],
                                                          kBuiltIns[2],
                                                          kBuiltIns[3],
                                                          kBuiltIns[4],
                                                          kBuiltIns[5],
                                                          {"user_A", "A", "Photograph", false, "8"},
                                                          {"user_B", "B", "General", false, "9"}});
    list->setSelectedIndex(9);
    Events events(*list);
    list->removeProfileAt(9);
    EXPECT_EQ(events.take(), (Lines{"3 0", "2 9"}));
    EXPECT_EQ(list->selectedIndex(), 0u);
    EXPECT_EQ(list->size(), 26u);
    // The emptied slot's picture is the empty slot's, under a name of its own.
    EXPECT_EQ(rowOf(list->items[9]), "4|$IDS_ICT_SETTINGS4;|1|unsetImgQlty|0");
    EXPECT_EQ(rowOf(list->items[10]), "user_B|B|0|0401_CGe.bmp|9");
    EXPECT_FALSE(list->profiles.exists("user_A"));
    EXPECT_TRUE(list->profiles.exists("user_B"));
}

TEST_F(ProfileList, ARebuildFollowsProfilesChangedInPlaceAndResetsRowStates) {
    std::vector<Profile> profiles = kBuiltIns;
    profiles.push_back({"user_Mine", "Mine", "Photograph", false, "5"});
    SmartPtr<ImageQualityListData> list = newList(false, profiles);
    list->setState(6, XUL::StateHidden);
    list->setState(2, XUL::StateDisabled);
    list->rebuildItems();
    EXPECT_EQ(rowsOf(*list), withUsers({{6, "user_Mine|Mine|0|0401_CPh.bmp|5"}}));

    // Each entry a row is made from, changed in place (the order as a number).
    list->profiles["user_Mine"]["ImageQualityNameText"] = "Renamed";
    list->profiles["user_Mine"]["ImageQualityType"] = "LineArt";
    list->profiles["user_Mine"]["order"] = 7;
    list->rebuildItems();
    EXPECT_EQ(rowsOf(*list), withUsers({{8, "user_Mine|Renamed|0|0401_CLA.bmp|7"}}));
    list->profiles["user_Mine"]["ImageQualityType"] = "Unknown";
    list->rebuildItems();
    EXPECT_EQ(rowsOf(*list), withUsers({{8, "user_Mine|Renamed|1|0401_CN.bmp|7"}}));
    list->profiles.remove("user_Mine");
    list->rebuildItems();
    EXPECT_EQ(rowsOf(*list), withUsers({}));
}

TEST_F(ProfileList, StatesAndSelections) {
    SmartPtr<ImageQualityListData> list = newList(false, kBuiltIns);
    Events events(*list);
    list->setSelectedIndex(3);
    list->setSelectedIndex(3);
    EXPECT_EQ(events.take(), (Lines{"3 3", "3 3"}));
    list->setState(3, XUL::StateNormal);
    EXPECT_EQ(events.take(), (Lines{"2 3"}));
    EXPECT_EQ(list->selectedIndex(), 3u);
    list->setState(3, XUL::StateHidden);
    EXPECT_EQ(events.take(), (Lines{"3 0", "2 3"}));
    EXPECT_EQ(list->items[3].state, XUL::StateHidden);
    // An index past the rows raises before any event, and the selection stays.
    list->setSelectedIndex(26);
    events.take();
    EXPECT_THROW(list->setState(26, XUL::StateDisabled), std::out_of_range);
    EXPECT_TRUE(events.take().empty());
    EXPECT_EQ(list->selectedIndex(), 26u);
    EXPECT_THROW(list->at(L"Nothing"), XUL::KeyError);
    EXPECT_THROW(list->setSelected(L"Nothing"), XUL::KeyError);
    list->setSelected(L"LineArt");
    EXPECT_EQ(list->selectedIndex(), 4u);
    list->setSelected(L"LineArt");
    EXPECT_EQ(events.take(), (Lines{"3 4"}));

    // A clone holds copies: changing it leaves the original alone.
    SmartPtr<ImageQualityListData> copy(list->clone());
    copy->storeProfile(QvTesting::userProfile("New", "General"), false);
    copy->profiles["General"]["Contrast"] = "9";
    EXPECT_FALSE(list->profiles.exists("user_New"));
    EXPECT_EQ(settingText(list->profiles["General"]["Contrast"]), "1");
    EXPECT_EQ(list->selectedIndex(), 4u);
    EXPECT_TRUE(events.take().empty());
}

} // namespace
