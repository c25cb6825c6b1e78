#include "paper/FormsListData.h"

#include "forms/PapersHex.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "paper/PackageBitmap.h"
#include "services/logger/Logger.h"
#include "ui/components/lists/ListIndex.h"

#include <qvplatform/Text.h>

#include <algorithm>
#include <optional>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace Qvist {

namespace {

const wchar_t* const kDownloadServiceIcon = L"chrome://base/content/bitmaps/fennick_UD_tb.bmp";
const wchar_t* const kFormIcon = L"chrome://base/content/bitmaps/twin_red.bmp";
const wchar_t* const kOverwriteDialog = L"chrome://base/content/dlg_overwrite.xul";

// A form a download-service customisation package installed: its first "_G" ends the name, and
// something stands before it.
bool isDownloadServiceForm(const std::wstring& name) {
    return name.size() > 2 && name.find(L"_G") == name.size() - 2;
}

std::string quotedNames(const std::vector<std::wstring>& names) {
    std::string text;
    for (const std::wstring& name : names)
        text += (text.empty() ? "\"" : ", \"") + narrow(name) + "\"";
    return text;
}

void warn(const std::string& text) {
    Services::Logger::getInstance()->print(Services::Logger::kWarning, text);
}

// ---- papers.hex ------------------------------------------------------------------------------

void appendHex(std::string& text, uint32_t value, int digits) {
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%.*X", digits, static_cast<unsigned>(value));
    text += buffer;
}

// One form's part of the text: its name's units (low byte first), "0000", width, height.
std::string hexOf(const Form& form) {
    std::string entry;
    for (wchar_t unit : form.name) {
        appendHex(entry, static_cast<uint32_t>(unit) & 0xFF, 2);
        appendHex(entry, (static_cast<uint32_t>(unit) >> 8) & 0xFF, 2);
    }
    entry += "0000";
    appendHex(entry, static_cast<uint32_t>(form.width), 8);
    appendHex(entry, static_cast<uint32_t>(form.height), 8);
    return entry;
}

// The forms of a papers.hex text into `forms` (the text's byte rule is the forms' own; a name the
// list holds already, in any case, is read once); false for a text that is not one or that holds
// more than kMaxForms forms.
bool readPapersText(const char* text, std::vector<Form>& forms) {
    std::optional<std::vector<Form>> papers =
        parsePapersHex(text ? std::string_view(text) : std::string_view());
    if (!papers || papers->size() > FormsListData::kMaxForms)
        return false;
    for (Form& paper : *papers) {
        const bool known = std::any_of(forms.begin(), forms.end(), [&](const Form& form) {
            return QvPlatform::equalNoCase(form.name, paper.name);
        });
        if (!known)
            forms.push_back(std::move(paper));
    }
    return true;
}

} // namespace

// ---- FormData --------------------------------------------------------------------------------

FormData::~FormData() = default;

Colour FormData::getMask() const {
    return icon ? Colour(std::string("#FF0000")) : Colour();
}

std::vector<std::wstring> FormData::getData() const {
    char size[96];
    if (inInches)
        std::snprintf(size, sizeof size, "%.2f x %.2f $IDS_ST_INCH;", width / 1000.0 / 25.4,
                      height / 1000.0 / 25.4);
    else
        std::snprintf(size, sizeof size, "%.1f x %.1f $IDS_ST_MM;", width / 1000.0, height / 1000.0);
    return {name, widen(size)};
}

// ---- FormsListData ---------------------------------------------------------------------------

FormsListData::FormsListData(SmartPtr<XUL::Toolkit> toolkit, std::vector<Form> forms, bool withIcons)
    : baselineForms(std::move(forms)), toolkit_(toolkit) {
    for (const Form& form : baselineForms) {
        rows.emplace_back(form);
        if (withIcons && isDownloadServiceForm(form.name))
            hasFennickForms = true;
    }
    if (hasFennickForms) {
        SmartPtr<Image> downloaded = loadIcon(toolkit_, kDownloadServiceIcon);
        SmartPtr<Image> other = loadIcon(toolkit_, kFormIcon);
        for (FormData& row : rows)
            row.icon = isDownloadServiceForm(row.name) ? downloaded : other;
    }
    columns = {L"$IDS_STB_LISTNAME;", L"$IDS_STB_LISTSIZE;"};
}

FormsListData::~FormsListData() = default;

void FormsListData::raise(Signal<XUL::ListDataEventArg>& signal, uint64_t index,
                          XUL::ListDataEventType type) {
    signal.emit(XUL::ListDataEventArg(*this, index, type));
}

SmartPtr<Image> FormsListData::loadIcon(SmartPtr<XUL::Toolkit> toolkit, const wchar_t* url) const {
    if (!toolkit)
        toolkit = toolkit_;
    return toolkit ? loadPackageBitmap(*toolkit, url) : nullptr;
}

XUL::ListViewItem& FormsListData::at(const std::wstring& id) {
    for (FormData& row : rows)
        if (row.getId() == id)
            return row;
    throw XUL::KeyError(narrow(id));
}

XUL::ListViewItem& FormsListData::at(uint64_t index) {
    return XUL::checkedAt(rows, index);
}

void FormsListData::setSelectedIndex(uint64_t index) {
    if (index == selection)
        return;
    selection = index;
    raise(onSelectionChange, index, XUL::SelectionChanged);
}

void FormsListData::setSelected(const std::wstring& id) {
    if (selection < rows.size() && rows[selection].getId() == id)
        return;
    for (uint64_t i = 0; i < rows.size(); ++i)
        if (rows[i].getId() == id) {
            selection = i;
            raise(onSelectionChange, i, XUL::SelectionChanged);
            return;
        }
    throw XUL::KeyError(narrow(id));
}

