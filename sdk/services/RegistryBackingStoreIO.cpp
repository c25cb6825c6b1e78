#include "services/RegistryBackingStoreIO.h"

#include "core/Exceptions.h"
#include "core/MemoryStore.h"
#include "services/PrinterDataValue.h"

#include <vector>

namespace Qvist::Services {
namespace {

// A key opened or created for the time of one call.
class Key {
public:
    Key(HKEY root, const std::wstring& path, REGSAM access) {
        if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key_,
                            nullptr) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~Key() {
        if (key_)
            RegCloseKey(key_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

} // namespace

RegistryBackingStoreIO::RegistryBackingStoreIO(HKEY root, std::wstring keyPath, std::wstring valueName)
    : root_(root), keyPath_(std::move(keyPath)), valueName_(std::move(valueName)) {}

SmartPtr<BackingStore> RegistryBackingStoreIO::read() {
    Key key(root_, keyPath_, KEY_READ);
    if (!key.get())
        return SmartPtr<BackingStore>(new BackingStore(1, new MemoryStore()));
    DWORD size = 0;
    std::vector<uint8_t> value;
    if (RegQueryValueExW(key.get(), valueName_.c_str(), nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS &&
        size > 0) {
        value.resize(size);
        // A value that changed or vanished since its size was asked for reads as empty.
        if (RegQueryValueExW(key.get(), valueName_.c_str(), nullptr, nullptr, value.data(), &size) ==
            ERROR_SUCCESS)
            value.resize(size);
        else
            value.clear();
    }
    PrinterDataValue::decode(value);
    return PrinterDataValue::storeOf(value, new MemoryStore());
}

void RegistryBackingStoreIO::write(SmartPtr<BackingStore> store) {
    std::vector<uint8_t> value = PrinterDataValue::bytesOf(store);
    Key key(root_, keyPath_, KEY_WRITE);
    if (!key.get())
        throw IOException("Can't write Registry Key");
    PrinterDataValue::encode(value, true);
    static const BYTE none = 0;
    if (RegSetValueExW(key.get(), valueName_.c_str(), 0, REG_BINARY, value.empty() ? &none : value.data(),
                       static_cast<DWORD>(value.size())) != ERROR_SUCCESS)
        throw IOException("Can't write Registry Key");
}

} // namespace Qvist::Services
