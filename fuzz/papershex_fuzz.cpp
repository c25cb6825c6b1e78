// Reads arbitrary text as the papers.hex of a configuration archive: the forms list takes it or
// refuses it whole, and the text it then writes reads back as the same rows (less those beyond
// the text's capacity).
#include "fuzz/support/FuzzSupport.h"
#include "forms/PapersHex.h"
#include "paper/FormsListData.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The package downloader's strict reader takes it whole or not at all.
    if (auto papers = Qvist::parsePapersHex(text))
        for (const Qvist::Form& paper : *papers)
            QvFuzz::check(paper.name.size() <= Qvist::kMaxPaperName);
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
    // Only forms that would pass the capacity are left out: the rows read back are the list's
    // rows in order, and all of them when the text read was within the capacity.
    size_t at = 0;
    for (const Qvist::FormData& row : back.rows) {
        while (at < list.rows.size() && list.rows[at].name != row.name)
            ++at;
        QvFuzz::check(at < list.rows.size() && list.rows[at].width == row.width &&
                      list.rows[at].height == row.height);
        ++at;
    }
    if (text.size() <= Qvist::FormsListData::kHexCapacity)
        QvFuzz::check(back.rows.size() == list.rows.size());
    return 0;
}
