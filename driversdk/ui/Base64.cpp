#include "Base64.h"

#include <array>

namespace Qvist {

namespace {

constexpr int kPad = -2;
constexpr int kSkipped = -1;

// The six bits of each character of the alphabet, kPad for "=", kSkipped for the rest.
constexpr std::array<int8_t, 256> makeTable() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table)
        entry = kSkipped;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
    table['='] = kPad;
    return table;
}

constexpr std::array<int8_t, 256> kTable = makeTable();

// One group of up to four characters (values or kPad): appends what it holds; false when the group
// is incomplete or its padding is misplaced, with the bytes before the fault appended.
bool decodeGroup(const int (&group)[4], size_t length, std::vector<uint8_t>& out) {
    if (length < 2 || group[0] == kPad || group[1] == kPad)
        return false;
    out.push_back(static_cast<uint8_t>((group[0] << 2) | (group[1] >> 4)));
    if (length == 2)
        return false;
    if (group[2] == kPad)
        return length == 4 && group[3] == kPad;
    out.push_back(static_cast<uint8_t>(((group[1] << 4) & 0xF0) | (group[2] >> 2)));
    if (length == 3)
        return false;
    if (group[3] == kPad)
        return true;
    out.push_back(static_cast<uint8_t>(((group[2] << 6) & 0xC0) | group[3]));
    return true;
}

} // namespace

bool decodeBase64(std::string_view text, std::vector<uint8_t>& bytes) {
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3 + 3);
    int group[4];
    size_t length = 0;
    bool ok = true;
    for (char c : text) {
        if (c == '\0')
            break;
        const int value = kTable[static_cast<unsigned char>(c)];
        if (value == kSkipped)
            continue;
        group[length++] = value;
        if (length == 4) {
            length = 0;
            if (!decodeGroup(group, 4, bytes)) {
                ok = false;
                break;
            }
        }
    }
    if (ok && length > 0)
        ok = decodeGroup(group, length, bytes);
    if (!ok)
        bytes.clear();
    return ok;
}

} // namespace Qvist
