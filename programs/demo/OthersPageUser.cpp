#include "OthersPageUser.h"

#include "core/Exception.h"
#include "core/File.h"
#include "core/TextConv.h"
#include "services/Archive.h"
#include "ui/components/dialogs/SubDialog.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/xul/GUI.h"

#include <qvplatform/CommonDialogs.h>
#include <qvplatform/Controls.h>

#include <commctrl.h>

using namespace Qvist;
namespace Win = QvPlatform::Windows;
namespace Dialogs = QvPlatform::CommonDialogs;

namespace {

const wchar_t* const kArchive = L"C:\\tabs-settings.cfu";

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "(no archive)" : text;
}

HWND windowOf(SmartPtr<XUL::Visible> widget) {
    return widget ? dynamic_cast<XUL::Win32Peer&>(*widget->getPeer()).getHWND() : nullptr;
}

std::string textOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return narrow(text);
}

} // namespace

HWND OthersPageUser::window(const wchar_t* id) const {
    return windowOf(host_.getGUI()->findComponent(id));
}

std::string OthersPageUser::value(const char* feature) const {
    return settingText(host_.model()->getValue(feature));
}

std::vector<OthersPageUser::Step> OthersPageUser::steps() {
    auto twoSided = [this](const char* value) {
        return [this, value](const Win::LoopTurn&) {
            host_.doTransition(SmartPtr<State::Transition>(new State::Transition("_2SidePrinting", value)),
                               false, true);
        };
    };
    return {
        // 2-sided printing on and off again, as the page that offers it sets it.
        twoSided("LongEdge"),
        twoSided("None"),
        [this](const Win::LoopTurn&) {
            HWND code = window(L"DepartmentCode");
            Win::click(code);
            SendMessageW(code, EM_SETSEL, 0, -1);
            Win::typeText(L"ab 1#2");
        },
        // Unticking SNMP communication also takes the focus from the code box, which commits it.
        [this](const Win::LoopTurn&) {
            codeShown_ = textOf(window(L"DepartmentCode"));
            Win::click(window(L"ePTKWJobSNMPCommunication"));
        },
        [this](const Win::LoopTurn&) {
            snmpChecked_ =
                SendMessageW(window(L"ePTKWJobSNMPCommunication"), BM_GETCHECK, 0, 0) == BST_CHECKED;
            snmpSettingsEnabled_ = IsWindowEnabled(window(L"but_othSnmpSet")) != FALSE;
            duplexAdjustmentEnabled_ = IsWindowEnabled(window(L"DuplexAdjustment")) != FALSE;
            twoSided_ = value("_2SidePrinting");
            SmartPtr<XUL::ComboBox> tabs = host_.getGUI()->findComponent(L"cmb_DefMenSet");
            SmartPtr<XUL::DefaultListData> items(tabs->getData());
            int row = -1;
            for (uint64_t i = 0; i < items->size(); ++i) {
                const std::wstring& id = items->at(i).getId();
                if (id == L"cmb_DefMenSet_tab_finishing" || (row < 0 && id != L"cmb_DefMenSet_tab_others"))
                    row = static_cast<int>(i);
            }
            if (row >= 0)
                Win::chooseComboRow(window(L"cmb_DefMenSet"), row);
        },
        // Export into a file, change the paper size, import the file again, restore all defaults.
        [this](const Win::LoopTurn&) {
            paperBefore_ = value("PrintPaperSize");
            Win::click(window(L"Export"));
        },
        [](const Win::LoopTurn&) { Dialogs::chooseFile(kArchive); },
        [this](const Win::LoopTurn&) {
            entries_ = archiveEntries();
            host_.doTransition(SmartPtr<State::Transition>(new State::Transition("PrintPaperSize", "A5")),
                               false, true);
            paperChanged_ = value("PrintPaperSize");
            Win::click(window(L"Import"));
        },
        [](const Win::LoopTurn&) { Dialogs::chooseFile(kArchive); },
        [this](const Win::LoopTurn&) { pressOK(L"chrome://base/content/dlg_confirmImport.xul"); },
        [this](const Win::LoopTurn&) {
            paperImported_ = value("PrintPaperSize");
            Win::click(window(L"but_ResAllDef"));
        },
        [this](const Win::LoopTurn&) { pressOK(L"chrome://base/content/dlg_confirmRestoreAllDefaults.xul"); },
        [this](const Win::LoopTurn&) { paperRestored_ = value("PrintPaperSize"); },
    };
}

void OthersPageUser::pressOK(const wchar_t* dialogUrl) {
    SmartPtr<XUL::GUI> dialog = host_.getGUI()->findSubDialog(dialogUrl);
    if (!dialog)
        return;
    SmartPtr<XUL::SubDialog> root = dialog->getRoot();
    Win::click(windowOf(root->getOKButton()));
}

std::vector<std::string> OthersPageUser::archiveEntries() const {
    std::vector<std::string> names;
    try {
        Services::Archive archive{File(kArchive)};
        archive.load();
        for (const std::string& name : archive.getEntries())
            names.push_back(name);
    } catch (const Exception&) {
    }
    return names;
}

std::vector<std::string> OthersPageUser::report() const {
    return {
        "typed \"ab 1#2\" as department code: the box shows \"" + codeShown_ + "\", DepartmentCode " +
            (value("DepartmentCode").empty() ? "is empty" : "is set") + " (codes are not printed)",
        std::string("SNMP communication unticked: the box is ") + (snmpChecked_ ? "checked" : "clear") +
            ", JobSNMPCommunication " + value("JobSNMPCommunication") + ", the SNMP settings button " +
            (snmpSettingsEnabled_ ? "enabled" : "greyed"),
        "the sheet opens on: DefMenuSettings " + value("DefMenuSettings"),
        "exported to " + narrow(kArchive) + ": " + joined(entries_),
        "PrintPaperSize " + paperBefore_ + " exported, " + paperChanged_ + " after the change, " +
            paperImported_ + " after the import, " + paperRestored_ + " after restoring all defaults",
        std::string("2-sided printing ") + twoSided_ +
            ": the rules grey DuplexAdjustment: " + (duplexAdjustmentEnabled_ ? "no" : "yes") +
            " (DuplexAdjustment " + value("DuplexAdjustment") + ")",
    };
}
