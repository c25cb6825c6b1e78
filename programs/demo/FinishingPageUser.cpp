/*
 * Builds the scripted user's actions as a list of closures, each meant for one turn of a window
 * loop, and afterwards words what they found. The steps depend on their order: the page's steps
 * choose Booklet before the booklet steps open its details, and the margin steps come last.
 * Closures look up widgets and dialogs when they run, not when the list is built, because the
 * dialogs do not exist yet at that time. Values that later steps change are saved in members as
 * the script passes them, while report reads the rest from the model at the end. The closures hold
 * a pointer to the FinishingPageUser, which must outlive them.
 */
#include "FinishingPageUser.h"

#include "WindowPicture.h"

#include "core/SignalTarget.h"
#include "core/TextConv.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/lists/ListBox.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/xul/GUI.h"

#include <qvplatform/Controls.h>

#include <cstdio>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t* const kBookletDialog = L"chrome://base/content/dlg_bookletdetails.xul";
const wchar_t* const kMarginsDialog = L"chrome://base/content/dlg_margin.xul";

HWND windowOf(SmartPtr<XUL::Visible> widget) {
    // A missing widget gives a null window, so callers can pass on the result of a failed lookup.
    // A peer of another kind throws std::bad_cast, since the cast is to a reference.
    return widget ? dynamic_cast<XUL::Win32Peer&>(*widget->getPeer()).getHWND() : nullptr;
}

// The widget of the open dialog.
HWND inDialog(UIHost& host, const wchar_t* document, const wchar_t* id) {
    // Searches for the dialog anew on each call, so no step keeps a pointer to a dialog that has
    // since closed. The result is null while the dialog is not open.
    SmartPtr<XUL::GUI> dialog = host.getGUI()->findSubDialog(document);
    return dialog ? windowOf(dialog->findComponent(id)) : nullptr;
}

// Moves the focus into the box, selects its text and types over it.
void typeInto(HWND box, const std::wstring& text) {
    // typeText is given no window, so the box needs the focus first; the pump lets the focus
    // messages be handled before the text is selected. The range 0 to -1 selects the whole text,
    // and typing then replaces it.
    SetFocus(box);
    Win::pump();
    SendMessageW(box, EM_SETSEL, 0, -1);
    Win::typeText(text);
}

// Presses the dialog's OK as the keyboard does.
void pressOk(UIHost& host, const wchar_t* document) {
    SmartPtr<XUL::GUI> dialog = host.getGUI()->findSubDialog(document);
    SmartPtr<XUL::SubDialog> root = dialog ? SmartPtr<XUL::SubDialog>(dialog->getRoot()) : nullptr;
    if (root)
        PostMessageW(windowOf(root->getOKButton()), BM_CLICK, 0, 0);
}

// The paper and 2-sided changes in the order the model makes them.
class ChangeOrder : public SignalTarget {
public:
    ChangeOrder(Model& model, std::shared_ptr<std::vector<std::string>> into) : into_(std::move(into)) {
        // One handler serves both features, so their changes land in a single list in the order
        // they are signalled. The list is shared with FinishingPageUser and outlives this object.
        for (const char* feature : {"PrintPaperSize", "_2SidePrinting"})
            model.onSelectionChange(feature).connect(this, &ChangeOrder::onChange);
    }
    void onChange(ModelSelectionChange& change) {
        into_->push_back(change.feature + "=" + settingText(change.newValue));
    }

private:
    std::shared_ptr<std::vector<std::string>> into_;
};

} // namespace

HWND FinishingPageUser::window(const wchar_t* id) const {
    return windowOf(host_.getGUI()->findComponent(id));
}

HWND FinishingPageUser::dialogWindow(const wchar_t* document, const Win::LoopTurn& turn) {
    SmartPtr<XUL::GUI> dialog = host_.getGUI()->findSubDialog(document);
    HWND root = dialog ? windowOf(dialog->getRoot()) : nullptr;
    // The dialog has to be found and also be the window whose loop is running this turn; a dialog
    // that is merely known to the GUI does not count.
    if (root && root == turn.window)
        return root;
    std::printf("  the dialog %s did not open\n", narrow(document).c_str());
    // This mark lasts: the later assignments combine with the old value, so one dialog that failed
    // to open keeps the final answer false.
    picturesWritten_ = false;
    return nullptr;
}

