// The SNMPv3 user file (".id"): one 136-byte record of a context name, a user name, the
// authentication and privacy protocols and their pass phrases, enciphered with Blowfish-CBC
// under the build's key and initialisation vector into 137 bytes. Files are created for their
// owner alone; nothing here logs a pass phrase.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Qvist {

// The record as its callers hold it. The protocol codes are those between the file functions
// and their callers: authentication 1 MD5, 2 SHA; privacy 1 none, 2 DES, 4 AES-128.
struct SnmpUserId {
    std::string contextName;
    std::string userName;
    std::string authPassword;
    std::string privPassword;
    int authProtocol = 1;
    int privProtocol = 1;
    int tag = 2;
};

constexpr size_t kSnmpUserIdRecordSize = 136;
constexpr size_t kSnmpUserFileSize = 137;
// The longest text a field holds; a longer one fills its 32 bytes without a terminator, which
// no reader accepts.
constexpr size_t kSnmpUserIdTextMax = 31;

// The record's bytes: each text cut to 32 bytes and zero-filled, the codes (privacy 4 stored as
// 3) and the tag.
std::array<uint8_t, kSnmpUserIdRecordSize> encodeUserIdRecord(const SnmpUserId& user);
// The file's bytes: the enciphered record and one zero byte.
std::vector<uint8_t> encipherUserFile(const SnmpUserId& user);
// Deciphers the first 136 bytes (a shorter text padded with zeros) and checks the record: each
// text terminated within its field and made of printable ASCII or bytes from 0x80 on (no
// control character, no DEL), authentication code 1 or 2, privacy code 1 to 4. `user` gets the
// fields (privacy 3 as 4) whatever the check says. False for empty bytes.
bool decipherUserFile(const uint8_t* bytes, size_t size, SnmpUserId& user);

// Whether every text fits its field (at most 31 bytes) and is made of text bytes (no control
// character, no DEL): a record the reader accepts back.
bool isStorableUserId(const SnmpUserId& user);
// Writes the file owner-only through a temporary beside it (core/ReplaceFile.h) renamed over it, so a crash
// or a full disk leaves the old file or the new one. False, the old file as it was, when the record is not
// storable or the file cannot be created, written whole or put in place.
bool writeUserFile(const std::wstring& path, const SnmpUserId& user);
// At most the 137 bytes of a user file; false when it cannot be opened or read.
bool readUserFileBytes(const std::wstring& path, std::vector<uint8_t>& bytes);
// Reads and deciphers the file; false when it is missing, empty, unreadable or invalid.
bool readUserFile(const std::wstring& path, SnmpUserId& user);

// The same as plain functions of the driver library, on 8-bit texts (UTF-8 paths). The text
// outputs of decryptIDFile receive the 32 bytes of their field each: callers pass zero-filled
// buffers of at least 33 bytes. A null path or empty path gives false.
bool encryptIDFile(char* path, char* contextName, char* userName, char* authPassword, char* privPassword,
                   int* authProtocol, int* privProtocol, int* tag);
bool decryptIDFile(const char* path, char* contextName, char* userName, char* authPassword,
                   char* privPassword, int* authProtocol, int* privProtocol);

} // namespace Qvist
