#include "OthersPageUser.h"

#include "core/TextConv.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/xul/GUI.h"

#include <qvplatform/Controls.h>

#include <commctrl.h>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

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
        twoSided("TwoSide"),
        twoSided("OneSide"),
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
    };
}

std::vector<std::string> OthersPageUser::report() const {
    return {
        "typed \"ab 1#2\" as department code: the box shows \"" + codeShown_ + "\", DepartmentCode " +
            (value("DepartmentCode").empty() ? "is empty" : "is set") + " (codes are not printed)",
        std::string("SNMP communication unticked: the box is ") + (snmpChecked_ ? "checked" : "clear") +
            ", JobSNMPCommunication " + value("JobSNMPCommunication") + ", the SNMP settings button " +
            (snmpSettingsEnabled_ ? "enabled" : "greyed"),
        "the sheet opens on: DefMenuSettings " + value("DefMenuSettings"),
        std::string("2-sided printing ") + twoSided_ +
            ": the rules grey DuplexAdjustment: " + (duplexAdjustmentEnabled_ ? "no" : "yes") +
            " (DuplexAdjustment " + value("DuplexAdjustment") + ")",
    };
}
