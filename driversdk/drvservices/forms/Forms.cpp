#include "forms/Forms.h"

#include "core/SpoolSSWrapper.h"
#include "devmode/PaperNames.h"
#include "qvplatform/Text.h"

#include <cstdio>
#include <cstdlib>

namespace Qvist {

namespace {

struct FormRecord {
    std::wstring name;
    uint32_t flags;
    int32_t width, height;
};

// The server's or printer's forms, level 1; empty when they cannot be listed.
std::vector<FormRecord> enumerateForms(Printer printer) {
    SpoolSSWrapper* spooler = SpoolSSWrapper::getInstance();
    DWORD needed = 0, count = 0;
    spooler->EnumFormsW(printer, 1, nullptr, 0, &needed, &count);
    if (needed == 0)
        return {};
    std::vector<BYTE> buffer(needed, 0);
    if (!spooler->EnumFormsW(printer, 1, buffer.data(), needed, &needed, &count))
        return {};
    std::vector<FormRecord> out;
    const auto* forms = reinterpret_cast<const FORM_INFO_1W*>(buffer.data());
    for (DWORD i = 0; i < count && (i + 1) * sizeof(FORM_INFO_1W) <= buffer.size(); ++i)
        out.push_back(
            {forms[i].pName ? forms[i].pName : L"", forms[i].Flags, forms[i].Size.cx, forms[i].Size.cy});
    return out;
}

bool isPlaceholderSlot(const FormRecord& form) {
    const bool a4 = form.width == 210000 && form.height == 297000;
    const bool letter = form.width == 215900 && form.height == 279400;
    if (!a4 && !letter)
        return false;
    for (int slot = 1; slot <= 20; ++slot) {
        wchar_t name[32];
        std::swprintf(name, 32, L"Custom Paper Size %02d", slot);
        if (QvPlatform::equalNoCase(form.name, name))
            return true;
    }
    return false;
}

bool within(int32_t a, int32_t b) {
    return std::abs(static_cast<int64_t>(a) - b) <= 1000;
}

} // namespace

std::vector<Form> getCustomForms(Printer printer) {
    std::vector<Form> out;
    for (const FormRecord& form : enumerateForms(printer))
        if (form.flags == FORM_USER && !isPlaceholderSlot(form))
            out.push_back({form.name, form.width, form.height});
    return out;
}

std::list<Form2> getAllForms(Printer printer) {
    const std::vector<FormRecord> forms = enumerateForms(Printer(printer.getServerName()));
    std::list<Form2> out;
    for (size_t i = 0; i < forms.size(); ++i) {
        const FormRecord& form = forms[i];
        const auto position = static_cast<short>(i + 1);
        if (form.flags == FORM_BUILTIN) {
            const std::string paper = PaperNames::nameOf(PaperNames::paperNames(), position);
            if (!paper.empty())
                out.emplace_back(paper, form.name, form.width, form.height, FORM_BUILTIN, position, false);
        } else if (form.flags != FORM_PRINTER && form.width >= 64000 && form.width <= 313400 &&
                   form.height >= 127000 && form.height <= 1320800) {
            bool builtinSize = false;
            for (size_t j = 0; j < i && forms[j].flags == FORM_BUILTIN && !builtinSize; ++j)
                builtinSize = within(forms[j].width, form.width) && within(forms[j].height, form.height);
            out.emplace_back("Custom", form.name, form.width, form.height, form.flags, position, builtinSize);
        }
    }
    return out;
}

} // namespace Qvist
