/*
 * Plays a user on the Basic page and puts what happened into words. steps() returns the actions in
 * order, and each relies on the page or dialog state that the earlier ones left. They note what
 * they see in members, which report() later sets against the model's current values. The steps
 * hold a pointer to this object, so it must outlive them, and report() makes sense once they have
 * run and while the host is still there.
 */
#include "BasicPageUser.h"
#include "WindowPicture.h"

#include "core/TextConv.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/xul/GUI.h"

#include <qvplatform/Controls.h>

#include <commctrl.h>
#include <cstdio>
#include <memory>
#include <prsht.h>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t* const kDialog = L"chrome://base/content/dlg_twincolourdetail.xul";
const wchar_t* const kTabPaperDialog = L"chrome://base/content/dlg_tabpaper.xul";

// A missing widget gives a null window. A widget whose peer is not a Win32 one makes the reference
// cast throw std::bad_cast.
HWND windowOf(SmartPtr<XUL::Visible> widget) {
    return widget ? dynamic_cast<XUL::Win32Peer&>(*widget->getPeer()).getHWND() : nullptr;
}

} // namespace

HWND BasicPageUser::window(const wchar_t* id) const {
    return windowOf(host_.getGUI()->findComponent(id));
}

// Looks in the colour details dialog alone, and gives null while that is closed.
HWND BasicPageUser::dialogWindow(const wchar_t* id) const {
    SmartPtr<XUL::GUI> dialog = host_.getGUI()->findSubDialog(kDialog);
    return dialog ? windowOf(dialog->findComponent(id)) : nullptr;
}

std::string BasicPageUser::value(const char* feature) const {
    return settingText(host_.model()->getValue(feature));
}

// Turns an item's id into its row, so the script does not depend on the order of the list. A list
// that cannot be found gives 0, the same as a first row.
int BasicPageUser::rowOf(const wchar_t* list, const wchar_t* id) const {
    SmartPtr<XUL::ComboBox> box = host_.getGUI()->findComponent(list);
    SmartPtr<XUL::DefaultListData> items = box ? SmartPtr<XUL::DefaultListData>(box->getData()) : nullptr;
    return items ? static_cast<int>(items->getIndex(id)) : 0;
}

std::string BasicPageUser::paperText() const {
    return "PaperSource=" + value("PaperSource") + " PaperType=" + value("PaperType") +
           " PrintPaperSize=" + value("PrintPaperSize");
}

