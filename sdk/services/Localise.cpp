/*
 * Fills a table of names and texts from entity definitions and uses it to replace "$name;"
 * references. Loading slides a fixed window over the store line by line, takes a definition where
 * a line starts with one, widens it and resolves the character references in its text before
 * storing it. Lookups then work on finished texts. The choice of a locale name stands apart and
 * uses none of the table.
 */
#include "services/Localise.h"

#include "core/BackingStore.h"
#include "core/TextConv.h"

#include <windows.h>

#include <cstring>

namespace Qvist::Services {

namespace {

// A definition has to fit in the window up to its closing quotation mark, or it is not taken.
constexpr size_t kWindow = 1024;
const char kKeyword[] = "<!ENTITY ";
constexpr size_t kKeywordLength = sizeof kKeyword - 1;

// Appends one character as UTF-16 units.
void appendCodePoint(std::wstring& out, uint32_t cp) {
    // Characters above 0xFFFF need two units. 0x1F600 less 0x10000 is 0xF600: its upper bits,
    // 0x3D, give 0xD83D and its low ten bits, 0x200, give 0xDE00.
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
        cp -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (cp >> 10));
        out += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
    } else {
        out += static_cast<wchar_t>(cp);
    }
}

// The character a numeric reference ("#65", "#x41") names, or false when it is none.
bool numericReference(const std::wstring& body, uint32_t& cp) {
    if (body.size() < 2 || body[0] != L'#')
        return false;
    bool hex = body[1] == L'x' || body[1] == L'X';
    size_t start = hex ? 2 : 1;
    // "#x" with no digits after it names no character.
    if (start >= body.size())
        return false;
    uint64_t value = 0;
    for (size_t i = start; i < body.size(); ++i) {
        wchar_t c = body[i];
        int digit;
        if (c >= L'0' && c <= L'9')
            digit = c - L'0';
        else if (hex && c >= L'a' && c <= L'f')
            digit = c - L'a' + 10;
        else if (hex && c >= L'A' && c <= L'F')
            digit = c - L'A' + 10;
        else
            return false;
        value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
        // Checked at each digit, so that a long run of digits cannot overflow the value.
        if (value > 0x10FFFF)
            return false;
    }
    // Zero and the surrogate range are no characters of their own; the caller keeps such a
    // reference as written.
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    cp = static_cast<uint32_t>(value);
    return true;
}

// Reads one definition from the window; false when the window holds none at its start.
bool definitionAt(const char* window, size_t length, std::string& name, std::string& text) {
    if (length < kKeywordLength || std::memcmp(window, kKeyword, kKeywordLength) != 0)
        return false;
    const char* end = window + length;
    const char* open =
        static_cast<const char*>(std::memchr(window + kKeywordLength, '"', length - kKeywordLength));
    // The name ends one separator byte before the opening quotation mark.
    if (!open || open < window + kKeywordLength + 1)
        return false;
    const char* close =
        static_cast<const char*>(std::memchr(open + 1, '"', static_cast<size_t>(end - open - 1)));
    if (!close)
        return false;
    // For <!ENTITY ok "Yes"> the name runs from behind the keyword to the space before the
    // quotation mark, "ok", and the text is what lies between the marks, "Yes".
    name.assign(window + kKeywordLength, open - 1);
    text.assign(open + 1, close);
    return true;
}

} // namespace

Localise::Localise(SmartPtr<BackingStore> store) {
    load(store);
}

void Localise::load(SmartPtr<BackingStore> store) {
    if (!store)
        return;
    store->seekStart(0);
    char window[kWindow];
    size_t held = store->read(window, kWindow);
    while (held > 0) {
        std::string name, text;
        if (definitionAt(window, held, name, text)) {
            std::wstring value = widen(text);
            deescape(value);
            // Assignment rather than insertion lets a later definition replace an earlier one.
            table_[widen(name)] = value;
        }
        // Drop the line; a window without a line feed (a last line without one, or a line
        // longer than the window) is dropped whole, so reading always moves on.
        const char* lineFeed = static_cast<const char*>(std::memchr(window, '\n', held));
        size_t drop = lineFeed ? static_cast<size_t>(lineFeed - window) + 1 : held;
        std::memmove(window, window + drop, held - drop);
        held -= drop;
        // Tops the window up behind the bytes kept. At least one byte was dropped, so there is
        // room to read into, and the loop ends once the store gives nothing more and the window
        // has run empty.
        held += store->read(window + held, kWindow - held);
    }
}

