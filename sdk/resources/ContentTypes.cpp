/*
 * Looks up the kinds of XPS parts in one fixed table, by extension or by flag. The functions that
 * take a name go through kindOf, which cuts out the extension and finds its row, while
 * getDefaultContentsType searches by flag. Searches run from the top, so the order of the rows
 * decides which one answers when several share a content type or a flag. Content types handed out
 * are constants of the table, whereas an extension points into the caller's name and lives only as
 * long as that does.
 */
#include "resources/ContentTypes.h"

#include <strings.h>

#include <cstring>

namespace {

struct ContentKind {
    const char* extension;
    const char* contentType;
    int flag;
};

// Rows that share a content type must keep their order, because getContentsType prefers the first
// of them. The closing row has flag 0, which the searches by extension and by flag skip.
constexpr ContentKind kKinds[] = {
    {"rels", "application/vnd.openxmlformats-package.relationships+xml", 0x1},
    {"fdseq", "application/vnd.ms-package.xps-fixeddocumentsequence+xml", 0x2},
    {"xml", "application/vnd.ms-printing.printticket+xml", 0x4},
    {"fdoc", "application/vnd.ms-package.xps-fixeddocument+xml", 0x8},
    {"fpage", "application/vnd.ms-package.xps-fixedpage+xml", 0x10},
    {"odttf", "application/vnd.ms-package.obfuscated-opentype", 0x20},
    {"otf", "application/vnd.ms-opentype", 0x40},
    {"ttf", "application/vnd.ms-opentype", 0x40},
    {"ttc", "application/vnd.ms-opentype", 0x40},
    {"jpg", "image/jpeg", 0x80},
    {"jpeg", "image/jpeg", 0x80},
    {"tif", "image/tiff", 0x100},
    {"tiff", "image/tiff", 0x100},
    {"rim", "image/raw", 0x8000},
    {"png", "image/png", 0x200},
    {"wdp", "image/vnd.ms-photo", 0x400},
    {"icc", "application/vnd.ms-color.iccprofile", 0x800},
    {"dict", "application/vnd.ms-package.xps-resourcedictionary+xml", 0x1000},
    {"disc", "application/vnd.ms-package.xps-discard-control+xml", 0x4000},
    {"cadj", "application/unknown", 0x10000},
    {"ctrn", "application/unknown", 0x20000},
    {"", "", 0},
};

// The text after the name's last dot; null when there is none or it is empty.
const char* extensionOf(const char* name) {
    const char* dot = name ? std::strrchr(name, '.') : nullptr;
    // A name such as "part." has only the terminator after its dot and yields null.
    return dot && dot[1] ? dot + 1 : nullptr;
}

const ContentKind* kindOf(const char* name) {
    const char* extension = extensionOf(name);
    if (!extension)
        return nullptr;
    for (const ContentKind& k : kKinds)
        if (k.flag && strcasecmp(k.extension, extension) == 0)
            return &k;
    return nullptr;
}

} // namespace

extern "C" {

// Leaves both outputs untouched when it answers false.
bool getContentsTypeStrExt(const char** contentType, const char** extension, const char* name) {
    const ContentKind* kind = kindOf(name);
    if (!kind)
        return false;
    if (contentType)
        *contentType = kind->contentType;
    if (extension)
        *extension = extensionOf(name);
    return true;
}

bool getContentsTypeStr(const char** contentType, const char* name) {
    return getContentsTypeStrExt(contentType, nullptr, name);
}

int getDefaultContentsTypeByName(const char* name) {
    const ContentKind* kind = kindOf(name);
    return kind ? kind->flag : 0;
}

const char* getDefaultContentsType(int flag) {
    for (const ContentKind& k : kKinds)
        if (k.flag && k.flag == flag)
            return k.contentType;
    return nullptr;
}

// "a.ctrn" has flag 0x20000, but its content type first occurs in the cadj row: a mask of 0x10000
// gives 0x10000, and a mask of 0 gives 0x20000.
int getContentsType(const char* name, int mask) {
    const ContentKind* kind = kindOf(name);
    if (!kind)
        return 0;
    int first = 0;
    for (const ContentKind& k : kKinds)
        if (strcasecmp(k.contentType, kind->contentType) == 0) {
            first = k.flag;
            break;
        }
    return (mask & first) ? first : kind->flag;
}
}
