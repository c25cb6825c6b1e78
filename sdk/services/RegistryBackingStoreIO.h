// A byte stream kept in one registry value, raw or compressed as printer-data values are.
#pragma once
#include "services/BackingStoreIO.h"

#include <windows.h>

#include <string>

namespace Qvist::Services {

class RegistryBackingStoreIO : public BackingStoreIO {
public:
    // The root key is not owned and never closed.
    RegistryBackingStoreIO(HKEY root, std::wstring keyPath, std::wstring valueName);

    // The value's content, expanded when compressed; an empty store when the key cannot be had
    // or the value is missing (the key is created). Throws IOException "Invalid Compressed Data".
    SmartPtr<BackingStore> read() override;
    // Replaces the value with the store's content as binary data, compressed when big enough.
    // Throws IOException "Can't write Registry Key" when the key or the value cannot be written.
    void write(SmartPtr<BackingStore> store) override;

private:
    HKEY root_;
    std::wstring keyPath_;
    std::wstring valueName_;
};

} // namespace Qvist::Services
