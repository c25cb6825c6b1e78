// The installed font families, as fontconfig lists them: one entry per family, outline fonts as
// TrueType fonts, the others as raster fonts.
#include "gdi/GdiObjects.h"

#include "qvplatform/Text.h"

#include <fontconfig/fontconfig.h>

#include <optional>
#include <set>

namespace {

using namespace QvWin32::Gdi;

using QvPlatform::Gdi::FontFamily;

// The installed families as fontconfig lists them, once each.
std::vector<FontFamily> installedFamilies(const std::string& only) {
    // Held until the fontconfig objects are destroyed, as the list is read through pointers into
    // them.
    std::lock_guard<std::mutex> hold(fontconfigLock());
    FcPattern* pattern = FcPatternCreate();
    // An empty pattern matches every font, so no name means all families.
    if (!only.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(only.c_str()));
    // Only these two properties come back. A family with both outline and bitmap fonts can thus
    // appear twice, which `seen` reduces to one entry.
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, FC_OUTLINE, nullptr);
    FcFontSet* found = FcFontList(nullptr, pattern, wanted);
    std::vector<FontFamily> out;
    std::set<std::string> seen;
    for (int i = 0; found && i < found->nfont; ++i) {
        FcChar8* name = nullptr;
        FcBool outline = FcFalse;
        if (FcPatternGetString(found->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch)
            continue;
        // A font without this property leaves `outline` false and is reported as a raster font.
        FcPatternGetBool(found->fonts[i], FC_OUTLINE, 0, &outline);
        // The name belongs to the found set, so it is copied before that set is destroyed.
        std::string family(reinterpret_cast<const char*>(name));
        if (seen.insert(family).second)
            out.push_back(
                {QvPlatform::fromUtf8(family),
                 outline ? static_cast<DWORD>(TRUETYPE_FONTTYPE) : static_cast<DWORD>(RASTER_FONTTYPE),
                 ANSI_CHARSET});
    }
    if (found)
        FcFontSetDestroy(found);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return out;
}

// The families a test set (those named `only`, when given), else the installed ones.
std::vector<FontFamily> families(const std::wstring& only) {
    // The list is copied out under the lock. Having no list differs from having an empty one: an
    // empty list means that no families exist, and the installed ones are not asked for.
    std::optional<std::vector<FontFamily>> set = Table::with([](Table& t) { return t.fontFamilies; });
    if (!set)
        return installedFamilies(QvPlatform::toUtf8(only));
    if (only.empty())
        return *set;
    std::vector<FontFamily> named;
    // Names are compared exactly, upper and lower case included.
    for (const FontFamily& f : *set)
        if (f.face == only)
            named.push_back(f);
    return named;
}

} // namespace

namespace QvPlatform::Gdi {

void setFontFamilies(std::vector<FontFamily> list) {
    Table::with([&](Table& t) { t.fontFamilies = std::move(list); });
}

void setFontFolder(const std::string& hostFolder) {
    std::lock_guard<std::mutex> hold(fontconfigLock());
    // Files picked under the previous configuration may not exist in the new one, so the
    // remembered choices go first.
    fontFiles().clear();
    if (hostFolder.empty()) {
        FcConfigSetCurrent(FcInitLoadConfigAndFonts());
        return;
    }
    // The folder alone, with a cache beside it so that fontconfig has somewhere to write.
    std::string escaped;
    // An unescaped ampersand or less-than sign in the folder name would break the XML: a folder
    // named R&D needs its ampersand written as an entity.
    for (char c : hostFolder)
        escaped += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
    const std::string xml =
        "<fontconfig><dir>" + escaped + "</dir><cachedir>" + escaped + "/.fontcache</cachedir></fontconfig>";
    FcConfig* config = FcConfigCreate();
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue);
    // The fonts are scanned before the configuration becomes current, so lookups find the folder's
    // fonts and no others.
    FcConfigBuildFonts(config);
    FcConfigSetCurrent(config);
    FcConfigDestroy(config); // the current configuration holds its own reference
}

} // namespace QvPlatform::Gdi

extern "C" int EnumFontFamiliesW(HDC hdc, LPCWSTR family, FONTENUMPROCW proc, LPARAM data) {
    if (!findDc(hdc, "EnumFontFamiliesW") || !proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Stays 1 when no family matches, so an empty enumeration is not mistaken for one the callback
    // stopped.
    int result = 1;
    // The loop runs over its own list with no lock held here, so the callback may itself call
    // functions that lock the table or fontconfig.
    for (const FontFamily& f : families(family ? std::wstring(family) : std::wstring())) {
        ENUMLOGFONTW font{};
        QvPlatform::toUnits(f.face, font.elfLogFont.lfFaceName, LF_FACESIZE);
        QvPlatform::toUnits(f.face, font.elfFullName, LF_FULLFACESIZE);
        font.elfLogFont.lfCharSet = f.charSet;
        font.elfLogFont.lfWeight = FW_NORMAL;
        // Apart from the weight, the metrics stay zero; a callback can rely on the names, the
        // character set and the font type.
        NEWTEXTMETRICW metrics{};
        metrics.tm.tmWeight = FW_NORMAL;
        result = proc(&font.elfLogFont, &metrics.tm, f.type, data);
        // A zero from the callback ends the enumeration and becomes the result; otherwise the last
        // callback's value is returned.
        if (result == 0)
            break;
    }
    return result;
}
