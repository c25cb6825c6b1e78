/*
 * Makes a widget's GDI font on demand and keeps it in handle_. getFontHandle takes one of three
 * paths: the named face, the shell dialog font on Japanese and Chinese systems, or the system's
 * message font. Size and style count on the first path alone, the locale on the Japanese one
 * alone. They must therefore be set before the first call that succeeds.
 */
#include "ui/components/Font.h"

#include "core/Registry.h"
#include "core/TextConv.h"

namespace Qvist::XUL {

namespace {

constexpr int kBold = FW_BOLD;
// Text that is not bold gets weight 500, a step above FW_NORMAL (400).
constexpr int kRegular = FW_MEDIUM;
constexpr DWORD kPitchAndFamily = FF_SWISS;
const wchar_t* const kDialogFace = L"MS Shell Dlg";
const wchar_t* const kFontAssoc = L"SYSTEM\\ControlSet001\\Control\\FontAssoc";
const wchar_t* const kAssociatedCharset = L"SYSTEM\\ControlSet001\\Control\\FontAssoc\\Associated Charset";

// These defaults stand for Chinese systems, and for Japanese ones whose font association does not
// match.
struct EastAsianChoice {
    int height = 14;
    DWORD charSet = ANSI_CHARSET;
};

// A missing value reads as empty.
std::wstring stringOrEmpty(Registry& key, const wchar_t* name) {
    return key.valueExists(name) ? key.getStringValue(name) : std::wstring();
}

// The font association a Japanese system reports decides the dialog font's character set by
// the user-interface locale. A registry error keeps what was chosen until then.
void chooseByFontAssociation(const std::wstring& locale, EastAsianChoice& choice) {
    try {
        if (!Registry::exists(HKEY_LOCAL_MACHINE, kFontAssoc))
            return;
        Registry charsets(HKEY_LOCAL_MACHINE, kAssociatedCharset);
        // All three values must match. A missing one reads as empty, fails the comparison and
        // leaves the defaults in place.
        if (stringOrEmpty(charsets, L"ANSI(00)") != L"YES" || stringOrEmpty(charsets, L"OEM(FF)") != L"NO" ||
            stringOrEmpty(charsets, L"SYMBOL(02)") != L"NO")
            return;
        if (locale == L"ja" || locale == L"zh-cn" || locale == L"zh-tw") {
            choice.charSet = CHINESEBIG5_CHARSET;
        } else if (locale == L"ru") {
            choice.charSet = RUSSIAN_CHARSET;
        } else {
            // This branch takes the remaining locales, such as "ko", and is the only one to change
            // the height, from 14 to 12.
            choice.charSet = DEFAULT_CHARSET;
            choice.height = 12;
        }
    } catch (const RegistryError&) {
    }
}

} // namespace

Font::Font() = default;

Font::Font(const std::string& name, int size, bool bold, bool italic) {
    setFont(name, size, bold, italic);
}

Font::~Font() {
    if (handle_)
        DeleteObject(handle_);
}

void Font::setFont(const std::string& name, int size, bool bold, bool italic) {
    name_ = name;
    size_ = size;
    bold_ = bold;
    italic_ = italic;
}

HFONT Font::getFontHandle() {
    if (handle_)
        return handle_;
    if (!name_.empty()) {
        handle_ = createNamed();
    } else {
        const WORD language = PRIMARYLANGID(GetSystemDefaultLangID());
        if (language == LANG_JAPANESE || language == LANG_CHINESE)
            handle_ = createEastAsian(language == LANG_JAPANESE);
        else
            handle_ = createMessageFont();
    }
    return handle_;
}

HFONT Font::createNamed() const {
    const std::wstring face = widen(name_);
    // GDI takes a positive height as the cell height, internal leading included, and 0 as a
    // request for its default height.
    return CreateFontW(size_, 0, 0, 0, bold_ ? kBold : kRegular, italic_, FALSE, FALSE, ANSI_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, kPitchAndFamily,
                       face.c_str());
}

HFONT Font::createEastAsian(bool japanese) const {
    EastAsianChoice choice;
    if (japanese)
        chooseByFontAssociation(locale_, choice);
    return CreateFontW(choice.height, 0, 0, 0, kRegular, FALSE, FALSE, FALSE, choice.charSet,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, kPitchAndFamily,
                       kDialogFace);
}

HFONT Font::createMessageFont() const {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExW(&version);
    NONCLIENTMETRICSW metrics{};
    // Before major version 6 the structure ends before its last field.
    metrics.cbSize = version.dwMajorVersion < 6 ? 500 : sizeof metrics;
    // The call accepts only structure sizes it knows, so cbSize has to be set before it.
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

} // namespace Qvist::XUL
