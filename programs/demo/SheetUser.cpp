/*
 * Plays a user at the settings sheet: a fixed script clicks, types and drags in the native
 * windows, and afterwards the widgets are asked what they hold. run installs the script and shows
 * the sheet; each turn of a modal loop then carries out one step of Steps. On the way the steps
 * collect pictures, window tables and problems in the SheetUser. readBack belongs after run, when
 * the sheet has closed, and pairs each action with the value it left; formatChecks lays those rows
 * out as text.
 */
#include "SheetUser.h"

#include "SelectedId.h"

#include "core/TextConv.h"
#include "qvplatform/CommonDialogs.h"
#include "qvplatform/Controls.h"
#include "qvplatform/Gdi.h"
#include "qvplatform/Menus.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Windows.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/ColorPicker.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/buttons/ToggleButton.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/ListBox.h"
#include "ui/components/lists/ListView.h"
#include "ui/components/lists/MultiSelectListData.h"
#include "ui/components/lists/MultiSelectionListBox.h"
#include "ui/components/lists/PopupMenu.h"
#include "ui/components/lists/RichList.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/components/pickers/DateTimePicker.h"
#include "ui/components/range/ScrollBar.h"
#include "ui/components/range/Slider.h"
#include "ui/components/statics/StaticImage.h"
#include "ui/components/text/IntegerTextBox.h"
#include "ui/components/text/MultiLineEditBox.h"
#include "ui/components/text/TextBox.h"

#include "commctrl.h"
#include "prsht.h"
#include "windows.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace Qvist;
using namespace Qvist::XUL;
namespace Win = QvPlatform::Windows;

const wchar_t* const SheetUser::kLoadedFile = L"C:\\Users\\Public\\Documents\\office.cfg";
const wchar_t* const SheetUser::kSavedFile = L"C:\\Users\\Public\\Documents\\copy.cfg";

namespace {

// What the script types and chooses.
const wchar_t kCopies[] = L"3";
const wchar_t kJobName[] = L"Quarterly";
const wchar_t kPin[] = L"2468";
const wchar_t kNotes[] = L"Bind on the left";
const wchar_t kComment[] = L"Rush job";
constexpr int kOffsetSteps = 4;
constexpr int kContrast = 8;
constexpr COLORREF kTint = 0x00FF8000; // blue 255, green 128, red 0
// SYSTEMTIME puts the day of the week between month and day: the 0 is Sunday, the 14 the day of
// the month.
constexpr SYSTEMTIME kKeepUntil{2027, 3, 0, 14, 12, 0, 0, 0};

std::string text(const std::wstring& wide) {
    return narrow(wide);
}

std::string onOff(bool on) {
    return on ? "checked" : "not checked";
}

// The id, class and rectangle (in the page's client coordinates) of every window under `parent`,
// in z-order, children indented under their parent.
void windowRows(HWND parent, HWND page, int depth, std::string& out) {
    // Starts at the topmost child and goes down the z-order, so a change in stacking changes the
    // order of the rows.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        RECT r{};
        GetWindowRect(child, &r);
        // GetWindowRect answers in screen coordinates. A RECT is passed as its two corner points,
        // and mapping them to the page keeps the table independent of where the sheet stands on
        // the screen.
        MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + std::to_string(GetDlgCtrlID(child)) + " " +
               text(name) + " (" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
               std::to_string(r.right) + "," + std::to_string(r.bottom) + ")\n";
        // `page` is handed down unchanged, so nested windows are measured from the same origin as
        // their parents; only the indent grows, by two spaces a level.
        windowRows(child, page, depth + 1, out);
    }
}

} // namespace

// The script's steps, one per turn of whichever modal loop runs: the sheet's own, and the
// dialogs and popups its buttons open.
struct SheetUser::Steps {
    SheetUser& user;
    SettingsSheet& sheet;
    // The sheet's own window, stored by paperPage. Later steps rely on it, since the turn's window
    // can be that of a dialog or popup, so paperPage has to stay first.
    HWND window = nullptr;