void FormsListData::setSelected(const XUL::ListItem& item) {
    setSelected(item.getId());
}

void FormsListData::removeAt(size_t index) {
    if (index >= rows.size())
        return;
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
    raise(onContentChange, index, XUL::ItemRemoved);
    if (index == selection) {
        selection = 0;
        raise(onSelectionChange, 0, XUL::SelectionChanged);
    } else if (index < selection && selection <= rows.size()) {
        // The selected form moved up with the rows after the removed one.
        --selection;
    }
}

void FormsListData::setUnits(const std::map<std::wstring, std::wstring>& unitByName,
                             const std::wstring& defaultUnit) {
    for (uint64_t i = 0; i < rows.size(); ++i) {
        auto unit = unitByName.find(rows[i].name);
        rows[i].inInches = (unit == unitByName.end() ? defaultUnit : unit->second) == L"inch";
        raise(onContentChange, i, XUL::ItemUpdated);
    }
}

void FormsListData::appendForm(Form form, SmartPtr<XUL::GUI> gui, bool inInches, bool askOverwrite) {
    if (askOverwrite) {
        auto same = std::find_if(rows.begin(), rows.end(), [&](const FormData& row) {
            return QvPlatform::equalNoCase(row.name, form.name);
        });
        if (same != rows.end()) {
            overwriteConfirmed = false;
            SmartPtr<XUL::GUI> dialog = gui ? gui->openSubDialog(kOverwriteDialog) : nullptr;
            if (SmartPtr<XUL::SubDialog> root =
                    dialog ? SmartPtr<XUL::SubDialog>(dialog->getRoot()) : nullptr) {
                root->accepting.connect(this, &FormsListData::onOverwriteConfirmed);
                dialog->show();
            }
            if (overwriteConfirmed) {
                *same = FormData(form);
                same->inInches = inInches;
                raise(onContentChange, static_cast<uint64_t>(same - rows.begin()), XUL::ItemUpdated);
            }
            return;
        }
    }
    FormData row(form);
    if (hasFennickForms)
        row.icon = loadIcon(gui ? gui->getToolkit() : nullptr, kFormIcon);
    row.inInches = inInches;
    rows.push_back(std::move(row));
    const uint64_t index = rows.size() - 1;
    raise(onContentChange, index, XUL::ItemInserted);
    raise(onSelectionChange, index, XUL::SelectionChanged);
}

std::vector<std::wstring> FormsListData::commitForms(Printer printer) {
    std::sort(baselineForms.begin(), baselineForms.end());
    std::stable_sort(rows.begin(), rows.end(),
                     [](const FormData& a, const FormData& b) { return static_cast<const Form&>(a) < b; });
    const std::vector<Form> now(rows.begin(), rows.end());
    std::vector<Form> removed, added, keptBefore, keptAfter;
    std::set_difference(baselineForms.begin(), baselineForms.end(), now.begin(), now.end(),
                        std::back_inserter(removed));
    std::set_difference(now.begin(), now.end(), baselineForms.begin(), baselineForms.end(),
                        std::back_inserter(added));
    std::set_intersection(baselineForms.begin(), baselineForms.end(), now.begin(), now.end(),
                          std::back_inserter(keptBefore));
    std::set_intersection(now.begin(), now.end(), baselineForms.begin(), baselineForms.end(),
                          std::back_inserter(keptAfter));

    // The new baseline is what the printer holds now: the rows, with each refused change undone.
    std::vector<Form> baseline = now;
    std::vector<std::wstring> refused;
    const auto placeOf = [&](const Form& form) {
        return std::find_if(baseline.begin(), baseline.end(),
                            [&](const Form& kept) { return kept.name == form.name; });
    };
    for (const Form& form : removed)
        if (!form.removeForm(printer)) {
            refused.push_back(form.name);
            baseline.push_back(form);
        }
    for (const Form& form : added)
        if (!form.addForm(printer)) {
            refused.push_back(form.name);
            if (auto place = placeOf(form); place != baseline.end())
                baseline.erase(place);
        }
    for (size_t i = 0; i < keptAfter.size() && i < keptBefore.size(); ++i) {
        const Form& after = keptAfter[i];
        const Form& before = keptBefore[i];
        if (after.width == before.width && after.height == before.height)
            continue;
        if (!after.setForm(printer)) {
            refused.push_back(after.name);
            if (auto place = placeOf(after); place != baseline.end())
                *place = before;
        }
    }
    std::sort(baseline.begin(), baseline.end());
    baselineForms = std::move(baseline);
    if (!refused.empty())
        warn("Custom paper forms: the printer's forms database refused " + quotedNames(refused) +
             "; the next commit tries again");
    if (selection >= rows.size())
        setSelectedIndex(rows.size() - 1);
    return refused;
}

std::string FormsListData::toHexString() const {
    std::string forms;
    uint32_t count = 0;
    std::vector<std::wstring> leftOut;
    for (const FormData& row : rows) {
        const std::string entry = hexOf(row);
        if (8 + forms.size() + entry.size() > kHexCapacity) {
            leftOut.push_back(row.name);
            continue;
        }
        forms += entry;
        ++count;
    }
    if (!leftOut.empty())
        warn("papers.hex: the forms " + quotedNames(leftOut) + " do not fit and are left out");
    std::string text;
    appendHex(text, count, 8);
    return text + forms;
}

bool FormsListData::fromHexString(const char* text) {
    std::vector<Form> forms;
    if (!readPapersText(text, forms))
        return false;
    for (size_t i = rows.size(); i-- > 0;)
        removeAt(i);
    for (const Form& form : forms)
        appendForm(form, nullptr, false, false);
    setSelectedIndex(0);
    return true;
}

} // namespace Qvist
