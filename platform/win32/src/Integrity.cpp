// The process token as far as its integrity label goes: a SID S-1-16-<level> in a layout of
// this stand-in's own (revision 1, one sub-authority, identifier authority 16).
#include "qvplatform/Immortal.h"
#include "TokenObject.h"

#include "FolderPrivacy.h"

#include "qvplatform/Integrity.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Text.h"
#include "windows.h"

#include <sys/stat.h>

#include <atomic>
#include <cstring>

namespace {

struct IntegrityState {
    std::atomic<uint32_t> level{SECURITY_MANDATORY_MEDIUM_RID};
    std::atomic<uint32_t> openError{0};
    std::atomic<bool> invalidSid{false};
    std::atomic<bool> diversion{false};
};
IntegrityState& state() {
    static QvPlatform::Immortal<IntegrityState> s;
    return s.get();
}

// Revision, sub-authority count, six bytes of identifier authority, then the sub-authorities.
struct SidLayout {
    unsigned char revision;
    unsigned char subAuthorityCount;
    unsigned char authority[6];
    DWORD subAuthority[1];
};

SidLayout* sidOf(PSID sid) {
    return static_cast<SidLayout*>(sid);
}

} // namespace

namespace QvPlatform::Integrity {

void setLevel(uint32_t level) {
    state().level = level;
}
void failOpenToken(uint32_t error) {
    state().openError = error;
}
void setInvalidSid(bool invalid) {
    state().invalidSid = invalid;
}
void setWriteDiversion(bool on) {
    state().diversion = on;
}

namespace {
thread_local int brokerCalls = 0;
} // namespace

BrokerCall::BrokerCall() {
    ++brokerCalls;
}
BrokerCall::~BrokerCall() {
    --brokerCalls;
}

std::wstring redirectFolder() {
    return QvWin32::defaultProfileFolder() + L"\\AppData\\Local\\Virtualized";
}

std::wstring divertedPath(const std::wstring& fullPath, bool forWrite) {
    const uint32_t level = state().level;
    if (!state().diversion || brokerCalls > 0 || level < SECURITY_MANDATORY_LOW_RID ||
        level >= SECURITY_MANDATORY_MEDIUM_RID)
        return fullPath;
    const std::wstring folder = redirectFolder() + L"\\";
    const bool drive = fullPath.size() >= 3 && fullPath[1] == L':' && fullPath[2] == L'\\';
    if (!drive || QvPlatform::foldCase(fullPath.substr(0, folder.size())) == QvPlatform::foldCase(folder))
        return fullPath;
    const std::wstring copy = folder + fullPath.substr(0, 1) + fullPath.substr(2);
    const std::string host = QvPlatform::Paths::toHost(copy);
    if (forWrite) {
        QvWin32::makeFolders(host.substr(0, host.find_last_of('/')));
        return copy;
    }
    struct stat st {};
    return stat(host.c_str(), &st) == 0 ? copy : fullPath;
}

void reset() {
    setLevel(SECURITY_MANDATORY_MEDIUM_RID);
    failOpenToken(0);
    setInvalidSid(false);
    setWriteDiversion(false);
}

} // namespace QvPlatform::Integrity

extern "C" BOOL OpenProcessToken(HANDLE, DWORD, PHANDLE token) {
    if (!token) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (DWORD error = state().openError) {
        SetLastError(error);
        return FALSE;
    }
    *token = QvWin32::HandleTable::insert(QvWin32::newProcessToken());
    return TRUE;
}

namespace {

// Copies a fixed-size answer of GetTokenInformation, or reports the size it needs.
template <class T> BOOL answer(const T& value, LPVOID information, DWORD length, PDWORD returnLength) {
    *returnLength = sizeof(T);
    if (!information || length < sizeof(T)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(information, &value, sizeof(T));
    return TRUE;
}

} // namespace

extern "C" BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS informationClass,
                                    LPVOID information, DWORD length, PDWORD returnLength) {
    auto object = QvWin32::HandleTable::get<QvWin32::TokenObject>(token);
    if (!object)
        return FALSE;
    if (returnLength && informationClass == TokenElevationType)
        return answer(static_cast<TOKEN_ELEVATION_TYPE>(object->elevationType), information, length,
                      returnLength);
    if (returnLength && informationClass == TokenLinkedToken) {
        if (object->elevationType == TokenElevationTypeDefault) {
            SetLastError(ERROR_NO_SUCH_LOGON_SESSION);
            return FALSE;
        }
        *returnLength = sizeof(TOKEN_LINKED_TOKEN);
        if (!information || length < sizeof(TOKEN_LINKED_TOKEN)) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        // The linked token of a limited one is the full token; of a full one, the limited token.
        auto linked = std::make_shared<QvWin32::TokenObject>(*object);
        linked->impersonation = true;
        linked->elevationType = object->elevationType == TokenElevationTypeLimited
                                    ? TokenElevationTypeFull
                                    : TokenElevationTypeLimited;
        const bool administrator = object->elevationType == TokenElevationTypeLimited;
        std::erase(linked->groups, std::wstring(L"S-1-5-32-544"));
        if (administrator)
            linked->groups.push_back(L"S-1-5-32-544");
        return answer(TOKEN_LINKED_TOKEN{QvWin32::HandleTable::insert(linked)}, information, length,
                      returnLength);
    }
    if (informationClass != TokenIntegrityLevel || !returnLength) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DWORD needed = sizeof(TOKEN_MANDATORY_LABEL) + sizeof(SidLayout);
    *returnLength = needed;
    if (!information || length < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    auto* label = static_cast<TOKEN_MANDATORY_LABEL*>(information);
    auto* sid = reinterpret_cast<SidLayout*>(static_cast<unsigned char*>(information) + sizeof(*label));
    std::memset(sid, 0, sizeof(*sid));
    sid->revision = state().invalidSid ? 0 : 1;
    sid->subAuthorityCount = 1;
    sid->authority[5] = 16;
    sid->subAuthority[0] = state().level;
    label->Label.Sid = sid;
    label->Label.Attributes = 0x20; // SE_GROUP_INTEGRITY
    return TRUE;
}

extern "C" BOOL IsValidSid(PSID sid) {
    return sid && sidOf(sid)->revision == 1 && sidOf(sid)->subAuthorityCount <= 15;
}

extern "C" PSID_IDENTIFIER_AUTHORITY GetSidIdentifierAuthority(PSID sid) {
    return reinterpret_cast<PSID_IDENTIFIER_AUTHORITY>(sidOf(sid)->authority);
}

extern "C" unsigned char* GetSidSubAuthorityCount(PSID sid) {
    return &sidOf(sid)->subAuthorityCount;
}

extern "C" PDWORD GetSidSubAuthority(PSID sid, DWORD subAuthority) {
    return &sidOf(sid)->subAuthority[subAuthority];
}
