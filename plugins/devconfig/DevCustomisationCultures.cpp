/*
 * Fills the language list of the customisation dialog from the locale folders of the "base"
 * package. A fixed table turns each culture name into a Windows locale identifier, and Windows
 * turns that into a readable language name. The member table is built before the folders are
 * looked up in it. The finished entries are sorted and go into the "Localisation" box with the
 * label as text and the culture name as id.
 */
#include "DevCustomisation.h"

#include "ui/components/lists/DefaultListData.h"
#include "ui/components/lists/DefaultListItem.h"

#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace Qvist {

namespace {

// Culture names and their locale identifiers; a name given twice keeps its later identifier.
const std::pair<const wchar_t*, int32_t> kCultures[] = {
    {L"af", 0x0436},    {L"sq", 0x041C},    {L"ar-ae", 0x3801}, {L"ar-bh", 0x3C01}, {L"ar-dz", 0x1401},
    {L"ar-eg", 0x0C01}, {L"ar-iq", 0x0801}, {L"ar-jo", 0x2C01}, {L"ar-kw", 0x3401}, {L"ar-lb", 0x3001},
    {L"ar-ly", 0x1001}, {L"ar-ma", 0x1801}, {L"ar-om", 0x2001}, {L"ar-qa", 0x4001}, {L"ar-sa", 0x0401},
    {L"ar-sy", 0x2801}, {L"ar-tn", 0x1C01}, {L"ar-ye", 0x2401}, {L"hy", 0x042B},    {L"az-az", 0x042C},
    {L"az-az", 0x082C}, {L"eu", 0x042D},    {L"be", 0x0423},    {L"bg", 0x0402},    {L"ca", 0x0403},
    {L"zh-cn", 0x0804}, {L"zh-hk", 0x0C04}, {L"zh-mo", 0x1404}, {L"zh-sg", 0x1004}, {L"zh-tw", 0x0404},
    {L"hr", 0x041A},    {L"cs", 0x0405},    {L"da", 0x0406},    {L"nl-nl", 0x0413}, {L"nl-be", 0x0813},
    {L"en-au", 0x0C09}, {L"en-bz", 0x2809}, {L"en-ca", 0x1009}, {L"en-cb", 0x2409}, {L"en-ie", 0x1809},
    {L"en-jm", 0x2009}, {L"en-nz", 0x1409}, {L"en-ph", 0x3409}, {L"en-za", 0x1C09}, {L"en-tt", 0x2C09},
    {L"en-gb", 0x0809}, {L"en-us", 0x0409}, {L"en", 0x0409},    {L"et", 0x0425},    {L"fa", 0x0429},
    {L"fi", 0x040B},    {L"fo", 0x0438},    {L"fr", 0x040C},    {L"fr-fr", 0x040C}, {L"fr-be", 0x080C},
    {L"fr-ca", 0x0C0C}, {L"fr-lu", 0x140C}, {L"fr-ch", 0x100C}, {L"gd-ie", 0x083C}, {L"gd", 0x043C},
    {L"de", 0x0407},    {L"de-de", 0x0407}, {L"de-at", 0x0C07}, {L"de-li", 0x1407}, {L"de-lu", 0x1007},
    {L"de-ch", 0x0807}, {L"el", 0x0408},    {L"he", 0x040D},    {L"hi", 0x0439},    {L"hu", 0x040E},
    {L"is", 0x040F},    {L"id", 0x0421},    {L"it", 0x0410},    {L"it-it", 0x0410}, {L"it-ch", 0x0810},
    {L"ja", 0x0411},    {L"ko", 0x0412},    {L"lv", 0x0426},    {L"lt", 0x0427},    {L"mk", 0x042F},
    {L"ms-my", 0x043E}, {L"ms-bn", 0x083E}, {L"mt", 0x043A},    {L"mr", 0x044E},    {L"no-no", 0x0414},
    {L"pl", 0x0415},    {L"pt-pt", 0x0816}, {L"pt-br", 0x0416}, {L"rm", 0x0417},    {L"ro", 0x0418},
    {L"ro-mo", 0x0818}, {L"ru", 0x0419},    {L"ru-mo", 0x0819}, {L"sa", 0x044F},    {L"sr-sp", 0x0C1A},
    {L"sr-sp", 0x081A}, {L"tn", 0x0432},    {L"sl", 0x0424},    {L"sk", 0x041B},    {L"sb", 0x042E},
    {L"es", 0x040A},    {L"es-es", 0x040A}, {L"es-ar", 0x2C0A}, {L"es-bo", 0x400A}, {L"es-cl", 0x340A},
    {L"es-co", 0x240A}, {L"es-cr", 0x140A}, {L"es-do", 0x1C0A}, {L"es-ec", 0x300A}, {L"es-gt", 0x100A},
    {L"es-hn", 0x480A}, {L"es-mx", 0x080A}, {L"es-ni", 0x4C0A}, {L"es-pa", 0x180A}, {L"es-pe", 0x280A},
    {L"es-pr", 0x500A}, {L"es-py", 0x3C0A}, {L"es-sv", 0x440A}, {L"es-uy", 0x380A}, {L"es-ve", 0x200A},
    {L"st", 0x0430},    {L"sw", 0x0441},    {L"sv-se", 0x041D}, {L"sv-fi", 0x081D}, {L"ta", 0x0449},
    {L"tt", 0x0444},    {L"th", 0x041E},    {L"tr-tr", 0x041F}, {L"ts", 0x0431},    {L"uk", 0x0422},
    {L"ur", 0x0420},    {L"uz-uz", 0x0843}, {L"uz-uz", 0x0443}, {L"vi", 0x042A},    {L"xh", 0x0434},
    {L"yi", 0x043D},    {L"zu", 0x0435},
};

// The name Windows gives the locale's language; empty when it has none.
std::wstring languageName(int32_t locale) {
    const LCID id = static_cast<LCID>(locale);
    // The first call only asks for the length, which counts the closing null, so a usable answer
    // is at least 1.
    const int length = GetLocaleInfoW(id, LOCALE_SLANGUAGE, nullptr, 0);
    if (length <= 0)
        return L"";
    std::vector<wchar_t> text(static_cast<size_t>(length));
    if (GetLocaleInfoW(id, LOCALE_SLANGUAGE, text.data(), length) <= 0)
        return L"";
    // Building from the pointer stops at the null, which keeps the terminator out of the label.
    return std::wstring(text.data());
}

} // namespace

