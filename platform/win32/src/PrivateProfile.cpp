// Private profile files: "[section]" headers and "key=value" lines, read as Windows reads them
// (names without case, values trimmed and unquoted, ANSI or UTF-16LE with its byte-order mark)
// and rewritten whole in the encoding the file already has.
#include "qvplatform/Immortal.h"
#include "qvplatform/Paths.h"
#include "qvplatform/StateFile.h"
#include "qvplatform/Text.h"
#include "winbase.h"
#include "winnls.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

// Profile files are read and rewritten under one lock of the process.
std::mutex& profileLock() {
    static QvPlatform::Immortal<std::mutex> lock;
    return lock.get();
}

struct Profile {
    bool utf16 = false;
    std::vector<std::wstring> lines;
    std::optional<std::string> bytes; // as read from the file; nothing for a new file
};

bool isBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

std::wstring trimmed(const std::wstring& text) {
    size_t start = 0;
    size_t end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.substr(start, end - start);
}

// A name without a folder lies in the Windows folder, as on Windows.
std::string hostPathOf(const std::wstring& file) {
    const bool bare = file.find_first_of(L"\\/:") == std::wstring::npos;
    return QvPlatform::Paths::toHost(bare ? L"C:\\Windows\\" + file : file);
}

std::wstring fromAnsi(const std::string& bytes) {
    if (bytes.empty())
        return {};
    const int size = static_cast<int>(bytes.size());
    const int units = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<size_t>(std::max(units, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), units);
    return text;
}

std::string toAnsi(const std::wstring& text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(std::max(bytes, 0)), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), size, out.data(), bytes, nullptr, nullptr);
    return out;
}

// Nothing when the file cannot be read.
std::optional<Profile> readProfile(const std::string& path) {
    std::string bytes;
    if (QvPlatform::StateFile::read(path, bytes) != QvPlatform::StateFile::ReadResult::Read)
        return std::nullopt;
    Profile profile;
    profile.bytes = bytes;
    std::wstring text;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        profile.utf16 = true;
        text =
            QvPlatform::fromUtf16Bytes(reinterpret_cast<const uint8_t*>(bytes.data()) + 2, bytes.size() - 2);
    } else {
        text = fromAnsi(bytes);
    }
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        profile.lines.push_back(std::move(line));
        start = end + 1;
    }
    return profile;
}

DWORD writeProfile(const std::string& path, const Profile& profile) {
    std::wstring text;
    for (const std::wstring& line : profile.lines)
        text += line + L"\r\n";
    std::string bytes;
    if (profile.utf16) {
        const std::vector<uint8_t> units = QvPlatform::toUtf16Bytes(text, false);
        bytes = "\xFF\xFE" + std::string(units.begin(), units.end());
    } else {
        bytes = toAnsi(text);
    }
    if (bytes == profile.bytes)
        return ERROR_SUCCESS; // the same lines again
    return QvPlatform::StateFile::replace(path, bytes, [](const std::function<uint32_t()>& step) {
        std::lock_guard<std::mutex> hold(profileLock());
        return step();
    });
}

// The section named by a "[name]" line, or nothing for another line.
std::optional<std::wstring> sectionOf(const std::wstring& line) {
    const std::wstring text = trimmed(line);
    if (text.empty() || text[0] != L'[')
        return std::nullopt;
    return trimmed(text.substr(1, text.find(L']') - 1));
}

// The key of a line; its value goes to `value` when asked.
std::wstring keyOf(const std::wstring& line, std::wstring* value = nullptr) {
    const size_t equals = line.find(L'=');
    if (value)
        *value = equals == std::wstring::npos ? std::wstring() : trimmed(line.substr(equals + 1));
    return trimmed(line.substr(0, equals));
}

// The lines [first, last) of a section's entries, after its header; nothing without the section.
std::optional<std::pair<size_t, size_t>> sectionLines(const Profile& profile, const std::wstring& section) {
    for (size_t i = 0; i < profile.lines.size(); ++i) {
        std::optional<std::wstring> name = sectionOf(profile.lines[i]);
        if (!name || !QvPlatform::equalNoCase(*name, section))
            continue;
        size_t end = i + 1;
        while (end < profile.lines.size() && !sectionOf(profile.lines[end]))
            ++end;
        return std::make_pair(i + 1, end);
    }
    return std::nullopt;
}

std::optional<size_t> keyLine(const Profile& profile, std::pair<size_t, size_t> lines,
                              const std::wstring& key) {
    for (size_t i = lines.first; i < lines.second; ++i)
        if (!trimmed(profile.lines[i]).empty() && QvPlatform::equalNoCase(keyOf(profile.lines[i]), key))
            return i;
    return std::nullopt;
}

