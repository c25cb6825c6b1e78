// The LDAP server dialog on a printer's host, worked by a scripted user through the Win32 peers:
// the rows and the enforce box at opening, adding and deleting servers with the enforce rule,
// the limit of 16 servers, the name filter as the user types, the server in use, OK and Cancel.
#include "fixture/SubDialogUser.h"

#include "LdapServerSettings.h"
#include "LdapServersListData.h"
#include "properties/SettingText.h"
#include "qvplatform/Controls.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace QvTesting {
namespace {

using Values = std::map<std::string, std::string>;

class LdapServerDialog : public SubDialogUser {
protected:
    // Sets the model's values, then runs the dialog over the list while the user takes the steps.
    void run(const Values& given, const std::vector<Step>& steps) {
        for (const auto& [name, value] : given)
            modelValues()[name] = value;
        withUser(steps, [&] {
            SmartPtr<LdapServerSettings> dialog(new LdapServerSettings(*host, owner, list, pluginSettings));
            return true;
        });
    }

    static inline const std::vector<std::wstring> kDialog{L"dlg_ldapserverSettings"};
    HWND window(const wchar_t* id) { return SubDialogUser::window(kDialog, id); }
    bool enabled(const wchar_t* id) { return SubDialogUser::enabled(kDialog, id); }
    bool checked(const wchar_t* id) { return SubDialogUser::checked(kDialog, id); }
    std::wstring text(const wchar_t* id) { return textOf(window(id)); }
    std::string value(const char* feature) { return settingText(host->model()->getValue(feature)); }
    // The names the list view shows, top first.
    std::vector<std::wstring> shownRows() {
        std::vector<std::wstring> names;
        for (const Win::ListViewRow& row : Win::listViewRows(window(L"ServersList")))
            names.push_back(row.texts.empty() ? L"" : row.texts[0]);
        return names;
    }

    Step typeName(const std::wstring& typed) { return type(kDialog, L"ServerName", typed); }
    // Types the name into the empty box and adds it.
    std::vector<Step> addServer(const std::wstring& name) {
        return {typeName(name), clickOn(kDialog, L"button_addserver")};
    }
    Step clickRow(int row) {
        return [this, row](const Win::LoopTurn&) { Win::clickListViewRow(window(L"ServersList"), row); };
    }
    Step pressOK() { return press(kDialog, true); }
    Step pressCancel() { return press(kDialog, false); }

    SmartPtr<LdapServersListData> list{new LdapServersListData(nullptr)};
    PropertyManager pluginSettings;
};

TEST_F(LdapServerDialog, OpeningShowsTheStoredServersAndOffersEnforcingOnlyOne) {
    struct Case {
        const char* stored;
        const char* enforced;
        std::vector<std::wstring> rows;
        const char* enforcedAfter;
        bool boxEnabled, boxChecked, deleteEnabled;
    };
    const Case cases[] = {
        {"one#", "True", {L"one"}, "True", true, true, true},
        {"one#", "False", {L"one"}, "False", true, false, true},
        {"a#b#", "True", {L"a", L"b"}, "False", false, false, true},
        {"", "True", {}, "False", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + c.enforced);
        list->clearAll();
        run({{"LDAPServerNames", c.stored}, {"EnforceLDAPServer", c.enforced}},
            {look([&] {
                 EXPECT_EQ(shownRows(), c.rows);
                 EXPECT_EQ(value("EnforceLDAPServer"), c.enforcedAfter);
                 EXPECT_EQ(enabled(L"EnforceLDAPServer"), c.boxEnabled);
                 EXPECT_EQ(checked(L"EnforceLDAPServer"), c.boxChecked);
                 EXPECT_EQ(enabled(L"button_deleteserver"), c.deleteEnabled);
                 EXPECT_FALSE(enabled(L"button_addserver"));
                 EXPECT_TRUE(IsWindowVisible(window(L"EnforceLDAPServer")));
             }),
             pressCancel()});
    }
}

TEST_F(LdapServerDialog, EnforcingFollowsTheNumberOfServersAsTheyAreAddedAndDeleted) {
    std::vector<std::string> enforced;
    const auto note = [&] {
        return look([&] {
            enforced.push_back(value("EnforceLDAPServer") + (enabled(L"EnforceLDAPServer") ? " on" : " off"));
        });
    };
    run({{"LDAPServerNames", ""}},
        join({addServer(L"first"),
              {note()},
              addServer(L"second"),
              {note()},
              addServer(L"third"),
              {note()},
              {clickRow(2), clickOn(kDialog, L"button_deleteserver"), note(), clickRow(0),
               clickOn(kDialog, L"button_deleteserver"), note(), look([&] {
                   EXPECT_EQ(shownRows(), std::vector<std::wstring>{L"second"});
                   EXPECT_TRUE(enabled(L"button_deleteserver"));
               }),
               clickOn(kDialog, L"button_deleteserver"), note(), look([&] {
                   EXPECT_EQ(shownRows(), std::vector<std::wstring>{});
                   EXPECT_EQ(list->selectedIndex(), 0u);
                   EXPECT_FALSE(enabled(L"button_deleteserver"));
               }),
               pressOK()}}));
    EXPECT_EQ(enforced, (std::vector<std::string>{"True on", "False off", "False off", "False off", "True on",
                                                  "False off"}));
    // OK with no server writes the empty list.
    EXPECT_EQ(value("LDAPServerNames"), "");
}

TEST_F(LdapServerDialog, AddingOffersOnlyNewNamesBelowSixteenServers) {
    std::string stored;
    for (int i = 1; i <= 15; ++i)
        stored += "srv" + std::to_string(i) + "#";
    std::vector<bool> addEnabled;
    const auto note = [&] { return look([&] { addEnabled.push_back(enabled(L"button_addserver")); }); };
    run({{"LDAPServerNames", stored}},
        {typeName(L"srv3"), note(), // listed
         typeName(L"x"), note(),    // "srv3x" is new
         clickOn(kDialog, L"button_addserver"), look([&] { EXPECT_EQ(text(L"ServerName"), L""); }), note(),
         typeName(L"another"), note(),                                  // 16 servers: never
         clickRow(0), clickOn(kDialog, L"button_deleteserver"), note(), // judged again: "another" is new
         look([&] {
             EXPECT_EQ(list->size(), 15u);
             EXPECT_EQ(shownRows().front(), L"srv2");
             EXPECT_EQ(shownRows().back(), L"srv3x");
         }),
         pressOK()});
    EXPECT_EQ(addEnabled, (std::vector<bool>{false, true, false, false, true}));
    // With rows, OK leaves the names to the account dialog.
    EXPECT_EQ(value("LDAPServerNames"), stored);
}

TEST_F(LdapServerDialog, TypedNamesLoseTheCharactersANameCannotHold) {
    const struct {
        const wchar_t* typed;
        const wchar_t* shown;
    } cases[] = {
        {L"  srv", L"srv"},           {L"a#b;c=d\\e", L"abcde"}, {L"#  x", L"x"},
        {L"ldap one ", L"ldap one "}, {L"\\;= ", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed)));
        list->clearAll();
        run({}, {typeName(c.typed), look([&] { EXPECT_EQ(text(L"ServerName"), c.shown); }), pressCancel()});
    }
    // A 65th unit cannot be typed; trailing blanks go when the name is added.
    list->clearAll();
    run({}, {typeName(std::wstring(70, L'n')), look([&] { EXPECT_EQ(text(L"ServerName").size(), 64u); }),
             [](const Win::LoopTurn&) { Win::typeText(L""); }, pressCancel()});
    list->clearAll();
    run({}, join({addServer(L"srv  "), {pressOK()}}));
    EXPECT_EQ(list->serialiseNames(), L"srv#");
}

