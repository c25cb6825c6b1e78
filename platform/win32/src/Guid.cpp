// GUIDs: random (version 4) unless a test asked for a fixed sequence or for failures.
#include "qvplatform/Immortal.h"
#include "objbase.h"
#include "qvplatform/Identity.h"
#include "rpc.h"

#include <cstdio>
#include <mutex>
#include <optional>
#include <sys/random.h>

namespace {

struct GuidState {
    std::mutex lock;
    std::optional<uint32_t> next;
    unsigned failures = 0;
    HRESULT failure = E_FAIL;
};
GuidState& state() {
    static QvPlatform::Immortal<GuidState> s;
    return s.get();
}

} // namespace

namespace QvPlatform::Guids {

void setSequence(uint32_t first) {
    std::lock_guard<std::mutex> lock(state().lock);
    state().next = first;
}

void failNext(unsigned count, HRESULT result) {
    std::lock_guard<std::mutex> lock(state().lock);
    state().failures = count;
    state().failure = result;
}

void reset() {
    std::lock_guard<std::mutex> lock(state().lock);
    state().next.reset();
    state().failures = 0;
}

} // namespace QvPlatform::Guids

extern "C" HRESULT CoCreateGuid(GUID* guid) {
    if (!guid)
        return E_INVALIDARG;
    GuidState& s = state();
    {
        std::lock_guard<std::mutex> lock(s.lock);
        if (s.failures > 0) {
            --s.failures;
            return s.failure;
        }
        if (s.next) {
            *guid = GUID{(*s.next)++, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0}};
            return S_OK;
        }
    }
    uint8_t bytes[16];
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
        return E_FAIL;
    guid->Data1 = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                  static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
    guid->Data2 = static_cast<uint16_t>(bytes[4] << 8 | bytes[5]);
    guid->Data3 = static_cast<uint16_t>(((bytes[6] << 8 | bytes[7]) & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; ++i)
        guid->Data4[i] = bytes[8 + i];
    guid->Data4[0] = static_cast<uint8_t>((guid->Data4[0] & 0x3F) | 0x80);
    return S_OK;
}

extern "C" int StringFromGUID2(REFGUID g, LPOLESTR buffer, int size) {
    if (!buffer || size < 39)
        return 0;
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2,
                  g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                  g.Data4[7]);
    for (int i = 0; i < 39; ++i)
        buffer[i] = static_cast<OLECHAR>(static_cast<unsigned char>(text[i]));
    return 39;
}

extern "C" RPC_STATUS UuidFromStringW(const WCHAR* text, UUID* uuid) {
    if (!uuid)
        return RPC_S_INVALID_STRING_UUID;
    if (!text) {
        *uuid = UUID{};
        return RPC_S_OK;
    }
    // The 32 digits, read in order; the dashes stand after digits 8, 12, 16 and 20.
    uint8_t digits[32];
    size_t count = 0;
    for (size_t i = 0; i < 36; ++i) {
        const WCHAR c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != L'-')
                return RPC_S_INVALID_STRING_UUID;
            continue;
        }
        if (c >= L'0' && c <= L'9')
            digits[count++] = static_cast<uint8_t>(c - L'0');
        else if ((c | 0x20) >= L'a' && (c | 0x20) <= L'f')
            digits[count++] = static_cast<uint8_t>((c | 0x20) - L'a' + 10);
        else
            return RPC_S_INVALID_STRING_UUID;
    }
    if (text[36] != L'\0')
        return RPC_S_INVALID_STRING_UUID;
    auto number = [&](size_t first, size_t length) {
        uint32_t value = 0;
        for (size_t i = first; i < first + length; ++i)
            value = value << 4 | digits[i];
        return value;
    };
    uuid->Data1 = number(0, 8);
    uuid->Data2 = static_cast<uint16_t>(number(8, 4));
    uuid->Data3 = static_cast<uint16_t>(number(12, 4));
    for (size_t i = 0; i < 8; ++i)
        uuid->Data4[i] = static_cast<uint8_t>(number(16 + 2 * i, 2));
    return RPC_S_OK;
}
