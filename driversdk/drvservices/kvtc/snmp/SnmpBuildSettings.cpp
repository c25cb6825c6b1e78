#include "kvtc/snmp/SnmpBuildSettings.h"

#include "kvtc/snmp/SnmpBuildSettingsValues.h"
#include "qvplatform/Immortal.h"

#include <string_view>

namespace Qvist::SnmpBuildSettings {

namespace {

constexpr int hexValue(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

// The bytes of a text of exactly 2 * N hexadecimal digits; a build setting of another form does
// not compile.
template <size_t N> constexpr std::array<uint8_t, N> bytesOf(std::string_view hex) {
    if (hex.size() != 2 * N)
        throw "a key setting must have two hexadecimal digits per byte";
    std::array<uint8_t, N> bytes{};
    for (size_t i = 0; i < N; ++i) {
        const int high = hexValue(hex[2 * i]);
        const int low = hexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0)
            throw "a key setting must be hexadecimal";
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return bytes;
}

constexpr std::array<uint8_t, 16> kUserFileKey = bytesOf<16>(QV_SNMP_USER_FILE_KEY);
constexpr std::array<uint8_t, 8> kUserFileIV = bytesOf<8>(QV_SNMP_USER_FILE_IV);

} // namespace

const std::array<uint8_t, 16>& userFileKey() {
    return kUserFileKey;
}

const std::array<uint8_t, 8>& userFileIV() {
    return kUserFileIV;
}

// The texts are never destroyed: hosts may ask while the process exits.
const std::wstring& handOverKey() {
    static QvPlatform::Immortal<const std::wstring> key(QV_SNMP_HANDOVER_KEY);
    return key.get();
}

const std::wstring& partnerHandOverKey() {
    static QvPlatform::Immortal<const std::wstring> key(QV_SNMP_PARTNER_HANDOVER_KEY);
    return key.get();
}

} // namespace Qvist::SnmpBuildSettings
