// The printer's custom paper forms as the Others tab hands them to the custom paper size dialog
// and commits them on OK: the forms the model family accepts, the dialog that edits them and the
// commit to the printer's forms. The forms list model and its dialog belong to the custom paper
// sizes of the Finishing and paper panels; until they are built, the product's list keeps the
// forms, shows no dialog and commits nothing. Tests install a maker of their own.
#pragma once
#include "core/Printer.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "forms/Form.h"
#include "ui/xul/GUI.h"

#include <functional>
#include <string>
#include <vector>

namespace Qvist {

class UIHost;

class CustomFormsList : public virtual RefCount {
public:
    using Maker = std::function<SmartPtr<CustomFormsList>(UIHost&, std::vector<Form>)>;

    explicit CustomFormsList(std::vector<Form> forms) : forms_(std::move(forms)) {}
    ~CustomFormsList() override = default;

    // The list over `forms`: the maker's when one is set, else this class.
    static SmartPtr<CustomFormsList> make(UIHost& host, std::vector<Form> forms);
    // An empty maker restores the default.
    static void setMaker(Maker maker);

    const std::vector<Form>& forms() const { return forms_; }
    // Runs the custom paper size dialog over the list as a modal sub-dialog of `parent`.
    virtual void showDialog(UIHost& host, SmartPtr<XUL::GUI> parent);
    // Makes the printer's custom forms follow the list; a failure throws.
    virtual void commitForms(Printer& printer);
    // The papers.hex text of the list, within kHexCapacity characters: the count ("%.8X"), then
    // per form its name's UTF-16 units (low byte, high byte), "0000", width and height in
    // micrometres ("%.8X"). Forms that do not fit are left out, with a Warning naming them.
    virtual std::string toHexString() const;
    // Replaces the forms by those of a papers.hex text; false, with the list unchanged, for a text
    // that is not one (cut, a digit other than 0-9 and A-F, a name of more than 255 units or
    // without its end, more than 100 forms). A count of zero or below empties the list. Of names
    // equal without case the first stays.
    virtual bool fromHexString(const std::string& text);

    static constexpr size_t kHexCapacity = 8191;
    static constexpr size_t kMaxForms = 100;
    static constexpr size_t kMaxNameUnits = 255;

protected:
    std::vector<Form> forms_;
};

} // namespace Qvist
