/*
 * Builds the list of callbacks that act as the user: they click and type into the page's real
 * windows, or send transitions straight to the host, and keep what they see in members that
 * report() later turns into text. A click that opens a dialog ends its step, and a later step
 * looks the dialog up and works in it, so the order of the steps matters. The custom paper steps
 * run between the page's own controls and the export. The callbacks hold a pointer to this object,
 * which must outlive them.
 */
#include "OthersPageUser.h"

#include "WindowPicture.h"

#include "core/Printer.h"
#include "forms/Forms.h"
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

// The export, the reading of the entries and the import all use this one path, so the import gets
// back exactly what the export wrote.
const wchar_t* const kArchive = L"C:\\tabs-settings.cfu";
const wchar_t* const kCustomPapers = L"chrome://base/content/dlg_custompapersize.xul";
const wchar_t* const kCustomPaperEntry = L"chrome://base/content/dlg_custompapersizedetail.xul";

// An archive that could not be read and one without entries both arrive here as an empty list and
// give the same text.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "(no archive)" : text;
}

// Null for a missing widget. The cast is to a reference, so a peer of another kind throws
// std::bad_cast instead of giving null.
HWND windowOf(SmartPtr<XUL::Visible> widget) {
    return widget ? dynamic_cast<XUL::Win32Peer&>(*widget->getPeer()).getHWND() : nullptr;
}

std::string textOf(HWND window) {
    // One character more than the text, for the terminator that GetWindowTextW writes; the resize
    // to the returned count drops it again. For "ab12" the buffer has 5 characters and the result
    // 4.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return narrow(text);
}

// The user moves into the box, selects its text and types over it.
void typeInto(HWND box, const std::wstring& text) {
    if (!box)
        return;
    SetFocus(box);
    Win::pump();
    // From 0 to -1 is the whole text for EM_SETSEL, so the typing replaces what the box held
    // instead of adding to it.
    SendMessageW(box, EM_SETSEL, 0, -1);
    Win::typeText(text);
}

// Takes a null dialog and gives a null window, so that a step can pass on a lookup that found
// nothing.
HWND windowIn(SmartPtr<XUL::GUI> gui, const wchar_t* id) {
    return gui ? windowOf(gui->findComponent(id)) : nullptr;
}

// For a dialog the caller has already found, such as the entry dialog nested in the list dialog;
// pressOK() finds its dialog by URL directly under the sheet. Does nothing without a dialog or
// root.
void pressOKOf(SmartPtr<XUL::GUI> dialog) {
    if (SmartPtr<XUL::SubDialog> root = dialog ? SmartPtr<XUL::SubDialog>(dialog->getRoot()) : nullptr)
        Win::click(windowOf(root->getOKButton()));
}

} // namespace

// Searches the sheet's own GUI; controls inside a dialog are reached with windowIn() and that
// dialog's GUI.
HWND OthersPageUser::window(const wchar_t* id) const {
    return windowOf(host_.getGUI()->findComponent(id));
}

std::string OthersPageUser::value(const char* feature) const {
    return settingText(host_.model()->getValue(feature));
}

