#include "BasicPageUser.h"

#include "core/TextConv.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/xul/GUI.h"

#include <qvplatform/Controls.h>

#include <commctrl.h>
#include <memory>
#include <prsht.h>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t* const kDialog = L"chrome://base/content/dlg_twincolourdetail.xul";

HWND windowOf(SmartPtr<XUL::Visible> widget) {
    return widget ? dynamic_cast<XUL::Win32Peer&>(*widget->getPeer()).getHWND() : nullptr;
}

} // namespace

HWND BasicPageUser::window(const wchar_t* id) const {
    return windowOf(host_.getGUI()->findComponent(id));
}

HWND BasicPageUser::dialogWindow(const wchar_t* id) const {
    SmartPtr<XUL::GUI> dialog = host_.getGUI()->findSubDialog(kDialog);
    return dialog ? windowOf(dialog->findComponent(id)) : nullptr;
}

std::string BasicPageUser::value(const char* feature) const {
    return settingText(host_.model()->getValue(feature));
}

std::vector<BasicPageUser::Step> BasicPageUser::steps() {
    auto spy = std::make_shared<Win::Spy>();
    return {
        [this, spy](const Win::LoopTurn& turn) {
            sheet_ = turn.window;
            spy->watch(sheet_);
            buttonGreyedBefore_ = !IsWindowEnabled(window(L"ColourDetails"));
            maxCopiesBefore_ = value("MaxNumCopies");
            tonerBefore_ = value("TonerMode");
            Win::chooseComboRow(window(L"Color"), 3);
        },
        [this](const Win::LoopTurn&) {
            buttonEnabledAfter_ = IsWindowEnabled(window(L"ColourDetails")) != FALSE;
            Win::click(window(L"ColourDetails"));
        },
        // In the details dialog's loop.
        [this](const Win::LoopTurn&) { Win::chooseComboRow(dialogWindow(L"cmb_TwnColourList"), 1); },
        [this](const Win::LoopTurn&) {
            SmartPtr<XUL::SubDialog> root = host_.getGUI()->findSubDialog(kDialog)->getRoot();
            Win::click(windowOf(root->getOKButton()));
        },
        [this](const Win::LoopTurn&) {
            HWND copies = window(L"NumberOfCopies");
            Win::click(copies);
            SendMessageW(copies, EM_SETSEL, 0, -1);
            Win::typeText(L"3");
        },
        // Checking landscape also takes the focus from the copies box, which commits its text.
        [this](const Win::LoopTurn&) { Win::click(window(L"Landscape")); },
        // A3 as the print paper of the A4 document: the automatic zoom follows.
        [this](const Win::LoopTurn&) { Win::chooseComboRow(window(L"PrintPaperSize"), 2); },
        [this, spy](const Win::LoopTurn&) {
            changeNotices_ = spy->records({PSM_CHANGED}).size();
            HWND box = window(L"ManualScalingValue");
            std::wstring text(static_cast<size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
            text.resize(static_cast<size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
            zoomShown_ = narrow(text);
        },
    };
}

std::vector<std::string> BasicPageUser::report() const {
    std::vector<std::string> lines;
    lines.push_back(std::string("the colour details button: ") +
                    (buttonGreyedBefore_ ? "greyed" : "enabled") + " before \"TwinColor\", " +
                    (buttonEnabledAfter_ ? "enabled" : "greyed") + " after");
    std::string rules = "what the rules changed:";
    if (value("MaxNumCopies") != maxCopiesBefore_)
        rules += " MaxNumCopies " + maxCopiesBefore_ + " -> " + value("MaxNumCopies") +
                 " (twin colour takes at most 999 copies; the copies label and range follow)";
    if (value("TonerMode") != tonerBefore_)
        rules += " TonerMode " + tonerBefore_ + " -> " + value("TonerMode");
    lines.push_back(rules);
    lines.push_back("the sheet heard PSM_CHANGED " + std::to_string(changeNotices_) + " times");
    lines.push_back("the automatic zoom of " + value("PrintPaperSize") + " over " +
                    value("OriginalPaperSize") + ": ManualScaleValue " + value("ManualScaleValue") +
                    ", CustomSquareScale " + value("CustomSquareScale") + "; the zoom box shows " +
                    zoomShown_);
    return lines;
}
