// The installer module's copy of the byte scramble against the framework's: any bytes give the
// same scramble, and any text whose groups are whole reads back the same.
#include "ByteScramble.h"
#include "core/Scramble.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace Mine = Tessel::ByteScramble;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::wstring units;
    for (size_t i = 0; i + 1 < size; i += 2)
        units.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));

    if (Mine::encodeNarrow(bytes) != Qvist::encryptUTF8(bytes) ||
        Mine::encodeUnits(units) != Qvist::encryptUTF16(units))
        std::abort();
    if (Mine::decodeNarrow(Mine::encodeNarrow(bytes)) != bytes ||
        Mine::decodeUnits(Mine::encodeUnits(units)) != units)
        std::abort();
    // Scrambles from elsewhere: the two readers agree where both read the text, which the
    // module's does in whole groups only and from a marked text of more than five characters.
    std::string whole = bytes.substr(0, size - size % 4);
    if (Mine::decodeUnits(whole) != Qvist::decryptUTF16(whole) ||
        Mine::decodeUnits(bytes) != Mine::decodeUnits(whole))
        std::abort();
    std::string marked = "ffff" + bytes;
    if (marked.size() > 5 && Mine::decodeNarrow(marked) != Qvist::decryptUTF8(marked))
        std::abort();
    return 0;
}
