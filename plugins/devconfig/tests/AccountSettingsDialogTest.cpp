// The account settings dialog on a printer's host, worked by a scripted user through the Win32
// peers: the LDAP button by model and authentication type, the restriction boxes and what they
// write, the user and domain names the system gives, and OK and Cancel with and without the
// LDAP server dialog opened from it.
#include "fixture/SubDialogUser.h"

#include "DevAccountSettings.h"
#include "devdialogs/DeviceDialogs.h"
#include "properties/SettingText.h"
#include "qvplatform/Controls.h"
#include "qvplatform/Identity.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace QvTesting {
namespace {

using Values = std::map<std::string, std::string>;

const char* const kFeatures[] = {"UseUserAuthentication",
                                 "UserAuthenticationType",
                                 "PrivatePrintRestriction",
                                 "HoldPrintRestriction",
                                 "PrintJob",
                                 "MultiPrintJobType",
                                 "UserName",
                                 "DomainName",
                                 "LDAPServerNames",
                                 "LDAP",
                                 "LDAPUpdated",
                                 "EnforceLDAPServer"};

class AccountSettingsDialog : public SubDialogUser {
protected:
    void SetUp() override {
        SubDialogUser::SetUp();
        QvPlatform::Identity::reset();
        setDomain(nullptr, nullptr);
    }
    void TearDown() override {
        setDomain(nullptr, nullptr);
        QvPlatform::Identity::reset();
        SubDialogUser::TearDown();
    }
    static void setDomain(const wchar_t* dnsDomain, const wchar_t* userDomain) {
        SetEnvironmentVariableW(L"USERDNSDOMAIN", dnsDomain);
        SetEnvironmentVariableW(L"USERDOMAIN", userDomain);
        SetEnvironmentVariableW(L"COMPUTERNAME", L"PC1");
    }

    // Sets the model's values, then runs the dialog while the user takes the steps.
    void run(const Values& given, const std::vector<Step>& steps) {
        for (const auto& [name, value] : given)
            modelValues()[name] = value;
        withUser(steps, [&] {
            SmartPtr<DevAccountSettings> dialog(new DevAccountSettings(*host, owner, pluginSettings));
            dialog->show();
            return true;
        });
    }
    Values values() {
        Values out;
        for (const char* feature : kFeatures)
            out[feature] = value(feature);
        return out;
    }

    static inline const std::vector<std::wstring> kDialog{L"dlg_accountSettings"};
    static inline const std::vector<std::wstring> kLdap{L"dlg_accountSettings", L"dlg_ldapserverSettings"};
    HWND window(const wchar_t* id) { return SubDialogUser::window(kDialog, id); }
    bool enabled(const wchar_t* id) { return SubDialogUser::enabled(kDialog, id); }
    bool checked(const wchar_t* id) { return SubDialogUser::checked(kDialog, id); }
    std::wstring text(const wchar_t* id) { return textOf(window(id)); }
    std::string value(const char* feature) { return settingText(host->model()->getValue(feature)); }

    // The user picks the authentication type with this id.
    Step pick(const std::wstring& type) {
        return [this, type](const Win::LoopTurn&) {
            SmartPtr<XUL::ComboBox> box(gui(kDialog)->findComponent(L"UserAuthenticationType"));
            SmartPtr<XUL::DefaultListData> items(box->getData());
            Win::chooseComboRow(windowOf(*box), static_cast<int>(items->getIndex(type)));
        };
    }
    Step pressOK() { return press(kDialog, true); }
    Step pressCancel() { return press(kDialog, false); }
    // In the LDAP server dialog: adds the servers, then presses OK or Cancel.
    std::vector<Step> ldapDialog(const std::vector<std::wstring>& servers, bool accept) {
        std::vector<Step> steps{clickOn(kDialog, L"btn_LDAPServerSettings")};
        for (const std::wstring& server : servers) {
            steps.push_back(type(kLdap, L"ServerName", server));
            steps.push_back(clickOn(kLdap, L"button_addserver"));
        }
        steps.push_back(press(kLdap, accept));
        return steps;
    }

