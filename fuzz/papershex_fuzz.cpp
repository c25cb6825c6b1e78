// Reads arbitrary text as the papers.hex of a configuration archive: the forms list takes it or
// refuses it whole, and the text it then writes reads back as the same rows.
#include "fuzz/support/FuzzSupport.h"
#include "paper/FormsListData.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Qvist::FormsListData list(nullptr, {Qvist::Form(L"Before", 1, 2)}, false);
    if (!list.fromHexString(text)) {
        QvFuzz::check(list.rows.size() == 1 && list.rows[0].name == L"Before");
        return 0;
    }
    QvFuzz::check(list.rows.size() <= Qvist::FormsListData::kMaxForms);
    const std::string written = list.toHexString();
    QvFuzz::check(written.size() <= Qvist::FormsListData::kHexCapacity);
    Qvist::FormsListData back(nullptr, {}, false);
    QvFuzz::check(back.fromHexString(written));
    // Only forms beyond the capacity are left out, from the end.
    QvFuzz::check(back.rows.size() <= list.rows.size());
    if (text.size() <= Qvist::FormsListData::kHexCapacity)
        QvFuzz::check(back.rows.size() == list.rows.size());
    for (size_t i = 0; i < back.rows.size(); ++i)
        QvFuzz::check(back.rows[i].name == list.rows[i].name && back.rows[i].width == list.rows[i].width &&
                      back.rows[i].height == list.rows[i].height);
    return 0;
}
