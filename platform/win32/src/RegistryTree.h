// The registry's keys and values in memory, and their text form on disk.
#pragma once
#include "windef.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QvPlatform::RegistryTree {

// Windows' limits: a key name holds at most 255 UTF-16 units and keys nest at most 512 levels
// below a root. A hive past them is damaged; a path past them is refused.
constexpr size_t kMaxKeyNameLength = 255;
constexpr size_t kMaxKeyDepth = 512;

// Names compare without case: the upper-case form of each UTF-16 unit.
std::wstring fold(const std::wstring& name);

struct Value {
    std::wstring name; // as written; empty for the default value
    DWORD type = 0;
    std::vector<uint8_t> data;
};

struct Key {
    Key() = default;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key(); // takes the sub-keys apart without recursing once per level

    std::wstring name;                                    // as created
    std::vector<Value> values;                            // in the order they were first written
    std::map<std::wstring, std::unique_ptr<Key>> subKeys; // by folded name: enumerated in that order

    Key* child(const std::wstring& name) const;
    Key& addChild(const std::wstring& name);
    Value* value(const std::wstring& name);
    void setValue(const std::wstring& name, DWORD type, std::vector<uint8_t> data);
    bool removeValue(const std::wstring& name);
};

// A key path split at "\". An empty text is the key itself; a trailing "\" is ignored.
// Empty components elsewhere ("\a", "a\\b") make the path invalid.
std::optional<std::vector<std::wstring>> splitPath(const std::wstring& path);
// Whether a key path from a root keeps within kMaxKeyDepth and kMaxKeyNameLength.
bool withinLimits(const std::vector<std::wstring>& path);

Key* find(Key& root, const std::vector<std::wstring>& path);

// The text form: "qvreg 2", then per key (depth first) "k <path>" and its values as
// "v <type> <hex data or -> <name>", sealed by an end line (qvplatform/StateFile.h). Names keep
// printable ASCII and write other units as %XXXX.
std::string serialise(const Key& root);
// Null when the text is not in that form or is damaged: cut, with a bad end line, or with a key
// or a value listed twice, or with a key past the limits above. Texts of the older form "qvreg 1" have no end
// line.
std::unique_ptr<Key> parse(const std::string& text);

} // namespace QvPlatform::RegistryTree
