#include "forms/Forms.h"

#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/TextConv.h"
#include "forms/FormsDatabase.h"
#include "services/logger/Trace.h"
#include "qvplatform/Text.h"

#include <algorithm>
#include <utility>

namespace Qvist {

namespace {

using FormsDatabase::Record;

const std::wstring kCustomPapers = L"CustomPapers";
const std::wstring kSlotPrefix = L"Custom Paper Size ";
constexpr int kSlots = 20;

bool isSlotName(const std::wstring& name) {
    const size_t digits = kSlotPrefix.size();
    if (name.size() != digits + 2)
        return false;
    const wchar_t tens = name[digits], ones = name[digits + 1];
    if (tens < L'0' || tens > L'9' || ones < L'0' || ones > L'9')
        return false;
    const int slot = (tens - L'0') * 10 + (ones - L'0');
    return slot >= 1 && slot <= kSlots && QvPlatform::equalNoCase(name.substr(0, digits), kSlotPrefix);
}

// A slot the custom paper dialog made that still holds its first size, A4 or Letter.
bool isPlaceholderSlot(const Record& form) {
    const bool a4 = form.width == 210000 && form.height == 297000;
    const bool letter = form.width == 215900 && form.height == 279400;
    return (a4 || letter) && isSlotName(form.name);
}

} // namespace

std::vector<Form> getCustomForms(Printer printer) {
    std::vector<Record> forms = FormsDatabase::enumerate(printer);
    std::vector<Form> out;
    out.reserve(forms.size());
    for (Record& form : forms)
        if (form.flags == FORM_USER && !isPlaceholderSlot(form))
            out.emplace_back(std::move(form.name), form.width, form.height);
    return out;
}

std::vector<std::wstring> getFormNames(Printer printer) {
    std::vector<std::wstring> names;
    for (Record& form : FormsDatabase::enumerate(printer))
        if (!isPlaceholderSlot(form))
            names.push_back(std::move(form.name));
    return names;
}

std::vector<std::wstring> readCustomFormsRegistry(Printer& printer) {
    return PrinterRegistry(printer, kCustomPapers).getMultiStringValue(kCustomPapers);
}

void writeCustomFormsRegistry(std::vector<std::wstring>& entries, Printer& printer) {
    try {
        // Readers pair the entries in order, and an empty one would not survive reading.
        if (std::any_of(entries.begin(), entries.end(),
                        [](const std::wstring& entry) { return entry.empty(); }))
            throw RegistryError(L"CustomPapers entries must not be empty");
        PrinterRegistry(printer, kCustomPapers).setValue(entries);
    } catch (const RegistryError& e) {
        Services::Trace::exception(__FILE_NAME__, "writeCustomFormsRegistry", narrow(e.what()));
    }
}

} // namespace Qvist