void DevCustomisation::buildCultureTable() {
    // Assignment lets the later row win: "az-az" is first 0x042C and ends as 0x082C. Running this
    // again gives the same table.
    for (const auto& [name, locale] : kCultures)
        cultureTable[name] = locale;
}

void DevCustomisation::fillLocalisationList() {
    const std::list<std::wstring> cultures = m_host.getToolkit()->getURLResolver().getLocales(L"base");
    buildCultureTable();
    // Label and culture, one entry per culture: cultures that Windows names alike all stay,
    // ordered by label and then by culture name.
    std::vector<std::pair<std::wstring, std::wstring>> languages;
    for (const std::wstring& culture : cultures) {
        const std::wstring label = languageName(cultureTable[culture]);
        // A culture without a Windows name is shown by its own name, so no entry has a blank label
        // unless the culture name is itself empty.
        languages.emplace_back(label.empty() ? culture : label, culture);
    }
    // Pairs compare by label first, then culture. "en" and "en-us" share 0x0409 and so the same
    // label, and "en" comes first.
    std::sort(languages.begin(), languages.end());
    // Only neighbours equal in both label and culture are dropped, which is a culture listed
    // twice. The sort must come first to bring such pairs together.
    languages.erase(std::unique(languages.begin(), languages.end()), languages.end());
    SmartPtr<XUL::ComboBox> box = widget<XUL::ComboBox>("Localisation");
    SmartPtr<XUL::DefaultListData> items(box ? box->getData() : nullptr);
    if (!items)
        return;
    // The culture goes in as the item's id, which applyOpeningPDL compares with the model's value
    // to select the current language.
    for (const auto& [label, culture] : languages)
        items->push_back(XUL::DefaultListItem(label, culture));
}

} // namespace Qvist
