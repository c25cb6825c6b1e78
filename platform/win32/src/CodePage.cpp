// Code pages over iconv: the pages' information and conversions between UTF-16 and a code page.
// A character a page lacks becomes the default character, never a transliteration or a
// best-fit neighbour; a byte sequence a page does not hold becomes U+FFFD.
#include "qvplatform/Identity.h"
#include "qvplatform/Text.h"
#include "winbase.h"
#include "winnls.h"

#include "Utf.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

struct CodePageInfo {
    UINT number;
    const char* iconvName; // null: converted by the stand-in itself (UTF-8) or not at all (UTF-7)
    const char* title;
    UINT maxCharSize;
    BYTE leadBytes[4]; // up to two ranges, first and last byte; 0 ends
    // Whether a text converts into the page as its characters one by one do (no character's
    // bytes depend on its neighbours), so that a whole text goes in one conversion.
    bool convertsAlone = true;
};

constexpr CodePageInfo kPages[] = {
    {437, "CP437", "437 (OEM - United States)", 1, {}},
    {874, "CP874", "874 (ANSI/OEM - Thai)", 1, {}},
    {932, "CP932", "932 (ANSI/OEM - Japanese Shift-JIS)", 2, {0x81, 0x9F, 0xE0, 0xFC}},
    {936, "CP936", "936 (ANSI/OEM - Simplified Chinese GBK)", 2, {0x81, 0xFE}},
    {949, "CP949", "949 (ANSI/OEM - Korean)", 2, {0x81, 0xFE}},
    {950, "CP950", "950 (ANSI/OEM - Traditional Chinese Big5)", 2, {0x81, 0xFE}},
    {1250, "CP1250", "1250 (ANSI - Central Europe)", 1, {}},
    {1251, "CP1251", "1251 (ANSI - Cyrillic)", 1, {}},
    {1252, "CP1252", "1252 (ANSI - Latin I)", 1, {}},
    {1253, "CP1253", "1253 (ANSI - Greek)", 1, {}},
    {1254, "CP1254", "1254 (ANSI - Turkish)", 1, {}},
    {1255, "CP1255", "1255 (ANSI - Hebrew)", 1, {}},
    {1256, "CP1256", "1256 (ANSI - Arabic)", 1, {}},
    {1257, "CP1257", "1257 (ANSI - Baltic)", 1, {}},
    {1258, "CP1258", "1258 (ANSI/OEM - Viet Nam)", 1, {}, false},
    {20127, "ANSI_X3.4-1968", "20127 (US-ASCII)", 1, {}},
    {28591, "ISO-8859-1", "28591 (ISO 8859-1 Latin I)", 1, {}},
    {CP_UTF7, nullptr, "65000 (UTF-7)", 5, {}},
    {CP_UTF8, nullptr, "65001 (UTF-8)", 4, {}},
};

constexpr UINT kDefaultAcp = 1252;
// The OEM code page of the system (United States).
constexpr UINT kOemCp = 437;
std::atomic<UINT> acp{kDefaultAcp};

const CodePageInfo* find(UINT codePage) {
    if (codePage == CP_ACP)
        codePage = acp.load();
    else if (codePage == CP_OEMCP)
        codePage = kOemCp;
    for (const CodePageInfo& page : kPages)
        if (page.number == codePage)
            return &page;
    return nullptr;
}

bool isLeadByte(const CodePageInfo& page, BYTE b) {
    for (size_t i = 0; i + 1 < sizeof page.leadBytes && page.leadBytes[i]; i += 2)
        if (b >= page.leadBytes[i] && b <= page.leadBytes[i + 1])
            return true;
    return false;
}