std::vector<OthersPageUser::Step> OthersPageUser::steps() {
    // Makes a step that sets 2-sided printing through the host, without a click. The step keeps
    // the bare pointer `value` until it runs, so pass string literals.
    auto twoSided = [this](const char* value) {
        return [this, value](const Win::LoopTurn&) {
            host_.doTransition(SmartPtr<State::Transition>(new State::Transition("_2SidePrinting", value)),
                               false, true);
        };
    };
    std::vector<Step> steps = {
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
            // Read before the click below moves the focus, so this is what the box itself let
            // through while typing.
            codeShown_ = textOf(window(L"DepartmentCode"));
            Win::click(window(L"ePTKWJobSNMPCommunication"));
        },
        [this](const Win::LoopTurn&) {
            // Looked at one turn after the click. 2-sided printing was last set to "None", so the
            // state of DuplexAdjustment read here belongs to that value.
            snmpChecked_ =
                SendMessageW(window(L"ePTKWJobSNMPCommunication"), BM_GETCHECK, 0, 0) == BST_CHECKED;
            snmpSettingsEnabled_ = IsWindowEnabled(window(L"but_othSnmpSet")) != FALSE;
            duplexAdjustmentEnabled_ = IsWindowEnabled(window(L"DuplexAdjustment")) != FALSE;
            twoSided_ = value("_2SidePrinting");
            SmartPtr<XUL::ComboBox> tabs = host_.getGUI()->findComponent(L"cmb_DefMenSet");
            SmartPtr<XUL::DefaultListData> items(tabs->getData());
            // The first row that isn't the Others page is kept as a fallback, and the Finishing
            // row replaces it wherever it stands. With the rows others, general, finishing, `row`
            // goes from -1 to 1 to 2. It stays -1 when the list is empty or has only the Others
            // page, and then nothing is chosen.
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
    for (const Step& step : customPaperSteps())
        steps.push_back(step);
    const std::vector<Step> archiveSteps = {
        // Export into a file, change the paper size, import the file again, restore all defaults.
        [this](const Win::LoopTurn&) {
            // Taken before the export, as the value to compare with the one after the import.
            paperBefore_ = value("PrintPaperSize");
            Win::click(window(L"Export"));
        },
        [](const Win::LoopTurn&) { Dialogs::chooseFile(kArchive); },
        [this](const Win::LoopTurn&) {
            entries_ = archiveEntries();
            // The change to A5 comes after the export and before the import, so that an import
            // that does nothing leaves A5 in the report.
            host_.doTransition(SmartPtr<State::Transition>(new State::Transition("PrintPaperSize", "A5")),
                               false, true);
            paperChanged_ = value("PrintPaperSize");
            Win::click(window(L"Import"));
        },
        [](const Win::LoopTurn&) { Dialogs::chooseFile(kArchive); },
        [this](const Win::LoopTurn&) { pressOK(L"chrome://base/content/dlg_confirmImport.xul"); },
        [this](const Win::LoopTurn&) {
            // The import was confirmed in the step before, so its result is read here, before the
            // restore is started.
            paperImported_ = value("PrintPaperSize");
            Win::click(window(L"but_ResAllDef"));
        },
        [this](const Win::LoopTurn&) { pressOK(L"chrome://base/content/dlg_confirmRestoreAllDefaults.xul"); },
        [this](const Win::LoopTurn&) { paperRestored_ = value("PrintPaperSize"); },
    };
    steps.insert(steps.end(), archiveSteps.begin(), archiveSteps.end());
    return steps;
}

// The custom paper size button: the list dialog, its add button, the entry in millimetres, OK in
// both.
std::vector<OthersPageUser::Step> OthersPageUser::customPaperSteps() {
    // These lambdas look the dialogs up anew on each call, because the steps are built before any
    // dialog is open. They are copied into the steps, as the locals are gone when the steps run.
    const auto list = [this] { return host_.getGUI()->findSubDialog(kCustomPapers); };
    // The entry dialog is a child of the list dialog, so it is searched for there; null while
    // either of them is not open.
    const auto entry = [list] {
        SmartPtr<XUL::GUI> shown = list();
        return shown ? shown->findSubDialog(kCustomPaperEntry) : nullptr;
    };
    // Asks the printer named in the host's configuration each time, so calls before and after the
    // dialogs can differ.
    const auto customForms = [this] {
        std::string names;
        for (const Form& form :
             getCustomForms(Printer(settingTextW(host_.getConfig()["orvelle.printer.name"]))))
            names += (names.empty() ? "" : ", ") + narrow(form.name);
        return names.empty() ? std::string("none") : names;
    };
    return {
        [this, customForms](const Win::LoopTurn&) {
            customFormsBefore_ = customForms();
            Win::click(window(L"but_CusPapSiz"));
        },
        [list](const Win::LoopTurn&) { Win::click(windowIn(list(), L"button_add")); },
        [entry](const Win::LoopTurn&) { Win::click(windowIn(entry(), L"mm")); },
        [entry](const Win::LoopTurn&) { typeInto(windowIn(entry(), L"name"), L"Postcard"); },
        [entry](const Win::LoopTurn&) { typeInto(windowIn(entry(), L"width"), L"100"); },
        [entry](const Win::LoopTurn&) { typeInto(windowIn(entry(), L"height"), L"148"); },
        [this, entry](const Win::LoopTurn&) {
            // The picture comes after the fields are filled and before OK, while the dialog is
            // still there to be drawn.
            picture(entry(), "custompaper_entry", "the custom paper size entry dialog");
            pressOKOf(entry());
        },
        [this, list](const Win::LoopTurn&) {
            // Joins the first two columns of each row, with "; " between rows. A row without a
            // second column gives its name and a space.
            for (const Win::ListViewRow& row : Win::listViewRows(windowIn(list(), L"CustomPapers")))
                customEntry_ += (customEntry_.empty() ? "" : "; ") + narrow(row.texts.at(0)) + " " +
                                narrow(row.texts.size() > 1 ? row.texts[1] : std::wstring());
            picture(list(), "custompaper_list", "the custom paper size list dialog");
            pressOKOf(list());
        },
        [this, customForms](const Win::LoopTurn&) { customFormsAfter_ = customForms(); },
    };
}

void OthersPageUser::picture(SmartPtr<XUL::GUI> dialog, const std::string& name, const std::string& what) {
    SmartPtr<XUL::SubDialog> root = dialog ? SmartPtr<XUL::SubDialog>(dialog->getRoot()) : nullptr;
    // The earlier result stands last in the chain, so a picture is still tried after another one
    // failed, yet one failure keeps the flag false for good. A dialog that isn't open counts as a
    // failure too.
    picturesWritten_ =
        root &&
        saveWindowPicture(windowOf(root), pictures_ + "/" + name + ".png", "dialog \"" + name + "\"", what) &&
        picturesWritten_;
}

void OthersPageUser::pressOK(const wchar_t* dialogUrl) {
    SmartPtr<XUL::GUI> dialog = host_.getGUI()->findSubDialog(dialogUrl);
    // Without the dialog the step passes silently; the paper sizes in the report then show that
    // nothing was confirmed.
    if (!dialog)
        return;
    SmartPtr<XUL::SubDialog> root = dialog->getRoot();
    Win::click(windowOf(root->getOKButton()));
}

std::vector<std::string> OthersPageUser::archiveEntries() const {
    std::vector<std::string> names;
    // The library's Exception, as from a file that can't be loaded, is swallowed, and the names
    // gathered up to then are returned. Exceptions of other types pass through.
    try {
        Services::Archive archive{File(kArchive)};
        archive.load();
        for (const std::string& name : archive.getEntries())
            names.push_back(name);
    } catch (const Exception&) {
    }
    return names;
}

// Call it after the steps have run and while the host is alive: the members hold what the steps
// saw, but each value() here asks the model at the time of the call.
std::vector<std::string> OthersPageUser::report() const {
    return {
        "typed \"ab 1#2\" as department code: the box shows \"" + codeShown_ + "\", DepartmentCode " +
            (value("DepartmentCode").empty() ? "is empty" : "is set") + " (codes are not printed)",
        std::string("SNMP communication unticked: the box is ") + (snmpChecked_ ? "checked" : "clear") +
            ", JobSNMPCommunication " + value("JobSNMPCommunication") + ", the SNMP settings button " +
            (snmpSettingsEnabled_ ? "enabled" : "greyed"),
        "the sheet opens on: DefMenuSettings " + value("DefMenuSettings"),
        "custom paper sizes: the list dialog shows " + (customEntry_.empty() ? "nothing" : customEntry_) +
            "; the printer's custom forms before: " + customFormsBefore_ + ", after OK: " + customFormsAfter_,
        "exported to " + narrow(kArchive) + ": " + joined(entries_),
        "PrintPaperSize " + paperBefore_ + " exported, " + paperChanged_ + " after the change, " +
            paperImported_ + " after the import, " + paperRestored_ + " after restoring all defaults",
        std::string("2-sided printing ") + twoSided_ +
            ": the rules grey DuplexAdjustment: " + (duplexAdjustmentEnabled_ ? "no" : "yes") +
            " (DuplexAdjustment " + value("DuplexAdjustment") + ")",
    };
}