// One pair of matching quotes around a value is not part of it.
std::wstring unquoted(const std::wstring& value) {
    if (value.size() >= 2 && (value[0] == L'"' || value[0] == L'\'') && value.back() == value[0])
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<std::wstring> lookUp(const std::string& path, const std::wstring& section,
                                   const std::wstring& key) {
    std::optional<Profile> profile = readProfile(path);
    if (!profile)
        return std::nullopt;
    std::optional<std::pair<size_t, size_t>> lines = sectionLines(*profile, section);
    if (!lines)
        return std::nullopt;
    std::optional<size_t> line = keyLine(*profile, *lines, key);
    if (!line)
        return std::nullopt;
    std::wstring value;
    keyOf(profile->lines[*line], &value);
    return unquoted(value);
}

// Reads the file (or starts a new one), lets `edit` change its lines and writes it back whole
// when `edit` says it changed something.
BOOL editProfile(LPCWSTR file, const std::function<bool(Profile&)>& edit) {
    const std::string path = hostPathOf(file);
    if (!std::filesystem::is_directory(std::filesystem::path(path).parent_path())) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    std::lock_guard<std::mutex> hold(profileLock());
    Profile profile = readProfile(path).value_or(Profile());
    if (!edit(profile))
        return TRUE;
    if (DWORD error = writeProfile(path, profile)) {
        SetLastError(error);
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

void eraseLines(Profile& profile, size_t first, size_t last) {
    profile.lines.erase(profile.lines.begin() + static_cast<ptrdiff_t>(first),
                        profile.lines.begin() + static_cast<ptrdiff_t>(last));
}

} // namespace

extern "C" DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR out,
                                          DWORD size, LPCWSTR file) {
    if (!out || size == 0)
        return 0;
    if (!section || !key || !file) {
        out[0] = 0;
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::optional<std::wstring> found;
    {
        std::lock_guard<std::mutex> hold(profileLock());
        found = lookUp(hostPathOf(file), section, key);
    }
    std::wstring value;
    if (found) {
        value = *found;
    } else {
        // The default loses its trailing blanks, as on Windows.
        value = defaultValue ? defaultValue : L"";
        while (!value.empty() && isBlank(value.back()))
            value.pop_back();
    }
    const size_t n = std::min<size_t>(value.size(), size - 1);
    std::copy_n(value.begin(), n, out);
    out[n] = 0;
    SetLastError(found ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
    return static_cast<DWORD>(n);
}

extern "C" BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file) {
    if (!section || !file) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return editProfile(file, [&](Profile& profile) {
        std::optional<std::pair<size_t, size_t>> lines = sectionLines(profile, section);
        if (!key) {
            // No key: the section goes, header and entries.
            if (!lines)
                return false;
            eraseLines(profile, lines->first - 1, lines->second);
        } else if (std::optional<size_t> line = lines ? keyLine(profile, *lines, key) : std::nullopt) {
            if (value)
                profile.lines[*line] = std::wstring(key) + L"=" + value;
            else
                eraseLines(profile, *line, *line + 1);
        } else if (!value) {
            return false;
        } else if (lines) {
            // After the section's last entry, before the blank lines that end it.
            size_t at = lines->second;
            while (at > lines->first && trimmed(profile.lines[at - 1]).empty())
                --at;
            profile.lines.insert(profile.lines.begin() + static_cast<ptrdiff_t>(at),
                                 std::wstring(key) + L"=" + value);
        } else {
            profile.lines.push_back(L"[" + std::wstring(section) + L"]");
            profile.lines.push_back(std::wstring(key) + L"=" + value);
        }
        return true;
    });
}

extern "C" BOOL WritePrivateProfileSectionW(LPCWSTR section, LPCWSTR entries, LPCWSTR file) {
    if (!section || !file) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<std::wstring> given;
    for (const wchar_t* entry = entries; entry && *entry; entry += given.back().size() + 1)
        given.emplace_back(entry);
    return editProfile(file, [&](Profile& profile) {
        std::optional<std::pair<size_t, size_t>> lines = sectionLines(profile, section);
        size_t at = 0;
        if (lines) {
            // The blank lines that end the section stay.
            size_t end = lines->second;
            while (end > lines->first && trimmed(profile.lines[end - 1]).empty())
                --end;
            eraseLines(profile, lines->first, end);
            at = lines->first;
        } else {
            profile.lines.push_back(L"[" + std::wstring(section) + L"]");
            at = profile.lines.size();
        }
        profile.lines.insert(profile.lines.begin() + static_cast<ptrdiff_t>(at), given.begin(), given.end());
        return true;
    });
}