    // Goes from widget to peer to native window. A missing widget, a peer that is no Win32Peer and
    // a null handle all end in the same recorded problem and a null result, so callers only skip
    // their action and the script goes on.
    template <class W> HWND of(const std::wstring& id) {
        SmartPtr<W> widget = sheet.find<W>(id);
        auto* peer = widget ? dynamic_cast<Win32Peer*>(widget->getPeer().get()) : nullptr;
        HWND hwnd = peer ? peer->getHWND() : nullptr;
        if (!hwnd)
            user.problems_.push_back("no window for " + text(id));
        return hwnd;
    }
    // A wrong loop is recorded but does not stop the step. It usually means that the step before
    // did not open what it should have.
    void expect(const Win::LoopTurn& turn, const char* loop) {
        if (turn.loop != loop)
            user.problems_.push_back(std::string("expected the ") + loop + " loop, got " + turn.loop);
    }
    // Selects the whole text of an edit control and types `typed` over it.
    void typeInto(HWND edit, const std::wstring& typed) {
        if (!edit)
            return;
        // The focus comes first, because typed keys go to the window that has it. Selecting from 0
        // to -1 marks the whole text, so the typing replaces it instead of adding to it.
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        Win::typeText(typed);
    }
    void picture(HWND hwnd, const std::string& name) {
        // Lets waiting messages be handled first, so that the picture shows the result of the
        // input sent before it.
        Win::pump();
        const QvPlatform::Gdi::Picture shot = QvPlatform::Gdi::renderWindow(hwnd);
        const std::string path = user.folder_ + "/" + name + ".png";
        if (!QvPlatform::Gdi::savePng(shot, path))
            user.problems_.push_back("cannot write " + path);
        // The entry is added even when the file could not be written; the problem recorded above
        // tells the two cases apart.
        user.pictures_.push_back(Picture{name, path, shot.width, shot.height});
    }
    // The picture and the window table of page `index`, named after its id.
    void notePage(int index, const std::string& id) {
        // `at` throws when the sheet has fewer pages than the script expects. The index counts
        // from 0 and the picture's name from 1: index 0 with "paperPage" gives "1-paperPage". The
        // picture covers the whole sheet, the table only this page.
        HWND page = Win::sheetPages(window).at(static_cast<size_t>(index));
        picture(window, std::to_string(index + 1) + "-" + id);
        std::string table;
        windowRows(page, page, 0, table);
        user.tables_.push_back(WindowTable{id, table});
    }

