// The template editor over the one-touch page on the Win32 peers, under a scripted user: Delete
// with and without confirmation, Add, OK, Cancel and the close box, the profiles it offers, and
// Add or Delete without a selected button.
#include "tests/fixture/OneTouchFixture.h"

#include "properties/SettingText.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/lists/ComboBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const std::vector<QvTesting::ListedProfile> kProfiles = {
    // Labelled so that sorting by label does not put "None" ("$IDS_CMB_NONE;") first.
    {"prof000", "prof000.xml", "#1 Draft", {}},
    {"prof001", "prof001.xml", "Two-sided", {}},
    {"prof002", "prof002.xml", "Handout", {}},
    {"prof003", "prof003.xml", "Report", {}},
};
const std::vector<std::string> kAssigned = {"prof000", "prof001", "prof002", "None", "None", "None"};

using Step = std::function<void()>;

class TemplateEditor : public QvTesting::OneTouchFixture {
protected:
    void SetUp() override {
        OneTouchFixture::SetUp();
        writeList(QvTesting::profileListFile(kProfiles, kAssigned));
    }
    const wchar_t* kEditor = L"chrome://onetouch/content/dlg_onetouchedit.xul";

    // The sheet with the one-touch page, the editor opened from it, one step a turn, then Cancel on
    // the sheet.
    void inEditor(const std::vector<Step>& steps, bool viaButton = true) {
        Win::Script script;
        script.then([&](const Win::LoopTurn& turn) {
            sheetWindow = turn.window;
            Win::selectSheetTab(turn.window, oneTouchPageIndex());
            Win::pump();
            if (viaButton)
                Win::click(windowOf(*control(L"but_TmpltEdt")));
            else
                plugin->openTemplateEditor(EventArg<XUL::Button>(control<XUL::Button>(L"but_TmpltEdt")));
        });
        for (const Step& step : steps)
            script.then([step](const Win::LoopTurn&) { step(); });
        script.then([&](const Win::LoopTurn&) { Win::pressSheetButton(sheetWindow, IDCANCEL); });
        Win::installScriptedUser(script);
        sheet.run();
        Win::installScriptedUser({});
    }
    SmartPtr<XUL::GUI> editor() { return host->getGUI()->findSubDialog(kEditor); }
    SmartPtr<XUL::SubDialog> editorRoot() { return SmartPtr<XUL::SubDialog>(editor()->getRoot()); }
    SmartPtr<XUL::Visible> inEditorGui(const wchar_t* id) { return editor()->findComponent(id); }
    Step clickIn(const wchar_t* id) {
        return [this, id] { Win::click(windowOf(*inEditorGui(id))); };
    }
    Step pressOk() {
        return [this] { Win::click(windowOf(*editorRoot()->getOKButton())); };
    }
    Step pressCancel() {
        return [this] { Win::click(windowOf(*editorRoot()->getCancelButton())); };
    }
    Step closeBox() {
        return [this] { PostMessageW(windowOf(*editorRoot()), WM_SYSCOMMAND, SC_CLOSE, 0); };
    }
    // Answers the delete confirmation over the editor.
    Step confirm(bool yes) {
        return [this, yes] {
            SmartPtr<XUL::GUI> dialog =
                editor()->findSubDialog(L"chrome://base/content/dlg_confirmdelete.xul");
            ASSERT_TRUE(dialog);
            SmartPtr<XUL::SubDialog> root = dialog->getRoot();
            Win::click(windowOf(*(yes ? root->getOKButton() : root->getCancelButton())));
        };
    }
    Step check(std::function<void()> what) { return what; }
    std::vector<std::string> assigned() {
        std::vector<std::string> ids;
        for (const std::string& key : ProfileUtils::buttonNames())
            ids.push_back(settingText(host->getConfig()["TEMPLATE_PROFILES"][key]));
        return ids;
    }
    std::vector<std::string> inFile() {
        PropertyManager tree;
        EXPECT_TRUE(tree.load(File(listFile())));
        std::vector<std::string> ids;
        for (const std::string& key : ProfileUtils::buttonNames())
            ids.push_back(settingText(tree["templateProfiles"][key]));
        return ids;
    }
    std::string fileText() { return QvTesting::readFile(listPath()); }