int FinishingPageUser::rowOf(const wchar_t* list, const wchar_t* id) const {
    SmartPtr<XUL::ListBox> box = host_.getGUI()->findComponent(list);
    SmartPtr<XUL::DefaultListData> items = box ? SmartPtr<XUL::DefaultListData>(box->getData()) : nullptr;
    // A missing list, or one without data of this kind, gives 0.
    return items ? static_cast<int>(items->getIndex(id)) : 0;
}

std::string FinishingPageUser::value(const char* feature) const {
    // Reads the model at the moment of the call, so the same feature can give different text in
    // different steps and in report.
    return settingText(host_.model()->getValue(feature));
}

std::vector<FinishingPageUser::Step> FinishingPageUser::pageSteps() {
    // Two steps share the observer: one creates it, the next ends it. The outer shared_ptr is
    // needed because std::function only takes closures that can be copied, and a captured
    // unique_ptr cannot be; it also keeps copies of the steps working on the same observer.
    auto order = std::make_shared<std::unique_ptr<ChangeOrder>>();
    return {
        [this](const Win::LoopTurn&) { Win::click(window(L"chkPosterPrint")); },
        [this, order](const Win::LoopTurn&) {
            // Poster print was ticked in the turn before, so this is its value just before Booklet
            // is chosen.
            posterBefore_ = value("PosterPrint");
            *order = std::make_unique<ChangeOrder>(*host_.model(), changes_);
            Win::clickListRow(window(L"_2SidePrinting"), rowOf(L"_2SidePrinting", L"Booklet"));
        },
        [this, order](const Win::LoopTurn&) {
            // The observer goes before the next choice is made, so the list holds only the changes
            // that came from choosing Booklet.
            order->reset();
            posterAfter_ = value("PosterPrint");
            SmartPtr<XUL::ListBox> box = host_.getGUI()->findComponent(L"Nin1");
            SmartPtr<XUL::DefaultListData> items = SmartPtr<XUL::DefaultListData>(box->getData());
            // The state is a set of bits, of which only the disabled one is tested here. This is
            // done before the n-up row below is clicked, so it shows the list as choosing Booklet
            // left it.
            for (uint64_t i = 0; i < items->size(); ++i)
                if (items->at(i).getState() & XUL::StateDisabled)
                    greyed_.push_back(narrow(items->at(i).getId()));
            Win::clickListRow(window(L"Nin1"), rowOf(L"Nin1", L"_2in1"));
        },
        [this](const Win::LoopTurn&) { Win::click(window(L"Nin1Border")); },
    };
}

std::vector<FinishingPageUser::Step> FinishingPageUser::steps() {
    std::vector<Step> all = pageSteps();
    // The lists are joined now, but their closures run later, one by one; page steps come first,
    // then booklet, then margins.
    for (std::vector<Step> more : {bookletSteps(), marginSteps()})
        all.insert(all.end(), more.begin(), more.end());
    return all;
}