// Resolves the references in place, from left to right, in a single pass.
void Localise::deescape(std::wstring& text) {
    size_t pos = 0;
    while ((pos = text.find(L'&', pos)) != std::wstring::npos) {
        size_t semi = text.find(L';', pos + 1);
        // Without a semicolon the range is the rest of the text, which is put back unchanged and
        // ends the loop.
        size_t end = semi == std::wstring::npos ? text.size() : semi + 1;
        std::wstring body = text.substr(pos + 1, (semi == std::wstring::npos ? text.size() : semi) - pos - 1);
        std::wstring replacement;
        uint32_t cp = 0;
        if (semi == std::wstring::npos)
            replacement = text.substr(pos, end - pos); // no reference: kept as written
        else if (body == L"amp")
            replacement = L"&";
        else if (body == L"lt")
            replacement = L"<";
        else if (body == L"gt")
            replacement = L">";
        else if (body == L"quot")
            replacement = L"\"";
        else if (body == L"apos")
            replacement = L"'";
        else if (numericReference(body, cp))
            appendCodePoint(replacement, cp);
        else
            replacement = text.substr(pos, end - pos); // unknown reference: kept as written
        text.replace(pos, end - pos, replacement);
        // Moving past the replacement keeps its characters from being read again: "&amp;lt;"
        // becomes "&lt;" and not "<".
        pos += replacement.size();
    }
}

std::wstring Localise::localiseString(const std::wstring& text) const {
    std::wstring result;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t dollar = text.find(L'$', pos);
        if (dollar == std::wstring::npos) {
            result.append(text, pos, std::wstring::npos);
            break;
        }
        size_t semi = text.find(L';', dollar + 1);
        // A dollar sign with no semicolon after it gives back the whole text as it came in,
        // without the replacements made so far.
        if (semi == std::wstring::npos)
            return text;
        result.append(text, pos, dollar - pos);
        std::wstring name = text.substr(dollar + 1, semi - dollar - 1);
        auto it = table_.find(name);
        // The text put in is not searched for further references. An unknown name is written back
        // with its "$" and ";", so it stays visible.
        if (it != table_.end())
            result += it->second;
        else
            result += L"$" + name + L";";
        pos = semi + 1;
    }
    return result;
}

const std::wstring& Localise::operator[](const std::wstring& name) {
    // The reference points into the map, whose elements stay in place when names are added;
    // clear() ends its life.
    return table_[name];
}

std::wstring Localise::text(const std::wstring& name) const {
    const auto found = table_.find(name);
    return found == table_.end() ? std::wstring() : found->second;
}

std::wstring Localise::getSystemLocale() {
    if (GetUserDefaultLCID() == 0x0C00)
        return L"en-us";
    LANGID lang = GetUserDefaultLangID();
    // A language identifier has the primary language in its low ten bits and the sublanguage above
    // them: 0x0816 splits into 22 and 2, which gives "pt-pt", while 0x0416 has sublanguage 1 and
    // gives "pt-br".
    unsigned primary = lang & 0x3FF;
    unsigned sub = lang >> 10;
    switch (primary) {
    case 4:
        return sub == 2 || sub == 4 ? L"zh-cn" : L"zh-tw";
    case 5:
        return L"cs";
    case 6:
        return L"da";
    case 7:
        return L"de-de";
    case 8:
        return L"el";
    case 9:
        return sub == 2 || sub == 3 ? L"en-gb" : L"en-us";
    case 10:
        return L"es-es";
    case 11:
        return L"fi";
    case 12:
        return L"fr-fr";
    case 14:
        return L"hu";
    case 16:
        return L"it-it";
    case 17:
        return L"ja";
    case 19:
        return L"nl-nl";
    case 20:
        return L"no-no";
    case 21:
        return L"pl";
    case 22:
        return sub == 1 ? L"pt-br" : L"pt-pt";
    case 25:
        return L"ru";
    case 29:
        return L"sv-se";
    case 31:
        return L"tr-tr";
    default:
        return L"en-us";
    }
}

} // namespace Qvist::Services
