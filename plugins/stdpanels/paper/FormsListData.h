// The printer's custom paper sizes as the list model the custom paper size dialog edits: one row
// per form with its name and its size in millimetres or inches, adding, replacing and removing
// rows in memory, then making the printer's forms database follow the rows in one commit. It also
// writes the rows as the papers.hex text a configuration archive carries and reads them back.
//
// Users: the Others tab builds one over the printer's custom forms the model family accepts, lends
// it to DlgCustomPaperSize, exports and imports it as papers.hex and commits it when the sheet
// applies its settings.
#pragma once
#include "core/Printer.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "forms/Form.h"
#include "resources/Image.h"
#include "ui/components/Toolkit.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/lists/ListViewData.h"
#include "ui/xul/GUI.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace Qvist {

// One row: a form, the unit its size is shown in and its icon.
class FormData : public XUL::ListViewItem, public Form {
public:
    explicit FormData(const Form& form) : Form(form) {}
    // A copy keeps the form and the unit but not the icon; assignment takes all three.
    FormData(const FormData& other) : XUL::ListViewItem(), Form(other), inInches(other.inInches) {}
    FormData& operator=(const FormData& other) = default;
    // Moves, as the rows' vector makes when it grows, keep the icon.
    FormData(FormData&& other) noexcept
        : XUL::ListViewItem(), Form(std::move(other)), inInches(other.inInches), icon(std::move(other.icon)) {
    }
    FormData& operator=(FormData&& other) = default;
    ~FormData() override;

    const std::wstring& getId() const override { return name; }
    SmartPtr<Image> getImage() const override { return icon; }
    bool hasMask() const override { return static_cast<bool>(icon); }
    Colour getMask() const override;
    const std::wstring& getLabel() const override { return name; }
    XUL::ListItemState getState() const override { return XUL::StateNormal; }
    // The name, then the size: "210.0 x 297.0 $IDS_ST_MM;" or "8.27 x 11.69 $IDS_ST_INCH;".
    std::vector<std::wstring> getData() const override;

    bool inInches = false;
    SmartPtr<Image> icon;
};

class FormsListData : public XUL::ListViewData, public SignalTarget {
public:
    // The rows of `forms` in their order, which are also the baseline the first commit starts
    // from. With `withIcons` and a download-service form among them (a name whose first "_G" is
    // its last two units, "A_G" but not "_G"), every row gets an icon: download-service forms
    // one, the others another. The toolkit loads the icons.
    FormsListData(SmartPtr<XUL::Toolkit> toolkit, std::vector<Form> forms, bool withIcons);
    ~FormsListData() override;

    XUL::ListViewItem& at(const std::wstring& id) override;
    XUL::ListViewItem& at(uint64_t index) override;
    uint64_t size() const override { return rows.size(); }
    uint64_t selectedIndex() const override { return selection; }
    void setSelectedIndex(uint64_t index) override;
    void setSelected(const std::wstring& id) override;
    void setSelected(const XUL::ListItem& item) override;
    std::vector<std::wstring> getColumns() const override { return columns; }

    // Removing the selected row selects row 0; removing a row above it keeps the same form
    // selected.
    void removeAt(size_t index);
    // Each row's unit from its name's entry ("inch" or "mm"), `defaultUnit` for a name without.
    void setUnits(const std::map<std::wstring, std::wstring>& unitByName, const std::wstring& defaultUnit);
    // Appends the form; with `askOverwrite` a row of the same name without case is replaced
    // instead, once the user agrees over `gui`, and never doubled. Without a GUI the list's own
    // toolkit loads the icon.
    void appendForm(Form form, SmartPtr<XUL::GUI> gui, bool inInches, bool askOverwrite);
    // Makes the printer's forms database follow the rows: removes the baseline's forms that are
    // no row, adds the rows that are not in the baseline, resizes the others whose size changed.
    // Rows end sorted by name. The new baseline is the rows, except that a form the spooler
    // refused keeps its place as it was, so that the next commit tries it again. Returns the
    // refused forms' names (logged as a Warning); empty when all went through.
    std::vector<std::wstring> commitForms(Printer printer);

    // The papers.hex text of the rows, at most kHexCapacity characters: the count ("%.8X"),
    // then per form its name's UTF-16 units (low byte, then high byte, "%.2X" each), "0000",
    // width and height in micrometres ("%.8X"). Forms that do not fit are left out, with a
    // Warning naming them.
    std::string toHexString() const;
    // Replaces the rows by the forms of a papers.hex text, in millimetres, row 0 selected. A
    // text that is not one (cut, a digit other than 0-9 and A-F, a name of more than 255 units or
    // without its end, more than kMaxForms forms) changes nothing and gives false. A count of zero
    // or below empties the list. Of names equal without case the first stays.
    bool fromHexString(const char* text);
    bool fromHexString(const std::string& text) { return fromHexString(text.c_str()); }

    void onOverwriteConfirmed(XUL::SubDialogEventArg&) { overwriteConfirmed = true; }

    static constexpr size_t kHexCapacity = 8191;
    static constexpr size_t kMaxForms = 100;
    static constexpr size_t kMaxNameUnits = 255;

    uint64_t selection = 0;
    std::vector<FormData> rows;
    std::vector<FormData> savedRows;
    std::vector<Form> baselineForms;
    std::vector<std::wstring> columns;
    bool hasFennickForms = false;
    bool overwriteConfirmed = false;

private:
    void raise(Signal<XUL::ListDataEventArg>& signal, uint64_t index, XUL::ListDataEventType type);
    SmartPtr<Image> loadIcon(SmartPtr<XUL::Toolkit> toolkit, const wchar_t* url) const;

    SmartPtr<XUL::Toolkit> toolkit_;
};

} // namespace Qvist
