// Profiles: opened from memory or from a file, their headers, and the system colour folder.
#include "ColourState.h"

#include "qvplatform/Paths.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>

using namespace QvMscms;

namespace {

// Length of the fixed ICC header. OpenColorProfileW refuses anything shorter, and
// GetColorProfileHeader depends on that when it reads without checking the size.
constexpr size_t kHeaderSize = 128;

// Nothing is returned only when the file cannot be opened. An empty file gives an empty vector,
// which the caller then refuses as an invalid profile, not as a missing file.
std::optional<std::vector<uint8_t>> readFile(const std::wstring& windowsPath) {
    std::ifstream in(QvPlatform::Paths::toHost(windowsPath), std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A name without a folder is looked for in the colour folder, as the system does.
std::wstring profilePath(const wchar_t* name) {
    std::wstring path(name);
    // A colon counts as a folder mark too: "a.icm" is looked for in the colour folder, while
    // "C:a.icm" is used as it stands.
    if (path.find_first_of(L"\\/:") == std::wstring::npos)
        return colourFolder() + L"\\" + path;
    return path;
}

// Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would not fit
// a signed int. The bytes 00 00 02 0C give 524.
DWORD bigEndian(const uint8_t* at) {
    return (DWORD(at[0]) << 24) | (DWORD(at[1]) << 16) | (DWORD(at[2]) << 8) | DWORD(at[3]);
}

} // namespace

extern "C" HPROFILE WINAPI OpenColorProfileW(PPROFILE pProfile, DWORD dwDesiredAccess, DWORD, DWORD) {
    State& state = State::get();
    std::lock_guard<std::mutex> guard(state.lock);
    // An injected failure comes before the argument checks, so it is returned whatever the
    // arguments are.
    if (auto error = state.injected("OpenColorProfileW"))
        return fail<HPROFILE>(*error, nullptr);
    if (!pProfile || !pProfile->pProfileData ||
        (dwDesiredAccess != PROFILE_READ && dwDesiredAccess != PROFILE_READWRITE))
        return fail<HPROFILE>(ERROR_INVALID_PARAMETER, nullptr);
    auto profile = std::make_shared<Profile>();
    if (pProfile->dwType == PROFILE_MEMBUFFER) {
        // No copy is made here: the pointer leads into the caller's buffer, which must stay valid
        // and unchanged while the profile is in use.
        profile->data = static_cast<const uint8_t*>(pProfile->pProfileData);
        profile->size = pProfile->cbDataSize;
    } else if (pProfile->dwType == PROFILE_FILENAME) {
        auto file = readFile(profilePath(static_cast<const wchar_t*>(pProfile->pProfileData)));
        if (!file)
            return fail<HPROFILE>(ERROR_FILE_NOT_FOUND, nullptr);
        profile->ownBytes = std::move(*file);
        // The pointer and size are taken after the move, from the vector that lives in the profile
        // itself, so they stay good as long as the profile does.
        profile->data = profile->ownBytes.data();
        profile->size = profile->ownBytes.size();
    } else {
        return fail<HPROFILE>(ERROR_INVALID_PARAMETER, nullptr);
    }
    // The bytes are checked once here; the engine reads them again when they are used.
    cmsHPROFILE check =
        profile->size >= kHeaderSize
            ? cmsOpenProfileFromMem(profile->data, static_cast<cmsUInt32Number>(profile->size))
            : nullptr;
    if (!check)
        return fail<HPROFILE>(ERROR_INVALID_PROFILE, nullptr);
    // Only whether the engine could open the bytes matters here, so the trial profile is closed at
    // once.
    cmsCloseProfile(check);
    return state.addProfile(std::move(profile));
}

// Gives up the handle, not necessarily the profile: a transform made from it holds its own shared
// reference and goes on working.
extern "C" BOOL WINAPI CloseColorProfile(HPROFILE hProfile) {
    State& state = State::get();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.removeProfile(hProfile) ? TRUE : fail<BOOL>(ERROR_INVALID_HANDLE, FALSE);
}

extern "C" BOOL WINAPI GetColorProfileHeader(HPROFILE hProfile, PPROFILEHEADER pHeader) {
    State& state = State::get();
    std::lock_guard<std::mutex> guard(state.lock);
    if (auto error = state.injected("GetColorProfileHeader"))
        return fail<BOOL>(*error, FALSE);
    std::shared_ptr<Profile> profile = state.profile(hProfile);
    if (!profile)
        return fail<BOOL>(ERROR_INVALID_HANDLE, FALSE);
    if (!pHeader)
        return fail<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
    // At least kHeaderSize bytes are here, as checked at opening, so the reads below stay inside
    // the data.
    const uint8_t* h = profile->data;
    // Every field up to the creator is a big-endian 32-bit number in the file.
    DWORD fields[offsetof(PROFILEHEADER, phReserved) / 4];
    // Converting by value makes the fields comparable with the system's constants: the bytes 'R',
    // 'G', 'B', ' ' at offset 16 become 0x52474220 in fields[4].
    for (size_t i = 0; i < std::size(fields); ++i)
        fields[i] = bigEndian(h + 4 * i);
    std::memcpy(pHeader, fields, sizeof fields);
    std::memcpy(pHeader->phReserved, h + offsetof(PROFILEHEADER, phReserved), sizeof pHeader->phReserved);
    // An intent set through SetColorProfileHeader takes the place of the one in the bytes.
    if (profile->intent)
        pHeader->phRenderingIntent = *profile->intent;
    return TRUE;
}

// Keeps the rendering intent alone, beside the profile. The bytes are never written, as they may
// be the caller's own memory; the other header fields passed in have no effect.
extern "C" BOOL WINAPI SetColorProfileHeader(HPROFILE hProfile, PPROFILEHEADER pHeader) {
    State& state = State::get();
    std::lock_guard<std::mutex> guard(state.lock);
    if (auto error = state.injected("SetColorProfileHeader"))
        return fail<BOOL>(*error, FALSE);
    std::shared_ptr<Profile> profile = state.profile(hProfile);
    if (!profile)
        return fail<BOOL>(ERROR_INVALID_HANDLE, FALSE);
    // The intent is unsigned, so this one comparison limits it to the four values 0 to 3.
    if (!pHeader || pHeader->phRenderingIntent > INTENT_ABSOLUTE_COLORIMETRIC)
        return fail<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
    profile->intent = pHeader->phRenderingIntent;
    return TRUE;
}

extern "C" BOOL WINAPI GetColorDirectoryW(PCWSTR pMachineName, PWSTR pBuffer, PDWORD pdwSize) {
    State& state = State::get();
    std::lock_guard<std::mutex> guard(state.lock);
    if (auto error = state.injected("GetColorDirectoryW"))
        return fail<BOOL>(*error, FALSE);
    if (pMachineName && *pMachineName)
        return fail<BOOL>(ERROR_NOT_SUPPORTED, FALSE);
    if (!pdwSize)
        return fail<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
    std::wstring folder = colourFolder();
    // The size is in bytes, not characters, and includes the terminating null.
    DWORD needed = static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t));
    // A null buffer is how a caller asks for the size: the call fails, but leaves the needed size
    // behind for a second call.
    if (!pBuffer || *pdwSize < needed) {
        *pdwSize = needed;
        return fail<BOOL>(ERROR_INSUFFICIENT_BUFFER, FALSE);
    }
    std::memcpy(pBuffer, folder.c_str(), needed);
    *pdwSize = needed;
    return TRUE;
}