    HWND sheetWindow = nullptr;
};

TEST_F(TemplateEditor, DeleteConfirmedThenOkEmptiesTheButtonEverywhere) {
    runHost("DocProp");
    inEditor({clickIn(L"BUTTON2"), check([&] { EXPECT_TRUE(inEditorGui(L"but_TmpltEdtDel")->isEnabled()); }),
              clickIn(L"but_TmpltEdtDel"), confirm(true), check([&] {
                  SmartPtr<XUL::Button> edited = inEditorGui(L"BUTTON2");
                  EXPECT_EQ(edited->getLabel(), L"");
                  EXPECT_TRUE(edited->isEnabled());
                  EXPECT_EQ(plugin->editedTemplates["BUTTON2"], "None");
                  EXPECT_FALSE(inEditorGui(L"but_TmpltEdtAdd")->isEnabled());
                  EXPECT_FALSE(inEditorGui(L"but_TmpltEdtDel")->isEnabled());
                  // Nothing is stored before OK.
                  EXPECT_EQ(assigned()[2], "prof002");
              }),
              pressOk(), check([&] {
                  EXPECT_FALSE(control(L"BUTTON2")->isEnabled());
                  EXPECT_EQ(control<XUL::Button>(L"BUTTON2")->getLabel(), L"");
              })});
    EXPECT_EQ(assigned()[2], "None");
    EXPECT_EQ(inFile()[2], "None");
}

TEST_F(TemplateEditor, DeleteNotConfirmedChangesNothingButDisablesAddAndDelete) {
    runHost("DocProp");
    const std::string before = fileText();
    inEditor({clickIn(L"BUTTON1"), clickIn(L"but_TmpltEdtDel"), confirm(false), check([&] {
                  EXPECT_EQ(plugin->editedTemplates["BUTTON1"], "prof001");
                  EXPECT_EQ(SmartPtr<XUL::Button>(inEditorGui(L"BUTTON1"))->getLabel(), L"Two-sided");
                  EXPECT_FALSE(inEditorGui(L"but_TmpltEdtAdd")->isEnabled());
                  EXPECT_FALSE(inEditorGui(L"but_TmpltEdtDel")->isEnabled());
              }),
              pressCancel()});
    EXPECT_EQ(assigned(), kAssigned);
    EXPECT_EQ(fileText(), before);
}

TEST_F(TemplateEditor, AddGivesTheButtonTheChosenProfileWhichTheTabAppliesAfterOk) {
    runHost("DocProp");
    inEditor({clickIn(L"BUTTON1"), check([&] {
                  SmartPtr<XUL::ComboBox> combo = inEditorGui(L"cmb_TmpEdtProfile");
                  combo->getData()->setSelected(std::wstring(L"prof003"));
              }),
              clickIn(L"but_TmpltEdtAdd"), check([&] {
                  EXPECT_EQ(SmartPtr<XUL::Button>(inEditorGui(L"BUTTON1"))->getLabel(), L"Report");
                  EXPECT_EQ(plugin->editedTemplates["BUTTON1"], "prof003");
              }),
              pressOk(), check([&] {
                  EXPECT_EQ(control<XUL::Button>(L"BUTTON1")->getLabel(), L"Report");
                  EXPECT_TRUE(control(L"BUTTON1")->isEnabled());
                  EXPECT_EQ(xmlFileOf("BUTTON1"), "prof003.xml");
              })});
    EXPECT_EQ(assigned()[1], "prof003");
    EXPECT_EQ(inFile()[1], "prof003");
}

