// The framework's path value: a wide Windows path with the operations the system needs on
// files and folders.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Qvist {

class File {
public:
    // The separator of every path operation: one backslash.
    static const std::wstring slash;

    // Construction and assignment from text turn every "/" into "\".
    File() = default;
    File(const std::string& path);
    File(const std::wstring& path);
    File(const File& other);
    // Copies the path unchanged.
    File& operator=(const File& other) = default;
    File& operator=(const std::string& path);
    File& operator=(const std::wstring& path);

    operator std::wstring() const { return m_path; }

    bool operator==(const File& other) const { return m_path == other.m_path; }
    bool operator==(const std::wstring& other) const { return m_path == other; }
    bool operator==(const std::string& other) const;
    bool operator==(const wchar_t* other) const { return m_path == other; }
    bool operator==(const char* other) const { return *this == std::string(other); }
    bool operator!=(const File& other) const { return !(*this == other); }
    bool operator!=(const std::wstring& other) const { return !(*this == other); }
    bool operator!=(const std::string& other) const { return !(*this == other); }

    // The path and the part with exactly one backslash between them (none added after a
    // trailing backslash or to an empty path); the result's separators are normalised.
    File join(const std::wstring& part) const;
    File join(const std::string& part) const;
    File join(const File& part) const;
    File operator/(const File& part) const { return join(part); }
    File operator/(const std::wstring& part) const { return join(part); }
    File operator/(const std::string& part) const { return join(part); }
    File operator/(const wchar_t* part) const { return join(std::wstring(part)); }
    File operator/(const char* part) const { return join(std::string(part)); }
    // Appends in place by the same rule, keeping the appended part as it is.
    File& operator/=(const std::wstring& part);
    File& operator/=(const File& part);
    File& operator/=(const std::string& part);

    // Everything before the last backslash (empty when there is none).
    File path() const;
    // Everything after the last backslash (the whole path when there is none).
    std::wstring name() const;
    // The name without the part from its last "." on.
    std::wstring basename() const;
    // From the last "." of the whole path to the end, the "." included; empty when there is
    // no "." or the path begins with it.
    std::wstring ext() const;

    bool exists() const;
    static bool exists(const std::wstring& path);
    static bool exists(const std::string& path);
    bool isFolder() const;
    uint64_t size() const;
    // Seconds since 1970.
    int64_t mtime() const;
    int64_t atime() const;
    int64_t ctime() const;

    bool mkdir() const;
    bool mkdirs() const;
    bool remove() const;
    // Recursive removal deletes links inside the folder as links and never follows them.
    bool rmdir(bool recursive) const;
    // Renames the file; on success the object holds the new path, on failure the old one.
    bool move(const File& to);
    bool copy(const File& to) const;
    void setLowIntegrityToFile() const;

    // The bare names of the entries of folder that match pattern, "." and ".." included
    // when the system lists them, in the order found.
    static std::vector<File> getFilesInDir(const File& folder, const std::wstring& pattern);
    static std::vector<File> getFilesInDir(const File& folder, const std::string& pattern);
    // folder joined with a new unique name and the extension; nothing is created.
    static File getTmpFile(const std::wstring& folder, const std::wstring& ext);
    // Creates a new uniquely named folder in base and takes its path.
    bool tmpDir(const File& base);

private:
    std::wstring m_path;
};

// Joins two texts as paths, the left one made a path first (callers outside the namespace
// bring them in with `using Qvist::operator/`).
File operator/(const std::string& left, const std::string& right);
File operator/(const std::string& left, const std::wstring& right);
File operator/(const std::wstring& left, const std::string& right);
File operator/(const std::wstring& left, const std::wstring& right);

} // namespace Qvist
