#include "devmode/DMValue.h"

#include "core/TextConv.h"

#include <gtest/gtest.h>

namespace {

using Qvist::DMValue;

TEST(DMValue, NamesAndIdentifiersOfTheFourFields) {
    const DMValue values;
    EXPECT_EQ(values.size(), 117u);

    const std::pair<const wchar_t*, uint16_t> names[] = {
        {L"DMPAPER_A4", 9},
        {L"dmpaper_a4", 0},
        {L"", 0},
        {L"DMPAPER_A4 ", 0},
        {L"DMBIN_UPPER", 1},
        {L"DMPAPER_LETTER", 1},
        {L"DCTT_BITMAP", 1},
        {L"DMPAPER_KEST_CUSTOM13", 396},
        {L"DMPAPER_KEST_CUSTOM14", 398},
        {L"DMMEDIA_KEST_USERTYPE10", 302},
        {L"DMMEDIA_KEST_PLAIN", 256},
    };
    for (auto [name, id] : names) {
        EXPECT_EQ(values.stringToID(name), id) << Qvist::narrow(name);
        EXPECT_EQ(values[std::wstring(name)], id);
    }

    const std::tuple<uint16_t, DMValue::IDType, const wchar_t*> ids[] = {
        {1, DMValue::Paper, L"DMPAPER_LETTER"},
        {1, DMValue::Bin, L"DMBIN_UPPER"},
        {1, DMValue::Media, L""},
        {397, DMValue::Paper, L""},
        {398, DMValue::Paper, L"DMPAPER_KEST_CUSTOM14"},
        {384, DMValue::Paper, L"DMPAPER_KEST_CUSTOM01"},
        {3, DMValue::Paper, L""},
        {17, DMValue::Paper, L"DMPAPER_11X17"},
        {259, DMValue::Bin, L"DMBIN_KEST_INSERTER"},
        {259, DMValue::Paper, L"DMPAPER_KEST_8_5SQ"},
        {267, DMValue::Paper, L""},
        {284, DMValue::Media, L"DMMEDIA_KEST_TAB"},
        {4, DMValue::TTOption, L"DCTT_SUBDEV"},
    };
    for (auto [id, type, name] : ids) {
        EXPECT_EQ(values.idToString(id, type), name) << id << " of type " << type;
        EXPECT_EQ(values[std::make_pair(id, type)], name);
    }
}

} // namespace