    PropertyManager pluginSettings;
};

TEST_F(AccountSettingsDialog, TheLdapButtonIsForLdapOnModelsThatAllowIt) {
    struct Case {
        const char* name;
        Values model;
        bool allowed;
    };
    const Case cases[] = {
        {"a model of a family", {{"ModelSelection", "EX-VQ"}, {"Cv3Model", "False"}}, true},
        {"the universal model", {{"ModelSelection", "Universal"}, {"Cv3Model", "False"}}, false},
        {"a Cv3 model", {{"ModelSelection", "EX-VQ"}, {"Cv3Model", "True"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Values given = c.model;
        given["UserAuthenticationType"] = "Local";
        std::vector<bool> ldapButton;
        const auto note = [&] {
            return look([&] { ldapButton.push_back(enabled(L"btn_LDAPServerSettings")); });
        };
        run(given, {note(), pick(L"LDAP"), note(), pick(L"WindowsDomain"), note(), pick(L"LDAP"), note(),
                    look([&] { EXPECT_EQ(value("UserAuthenticationType"), "LDAP"); }), pressCancel()});
        EXPECT_EQ(ldapButton, (std::vector<bool>{false, c.allowed, false, c.allowed}));
        EXPECT_EQ(value("UserAuthenticationType"), "Local");
    }
    // Opening on "LDAP" enables it where allowed.
    run({{"ModelSelection", "EX-VQ"}, {"Cv3Model", "False"}, {"UserAuthenticationType", "LDAP"}},
        {look([&] {
             EXPECT_TRUE(enabled(L"btn_LDAPServerSettings"));
             EXPECT_TRUE(enabled(L"UseUserAuthentication"));
         }),
         pressCancel()});
}

TEST_F(AccountSettingsDialog, ARestrictionWritesItselfWithTheJobTypesInOneTransition) {
    // The job type's signal sees the restriction already written when both come in one run.
    std::vector<std::string> seen;
    struct Watcher : SignalTarget {
        std::function<void()> what;
        void onChange(ModelSelectionChange&) { what(); }
    } watcher;
    watcher.what = [&] {
        seen.push_back(value("PrivatePrintRestriction") + " " + value("HoldPrintRestriction"));
    };
    host->model()->onSelectionChange("MultiPrintJobType").connect(&watcher, &Watcher::onChange);
    const auto jobTypesChanged = [&] {
        return [&](const Win::LoopTurn&) {
            modelValues()["PrintJob"] = "Private";
            modelValues()["MultiPrintJobType"] = "HoldPrint";
        };
    };
    std::vector<Values> after;
    const auto note = [&] {
        return look([&] {
            after.push_back(
                {{"PrintJob", value("PrintJob")}, {"MultiPrintJobType", value("MultiPrintJobType")}});
        });
    };
    run({{"Harddisk", "True"}, {"PrivatePrintRestriction", "False"}, {"HoldPrintRestriction", "False"}},
        {look([&] {
             EXPECT_TRUE(enabled(L"PrivatePrintRestriction"));
             EXPECT_TRUE(enabled(L"HoldPrintRestriction"));
         }),
         jobTypesChanged(), clickOn(kDialog, L"PrivatePrintRestriction"), note(), jobTypesChanged(),
         clickOn(kDialog, L"HoldPrintRestriction"), note(), jobTypesChanged(),
         clickOn(kDialog, L"PrivatePrintRestriction"), note(), pressOK()});
    EXPECT_EQ(seen, (std::vector<std::string>{"True False", "True True", "False True"}));
    const Values reset{{"PrintJob", "Normal"}, {"MultiPrintJobType", "SchedulePrint"}};
    EXPECT_EQ(after, (std::vector<Values>{reset, reset, reset}));
    EXPECT_EQ(value("PrivatePrintRestriction"), "False");
    EXPECT_EQ(value("HoldPrintRestriction"), "True");
    host->model()->onSelectionChange("MultiPrintJobType").disconnectAll();
}

TEST_F(AccountSettingsDialog, WithoutAHardDiskNeitherRestrictionCanBeChosen) {
    run({{"Harddisk", "False"}}, {look([&] {
                                      EXPECT_FALSE(enabled(L"PrivatePrintRestriction"));
                                      EXPECT_FALSE(enabled(L"HoldPrintRestriction"));
                                  }),
                                  pressCancel()});
}

TEST_F(AccountSettingsDialog, TheSystemsUserAndDomainAreShownAndKeptWhereTheSettingsHaveNone) {
    struct Case {
        const char* name;
        uint32_t userError;
        const wchar_t *dnsDomain, *userDomain;
        Values stored;
        std::wstring userShown, domainShown;
        Values kept;
    };
    const Case cases[] = {
        {"a domain user",
         0,
         L"corp.example.com",
         L"CORP",
         {{"UserName", ""}, {"DomainName", ""}},
         L"alice",
         L"corp.example.com",
         {{"UserName", "alice"}, {"DomainName", "corp.example.com"}}},
        {"stored names stay stored",
         0,
         nullptr,
         L"CORP",
         {{"UserName", "bob"}, {"DomainName", "OLD"}},
         L"alice",
         L"CORP",
         {{"UserName", "bob"}, {"DomainName", "OLD"}}},
        {"no network user, a local account",
         ERROR_NOT_CONNECTED,
         nullptr,
         L"PC1",
         {{"UserName", ""}, {"DomainName", ""}},
         L"",
         L"",
         {{"UserName", ""}, {"DomainName", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QvPlatform::Identity::setUserName(L"alice");
        QvPlatform::Identity::failUserName(c.userError);
        setDomain(c.dnsDomain, c.userDomain);
        run(c.stored, {look([&] {
                           EXPECT_EQ(text(L"UserName"), c.userShown);
                           EXPECT_EQ(text(L"DomainName"), c.domainShown);
                       }),
                       pressOK()});
        EXPECT_EQ(value("UserName"), c.kept.at("UserName"));
        EXPECT_EQ(value("DomainName"), c.kept.at("DomainName"));
    }
}

TEST_F(AccountSettingsDialog, TypedNamesAreWrittenWhenTheBoxIsLeft) {
    QvPlatform::Identity::failUserName(ERROR_NOT_CONNECTED);
    run({{"UserName", ""}}, {type(kDialog, L"UserName", L"carol"),
                             [this](const Win::LoopTurn&) {
                                 SetFocus(window(L"DomainName"));
                                 Win::pump();
                             },
                             look([&] { EXPECT_EQ(value("UserName"), "carol"); }), pressOK()});
    EXPECT_EQ(value("UserName"), "carol");
}

TEST_F(AccountSettingsDialog, OKWritesTheLdapServersOnlyAfterTheLdapDialog) {
    const Values ldapModel{
        {"ModelSelection", "EX-VQ"}, {"Cv3Model", "False"}, {"UserAuthenticationType", "LDAP"}};
    Values given = ldapModel;
    given["LDAPServerNames"] = "kept#";
    run(given, {pressOK()});
    EXPECT_EQ(value("LDAPServerNames"), "kept#");

    given["LDAPServerNames"] = "";
    run(given, join({ldapDialog({L"a", L"b"}, true), {pressOK()}}));
    EXPECT_EQ(value("LDAPServerNames"), "a#b#");
    EXPECT_EQ(value("EnforceLDAPServer"), "False");
}

TEST_F(AccountSettingsDialog, CancelReturnsEveryValueOfTheOpeningTheLdapDialogsIncluded) {
    Values given{
        {"ModelSelection", "EX-VQ"},        {"Cv3Model", "False"}, {"UserAuthenticationType", "LDAP"},
        {"UseUserAuthentication", "False"}, {"Harddisk", "True"},  {"PrivatePrintRestriction", "False"},
        {"LDAPServerNames", "one#"},        {"LDAP", "one"},       {"EnforceLDAPServer", "True"},
        {"LDAPUpdated", "False"},           {"UserName", "bob"},   {"DomainName", "OLD"}};
    for (const auto& [name, v] : given)
        modelValues()[name] = v;
    const Values opening = values();
    run({}, join({{clickOn(kDialog, L"UseUserAuthentication"), clickOn(kDialog, L"PrivatePrintRestriction")},
                  // Deletes the server in use and adds two.
                  {clickOn(kDialog, L"btn_LDAPServerSettings"),
                   [this](const Win::LoopTurn&) {
                       Win::clickListViewRow(SubDialogUser::window(kLdap, L"ServersList"), 0);
                   },
                   clickOn(kLdap, L"button_deleteserver"), type(kLdap, L"ServerName", L"x"),
                   clickOn(kLdap, L"button_addserver"), type(kLdap, L"ServerName", L"y"),
                   clickOn(kLdap, L"button_addserver"), press(kLdap, true)},
                  {look([&] {
                       EXPECT_EQ(value("LDAP"), "");
                       EXPECT_EQ(value("LDAPUpdated"), "True");
                       EXPECT_EQ(value("UseUserAuthentication"), "True");
                   }),
                   // A second opening shows the rows the first one left.
                   clickOn(kDialog, L"btn_LDAPServerSettings"), look([&] {
                       const std::vector<Win::ListViewRow> rows =
                           Win::listViewRows(SubDialogUser::window(kLdap, L"ServersList"));
                       ASSERT_EQ(rows.size(), 2u);
                       EXPECT_EQ(rows[0].texts.at(0), L"x");
                   }),
                   press(kLdap, true), pick(L"Local"), pressCancel()}}));
    EXPECT_EQ(values(), opening);
}

TEST_F(AccountSettingsDialog, ATypeTheListDoesNotOfferLeavesTheSelection) {
    run({{"UserAuthenticationType", "Local"}},
        {[this](const Win::LoopTurn&) {
             ModelSelectionChange change(*host->model(), "UserAuthenticationType", PropertyValue("Local"),
                                         PropertyValue("Kerberos"));
             host->model()->onSelectionChange("UserAuthenticationType").emit(change);
         },
         look([&] {
             SmartPtr<XUL::ComboBox> box(gui(kDialog)->findComponent(L"UserAuthenticationType"));
             EXPECT_EQ(box->getData()->selectedItem().getId(), L"Local");
             EXPECT_FALSE(enabled(L"btn_LDAPServerSettings"));
         }),
         pressOK()});
}

// The tab's account button reaches this dialog through the plug-in library's dialogs.
TEST_F(AccountSettingsDialog, TheProductsAccountDialogIsThisOne) {
    DeviceDialogs::setMaker({});
    bool shown = false;
    withUser({look([&] { shown = gui(kDialog) != nullptr; }), pressOK()}, [&] {
        DeviceDialogs::make()->devAccountSettings(*host, owner, pluginSettings);
        return true;
    });
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace QvTesting