// Booklet is on: its details button is alive.
std::vector<FinishingPageUser::Step> FinishingPageUser::bookletSteps() {
    // Captured by copy in the steps below, since this local is gone by the time they run.
    const auto in = [this](const wchar_t* id) { return inDialog(host_, kBookletDialog, id); };
    return {
        [this](const Win::LoopTurn&) { Win::click(window(L"BookletDetails")); },
        [this, in](const Win::LoopTurn& turn) {
            if (dialogWindow(kBookletDialog, turn))
                Win::click(in(L"inch"));
        },
        [in](const Win::LoopTurn&) { typeInto(in(L"edt_BookletCMargin"), L"0.25"); },
        [this, in](const Win::LoopTurn&) {
            // Moving the focus on makes the typed box lose it, and the pump handles that before
            // the model is read. The text is saved here because the next click changes the margins
            // again.
            SetFocus(in(L"edt_BookletOMargin"));
            Win::pump();
            bookletTyped_ = "BookletCenterMarginUnit=" + value("BookletCenterMarginUnit") +
                            " BookletCenterMarginValue=" + value("BookletCenterMarginValue");
            Win::click(in(L"chk_BookletWithoutCMargin"));
        },
        [this, in](const Win::LoopTurn& turn) {
            if (!dialogWindow(kBookletDialog, turn))
                return;
            bookletGreyed_ = IsWindowEnabled(in(L"edt_BookletCMargin")) || IsWindowEnabled(in(L"inch"))
                                 ? "the margin boxes stay enabled"
                                 : "the margin boxes and unit buttons are greyed";
            // The picture is taken on the left of the && so that it is still written when an
            // earlier failure has already made picturesWritten_ false. OK is pressed last, while
            // the dialog is still there to be pictured.
            picturesWritten_ = saveWindowPicture(turn.window, pictures_ + "/booklet-details.png",
                                                 "the booklet details dialog",
                                                 "the booklet details after \"without centre margin\"") &&
                               picturesWritten_;
            pressOk(host_, kBookletDialog);
        },
    };
}

std::vector<FinishingPageUser::Step> FinishingPageUser::marginSteps() {
    const auto in = [this](const wchar_t* id) { return inDialog(host_, kMarginsDialog, id); };
    return {
        [this](const Win::LoopTurn&) { Win::click(window(L"chk_FnshCustomMargin")); },
        [this](const Win::LoopTurn&) { Win::click(window(L"btn_FnshCustomMargin")); },
        // Lengths in the unit the dialog shows, which the region chose.
        [this, in](const Win::LoopTurn& turn) {
            if (dialogWindow(kMarginsDialog, turn))
                typeInto(in(L"CustomMarginLeft"), value("CustomMarginUnit") == "INCH" ? L"0.5" : L"12.5");
        },
        [this, in](const Win::LoopTurn&) {
            // The number follows the unit: INCH takes -0.12, and any other unit takes -3, which is
            // nearly the same shift when that unit is millimetres.
            typeInto(in(L"ImageShiftHorizontal"), value("CustomMarginUnit") == "INCH" ? L"-0.12" : L"-3");
        },
        [this, in](const Win::LoopTurn& turn) {
            // The focus leaves the horizontal shift box and its messages are handled before the
            // picture is taken.
            SetFocus(in(L"ImageShiftVertical"));
            Win::pump();
            picturesWritten_ =
                saveWindowPicture(turn.window, pictures_ + "/margins.png", "the margins dialog",
                                  "the custom margins after a left margin and an image shift") &&
                picturesWritten_;
            pressOk(host_, kMarginsDialog);
        },
    };
}

// Call it after the steps have run. Lines mix values saved during the script, such as
// posterBefore_ and bookletTyped_, with values read from the model now.
std::vector<std::string> FinishingPageUser::report() const {
    std::string order = "choosing Booklet:";
    for (const std::string& change : *changes_)
        order += " " + change;
    std::string greyed = "what the rules changed: the n-up counts a booklet cannot take are greyed (";
    // The ids are joined with single blanks and none in front: ids A and B give "(A B)", and an
    // empty list gives "()".
    for (size_t i = 0; i < greyed_.size(); ++i)
        greyed += (i ? " " : "") + greyed_[i];
    greyed += "), PosterPrint " + posterBefore_ + " -> " + posterAfter_;
    return {order, greyed,
            "then two pages per sheet with a border: Nin1=" + value("Nin1") +
                " Nin1Border=" + value("Nin1Border"),
            "booklet details: inch, 0.25 typed: " + bookletTyped_ + "; then without centre margin: " +
                "BookletCenterMarginValue=" + value("BookletCenterMarginValue") +
                " BookletOuterMarginValue=" + value("BookletOuterMarginValue") + ", " + bookletGreyed_ +
                "; after OK ScaleType=" + value("ScaleType"),
            "custom margins: CustomMarginUnit=" + value("CustomMarginUnit") + " CustomMarginLeft=" +
                value("CustomMarginLeft") + " CustomMarginRight=" + value("CustomMarginRight") +
                " (lifted to the least margin) ImageShiftHorizontal=" + value("ImageShiftHorizontal")};
}