// The code points of UTF-16 units; a lone surrogate gives `lone`.
template <class F> void forEachCodePoint(const WCHAR* src, size_t length, uint32_t lone, F&& f) {
    for (size_t i = 0; i < length; ++i) {
        uint32_t unit = static_cast<uint16_t>(src[i]);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length) {
            uint32_t next = static_cast<uint16_t>(src[i + 1]);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                f(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        f(unit >= 0xD800 && unit <= 0xDFFF ? lone : unit);
    }
}

// Holds one iconv descriptor from UTF-32LE to a page (or, with `from`, between the two given).
class Converter {
public:
    explicit Converter(const char* to, const char* from = "UTF-32LE") : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Appends the page's bytes of one code point; false when the page lacks it.
    bool append(uint32_t cp, std::string& out) {
        char in[4] = {static_cast<char>(cp), static_cast<char>(cp >> 8), static_cast<char>(cp >> 16),
                      static_cast<char>(cp >> 24)};
        char bytes[16];
        char* src = in;
        char* dst = bytes;
        size_t srcLeft = sizeof in, dstLeft = sizeof bytes;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0)
            return false;
        out.append(bytes, static_cast<size_t>(dst - bytes));
        return true;
    }

    // Appends the page's bytes of each code point, `fallback` for each the page lacks and for
    // each surrogate, converting the runs between them in one call each; for pages whose
    // characters convert alone, this gives the bytes that converting them one by one gives.
    void appendAll(const std::vector<uint32_t>& cps, const char* fallback, std::string& out,
                   bool& usedDefault) {
        std::vector<char> in;
        in.reserve(cps.size() * 4);
        for (uint32_t cp : cps)
            for (int shift = 0; shift < 32; shift += 8)
                in.push_back(static_cast<char>(cp >> shift));
        std::vector<char> bytes(std::max<size_t>(64, cps.size() * 4));
        for (size_t at = 0; at < cps.size();) {
            size_t end = at;
            while (end < cps.size() && !(cps[end] >= 0xD800 && cps[end] <= 0xDFFF))
                ++end;
            size_t converted = convertRun(in.data() + 4 * at, 4 * (end - at), bytes, out) / 4;
            at += converted;
            if (at == cps.size())
                break;
            // A surrogate, or a code point the page lacks: the default, then on.
            out += fallback;
            usedDefault = true;
            ++at;
        }
    }

private:
    // Converts UTF-32LE bytes until the end or the first code point the page lacks; gives the
    // bytes of input converted.
    size_t convertRun(char* src, size_t size, std::vector<char>& bytes, std::string& out) {
        size_t srcLeft = size;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (srcLeft > 0) {
            char* dst = bytes.data();
            size_t dstLeft = bytes.size();
            const size_t done = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            const int error = errno;
            out.append(bytes.data(), static_cast<size_t>(dst - bytes.data()));
            if (done == static_cast<size_t>(-1) && error != E2BIG)
                break;
        }
        return size - srcLeft;
    }

public:
    // The code point of one character of a page, or nothing when the page does not define it.
    std::optional<uint32_t> decode(const char* bytes, size_t size) {
        unsigned char out[8];
        char* src = const_cast<char*>(bytes);
        char* dst = reinterpret_cast<char*>(out);
        size_t srcLeft = size, dstLeft = sizeof out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0 ||
            sizeof out - dstLeft != 4)
            return std::nullopt;
        return static_cast<uint32_t>(out[0] | out[1] << 8 | out[2] << 16 |
                                     static_cast<uint32_t>(out[3]) << 24);
    }

private:
    iconv_t cd_;
};

// The thread's descriptor between two iconv names, opened at its first use and kept for the
// thread's life: opening one costs more than converting a typical value. A descriptor keeps
// state between calls, so each thread has its own.
Converter& converterFor(const char* to, const char* from = "UTF-32LE") {
    struct Open {
        const char* to;
        const char* from;
        std::unique_ptr<Converter> converter;
    };
    thread_local std::vector<Open> open;
    for (Open& o : open)
        if (std::strcmp(o.to, to) == 0 && std::strcmp(o.from, from) == 0)
            return *o.converter;
    open.push_back({to, from, std::make_unique<Converter>(to, from)});
    return *open.back().converter;
}

// Appends one code point as UTF-16 units.
void appendUnits(std::wstring& out, uint32_t cp) {
    if (cp >= 0x10000) {
        out += static_cast<WCHAR>(0xD800 + ((cp - 0x10000) >> 10));
        out += static_cast<WCHAR>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
        out += static_cast<WCHAR>(cp);
    }
}

// Sets the error; 0 serves as FALSE and as the failed byte count.
int fail(DWORD error) {
    SetLastError(error);
    return 0;
}

} // namespace

namespace QvPlatform::CodePages {
void setACP(uint32_t codePage) {
    acp = codePage;
}
void reset() {
    acp = kDefaultAcp;
}
} // namespace QvPlatform::CodePages

extern "C" UINT GetACP(void) {
    return acp.load();
}

extern "C" BOOL IsValidCodePage(UINT codePage) {
    return codePage != CP_ACP && codePage != CP_OEMCP && find(codePage) != nullptr;
}

extern "C" BOOL GetCPInfoExW(UINT codePage, DWORD flags, LPCPINFOEXW info) {
    const CodePageInfo* page = find(codePage);
    if (!info || flags != 0 || !page)
        return fail(ERROR_INVALID_PARAMETER);
    std::memset(info, 0, sizeof *info);
    info->MaxCharSize = page->maxCharSize;
    info->DefaultChar[0] = '?';
    std::memcpy(info->LeadByte, page->leadBytes, sizeof page->leadBytes);
    info->UnicodeDefaultChar = L'?';
    info->CodePage = page->number;
    std::string title(page->title);
    QvWin32::copyOut(std::wstring(title.begin(), title.end()), info->CodePageName, MAX_PATH);
    return TRUE;
}

