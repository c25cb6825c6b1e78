#include "kvtc/snmp/FontFamilyList.h"

#include "core/UnitArray.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace Qvist {
namespace {

// Whether the face is among the first `count` names stored from `names`.
bool stored(const FontFamilyList& list, const std::wstring& face) {
    const wchar_t* at = list.names;
    for (int16_t i = 0; i < list.count; ++i) {
        const size_t length = std::wcslen(at);
        if (face == std::wstring(at, length))
            return true;
        at += length + 1;
    }
    return false;
}

} // namespace

int CALLBACK fontFamilyCallback(const LOGFONTW* font, const TEXTMETRICW*, DWORD fontType, LPARAM record) {
    auto* list = reinterpret_cast<FontFamilyList*>(record);
    if (!list || !font || !(fontType & (DEVICE_FONTTYPE | TRUETYPE_FONTTYPE)))
        return 1;
    if (!list->names) {
        if (list->count < std::numeric_limits<int16_t>::max())
            ++list->count;
        return 1;
    }
    const std::wstring face = fromUnitArray(font->lfFaceName, LF_FACESIZE);
    if (stored(*list, face))
        return 1;
    const size_t used = static_cast<size_t>(list->next - list->names);
    if (list->count >= list->familyCapacity || used + face.size() + 1 > list->nameCapacity || !list->types ||
        !list->charSets)
        return 1;
    std::copy(face.begin(), face.end(), list->next);
    list->next[face.size()] = L'\0';
    list->next += face.size() + 1;
    *list->types++ = (fontType & TRUETYPE_FONTTYPE) ? kTrueTypeFamily : kDeviceFamily;
    *list->charSets++ = font->lfCharSet;
    ++list->count;
    return 1;
}

} // namespace Qvist
