// The user paper types dialog on the Win32 peers under a scripted user: default names and the
// commit rules of the name boxes, restore defaults, base options the rules disable, and Cancel
// rolling every setting back.
#include "tests/fixture/SubDialogUser.h"

#include "DevUserPaperTypeSettings.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/text/TextBox.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const std::vector<std::wstring> kDialog{L"dlg_userPaperTypes"};

using Values = std::vector<std::pair<std::string, std::string>>;

class UserPaperTypes : public QvTesting::SubDialogUser {
protected:
    void TearDown() override {
        dialog = nullptr;
        SubDialogUser::TearDown();
    }
    void change(const Values& values) {
        SmartPtr<State::Transition> t(new State::Transition());
        for (const auto& [feature, value] : values)
            t->addValueTransition(feature, PropertyValue(value));
        host->doTransition(t, false, false);
    }
    void open(const std::vector<Step>& steps) {
        dialog = new DevUserPaperTypeSettings(host.get(), owner, &pluginSettings);
        withUser(steps, [&] {
            dialog->show();
            return 0;
        });
    }
    std::wstring defaultName(int n) {
        return host->getToolkit()->getLocalise().localiseString(L"$IDS_CMBPTC_USERTYPE" + std::to_wstring(n) +
                                                                L"_WGT;");
    }
    std::wstring boxText(int n) {
        return textOf(window(kDialog, (L"UserType" + std::to_wstring(n)).c_str()));
    }
    SmartPtr<XUL::DefaultListData> baseList(int n) {
        const std::wstring id = L"UserType" + std::to_wstring(n) + L"_BasePaperType";
        return SmartPtr<XUL::DefaultListData>(
            SmartPtr<XUL::ComboBox>(gui(kDialog)->findComponent(id))->getData());
    }
    std::wstring selectedBase(int n) {
        SmartPtr<XUL::DefaultListData> items = baseList(n);
        return items->selectedIndex() < items->size() ? items->at(items->selectedIndex()).getId() : L"";
    }
    // The box's text replaced while the focus is elsewhere, which commits it.
    Step commit(int n, std::wstring text) {
        return [this, n, text](const Win::LoopTurn&) {
            SetFocus(window(kDialog, L"btn_UPTRestoreDefaults"));
            SetWindowTextW(window(kDialog, (L"UserType" + std::to_wstring(n)).c_str()), text.c_str());
            Win::pump();
        };
    }
    void enable(const std::string& feature, const char* option, bool enabled) {
        SmartPtr<State::Transition> t(new State::Transition());
        t->addEnabledTransition(feature, option, enabled);
        host->model()->apply(t);
    }

    PropertyManager pluginSettings;
    SmartPtr<DevUserPaperTypeSettings> dialog;
};

TEST_F(UserPaperTypes, AnEmptyNameShowsTheDefaultNameAndOnlyAnotherTextIsStored) {
    change({{"UserType1", ""}, {"UserType2", "Glossy"}});
    ASSERT_EQ(defaultName(1), L"User type 1 (weight)");
    open({look([&] {
              EXPECT_EQ(boxText(1), defaultName(1));
              EXPECT_EQ(boxText(2), L"Glossy");
          }),
          // The default name itself leaves the setting empty.
          commit(1, defaultName(1)), look([&] { EXPECT_EQ(modelValue("UserType1"), ""); }),
          commit(1, L"Matte $IDS_CMBPTC_THICK1;"),
          look([&] { EXPECT_EQ(modelValue("UserType1"), "Matte $IDS_CMBPTC_THICK1;"); }),
          // Clearing the box stores an empty name and shows the default again.
          commit(2, L""), look([&] {
              EXPECT_EQ(modelValue("UserType2"), "");
              EXPECT_EQ(boxText(2), defaultName(2));
          }),
          press(kDialog, true)});
    EXPECT_EQ(modelValue("UserType1"), "Matte $IDS_CMBPTC_THICK1;");
    EXPECT_EQ(modelValue("UserType2"), "");
}

