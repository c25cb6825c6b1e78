#include "kvtc/snmp/SnmpUserFile.h"

#include "core/File.h"
#include "core/FileHandle.h"
#include "core/OwnerOnly.h"
#include "core/ReplaceFile.h"
#include "core/TextConv.h"
#include "kvtc/snmp/CipherCalls.h"
#include "kvtc/snmp/SnmpBuildSettings.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace Qvist {

namespace {

constexpr size_t kTextField = 32;
constexpr size_t kContextAt = 0;
constexpr size_t kUserAt = 32;
constexpr size_t kAuthCodeAt = 64;
constexpr size_t kAuthPasswordAt = 65;
constexpr size_t kPrivCodeAt = 97;
constexpr size_t kPrivPasswordAt = 98;
constexpr size_t kTagAt = 130;

static_assert(kSnmpUserIdRecordSize % BF_BLOCK == 0, "the record is whole cipher blocks");

// Blowfish-CBC over the record with the build's key and a fresh copy of its vector.
void runCipher(const uint8_t* in, uint8_t* out, int direction) {
    const CipherCalls& calls = cipherCalls();
    BF_KEY schedule;
    calls.BF_set_key(&schedule, static_cast<int>(SnmpBuildSettings::userFileKey().size()),
                     SnmpBuildSettings::userFileKey().data());
    std::array<uint8_t, 8> iv = SnmpBuildSettings::userFileIV();
    calls.BF_cbc_encrypt(in, out, static_cast<long>(kSnmpUserIdRecordSize), &schedule, iv.data(), direction);
    calls.OPENSSL_cleanse(&schedule, sizeof schedule);
}

void putText(uint8_t* field, const std::string& text) {
    std::memcpy(field, text.data(), std::min(text.size(), kTextField));
}

// The field's bytes up to its terminator (all 32 when it has none).
std::string takeText(const uint8_t* field) {
    const uint8_t* end = std::find(field, field + kTextField, 0);
    return std::string(reinterpret_cast<const char*>(field), static_cast<size_t>(end - field));
}

// Printable ASCII or a byte from 0x80 on: no control character and no DEL.
bool isTextByte(uint8_t c) {
    return c >= 0x20 && c != 0x7F;
}

// A text field is terminated inside its 32 bytes and holds text bytes only.
bool isValidText(const uint8_t* field) {
    const uint8_t* end = std::find(field, field + kTextField, 0);
    return end != field + kTextField && std::all_of(field, end, isTextByte);
}

bool isStorableText(const std::string& text) {
    return text.size() <= kSnmpUserIdTextMax &&
           std::all_of(text.begin(), text.end(), [](char c) { return isTextByte(static_cast<uint8_t>(c)); });
}

// A protocol byte is a signed 8-bit number.
int codeAt(const uint8_t* record, size_t at) {
    return static_cast<int8_t>(record[at]);
}

// Wipes a buffer that held pass phrases when it goes.
template <class Buffer> struct Wiped {
    Buffer bytes{};
    ~Wiped() { cipherCalls().OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

} // namespace

std::array<uint8_t, kSnmpUserIdRecordSize> encodeUserIdRecord(const SnmpUserId& user) {
    std::array<uint8_t, kSnmpUserIdRecordSize> record{};
    putText(record.data() + kContextAt, user.contextName);
    putText(record.data() + kUserAt, user.userName);
    putText(record.data() + kAuthPasswordAt, user.authPassword);
    putText(record.data() + kPrivPasswordAt, user.privPassword);
    record[kAuthCodeAt] = static_cast<uint8_t>(user.authProtocol);
    record[kPrivCodeAt] = static_cast<uint8_t>(user.privProtocol == 4 ? 3 : user.privProtocol);
    record[kTagAt] = static_cast<uint8_t>(user.tag);
    return record;
}

std::vector<uint8_t> encipherUserFile(const SnmpUserId& user) {
    Wiped<std::array<uint8_t, kSnmpUserIdRecordSize>> record{encodeUserIdRecord(user)};
    std::vector<uint8_t> file(kSnmpUserFileSize, 0);
    runCipher(record.bytes.data(), file.data(), BF_ENCRYPT);
    return file;
}

bool decipherUserFile(const uint8_t* bytes, size_t size, SnmpUserId& user) {
    if (!bytes || size == 0)
        return false;
    Wiped<std::array<uint8_t, kSnmpUserIdRecordSize>> enciphered;
    std::memcpy(enciphered.bytes.data(), bytes, std::min(size, kSnmpUserIdRecordSize));
    Wiped<std::array<uint8_t, kSnmpUserIdRecordSize>> plain;
    runCipher(enciphered.bytes.data(), plain.bytes.data(), BF_DECRYPT);
    const uint8_t* record = plain.bytes.data();

    user.contextName = takeText(record + kContextAt);
    user.userName = takeText(record + kUserAt);
    user.authPassword = takeText(record + kAuthPasswordAt);
    user.privPassword = takeText(record + kPrivPasswordAt);
    user.authProtocol = codeAt(record, kAuthCodeAt);
    const int privacy = codeAt(record, kPrivCodeAt);
    user.privProtocol = privacy == 3 ? 4 : privacy;
    user.tag = codeAt(record, kTagAt);

    for (size_t at : {kContextAt, kUserAt, kAuthPasswordAt, kPrivPasswordAt})
        if (!isValidText(record + at))
            return false;
    return (user.authProtocol == 1 || user.authProtocol == 2) && privacy >= 1 && privacy <= 4;
}

bool isStorableUserId(const SnmpUserId& user) {
    return isStorableText(user.contextName) && isStorableText(user.userName) &&
           isStorableText(user.authPassword) && isStorableText(user.privPassword);
}

bool writeUserFile(const std::wstring& path, const SnmpUserId& user) {
    if (path.empty() || !isStorableUserId(user))
        return false;
    // The record goes to a temporary file beside the target, owner-only from its creation, and
    // replaces the old file only once it is whole on disk. No sharing: a second writer at the
    // same moment fails instead of mixing its bytes in.
    removeOrphanedTemporaries(File(path).path());
    const TemporaryBeside claimed(path);
    const std::wstring& temporary = claimed.path();
    OwnerOnly ownerOnly;
    FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, ownerOnly.attributes(), CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return false;
    const std::vector<uint8_t> bytes = encipherUserFile(user);
    DWORD written = 0;
    const bool wrote =
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    if (!file.close() || !wrote) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return replaceFile(temporary, path);
}

// At most the 137 bytes of a user file; false when it cannot be opened or read.
bool readUserFileBytes(const std::wstring& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (path.empty())
        return false;
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return false;
    bytes.resize(kSnmpUserFileSize);
    size_t size = 0;
    while (size < bytes.size()) {
        DWORD got = 0;
        if (!ReadFile(file.get(), bytes.data() + size, static_cast<DWORD>(bytes.size() - size), &got,
                      nullptr))
            return false;
        if (got == 0)
            break;
        size += got;
    }
    bytes.resize(size);
    return true;
}

bool readUserFile(const std::wstring& path, SnmpUserId& user) {
    std::vector<uint8_t> bytes;
    return readUserFileBytes(path, bytes) && decipherUserFile(bytes.data(), bytes.size(), user);
}

bool encryptIDFile(char* path, char* contextName, char* userName, char* authPassword, char* privPassword,
                   int* authProtocol, int* privProtocol, int* tag) {
    if (!path || !*path)
        return false;
    const auto text = [](const char* s) { return s ? std::string(s) : std::string(); };
    const auto code = [](const int* c) { return c ? *c : 0; };
    const SnmpUserId user{text(contextName),  text(userName),     text(authPassword), text(privPassword),
                          code(authProtocol), code(privProtocol), code(tag)};
    return writeUserFile(widen(path), user);
}

bool decryptIDFile(const char* path, char* contextName, char* userName, char* authPassword,
                   char* privPassword, int* authProtocol, int* privProtocol) {
    std::vector<uint8_t> bytes;
    if (!path || !readUserFileBytes(widen(path), bytes) || bytes.empty())
        return false;
    SnmpUserId user;
    const bool valid = decipherUserFile(bytes.data(), bytes.size(), user);
    const auto put = [](char* out, const std::string& text) {
        if (out)
            std::memcpy(out, text.data(), text.size());
    };
    put(contextName, user.contextName);
    put(userName, user.userName);
    put(authPassword, user.authPassword);
    put(privPassword, user.privPassword);
    if (authProtocol)
        *authProtocol = user.authProtocol;
    if (privProtocol)
        *privProtocol = user.privProtocol;
    return valid;
}

} // namespace Qvist
