#include "core/Registry.h"

#include "core/MemoryStore.h"
#include "core/Utf16Bytes.h"

#include <limits>

namespace Qvist {

namespace {

// A value's size and type can change between the size query and the read; a read that keeps
// finding more data than announced gives up after a few rounds.
constexpr int kReadRounds = 4;

} // namespace

Registry::Registry(HKEY root, const std::wstring& subKey) : root_(root), path_(subKey) {
    LONG rc = RegOpenKeyExW(root, subKey.c_str(), 0, KEY_ALL_ACCESS, &key_);
    if (rc == ERROR_SUCCESS) {
        writable_ = true;
        return;
    }
    key_ = nullptr;
    if (rc == ERROR_FILE_NOT_FOUND)
        return; // created by the first write
    if (rc == ERROR_ACCESS_DENIED && RegOpenKeyExW(root, subKey.c_str(), 0, KEY_READ, &key_) == ERROR_SUCCESS)
        return;
    key_ = nullptr;
    throw RegistryError(L"Can't Get Registry Key");
}

Registry::~Registry() {
    if (key_)
        RegCloseKey(key_);
}

bool Registry::exists(HKEY root, const std::wstring& subKey) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool Registry::remove(HKEY root, const std::wstring& subKey) {
    return RegDeleteKeyW(root, subKey.c_str()) == ERROR_SUCCESS;
}

bool Registry::valueExists(const std::wstring& name) {
    if (!key_)
        return false;
    return RegQueryValueExW(key_, name.c_str(), nullptr, nullptr, nullptr, nullptr) != ERROR_FILE_NOT_FOUND;
}

bool Registry::removeValue(const std::wstring& name) {
    return key_ && RegDeleteValueW(key_, name.c_str()) == ERROR_SUCCESS;
}

HKEY Registry::writable() {
    if (!key_) {
        HKEY key = nullptr;
        if (RegCreateKeyExW(root_, path_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr) != ERROR_SUCCESS)
            throw RegistryError(L"Can't Get Registry Key");
        key_ = key;
        writable_ = true;
    }
    if (!writable_)
        throw RegistryError(L"Can't Set Value");
    return key_;
}

void Registry::write(const std::wstring& name, DWORD type, const void* data, DWORD size) {
    if (RegSetValueExW(writable(), name.c_str(), 0, type, static_cast<const BYTE*>(data), size) !=
        ERROR_SUCCESS)
        throw RegistryError(L"Can't Set Value");
}

void Registry::setValue(const std::wstring& name, const std::wstring& value) {
    std::vector<uint8_t> bytes = toUtf16Bytes(value);
    write(name, REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size()));
}

void Registry::setValue(const std::wstring& name, DWORD value) {
    uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                        static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    write(name, REG_DWORD, bytes, 4);
}

void Registry::setValue(const std::wstring& name, const void* data, DWORD size) {
    write(name, REG_BINARY, data, size);
}

void Registry::setValue(const std::wstring& value) {
    setValue(std::wstring(), value);
}
void Registry::setValue(DWORD value) {
    setValue(std::wstring(), value);
}
void Registry::setValue(const void* data, DWORD size) {
    setValue(std::wstring(), data, size);
}

void Registry::setValue(const std::wstring& name, SmartPtr<BackingStore> store) {
    size_t size = store->size();
    if (size > std::numeric_limits<DWORD>::max())
        throw RegistryError(L"Can't Set Value");
    std::vector<char> bytes(size);
    store->seekStart(0);
    size_t got = size ? store->read(bytes.data(), size) : 0;
    setValue(name, bytes.data(), static_cast<DWORD>(got));
}

void Registry::setValue(SmartPtr<BackingStore> store) {
    setValue(std::wstring(), store);
}

std::vector<std::wstring> Registry::subKeyNames() {
    std::vector<std::wstring> names;
    wchar_t name[256];
    for (DWORD index = 0; key_; ++index) {
        DWORD length = 256;
        if (RegEnumKeyExW(key_, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}

std::vector<uint8_t> Registry::read(const std::wstring& name, DWORD type) {
    for (int round = 0; key_ && round < kReadRounds; ++round) {
        DWORD found = REG_NONE, size = 0;
        if (RegQueryValueExW(key_, name.c_str(), nullptr, &found, nullptr, &size) != ERROR_SUCCESS ||
            found != type)
            break;
        std::vector<uint8_t> data(size, 0);
        LONG rc = RegQueryValueExW(key_, name.c_str(), nullptr, &found, data.data(), &size);
        if (rc == ERROR_MORE_DATA)
            continue; // it grew meanwhile
        if (rc != ERROR_SUCCESS || found != type)
            break; // it vanished or changed meanwhile
        data.resize(size);
        return data;
    }
    throw RegistryError(L"Type Error");
}

DWORD Registry::getDwordValue(const std::wstring& name) {
    std::vector<uint8_t> d = read(name, REG_DWORD);
    d.resize(4, 0);
    return static_cast<DWORD>(d[0]) | static_cast<DWORD>(d[1]) << 8 | static_cast<DWORD>(d[2]) << 16 |
           static_cast<DWORD>(d[3]) << 24;
}

std::wstring Registry::getStringValue(const std::wstring& name) {
    std::vector<uint8_t> d = read(name, REG_SZ);
    return fromUtf16Bytes(d.data(), d.size());
}

SmartPtr<BackingStore> Registry::getBackingStoreValue(const std::wstring& name) {
    std::vector<uint8_t> d = read(name, REG_BINARY);
    SmartPtr<BackingStore> store(
        new BackingStore(static_cast<int>(d.size()), SmartPtr<Store>(new MemoryStore())));
    if (!d.empty())
        store->write(reinterpret_cast<const char*>(d.data()), d.size());
    store->seekStart(0);
    return store;
}

SmartPtr<Registry> Registry::getSubKey(const std::wstring& name) {
    return SmartPtr<Registry>(new Registry(root_, path_.empty() ? name : path_ + L"\\" + name));
}

} // namespace Qvist