TEST_F(TemplateEditor, CancelAndTheCloseBoxLeaveEverythingAsItWas) {
    const std::vector<std::pair<const char*, bool>> ways = {{"Cancel", false}, {"close box", true}};
    for (const auto& [way, box] : ways) {
        SCOPED_TRACE(way);
        runHost("DocProp");
        modelValues()["OverlayImageName"] = "kept";
        const std::string before = fileText();
        inEditor({clickIn(L"BUTTON0"), check([&] {
                      SmartPtr<XUL::ComboBox> combo = inEditorGui(L"cmb_TmpEdtProfile");
                      combo->getData()->setSelected(std::wstring(L"prof003"));
                  }),
                  clickIn(L"but_TmpltEdtAdd"), clickIn(L"BUTTON2"), clickIn(L"but_TmpltEdtDel"),
                  confirm(true), check([&] { EXPECT_EQ(modelValue("OverlayImageName"), ""); }),
                  box ? closeBox() : pressCancel(), check([&] {
                      EXPECT_EQ(control<XUL::Button>(L"BUTTON0")->getLabel(), L"#1 Draft");
                      EXPECT_EQ(control<XUL::Button>(L"BUTTON2")->getLabel(), L"Handout");
                  })});
        EXPECT_EQ(assigned(), kAssigned);
        EXPECT_EQ(fileText(), before);
        // The model is back at the mark, and the mark is gone: a later revert changes nothing.
        EXPECT_EQ(modelValue("OverlayImageName"), "kept");
        modelValues()["OverlayImageName"] = "later";
        XUL::SubDialogEventArg again(nullptr);
        plugin->revertModel(again);
        EXPECT_EQ(modelValue("OverlayImageName"), "later");
    }
}

TEST_F(TemplateEditor, TheComboOffersTheProfilesByLabelWithoutNone) {
    runHost("DocProp");
    std::vector<std::wstring> offered;
    inEditor({check([&] {
                  SmartPtr<XUL::ComboBox> combo = inEditorGui(L"cmb_TmpEdtProfile");
                  for (uint64_t i = 0; i < combo->getData()->size(); ++i)
                      offered.push_back(combo->getData()->at(i).getId());
                  EXPECT_EQ(combo->getData()->selectedIndex(), 0u);
              }),
              pressCancel()});
    // "#1 Draft" sorts before "$IDS_CMB_NONE;": the first entry is a real profile and stays.
    EXPECT_EQ(offered, (std::vector<std::wstring>{L"prof000", L"prof002", L"prof003", L"prof001"}));
}

TEST_F(TemplateEditor, AListOfOneProfileGivesAnEmptyComboAndNoAdd) {
    writeList(QvTesting::profileListFile({}, {"None", "None", "None", "None", "None", "None"}));
    runHost("DocProp");
    // The tab's edit button is disabled then: the editor is opened as its click would.
    EXPECT_FALSE(control(L"but_TmpltEdt")->isEnabled());
    inEditor({check([&] {
                  SmartPtr<XUL::ComboBox> combo = inEditorGui(L"cmb_TmpEdtProfile");
                  EXPECT_EQ(combo->getData()->size(), 0u);
                  EXPECT_FALSE(inEditorGui(L"but_TmpltEdtAdd")->isEnabled());
              }),
              pressCancel()},
             false);
}

TEST_F(TemplateEditor, AddOrDeleteWithoutASelectedButtonDoesNothing) {
    runHost("DocProp");
    const std::string before = fileText();
    inEditor({check([&] {
                  inEditorGui(L"but_TmpltEdtAdd")->setEnabled(true);
                  inEditorGui(L"but_TmpltEdtDel")->setEnabled(true);
              }),
              clickIn(L"but_TmpltEdtAdd"), clickIn(L"but_TmpltEdtDel"), check([&] {
                  EXPECT_EQ(plugin->editedTemplates["BUTTON0"], "prof000");
                  EXPECT_FALSE(editor()->findSubDialog(L"chrome://base/content/dlg_confirmdelete.xul"));
              }),
              pressOk()});
    EXPECT_EQ(assigned(), kAssigned);
}

} // namespace
