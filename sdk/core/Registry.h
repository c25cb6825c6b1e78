// One key of the registry: string, DWORD and binary values, sub-keys. Errors are thrown as
// RegistryError.
#pragma once
#include "core/BackingStore.h"
#include "core/RefCount.h"
#include "core/RegistryError.h"
#include "core/SmartPtr.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Qvist {

class Registry : public RefCount {
public:
    // The key `subKey` below `root`. An existing key is opened (for reading only when it
    // cannot be opened for writing); a missing key is created by the first write, so reading
    // a key never creates it. Throws "Can't Get Registry Key" when the key cannot be opened.
    Registry(HKEY root, const std::wstring& subKey);
    ~Registry() override;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // True when the key can be opened for reading; creates nothing.
    static bool exists(HKEY root, const std::wstring& subKey);
    // Deletes a key that has no sub-keys; true on success.
    static bool remove(HKEY root, const std::wstring& subKey);

    // False only when the registry answers that the value does not exist.
    bool valueExists(const std::wstring& name);
    bool removeValue(const std::wstring& name);

    // Each throws "Can't Set Value" when the write fails. The unnamed forms write the key's
    // default value.
    void setValue(const std::wstring& name, const std::wstring& value);    // REG_SZ, terminator included
    void setValue(const std::wstring& name, DWORD value);                  // REG_DWORD
    void setValue(const std::wstring& name, const void* data, DWORD size); // REG_BINARY
    void setValue(const std::wstring& value);
    void setValue(DWORD value);
    void setValue(const void* data, DWORD size);
    // The whole content of `store` (read from its start) as a binary value.
    void setValue(const std::wstring& name, SmartPtr<BackingStore> store);
    void setValue(SmartPtr<BackingStore> store);
    // A name given as a literal is a name, not binary data.
    void setValue(const wchar_t* name, DWORD value) { setValue(std::wstring(name), value); }

    // Each throws "Type Error" when the value is missing or of another type.
    DWORD getDwordValue(const std::wstring& name);
    std::wstring getStringValue(const std::wstring& name); // REG_SZ up to its first zero
    // A REG_BINARY value in a new memory stream, positioned at its start.
    SmartPtr<BackingStore> getBackingStoreValue(const std::wstring& name);

    // The names of the keys directly below this one, in the registry's order; none while the
    // key does not exist.
    std::vector<std::wstring> subKeyNames();
    // The key `name` below this one (created by its first write).
    SmartPtr<Registry> getSubKey(const std::wstring& name);

private:
    // The open key for writing, creating it first when missing.
    HKEY writable();
    // The bytes of a value of type `type`; throws "Type Error" otherwise.
    std::vector<uint8_t> read(const std::wstring& name, DWORD type);
    void write(const std::wstring& name, DWORD type, const void* data, DWORD size);

    HKEY root_;
    std::wstring path_;
    HKEY key_ = nullptr; // null while the key does not exist
    bool writable_ = false;
};

} // namespace Qvist