    void paperPage(const Win::LoopTurn& turn) {
        expect(turn, "PropertySheet");
        window = turn.window;
        RECT r{};
        GetWindowRect(window, &r);
        user.sheetWidth_ = r.right - r.left;
        user.sheetHeight_ = r.bottom - r.top;
        if (HWND combo = of<ComboBox>(L"PaperSize"))
            Win::chooseComboRow(reinterpret_cast<HWND>(SendMessageW(combo, CBEM_GETCOMBOCONTROL, 0, 0)), 1);
        HWND copies = of<IntegerTextBox>(L"Copies");
        typeInto(copies, kCopies);
        // The arrows glued to the box: its next sibling.
        if (HWND arrows = copies ? GetWindow(copies, GW_HWNDNEXT) : nullptr)
            Win::pressUpDown(arrows, true);
        // These are widgets of different classes, so the lookup asks for their common base; a
        // click is the same for all of them.
        for (const wchar_t* id : {L"Orientation.Landscape", L"Collate", L"Mirror", L"Booklet"})
            if (HWND button = of<Visible>(id))
                Win::click(button);
    }
    void listsPage(const Win::LoopTurn&) {
        // The page before is noted at the start of this turn, not at the end of its own, so that
        // its typed keys have been taken in. It has to happen before the tab changes, because the
        // picture shows whichever page is in front.
        notePage(0, "paperPage");
        Win::selectSheetTab(window, 1);
        if (HWND staple = of<ListBox>(L"Staple"))
            Win::clickListRow(staple, 2);
        HWND bin = of<ListBox>(L"InputBin");
        HWND stamp = of<StaticImage>(L"Stamp");
        if (bin && stamp) {
            RECT target{};
            GetWindowRect(stamp, &target);
            // The stamp's centre is in screen coordinates, while the row's rectangle below is in
            // the list's own client coordinates.
            const POINT centre{(target.left + target.right) / 2, (target.top + target.bottom) / 2};
            // The path is laid down before the drag begins: the pointer arrives at the stamp with
            // the left button held, then the button is let go at the same point, which makes it a
            // drop.
            Win::setDragPath({{centre, MK_LBUTTON}, {centre, 0}});
            RECT row{};
            SendMessageW(bin, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
            const POINT from{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
            Win::drag(bin, from, POINT{from.x + 2, from.y});
        }
        if (HWND tray = of<RichList>(L"OutputTray"))
            Win::clickListRow(tray, 1);
        if (HWND jobs = of<ListView>(L"Jobs"))
            Win::clickListViewRow(jobs, 1);
        if (HWND trays = of<MultiSelectionListBox>(L"Trays")) {
            Win::clickListRow(trays, 0);
            // With Control held, the click adds the third row to the selection instead of
            // replacing the first, which readBack then reports as rows 1 and 3.
            Win::clickListRow(trays, 2, Win::Control);
        }
    }
    // The stamp's context menu: a right click opens it, the next turn is the menu's own loop.
    void openStampMenu(const Win::LoopTurn&) {
        if (HWND stamp = of<StaticImage>(L"Stamp"))
            Win::rightClick(stamp);
    }
    void chooseStampItem(const Win::LoopTurn& turn) {
        expect(turn, "TrackPopupMenu");
        // Runs inside the menu's own loop, so the menu is open while its item is chosen.
        if (!QvPlatform::Menus::choosePath({L"Clear"}))
            user.problems_.push_back("the stamp's menu has no item Clear");
    }
    void jobPage(const Win::LoopTurn&) {
        notePage(1, "listsPage");
        Win::selectSheetTab(window, 2);
        typeInto(of<TextBox>(L"JobName"), kJobName);
    }
    // Typed keys go where the focus is when they are taken from the queue: one box a turn.
    void typePin(const Win::LoopTurn&) { typeInto(of<TextBox>(L"Pin"), kPin); }
    void typeNotes(const Win::LoopTurn&) { typeInto(of<MultiLineEditBox>(L"Notes"), kNotes); }
    void jobRanges(const Win::LoopTurn&) {
        if (HWND picker = of<DateTimePicker>(L"KeepUntil")) {
            SetFocus(picker);
            Win::chooseDate(picker, kKeepUntil);
        }
        // Four single steps. At offset position 4 the sheet's onOffset sets the toner to 20.
        if (HWND offset = of<ScrollBar>(L"Offset"))
            for (int i = 0; i < kOffsetSteps; ++i)
                Win::scrollBar(offset, SB_LINEDOWN);
        if (HWND contrast = of<Slider>(L"Contrast"))
            Win::dragTrackbarThumb(contrast, kContrast);
    }
    // The last of the buttons that click without opening anything, then the sub-dialog.
    void extrasPage(const Win::LoopTurn&) {
        // Asks the native progress bar for its position, not the sheet for its number, so the two
        // can be compared. By this turn the offset has been moved.
        if (HWND toner = of<Visible>(L"Toner"))
            user.tonerShown_ = static_cast<int>(SendMessageW(toner, PBM_GETPOS, 0, 0));
        notePage(2, "jobPage");
        Win::selectSheetTab(window, 3);
        for (const wchar_t* id : {L"logoButton", L"helpLink", L"releaseNotes"})
            if (HWND button = of<Visible>(id))
                Win::click(button);
        // Clicked last, because the next step expects to run in the sub-dialog's loop.
        if (HWND more = of<Button>(L"moreButton"))
            Win::click(more);
    }
    void moreDialog(const Win::LoopTurn& turn) {
        expect(turn, "DialogBox");
        typeInto(of<TextBox>(L"Comment"), kComment);
        if (HWND urgent = of<CheckBox>(L"Urgent"))
            Win::click(urgent);
    }
    // A turn after the typing, so the comment is in its box before OK is pressed. turn.window is
    // the sub-dialog here, not the sheet, and find still reaches its widgets because the sheet
    // holds the document while it is open.
    void moreDialogOk(const Win::LoopTurn& turn) {
        picture(turn.window, "5-moreDialog");
        SmartPtr<SubDialog> dialog = sheet.find<SubDialog>(L"moreDialog");
        auto* peer = dialog && dialog->getOKButton()
                         ? dynamic_cast<Win32Peer*>(dialog->getOKButton()->getPeer().get())
                         : nullptr;
        if (peer)
            Win::click(peer->getHWND());
        else
            user.problems_.push_back("the sub-dialog has no OK button");
    }
    void openColours(const Win::LoopTurn&) {
        if (HWND tint = of<ColorPicker>(L"Tint"))
            Win::click(tint);
    }
    void chooseColour(const Win::LoopTurn& turn) {
        expect(turn, "ChooseColorW");
        // Only the colour is given; it reaches the sheet through the picker, where readBack looks
        // for it.
        QvPlatform::CommonDialogs::chooseColour(kTint);
    }
    void openPopup(const Win::LoopTurn&) {
        if (HWND ask = of<Button>(L"askButton"))
            Win::click(ask);
    }
    void answerPopup(const Win::LoopTurn& turn) {
        expect(turn, "MessageBox");
        Win::answerMessageBox(IDYES);
    }
    void openLoad(const Win::LoopTurn&) {
        if (HWND load = of<Button>(L"loadButton"))
            Win::click(load);
    }
    // Shared by the load and save steps. `loop` names the dialog expected and also appears in the
    // problem text when the path is refused.
    void chooseFile(const Win::LoopTurn& turn, const char* loop, const wchar_t* path) {
        expect(turn, loop);
        if (!QvPlatform::CommonDialogs::chooseFile(path))
            user.problems_.push_back(std::string(loop) + " refused " + text(path));
    }
    void chooseLoaded(const Win::LoopTurn& turn) { chooseFile(turn, "GetOpenFileNameW", kLoadedFile); }
    void openSave(const Win::LoopTurn&) {
        if (HWND save = of<Button>(L"saveButton"))
            Win::click(save);
    }
    void chooseSaved(const Win::LoopTurn& turn) { chooseFile(turn, "GetSaveFileNameW", kSavedFile); }
    void pressOk(const Win::LoopTurn& turn) {
        expect(turn, "PropertySheet");
        // The last page is noted before OK, since the sheet's windows are gone once it closes.
        notePage(3, "extrasPage");
        Win::pressSheetButton(window, IDOK);
    }

    // The order of the list is the order of play. A step that opens a menu, dialog or popup must
    // be followed directly by the one that handles it, because the next turn belongs to the new
    // loop. The steps keep a pointer to this object, which has to outlive the installed script.
    Win::Script script() {
        Win::Script steps;
        using Step = void (Steps::*)(const Win::LoopTurn&);
        for (Step step :
             {&Steps::paperPage,    &Steps::listsPage,  &Steps::openStampMenu, &Steps::chooseStampItem,
              &Steps::jobPage,      &Steps::typePin,    &Steps::typeNotes,     &Steps::jobRanges,
              &Steps::extrasPage,   &Steps::moreDialog, &Steps::moreDialogOk,  &Steps::openColours,
              &Steps::chooseColour, &Steps::openPopup,  &Steps::answerPopup,   &Steps::openLoad,
              &Steps::chooseLoaded, &Steps::openSave,   &Steps::chooseSaved,   &Steps::pressOk})
            steps.then([this, step](const Win::LoopTurn& turn) { (this->*step)(turn); });
        return steps;
    }
};

SheetUser::SheetUser(SettingsSheet& sheet, std::string pictureFolder)
    : sheet_(sheet), folder_(std::move(pictureFolder)) {}

void SheetUser::run() {
    std::filesystem::create_directories(folder_);
    // The file the user loads is one they have.
    const std::filesystem::path loaded = QvPlatform::Paths::toHost(kLoadedFile);
    std::filesystem::create_directories(loaded.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the sheet opens.
    std::ofstream(loaded) << "PaperSize=Letter\n";
    Steps steps{*this, sheet_};
    // Installed before show, which returns only when the sheet closes; the script has to be
    // waiting by then.
    Win::installScriptedUser(steps.script());
    try {
        sheet_.show();
    } catch (...) {
        // `steps` is a local that the script points to, so the script is taken out before an
        // exception leaves this function, just as it is on the normal way out.
        Win::installScriptedUser({});
        throw;
    }
    Win::installScriptedUser({});
}

// Values come from the widgets and the sheet's accessors, not from the native windows, so a row
// shows whether the input got through to the toolkit. Each lookup is used without a null check:
// the controls named here must exist.
std::vector<SheetUser::Check> SheetUser::readBack() const {
    const SettingsSheet& s = sheet_;
    std::vector<Check> rows;
    auto row = [&](std::string control, std::string action, std::string value) {
        rows.push_back(Check{std::move(control), std::move(action), std::move(value)});
    };
    row("combo box PaperSize", "chose row 2", selectedId(*s.find<ComboBox>(L"PaperSize")));
    row("integer box Copies", "typed 3, pressed the up arrow",
        std::to_string(s.find<IntegerTextBox>(L"Copies")->getIntValue()));
    row("radio button Orientation.Landscape", "clicked",
        onOff(s.find<RadioButton>(L"Orientation.Landscape")->isChecked()));
    row("check box Collate", "clicked", onOff(s.find<CheckBox>(L"Collate")->isChecked()));
    row("ungrouped radio Mirror", "clicked", onOff(s.find<RadioButton>(L"Mirror")->isChecked()));
    row("toggle button Booklet", "clicked", onOff(s.find<ToggleButton>(L"Booklet")->isChecked()));
    row("list box Staple", "clicked row 3", selectedId(*s.find<ListBox>(L"Staple")));
    row("picture list InputBin", "dragged row 2 onto the stamp", selectedId(*s.find<ListBox>(L"InputBin")));
    SmartPtr<Image> stamp = s.find<StaticImage>(L"Stamp")->getImage();
    // Without an image the row says "(none)"; otherwise it gives width and height.
    row("image Stamp", "took the dropped picture",
        stamp ? std::to_string(stamp->getWidth()) + "x" + std::to_string(stamp->getHeight()) : "(none)");
    SmartPtr<PopupMenu> menu = s.find<PopupMenu>(L"stampMenu");
    row("context menu stampMenu", "right-clicked the stamp, chose Clear",
        text(menu->getData()->selectedItem().getValue()));
    row("rich list OutputTray", "clicked row 2", selectedId(*s.find<RichList>(L"OutputTray")));
    row("list view Jobs", "clicked row 2", selectedId(*s.find<ListView>(L"Jobs")));
    std::string trays;
    for (uint64_t index : s.find<MultiSelectionListBox>(L"Trays")->getData()->selected())
        trays += (trays.empty() ? "" : ",") + std::to_string(index + 1);
    row("multi-selection list Trays", "clicked row 1, control-clicked row 3", "rows " + trays);
    row("text box JobName", "typed Quarterly", text(s.find<TextBox>(L"JobName")->getValue()));
    // The password is compared, never shown.
    row("password box Pin", "typed 4 digits",
        s.find<TextBox>(L"Pin")->getValue() == kPin ? "as typed" : "differs from what was typed");
    row("multi-line box Notes", "typed a line", text(s.find<MultiLineEditBox>(L"Notes")->getValue()));
    const DateTime until = s.find<DateTimePicker>(L"KeepUntil")->getValue();
    char date[48];
    // The month is cast to int for the format; the date the script chooses would read 2027-03-14.
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", until.getYear(), static_cast<int>(until.getMonth()),
                  until.getDay());
    row("date picker KeepUntil", "chose 14 March 2027", date);
    row("scroll bar Offset", "4 steps down", std::to_string(s.find<ScrollBar>(L"Offset")->getPos()));
    // This is the sheet's computed value; the position read from the native bar is kept separately
    // in tonerShown_.
    row("progress bar Toner", "follows the offset", std::to_string(s.toner()));
    row("slider Contrast", "dragged the thumb to 8", std::to_string(s.find<Slider>(L"Contrast")->getPos()));
    const Colour tint = s.find<ColorPicker>(L"Tint")->getColor();
    char colour[32];
    // Written in the order red, green, blue, the reverse of a COLORREF's hex digits: the script's
    // 0x00FF8000 corresponds to #0080FF.
    std::snprintf(colour, sizeof colour, "#%02X%02X%02X", tint.red(), tint.green(), tint.blue());
    row("colour picker Tint", "chose blue 255, green 128", colour);
    // The sub-dialog is closed by now, so its text comes from the sheet's copy and not from the
    // box.
    row("push button moreButton", "opened the sub-dialog, typed a comment, OK", text(s.comment()));
    row("image button logoButton", "clicked", std::to_string(s.logoClicks()) + " click");
    row("link button helpLink", "clicked", std::to_string(s.helpClicks()) + " click");
    row("link label releaseNotes", "clicked", std::to_string(s.notesClicks()) + " click");
    row("message popup", "answered Yes", "result " + std::to_string(s.popupAnswer()));
    row("load dialog", "chose office.cfg", text(s.loaded()));
    row("label loadedFile", "shows the loaded file", text(s.find<Label>(L"loadedFile")->getLabel()));
    row("save dialog", "named copy.cfg", text(s.saved()));
    row("description savedFile", "shows the saved file", text(s.find<Label>(L"savedFile")->getLabel()));
    row("tab panel sheet", "pressed OK", "accepted " + std::to_string(s.accepts()) + " time");
    return rows;
}

// The first pass finds the widest entry of both leading columns, the second pads to that width
// plus two. With a widest control of 10 characters, one of 5 gets 7 spaces. The padding cannot go
// below two, and an empty list gives an empty string.
std::string formatChecks(const std::vector<SheetUser::Check>& checks) {
    size_t control = 0, action = 0;
    for (const SheetUser::Check& c : checks) {
        control = std::max(control, c.control.size());
        action = std::max(action, c.action.size());
    }
    std::string out;
    for (const SheetUser::Check& c : checks)
        out += c.control + std::string(control + 2 - c.control.size(), ' ') + c.action +
               std::string(action + 2 - c.action.size(), ' ') + c.value + "\n";
    return out;
}