extern "C" BOOL GetCPInfo(UINT codePage, LPCPINFO info) {
    CPINFOEXW ex;
    if (!info || !GetCPInfoExW(codePage, 0, &ex))
        return fail(ERROR_INVALID_PARAMETER);
    info->MaxCharSize = ex.MaxCharSize;
    std::memcpy(info->DefaultChar, ex.DefaultChar, sizeof info->DefaultChar);
    std::memcpy(info->LeadByte, ex.LeadByte, sizeof info->LeadByte);
    return TRUE;
}

extern "C" int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLength, LPSTR dst,
                                   int dstSize, LPCSTR defaultChar, LPBOOL usedDefaultChar) {
    const CodePageInfo* page = find(codePage);
    if (!page || !src || srcLength == 0 || srcLength < -1 || dstSize < 0 || (dstSize > 0 && !dst))
        return fail(ERROR_INVALID_PARAMETER);
    if (!page->iconvName && (defaultChar || usedDefaultChar))
        return fail(ERROR_INVALID_PARAMETER);
    if (page->number == CP_UTF7)
        return fail(ERROR_NOT_SUPPORTED);

    size_t length =
        srcLength == -1 ? std::char_traits<WCHAR>::length(src) + 1 : static_cast<size_t>(srcLength);
    std::string out;
    bool usedDefault = false;
    if (page->number == CP_UTF8) {
        forEachCodePoint(src, length, 0xFFFD, [&](uint32_t cp) { QvPlatform::appendUtf8(out, cp); });
    } else {
        Converter& converter = converterFor(page->iconvName);
        if (!converter.ok())
            return fail(ERROR_NOT_SUPPORTED);
        char fallback[3] = {'?', 0, 0};
        if (defaultChar && *defaultChar) {
            fallback[0] = defaultChar[0];
            if (isLeadByte(*page, static_cast<BYTE>(defaultChar[0])) && defaultChar[1])
                fallback[1] = defaultChar[1];
        }
        if (page->convertsAlone) {
            // Lone surrogates come as 0xD800, which no page holds, so they take the default too.
            std::vector<uint32_t> cps;
            cps.reserve(length);
            forEachCodePoint(src, length, 0xD800, [&](uint32_t cp) { cps.push_back(cp); });
            converter.appendAll(cps, fallback, out, usedDefault);
        } else {
            forEachCodePoint(src, length, 0xD800, [&](uint32_t cp) {
                if ((cp >= 0xD800 && cp <= 0xDFFF) || !converter.append(cp, out)) {
                    out += fallback;
                    usedDefault = true;
                }
            });
        }
    }
    if (usedDefaultChar)
        *usedDefaultChar = usedDefault ? TRUE : FALSE;
    if (dstSize == 0)
        return static_cast<int>(out.size());
    if (out.size() > static_cast<size_t>(dstSize))
        return fail(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(dst, out.data(), out.size());
    return static_cast<int>(out.size());
}

extern "C" int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLength, LPWSTR dst,
                                   int dstSize) {
    const CodePageInfo* page = find(codePage);
    if (!page || !src || srcLength == 0 || srcLength < -1 || dstSize < 0 || (dstSize > 0 && !dst))
        return fail(ERROR_INVALID_PARAMETER);
    if (page->number == CP_UTF7)
        return fail(ERROR_NOT_SUPPORTED);
    const size_t length = srcLength == -1 ? std::strlen(src) + 1 : static_cast<size_t>(srcLength);
    std::wstring out;
    if (page->number == CP_UTF8) {
        out = QvPlatform::fromUtf8(std::string(src, length));
    } else {
        Converter& converter = converterFor("UTF-32LE", page->iconvName);
        if (!converter.ok())
            return fail(ERROR_NOT_SUPPORTED);
        for (size_t i = 0; i < length;) {
            const size_t size = isLeadByte(*page, static_cast<BYTE>(src[i])) && i + 1 < length ? 2 : 1;
            appendUnits(out, converter.decode(src + i, size).value_or(0xFFFD));
            i += size;
        }
    }
    if (dstSize == 0)
        return static_cast<int>(out.size());
    if (out.size() > static_cast<size_t>(dstSize))
        return fail(ERROR_INSUFFICIENT_BUFFER);
    std::copy(out.begin(), out.end(), dst);
    return static_cast<int>(out.size());
}