std::vector<BasicPageUser::Step> BasicPageUser::steps() {
    // Shared by the first step, which starts the watching, and the later one that counts the
    // notices; it lives as long as the step functions that hold it.
    auto spy = std::make_shared<Win::Spy>();
    return {
        [this, spy](const Win::LoopTurn& turn) {
            sheet_ = turn.window;
            spy->watch(sheet_);
            buttonGreyedBefore_ = !IsWindowEnabled(window(L"ColourDetails"));
            maxCopiesBefore_ = value("MaxNumCopies");
            tonerBefore_ = value("TonerMode");
            // Comes last in the step: the values above must be read before the rules react to the
            // choice.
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
            // The range 0 to -1 selects the whole text, so the typed 3 replaces it. Without this,
            // a box showing 1 could end up as 13 or 31.
            SendMessageW(copies, EM_SETSEL, 0, -1);
            Win::typeText(L"3");
        },
        // Checking landscape also takes the focus from the copies box, which commits its text.
        [this](const Win::LoopTurn&) { Win::click(window(L"Landscape")); },
        // A3 as the print paper of the A4 document: the automatic zoom follows.
        [this](const Win::LoopTurn&) { Win::chooseComboRow(window(L"PrintPaperSize"), 2); },
        [this, spy](const Win::LoopTurn&) {
            // Counts the notices up to this turn; the drawer, paper type and tab paper picks that
            // follow are not included.
            changeNotices_ = spy->records({PSM_CHANGED}).size();
            HWND box = window(L"ManualScalingValue");
            // The reported length leaves out the terminating null, hence the extra character. For
            // "141" the buffer holds 4 characters, GetWindowTextW returns 3, and the resize drops
            // the null again.
            std::wstring text(static_cast<size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
            text.resize(static_cast<size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
            zoomLine_ = "the automatic zoom of " + value("PrintPaperSize") + " over " +
                        value("OriginalPaperSize") + ": ManualScaleValue " + value("ManualScaleValue") +
                        ", CustomSquareScale " + value("CustomSquareScale") + "; the zoom box shows " +
                        narrow(text);
            // The second drawer holds A4R plain paper.
            Win::chooseComboRow(window(L"PaperSource"), rowOf(L"PaperSource", L"Drawer2"));
        },
        [this](const Win::LoopTurn&) {
            // Notes the result of the previous turn's pick before making the next one; the
            // following step does the same for the paper type.
            afterDrawer_ = paperText();
            Win::chooseComboRow(window(L"PaperType"), rowOf(L"PaperType", L"Thick1"));
        },
        [this](const Win::LoopTurn&) {
            afterType_ = paperText();
            Win::chooseComboRow(window(L"PrintPaperSize"), rowOf(L"PrintPaperSize", L"A4Tab"));
            // Read right after the pick, while still in the same step. It is expected to be false,
            // since the dialog should open from the queue and not within the pick's own event.
            tabDialogDuringPick_ = static_cast<bool>(host_.getGUI()->findSubDialog(kTabPaperDialog));
        },
        // In the tab paper dialog's loop, which the request opened from the page's queue.
        [this](const Win::LoopTurn& turn) {
            SmartPtr<XUL::GUI> dialog = host_.getGUI()->findSubDialog(kTabPaperDialog);
            SmartPtr<XUL::SubDialog> root = dialog ? SmartPtr<XUL::SubDialog>(dialog->getRoot()) : nullptr;
            // A turn that belongs to another window means that the dialog is not the one running.
            // Clearing picturesWritten_ makes the missing dialog count as a missing picture too.
            if (!root || windowOf(root) != turn.window) {
                std::printf("  the tab paper dialog did not open\n");
                picturesWritten_ = false;
                return;
            }
            tabDialogShown_ = true;
            picturesWritten_ =
                saveWindowPicture(turn.window, pictures_ + "/tab-paper-dialog.png", "the tab paper dialog",
                                  "the tab paper dialog after picking A4Tab");
            // Pressed after the picture is saved, because OK closes the dialog.
            Win::click(windowOf(root->getOKButton()));
        },
    };
}

std::vector<std::string> BasicPageUser::report() const {
    std::vector<std::string> lines;
    lines.push_back(std::string("the colour details button: ") +
                    (buttonGreyedBefore_ ? "greyed" : "enabled") + " before \"TwinColor\", " +
                    (buttonEnabledAfter_ ? "enabled" : "greyed") + " after");
    std::string rules = "what the rules changed:";
    // Compares with the value at the time of the report, so changes made by later steps show as
    // well. If the limit was 9999 before, the line reads "MaxNumCopies 9999 -> 999"; if nothing
    // changed, it ends at the colon.
    if (value("MaxNumCopies") != maxCopiesBefore_)
        rules += " MaxNumCopies " + maxCopiesBefore_ + " -> " + value("MaxNumCopies") +
                 " (twin colour takes at most 999 copies; the copies label and range follow)";
    if (value("TonerMode") != tonerBefore_)
        rules += " TonerMode " + tonerBefore_ + " -> " + value("TonerMode");
    lines.push_back(rules);
    lines.push_back("the sheet heard PSM_CHANGED " + std::to_string(changeNotices_) + " times");
    lines.push_back(zoomLine_);
    lines.push_back("picking Drawer2 (A4R, Plain): " + afterDrawer_);
    lines.push_back("then the paper type Thick1, which the drawer does not hold: " + afterType_);
    // Two things must hold: the dialog was seen in a later turn, and it was not yet there during
    // the pick.
    lines.push_back(std::string("then A4Tab: the tab paper dialog ") +
                    (tabDialogShown_ && !tabDialogDuringPick_ ? "opened after the pick's event"
                                                              : "did not open after the pick's event"));
    return lines;
}
