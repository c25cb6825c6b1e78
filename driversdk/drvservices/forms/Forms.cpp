#include "forms/Forms.h"

#include "devmode/PaperNames.h"
#include "forms/FormsDatabase.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace Qvist {

namespace {

using FormsDatabase::Record;

// The built-in forms the driver takes are those the DEVMODE names, less three numbers: the list
// has one form for "Ledger" (number 3, 11 by 17 inches; not 4, 17 by 11, nor 17, "11x17") and
// one for "Folio" (number 60, 210 by 330 mm; not 14, 8.5 by 13 inches).
constexpr int16_t kNotTaken[] = {4, 14, 17};

// The forms the printer driver defines, by spooler form name (with case).
struct PrinterPaper {
    const wchar_t* formName;
    const char* name;
};
constexpr PrinterPaper kPrinterPapers[] = {
    {L"A0", "A0"},
    {L"A1", "A1"},
    {L"A3Wide", "A3Wide"},
    {L"Computer", "Computer"},
    {L"Square85", "Square85"},
    {L"13x19inch", "_13x19inch"},
    {L"ROC16K", "ROC16K"},
    {L"ROC8K", "ROC8K"},
    {L"SRA3", "SRA3"},
    {L"320x460mm", "_320x460mm"},
    {L"Legal135", "Legal135"},
    {L"IndexCard", "IndexCard"},
};

// The sizes of user forms the driver takes, thousandths of a millimetre, bounds included.
constexpr int32_t kMinWidth = 64000, kMaxWidth = 313400;
constexpr int32_t kMinHeight = 127000, kMaxHeight = 1320800;
// How far a size may lie from a built-in form's to count as the same, either way.
constexpr int64_t kSameSize = 1000;

std::string builtinPaper(int16_t id) {
    if (std::find(std::begin(kNotTaken), std::end(kNotTaken), id) != std::end(kNotTaken))
        return {};
    return PaperNames::nameOf(PaperNames::paperNames(), id);
}

const char* printerPaper(const std::wstring& formName) {
    for (const PrinterPaper& paper : kPrinterPapers)
        if (formName == paper.formName)
            return paper.name;
    return nullptr;
}

bool usableUserSize(const Record& form) {
    return form.width >= kMinWidth && form.width <= kMaxWidth && form.height >= kMinHeight &&
           form.height <= kMaxHeight;
}

bool sameSize(const Record& a, const Record& b) {
    return std::abs(static_cast<int64_t>(a.width) - b.width) <= kSameSize &&
           std::abs(static_cast<int64_t>(a.height) - b.height) <= kSameSize;
}

// Whether a built-in form of the leading run of built-in forms before `end` has the form's size.
bool hasBuiltinSize(const std::vector<Record>& forms, size_t end, const Record& form) {
    for (size_t i = 0; i < end && forms[i].flags == FORM_BUILTIN; ++i)
        if (sameSize(forms[i], form))
            return true;
    return false;
}

} // namespace

std::list<Form2> getAllForms(Printer printer) {
    const std::vector<Record> forms = FormsDatabase::enumerate(Printer(printer.getServerName()));
    // A larger position would wrap into the key markers of Form2's id.
    const size_t count = std::min<size_t>(forms.size(), std::numeric_limits<int16_t>::max());
    std::list<Form2> out;
    for (size_t i = 0; i < count; ++i) {
        const Record& form = forms[i];
        const auto position = static_cast<int16_t>(i + 1);
        if (form.flags == FORM_BUILTIN) {
            if (const std::string paper = builtinPaper(position); !paper.empty())
                out.emplace_back(paper, form.name, form.width, form.height, FORM_BUILTIN, position, false);
        } else if (form.flags == FORM_PRINTER) {
            if (const char* paper = printerPaper(form.name))
                out.emplace_back(paper, form.name, form.width, form.height, FORM_PRINTER, position, false);
        } else if (usableUserSize(form)) {
            out.emplace_back("Custom", form.name, form.width, form.height, form.flags, position,
                             hasBuiltinSize(forms, i, form));
        }
    }
    return out;
}

} // namespace Qvist
