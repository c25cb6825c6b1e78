#include "core/File.h"

#include "core/TextConv.h"
#include "core/UnitArray.h"

#include <windows.h>

#include <algorithm>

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

} // namespace Qvist