TEST_F(LdapServerDialog, DeletingTheServerInUseClearsItAndFlagsTheChange) {
    const struct {
        int row;
        const char* ldap;
        const char* updated;
        const char* ldapAfterOK; // the only server left is enforced
    } cases[] = {{0, "", "True", "two"}, {1, "one", "False", "one"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        list->clearAll();
        run({{"LDAPServerNames", "one#two#"}, {"LDAP", "one"}, {"LDAPUpdated", "False"}},
            {clickRow(c.row), clickOn(kDialog, L"button_deleteserver"), look([&] {
                 EXPECT_EQ(value("LDAP"), c.ldap);
                 EXPECT_EQ(value("LDAPUpdated"), c.updated);
             }),
             pressOK()});
        EXPECT_EQ(value("LDAP"), c.ldapAfterOK);
        EXPECT_EQ(value("LDAPUpdated"), c.updated);
    }
}

TEST_F(LdapServerDialog, OKWithTheOnlyServerEnforcedMakesItTheServerInUse) {
    run({{"LDAPServerNames", ""}, {"LDAP", ""}}, join({addServer(L"only"), {pressOK()}}));
    EXPECT_EQ(value("EnforceLDAPServer"), "True");
    EXPECT_EQ(value("LDAP"), "only");
}

TEST_F(LdapServerDialog, CancelPutsBackTheRowsAndTheValuesOfTheOpening) {
    run({{"LDAPServerNames", "one#two#"}, {"LDAP", "one"}, {"LDAPUpdated", "False"}},
        join({addServer(L"three"),
              {clickRow(0), clickOn(kDialog, L"button_deleteserver"), clickRow(0),
               clickOn(kDialog, L"button_deleteserver"),
               look([&] { EXPECT_EQ(value("EnforceLDAPServer"), "True"); }), pressCancel()}}));
    EXPECT_EQ(list->serialiseNames(), L"one#two#");
    EXPECT_EQ(value("LDAP"), "one");
    EXPECT_EQ(value("LDAPUpdated"), "False");
    EXPECT_EQ(value("EnforceLDAPServer"), "False");
    // A second opening finds the rows and does not load the names again.
    modelValues()["LDAPServerNames"] = "other#";
    run({}, {look([&] {
                 EXPECT_EQ(shownRows(), (std::vector<std::wstring>{L"one", L"two"}));
             }),
             pressCancel()});
}

TEST_F(LdapServerDialog, OnPelPrintersTheEnforceBoxIsHidden) {
    run({{"Product", "PEL"}, {"LDAPServerNames", "one#"}},
        {look([&] { EXPECT_FALSE(IsWindowVisible(window(L"EnforceLDAPServer"))); }), pressCancel()});
}

} // namespace
} // namespace QvTesting
