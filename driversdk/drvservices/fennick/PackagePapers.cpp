#include "fennick/PackagePapers.h"

#include "forms/Forms.h"
#include "forms/PapersHex.h"

#include "core/BackingStore.h"

#include <algorithm>
#include <optional>

namespace Qvist {

namespace {

// Names compare with the ASCII letters folded to lower case, other units as they are.
std::wstring folded(std::wstring name) {
    for (wchar_t& c : name)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return name;
}

std::optional<Form> findForm(const std::vector<Form>& forms, const std::wstring& key) {
    for (const Form& form : forms)
        if (folded(form.name) == key)
            return form;
    return std::nullopt;
}

} // namespace

std::vector<Form> readPaperFile(const File& file) {
    if (!file.exists())
        return {};
    BackingStore store;
    if (!store.load(file))
        return {};
    std::string text(kMaxPapersFileBytes, '\0');
    store.seekStart(0);
    text.resize(store.read(text.data(), text.size()));
    return parsePapersHex(text).value_or(std::vector<Form>());
}

void importPackagePapers(const File& file, Printer printer, bool merge) {
    if (!file.exists())
        return;
    const std::vector<Form> papers = readPaperFile(file);
    const std::vector<Form> forms = getCustomForms(printer);
    for (Form paper : papers) {
        const std::wstring key = folded(paper.name);
        if (auto earlier = findForm(forms, key + L"_g"))
            earlier->removeForm(printer);
        paper.name += L"_G";
        const bool added = paper.addForm(printer);
        if (merge && added)
            if (auto own = findForm(forms, key))
                own->removeForm(printer);
    }
}

void removePackagePapers(const File& file, Printer printer) {
    if (!file.exists())
        return;
    const std::vector<Form> papers = readPaperFile(file);
    const std::vector<Form> forms = getCustomForms(printer);
    for (const Form& paper : papers)
        if (auto imported = findForm(forms, folded(paper.name) + L"_g"))
            imported->removeForm(printer);
    file.remove();
}

} // namespace Qvist
