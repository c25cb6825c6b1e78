#include "PaperTypeLabels.h"

#include "core/BackingStore.h"
#include "core/SmartPtr.h"
#include "services/Localise.h"

#include <cwctype>
#include <sstream>

namespace Qvist {

namespace {

const wchar_t kWeightedEnding[] = L"_WGT;";
const wchar_t kDollarEntity[] = L"QvLiteralDollar";

bool endsWith(const std::wstring& text, const std::wstring& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

} // namespace

std::string toDecimalString(int number) {
    std::ostringstream out;
    out << number;
    return out.str();
}

std::string userTypeName(int number) {
    return "UserType" + toDecimalString(number);
}

std::wstring userTypeLabelId(const std::wstring& id, bool weighted) {
    std::wstring label = L"$IDS_CMBPTC_";
    for (wchar_t unit : id)
        label += static_cast<wchar_t>(std::towupper(static_cast<wint_t>(unit)));
    return label + (weighted ? kWeightedEnding : L";");
}

std::wstring generationLabel(const std::wstring& label, bool weighted) {
    const std::wstring ending = kWeightedEnding;
    if (weighted) {
        if (endsWith(label, ending) || !endsWith(label, L";"))
            return label;
        return label.substr(0, label.size() - 1) + ending;
    }
    if (!endsWith(label, ending))
        return label;
    return label.substr(0, label.size() - ending.size()) + L";";
}

std::wstring literalLabel(Services::Localise& localise, const std::wstring& text) {
    if (text.find(L'$') == std::wstring::npos)
        return text;
    if (localise.text(kDollarEntity) != L"$") {
        static const char kEntity[] = "<!ENTITY QvLiteralDollar \"$\">\n";
        SmartPtr<BackingStore> entity(new BackingStore(0, nullptr));
        entity->write(kEntity, sizeof kEntity - 1);
        entity->seekStart(0);
        localise.load(entity);
    }
    const std::wstring reference = std::wstring(L"$") + kDollarEntity + L";";
    std::wstring out;
    for (wchar_t unit : text)
        if (unit == L'$')
            out += reference;
        else
            out += unit;
    return out;
}

} // namespace Qvist
