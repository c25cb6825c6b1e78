#include "forms/Forms.h"

#include "forms/FormsDatabase.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace Qvist {

namespace {

using FormsDatabase::Record;

// The built-in forms the driver takes, by paper number (DMPAPER). Number 3 (11 by 17 inches) is
// the driver's "Ledger" and number 60 (210 by 330 mm) its "Folio"; numbers 4 and 14 are not taken.
struct BuiltinPaper {
    int16_t id;
    const char* name;
};
constexpr BuiltinPaper kBuiltinPapers[] = {
    {1, "Letter"},
    {3, "Ledger"},
    {5, "Legal"},
    {6, "Statement"},
    {7, "Executive"},
    {8, "A3"},
    {9, "A4"},
    {11, "A5"},
    {12, "B4"},
    {13, "B5"},
    {19, "EnvelopeCom9"},
    {20, "EnvelopeCom10"},
    {27, "EnvelopeDL"},
    {28, "EnvelopeC5"},
    {37, "EnvelopeMonarch"},
    {41, "Legal13"},
    {43, "Postcard"},
    {60, "Folio"},
    {66, "A2"},
    {70, "A6"},
    {71, "EnvelopeKaku2"},
    {73, "EnvelopeCHO3"},
    {74, "EnvelopeCHO4"},
    {82, "PostcardDR"},
    {91, "EnvelopeYOU4"},
};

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

const char* builtinPaper(int16_t id) {
    for (const BuiltinPaper& paper : kBuiltinPapers)
        if (paper.id == id)
            return paper.name;
    return nullptr;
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
            if (const char* paper = builtinPaper(position))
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