TEST_F(UserPaperTypes, RestoreDefaultsFillsEveryBoxAndSkipsABaseTypeTheListLacks) {
    std::string defaults = "<QvPropertyManager><Item id=\"Defaults\" value=\"\">";
    for (int n = 1; n <= 10; ++n) {
        const std::string base = n == 3 ? "Cardboard" : n % 2 ? "Thick1" : "Plain";
        defaults += "<Item id=\"UserType" + std::to_string(n) + "_BasePaperType\" value=\"" + base + "\"/>";
        if (n != 5)
            defaults += "<Item id=\"UserType" + std::to_string(n) + "\" value=\"" +
                        (n == 4 ? std::string() : "Paper " + std::to_string(n)) + "\"/>";
    }
    defaults += "</Item></QvPropertyManager>";
    QvTesting::writeToPackage(kPackage, {{"devicesettings.xml", defaults.c_str()}});
    owner = nullptr;
    setUp();
    owner = new XUL::GUI(host->getToolkit(), L"owner", nullptr);
    Values before;
    for (int n = 1; n <= 10; ++n) {
        before.emplace_back("UserType" + std::to_string(n), "Old");
        before.emplace_back("UserType" + std::to_string(n) + "_BasePaperType", "Thick2");
    }
    change(before);
    open({clickOn(kDialog, L"btn_UPTRestoreDefaults"), look([&] {
              for (int n = 1; n <= 10; ++n) {
                  SCOPED_TRACE(n);
                  const std::string name = "UserType" + std::to_string(n);
                  const std::wstring base = n == 3 ? L"Thick2" : n % 2 ? L"Thick1" : L"Plain";
                  EXPECT_EQ(selectedBase(n), base);
                  EXPECT_EQ(modelValue(name + "_BasePaperType"), narrow(base));
                  // A name the file lacks reads as empty.
                  const std::string stored = n == 4 || n == 5 ? "" : "Paper " + std::to_string(n);
                  EXPECT_EQ(modelValue(name), stored);
                  EXPECT_EQ(boxText(n), stored.empty() ? defaultName(n) : widen(stored));
              }
          }),
          press(kDialog, true)});
}

TEST_F(UserPaperTypes, ABaseOptionTheRulesDisableIsHiddenInEveryListAndShownAgain) {
    open({look([&] {
              for (int n = 1; n <= 10; ++n)
                  enable("UserType" + std::to_string(n) + "_BasePaperType", "Thick3", false);
              for (int n = 1; n <= 10; ++n) {
                  EXPECT_TRUE(baseList(n)->at(baseList(n)->getIndex(L"Thick3")).isHidden()) << n;
                  EXPECT_FALSE(baseList(n)->at(baseList(n)->getIndex(L"Thick2")).isHidden()) << n;
              }
              // An option no list offers changes nothing.
              enable("UserType1_BasePaperType", "Cardboard", false);
              for (int n = 1; n <= 10; ++n)
                  enable("UserType" + std::to_string(n) + "_BasePaperType", "Thick3", true);
              for (int n = 1; n <= 10; ++n)
                  EXPECT_FALSE(baseList(n)->at(baseList(n)->getIndex(L"Thick3")).isHidden()) << n;
          }),
          press(kDialog, true)});
}

TEST_F(UserPaperTypes, CancelPutsEverySettingBackAndDropsTextNotYetCommitted) {
    change({{"UserType1", "Glossy"}, {"UserType1_BasePaperType", "Plain"}, {"UserType2", ""}});
    open({look([&] { EXPECT_EQ(selectedBase(1), L"Plain"); }),
          [&](const Win::LoopTurn&) {
              Win::chooseComboRow(window(kDialog, L"UserType1_BasePaperType"),
                                  static_cast<int>(baseList(1)->getIndex(L"Thick1")));
              Win::pump();
          },
          commit(1, L"Renamed"), clickOn(kDialog, L"btn_UPTRestoreDefaults"), look([&] {
              EXPECT_EQ(modelValue("UserType1"), "");
              EXPECT_EQ(modelValue("UserType1_BasePaperType"), "Plain");
          }),
          commit(1, L"Renamed"), type(kDialog, L"UserType2", L"Half typed"), press(kDialog, false)});
    EXPECT_EQ(modelValue("UserType1"), "Glossy");
    EXPECT_EQ(modelValue("UserType1_BasePaperType"), "Plain");
    EXPECT_EQ(modelValue("UserType2"), "");
    // The boxes followed the rollback.
    SmartPtr<XUL::TextBox> box(gui(kDialog)->findComponent(L"UserType1"));
    EXPECT_EQ(box->getValue(), L"Glossy");
}

TEST_F(UserPaperTypes, TheBaseTypeChosenIsStoredAndOkKeepsIt) {
    change({{"UserType7_BasePaperType", "Plain"}});
    open({[&](const Win::LoopTurn&) {
              Win::chooseComboRow(window(kDialog, L"UserType7_BasePaperType"),
                                  static_cast<int>(baseList(7)->getIndex(L"Envelope")));
              Win::pump();
          },
          look([&] { EXPECT_EQ(modelValue("UserType7_BasePaperType"), "Envelope"); }), press(kDialog, true)});
    EXPECT_EQ(modelValue("UserType7_BasePaperType"), "Envelope");
}

} // namespace