extern "C" BOOL WINAPI GetColorDirectoryA(LPCSTR pMachineName, LPSTR pBuffer, PDWORD pdwSize) {
    State& state = State::get();
    std::lock_guard<std::mutex> guard(state.lock);
    if (auto error = state.injected("GetColorDirectoryA"))
        return fail<BOOL>(*error, FALSE);
    if (pMachineName && *pMachineName)
        return fail<BOOL>(ERROR_NOT_SUPPORTED, FALSE);
    if (!pdwSize)
        return fail<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
    // The folder's name is plain ASCII.
    std::string folder;
    for (wchar_t c : colourFolder())
        folder += static_cast<char>(c);
    // One byte a character here: the 39 characters of the folder and the null need 40.
    DWORD needed = static_cast<DWORD>(folder.size() + 1);
    if (!pBuffer || *pdwSize < needed) {
        *pdwSize = needed;
        return fail<BOOL>(ERROR_INSUFFICIENT_BUFFER, FALSE);
    }
    std::memcpy(pBuffer, folder.c_str(), needed);
    *pdwSize = needed;
    return TRUE;
}

namespace QvMscms {

// Gives the Windows path, first making sure that the folder exists on the host. Callers hold the
// state's lock, which keeps two threads from creating the folder and profile at once.
std::wstring colourFolder() {
    static const std::wstring kFolder = L"C:\\Windows\\System32\\spool\\drivers\\color";
    std::string host = QvPlatform::Paths::toHost(kFolder);
    struct stat st {};
    // Any failure of stat counts as a missing folder. An existing folder is left as it is, even
    // without the profile in it.
    if (::stat(host.c_str(), &st) != 0)
        writeSrgbProfile();
    return kFolder;
}

} // namespace QvMscms
