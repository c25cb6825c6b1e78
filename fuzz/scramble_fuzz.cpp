// Scrambled texts of any bytes: unscrambling never fails, and scrambling a text and
// unscrambling it gives the text back.
#include "core/Scramble.h"

#include "fuzz/support/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Qvist::Decrypt(text);
    Qvist::decryptUTF16(text);
    QvFuzz::check(Qvist::Decrypt(Qvist::Encrypt(text)) == text);
    std::wstring units;
    for (size_t i = 0; i + 1 < size; i += 2)
        units += static_cast<wchar_t>(data[i] | data[i + 1] << 8);
    QvFuzz::check(Qvist::decryptUTF16(Qvist::encryptUTF16(units)) == units);
    return 0;
}
