// The reader of in-memory dialog templates: every field is read through one bounded cursor, so a
// template cut short is refused instead of read past its end.
#include "qvplatform/Windows.h"
#include "winuser.h"

#include <cstring>

namespace {

class Cursor {
public:
    Cursor(const void* block, size_t size) : base_(static_cast<const uint8_t*>(block)), size_(size) {}

    bool bytes(void* out, size_t count) {
        if (count > size_ - at_)
            return false;
        std::memcpy(out, base_ + at_, count);
        at_ += count;
        return true;
    }
    bool word(WORD& out) { return bytes(&out, sizeof out); }
    // UTF-16 units up to their terminating zero, which is taken too.
    bool string(std::wstring& out, WORD unit) {
        while (unit) {
            out.push_back(static_cast<wchar_t>(unit));
            if (!word(unit))
                return false;
        }
        return true;
    }
    bool string(std::wstring& out) {
        WORD first;
        return word(first) && string(out, first);
    }
    // None (0), an ordinal (0xFFFF and the number) or a name.
    bool name(QvPlatform::Windows::TemplateName& out) {
        using Kind = QvPlatform::Windows::TemplateName::Kind;
        WORD first;
        if (!word(first))
            return false;
        if (first == 0)
            return true;
        if (first == 0xFFFF) {
            out.kind = Kind::Ordinal;
            return word(out.ordinal);
        }
        out.kind = Kind::Name;
        return string(out.name, first);
    }
    // Items start on a DWORD boundary from the start of the template.
    bool alignToDword() {
        size_t aligned = (at_ + 3) & ~size_t(3);
        if (aligned > size_)
            return false;
        at_ = aligned;
        return true;
    }
    size_t offset() const { return at_; }

private:
    const uint8_t* base_;
    size_t size_;
    size_t at_ = 0;
};

} // namespace

namespace QvPlatform::Windows {

std::optional<DialogTemplateInfo> readDialogTemplate(const void* block, size_t size) {
    if (!block)
        return std::nullopt;
    Cursor in(block, size);
    DLGTEMPLATE header;
    DialogTemplateInfo info;
    if (!in.bytes(&header, sizeof header) || !in.name(info.menu) || !in.name(info.windowClass) ||
        !in.string(info.title))
        return std::nullopt;
    info.style = header.style;
    info.exStyle = header.dwExtendedStyle;
    info.x = header.x;
    info.y = header.y;
    info.cx = header.cx;
    info.cy = header.cy;
    if ((info.style & DS_SETFONT) && (!in.word(info.pointSize) || !in.string(info.face)))
        return std::nullopt;
    for (WORD i = 0; i < header.cdit; ++i) {
        DLGITEMTEMPLATE record;
        DialogItemTemplate item;
        WORD extra = 0;
        if (!in.alignToDword() || !in.bytes(&record, sizeof record) || !in.name(item.windowClass) ||
            !in.name(item.title) || !in.word(extra))
            return std::nullopt;
        // A non-zero size counts its own word.
        if (extra > sizeof extra) {
            item.creationData.resize(extra - sizeof extra);
            if (!in.bytes(item.creationData.data(), item.creationData.size()))
                return std::nullopt;
        }
        item.style = record.style;
        item.exStyle = record.dwExtendedStyle;
        item.x = record.x;
        item.y = record.y;
        item.cx = record.cx;
        item.cy = record.cy;
        item.id = record.id;
        info.items.push_back(std::move(item));
    }
    info.bytes = in.offset();
    return info;
}

} // namespace QvPlatform::Windows
