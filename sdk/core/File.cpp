#include "core/File.h"

#include "core/FileHandle.h"
#include "core/TextConv.h"
#include "core/UnitArray.h"

#include <sddl.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>
#include <random>

namespace Qvist {

namespace {

std::wstring normalised(std::wstring path) {
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

void appendPart(std::wstring& path, const std::wstring& part) {
    if (!path.empty() && path.back() != L'\\')
        path += File::slash;
    path += part;
}

} // namespace

const std::wstring File::slash = L"\\";

File::File(const std::string& path) : m_path(normalised(widen(path))) {}
File::File(const std::wstring& path) : m_path(normalised(path)) {}
File::File(const File& other) : m_path(normalised(other.m_path)) {}

File& File::operator=(const std::string& path) {
    m_path = normalised(widen(path));
    return *this;
}

File& File::operator=(const std::wstring& path) {
    m_path = normalised(path);
    return *this;
}

bool File::operator==(const std::string& other) const {
    return m_path == widen(other);
}

File File::join(const std::wstring& part) const {
    std::wstring joined = m_path;
    appendPart(joined, part);
    return File(joined);
}

File File::join(const std::string& part) const {
    return join(widen(part));
}
File File::join(const File& part) const {
    return join(part.m_path);
}

File& File::operator/=(const std::wstring& part) {
    appendPart(m_path, part);
    return *this;
}

File& File::operator/=(const File& part) {
    return *this /= part.m_path;
}
File& File::operator/=(const std::string& part) {
    return *this /= widen(part);
}

File File::path() const {
    size_t slashAt = m_path.rfind(L'\\');
    return slashAt == std::wstring::npos ? File() : File(m_path.substr(0, slashAt));
}

std::wstring File::name() const {
    size_t slashAt = m_path.rfind(L'\\');
    return slashAt == std::wstring::npos ? m_path : m_path.substr(slashAt + 1);
}

std::wstring File::basename() const {
    size_t slashAt = m_path.rfind(L'\\');
    size_t dotAt = m_path.rfind(L'.');
    if (slashAt == std::wstring::npos)
        return dotAt == std::wstring::npos ? m_path : m_path.substr(0, dotAt);
    if (dotAt == std::wstring::npos || dotAt < slashAt)
        return m_path.substr(slashAt + 1);
    return m_path.substr(slashAt + 1, dotAt - slashAt - 1);
}

std::wstring File::ext() const {
    size_t dotAt = m_path.rfind(L'.');
    return dotAt == std::wstring::npos || dotAt == 0 ? std::wstring() : m_path.substr(dotAt);
}

File operator/(const std::string& left, const std::string& right) {
    return File(left).join(right);
}
File operator/(const std::string& left, const std::wstring& right) {
    return File(left).join(right);
}
File operator/(const std::wstring& left, const std::string& right) {
    return File(left).join(right);
}
File operator/(const std::wstring& left, const std::wstring& right) {
    return File(left).join(right);
}

// ---- queries ----

namespace {

// Seconds since 1970 of a file time (100-nanosecond units since 1601).
int64_t unixSeconds(const FILETIME& t) {
    const int64_t ticks =
        static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    return (ticks - 116444736000000000LL) / 10000000LL;
}

bool findData(const std::wstring& path, WIN32_FIND_DATAW& data) {
    if (path.empty() || path.find_first_of(L"*?") != std::wstring::npos)
        return false;
    HANDLE find = FindFirstFileW(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    return true;
}

} // namespace

bool File::exists() const {
    return GetFileAttributesW(m_path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool File::exists(const std::wstring& path) {
    return !path.empty() && File(path).exists();
}
bool File::exists(const std::string& path) {
    return exists(widen(path));
}

bool File::isFolder() const {
    DWORD attributes = GetFileAttributesW(m_path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

uint64_t File::size() const {
    WIN32_FIND_DATAW data;
    if (!findData(m_path, data))
        return 0;
    return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

int64_t File::mtime() const {
    WIN32_FIND_DATAW data;
    return findData(m_path, data) ? unixSeconds(data.ftLastWriteTime) : 0;
}

int64_t File::atime() const {
    WIN32_FIND_DATAW data;
    return findData(m_path, data) ? unixSeconds(data.ftLastAccessTime) : 0;
}

int64_t File::ctime() const {
    WIN32_FIND_DATAW data;
    return findData(m_path, data) ? unixSeconds(data.ftCreationTime) : 0;
}

// ---- changes ----

bool File::mkdir() const {
    return CreateDirectoryW(m_path.c_str(), nullptr) != 0;
}

bool File::mkdirs() const {
    if (m_path.empty() || (m_path.size() < 3 && m_path.rfind(L':') == 1) || exists())
        return true;
    return path().mkdirs() && mkdir();
}

bool File::remove() const {
    return DeleteFileW(m_path.c_str()) != 0;
}

bool File::rmdir(bool recursive) const {
    if (recursive) {
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW(join(std::wstring(L"*")).m_path.c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::wstring entry = fromUnitArray(data.cFileName, MAX_PATH);
                if (entry == L"." || entry == L"..")
                    continue;
                File child = join(entry);
                if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                    // A link: removed as a link, never followed into what it points at.
                    if (!RemoveDirectoryW(child.m_path.c_str()))
                        DeleteFileW(child.m_path.c_str());
                } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    child.rmdir(true);
                } else {
                    child.remove();
                }
            } while (FindNextFileW(find, &data));
            FindClose(find);
        }
    }
    return RemoveDirectoryW(m_path.c_str()) != 0;
}

bool File::move(const File& to) {
    if (!MoveFileW(m_path.c_str(), to.m_path.c_str()))
        return false;
    m_path = to.m_path;
    return true;
}

bool File::copy(const File& to) const {
    to.path().mkdirs();
    FileHandle in(CreateFileW(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!in.valid())
        return false;
    FileHandle out(CreateFileW(to.m_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out.valid())
        return false;
    std::vector<char> block(64 * 1024); // plug-in libraries of many megabytes pass through here
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(in.get(), block.data(), static_cast<DWORD>(block.size()), &got, nullptr))
            return false;
        if (got == 0)
            break;
        DWORD put = 0;
        if (!WriteFile(out.get(), block.data(), got, &put, nullptr) || put != got)
            return false;
    }
    return out.close();
}

void File::setLowIntegrityToFile() const {
    if (!exists())
        return;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"S:(ML;;NW;;;LW)", SDDL_REVISION_1,
                                                              &descriptor, nullptr))
        return;
    PACL sacl = nullptr;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    if (GetSecurityDescriptorSacl(descriptor, &present, &sacl, &defaulted) && present) {
        std::wstring target = m_path;
        SetNamedSecurityInfoW(target.data(), SE_FILE_OBJECT, LABEL_SECURITY_INFORMATION, nullptr, nullptr,
                              nullptr, sacl);
    }
    LocalFree(descriptor);
}

// ---- listing and unique names ----

std::vector<File> File::getFilesInDir(const File& folder, const std::wstring& pattern) {
    std::vector<File> found;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder.m_path + slash + pattern).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return found;
    do {
        found.emplace_back(fromUnitArray(data.cFileName, MAX_PATH));
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return found;
}

std::vector<File> File::getFilesInDir(const File& folder, const std::string& pattern) {
    return getFilesInDir(folder, widen(pattern));
}

namespace {

// A new GUID in its text form with the braces. When the system cannot make one, a random one
// from a generator of our own, so a name never falls back to a fixed text.
std::wstring newGuidText() {
    GUID guid;
    if (FAILED(CoCreateGuid(&guid))) {
        static std::mutex generatorMutex;
        static std::mt19937_64 generator{std::random_device{}()};
        std::lock_guard<std::mutex> lock(generatorMutex);
        uint64_t high = generator(), low = generator();
        guid.Data1 = static_cast<uint32_t>(high >> 32);
        guid.Data2 = static_cast<uint16_t>(high >> 16);
        guid.Data3 = static_cast<uint16_t>((high & 0x0FFF) | 0x4000);
        for (int i = 0; i < 8; ++i)
            guid.Data4[i] = static_cast<uint8_t>(low >> (8 * i));
        guid.Data4[0] = static_cast<uint8_t>((guid.Data4[0] & 0x3F) | 0x80);
    }
    WCHAR text[40] = {};
    StringFromGUID2(guid, text, 40);
    return text;
}

} // namespace

File File::getTmpFile(const std::wstring& folder, const std::wstring& ext) {
    std::wstring guid = newGuidText();
    return File(folder).join(guid.substr(1, 36) + L"." + ext);
}

bool File::tmpDir(const File& base) {
    File folder = base.join(newGuidText());
    if (!folder.mkdir())
        return false;
    m_path = folder.m_path;
    return true;
}

} // namespace Qvist
