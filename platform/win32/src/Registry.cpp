// The registry functions over the hive files, with per-handle access rights and the test
// switches of qvplatform/Registry.h.
#include "RegistryHive.h"
#include "RegistryTree.h"
#include "qvplatform.h"
#include "qvplatform/Immortal.h"
#include "qvplatform/Registry.h"
#include "winreg.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

using QvPlatform::RegistryHive;
using QvPlatform::RegistryTree::fold;
using QvPlatform::RegistryTree::Key;
using QvPlatform::RegistryTree::splitPath;
using QvPlatform::RegistryTree::Value;
using Path = std::vector<std::wstring>;
namespace Control = QvPlatform::Registry;

namespace {

// What a handle from makeHandle points to. It holds a path and no Key pointer, so each call looks
// the key up again and can report ERROR_KEY_DELETED when it has gone.
struct OpenKey {
    RegistryHive* hive;
    Path path;
    // The rights granted at opening, already put through mapGeneric. openFor tests them.
    REGSAM access;
};

// Rules and injections belong to the platform root they were made under, so a new root (a
// new test) starts without them.
struct AccessRule {
    std::string root;
    RegistryHive* hive;
    Path folded;
    Control::Access access;
};

// The hives, open keys and injected faults of the process, never destroyed.
struct RegistryState {
    RegistryHive machineHive{"HKLM"};
    RegistryHive userHive{"HKCU"};
    // Guards the members below it. accessOf and allowed take it inside hive callbacks, so do not
    // call into a hive while holding it, and do not call those two with it held: it is not
    // recursive.
    std::mutex stateMutex;
    // Owns the objects behind the handles: makeHandle adds them, RegCloseKey takes them out and
    // deletes them.
    std::set<OpenKey*> openKeys;
    std::vector<AccessRule> rules;
    std::wstring vanishName; // folded
    std::string vanishRoot;  // empty when nothing is armed
};

RegistryState& registry() {
    static QvPlatform::Immortal<RegistryState> state;
    return state.get();
}

// Null for every other handle, which callers take as the sign to look among the open keys or to
// refuse.
RegistryHive* predefinedHive(HKEY key) {
    if (key == HKEY_LOCAL_MACHINE)
        return &registry().machineHive;
    if (key == HKEY_CURRENT_USER)
        return &registry().userHive;
    return nullptr;
}

// Asking for one or more of these fails under a rule that is neither Full nor None.
constexpr REGSAM kWriteRights =
    KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE | WRITE_DAC | WRITE_OWNER;

// Turns the generic rights into key rights, so that later tests see only specific bits. The WOW64
// flags are dropped, since they choose a view and grant nothing: GENERIC_READ | KEY_WOW64_64KEY
// becomes KEY_READ.
REGSAM mapGeneric(REGSAM sam) {
    REGSAM out = sam & ~(GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE | GENERIC_ALL | KEY_WOW64_32KEY |
                         KEY_WOW64_64KEY | MAXIMUM_ALLOWED);
    if (sam & GENERIC_READ)
        out |= KEY_READ;
    if (sam & GENERIC_WRITE)
        out |= KEY_WRITE;
    if (sam & GENERIC_EXECUTE)
        out |= KEY_EXECUTE;
    if (sam & (GENERIC_ALL | MAXIMUM_ALLOWED))
        out |= KEY_ALL_ACCESS;
    return out;
}

Path folded(const Path& path) {
    Path out;
    for (const auto& p : path)
        out.push_back(fold(p));
    return out;
}

// The most specific rule over `path` decides; keys without a rule allow everything.
Control::Access accessOf(RegistryHive* hive, const Path& path) {
    std::lock_guard<std::mutex> lock(registry().stateMutex);
    Path f = folded(path);
    std::string now = QvPlatform::root();
    Control::Access result = Control::Access::Full;
    size_t best = 0;
    bool any = false;
    for (const AccessRule& r : registry().rules) {
        // Passes over rules of another root or hive, rules deeper than the path, and rules shorter
        // than the best so far. With rules on Software and Software\A, the path Software\A\B gets
        // the second, whose length is 2 against 1.
        if (r.root != now || r.hive != hive || r.folded.size() > f.size() || (any && r.folded.size() < best))
            continue;
        // A rule covers its key and everything below it, so its path has to be a prefix. The size
        // test above keeps this comparison within f.
        if (std::equal(r.folded.begin(), r.folded.end(), f.begin())) {
            result = r.access;
            best = r.folded.size();
            any = true;
        }
    }
    return result;
}

// None refuses even a request for no rights; Full grants any.
bool allowed(RegistryHive* hive, const Path& path, REGSAM sam) {
    Control::Access a = accessOf(hive, path);
    if (a == Control::Access::None)
        return false;
    return a == Control::Access::Full || (sam & kWriteRights) == 0;
}

// Resolves a handle to a copy of what it names; false for an unknown handle.
bool resolve(HKEY key, OpenKey& out) {
    // A predefined root has an empty path and full rights of its own, so only the rules can limit
    // what is done through it.
    if (RegistryHive* h = predefinedHive(key)) {
        out = OpenKey{h, {}, KEY_ALL_ACCESS};
        return true;
    }
    std::lock_guard<std::mutex> lock(registry().stateMutex);
    // The handle's value is only compared here. It is dereferenced once it is known to be in the
    // set, so a closed or made-up handle is refused without being read.
    auto it = registry().openKeys.find(reinterpret_cast<OpenKey*>(key));
    if (it == registry().openKeys.end())
        return false;
    // Copied under the lock, because RegCloseKey on another thread may delete the object as soon
    // as the lock is released.
    out = **it;
    return true;
}

// Resolves a handle for a call that needs `rights` on it: ERROR_INVALID_HANDLE for an unknown
// handle, then ERROR_INVALID_PARAMETER when the reserved argument is set, then ERROR_ACCESS_DENIED
// without the rights.
LONG openFor(HKEY key, REGSAM rights, OpenKey& out, const void* reserved = nullptr) {
    if (!resolve(key, out))
        return ERROR_INVALID_HANDLE;
    if (reserved)
        return ERROR_INVALID_PARAMETER;
    // One matching bit is enough, so pass a single right, as the callers here do.
    if (!(out.access & rights))
        return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

// The new object belongs to openKeys until RegCloseKey removes it.
HKEY makeHandle(const OpenKey& k) {
    auto* p = new OpenKey(k);
    std::lock_guard<std::mutex> lock(registry().stateMutex);
    registry().openKeys.insert(p);
    return reinterpret_cast<HKEY>(p);
}

// A null name and an empty one mean the same to the calls that use this.
std::wstring textOf(LPCWSTR s) {
    return s ? std::wstring(s) : std::wstring();
}

Path join(const Path& base, const Path& sub) {
    Path p = base;
    p.insert(p.end(), sub.begin(), sub.end());
    return p;
}

// Resolves a handle and a sub-key path below it: ERROR_INVALID_HANDLE for an unknown handle,
// ERROR_BAD_PATHNAME for a path that does not split into key names, ERROR_INVALID_PARAMETER for
// one deeper or with longer names than a key can have.
LONG resolveBelow(HKEY key, LPCWSTR subKey, OpenKey& parent, Path& sub, Path& full) {
    if (!resolve(key, parent))
        return ERROR_INVALID_HANDLE;
    auto parts = splitPath(textOf(subKey));
    if (!parts)
        return ERROR_BAD_PATHNAME;
    sub = std::move(*parts);
    // Depth counts from the hive's root, so the limits are tested on the joined path and not on
    // the part the caller gave.
    full = join(parent.path, sub);
    if (!QvPlatform::RegistryTree::withinLimits(full))
        return ERROR_INVALID_PARAMETER;
    return ERROR_SUCCESS;
}

// Runs `fn` on the key named by a handle, read-only; ERROR_KEY_DELETED when it is gone.
LONG withKey(const OpenKey& k, const std::function<LONG(Key&)>& fn) {
    // The Key is for use inside fn only; keep no pointer to it after the callback returns.
    return k.hive->read([&](Key& root) -> LONG {
        Key* key = QvPlatform::RegistryTree::find(root, k.path);
        return key ? fn(*key) : ERROR_KEY_DELETED;
    });
}

// The counterpart of withKey for changes: fn sets `changed` when it has altered the tree. When the
// key has gone, fn does not run and ERROR_KEY_DELETED is returned.
LONG changeKey(const OpenKey& k, const std::function<LONG(Key&, bool&)>& fn) {
    return k.hive->update([&](Key& root, bool& changed) -> LONG {
        Key* key = QvPlatform::RegistryTree::find(root, k.path);
        return key ? fn(*key, changed) : ERROR_KEY_DELETED;
    });
}

// Copies a name with its terminator into a buffer of *length units; the length becomes the
// name's length without the terminator.
LONG copyName(const std::wstring& name, LPWSTR buffer, LPDWORD length) {
    if (!buffer || !length)
        return ERROR_INVALID_PARAMETER;
    // The terminator needs room too: a name of 3 units fails with *length 3 and fits with 4, after
    // which *length is 3. On failure *length is left as it was.
    if (*length <= name.size())
        return ERROR_MORE_DATA;
    std::copy(name.begin(), name.end(), buffer);
    buffer[name.size()] = 0;
    *length = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// The size protocol: no buffer asks for the size; a short buffer gets ERROR_MORE_DATA and the
// size needed.
LONG copyData(const Value& v, LPDWORD type, LPBYTE data, LPDWORD size) {
    if (type)
        *type = v.type;
    // Without a size pointer a caller may still ask for the type alone, but may not pass a buffer
    // whose size is unknown.
    if (!size)
        return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    DWORD needed = static_cast<DWORD>(v.data.size());
    if (data) {
        // For a value of 10 bytes and a buffer of 4, *size becomes 10 and no data is copied. The
        // type has already been written by then.
        if (*size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        // An empty value may have a null data pointer, which memcpy must not be given.
        if (needed)
            std::memcpy(data, v.data.data(), needed);
    }
    *size = needed;
    return ERROR_SUCCESS;
}

// Tells whether the armed fault applies to this value, and disarms it in the same locked step, so
// it fires once even when several threads ask. A fault armed under another platform root does not
// match.
bool takeVanish(const std::wstring& name) {
    std::lock_guard<std::mutex> lock(registry().stateMutex);
    if (registry().vanishRoot.empty() || registry().vanishRoot != QvPlatform::root() ||
        fold(name) != registry().vanishName)
        return false;
    registry().vanishRoot.clear();
    return true;
}

} // namespace

namespace QvPlatform::Registry {

// An unknown root or a path that does not split is ignored. Handles already open keep the rights
// they were given; the rule counts for later opens, for creating keys and for deleting them.
void setAccess(HKEY root, const std::wstring& subKey, Access access) {
    RegistryHive* hive = predefinedHive(root);
    auto path = splitPath(subKey);
    if (!hive || !path)
        return;
    std::lock_guard<std::mutex> lock(registry().stateMutex);
    Path f = folded(*path);
    std::string now = QvPlatform::root();
    // Drops an earlier rule for the same key first, so accessOf never has to choose between two
    // rules on one path.
    std::erase_if(registry().rules,
                  [&](const AccessRule& r) { return r.root == now && r.hive == hive && r.folded == f; });
    registry().rules.push_back(AccessRule{now, hive, f, access});
}

// Arms one fault at a time; a second call replaces the first. The value is matched by name alone,
// in whichever key it is queried. RegQueryValueExW sets it off.
void vanishAfterSizeQuery(const std::wstring& valueName) {
    std::lock_guard<std::mutex> lock(registry().stateMutex);
    registry().vanishName = fold(valueName);
    registry().vanishRoot = QvPlatform::root();
}

// Clears the rules of every root and the armed fault. Open handles and the contents of the hives
// stay.
void reset() {
    std::lock_guard<std::mutex> lock(registry().stateMutex);
    registry().rules.clear();
    registry().vanishRoot.clear();
}

// An empty string for a handle that is not one of the two predefined roots.
std::string hiveFile(HKEY root) {
    RegistryHive* hive = predefinedHive(root);
    return hive ? hive->file() : std::string();
}

LONG recover(HKEY root) {
    RegistryHive* hive = predefinedHive(root);
    return hive ? hive->recover() : ERROR_INVALID_HANDLE;
}

} // namespace QvPlatform::Registry

// Opens the key or creates what is missing of its path. The result is cleared first and set only
// on success, so a failed call leaves a null handle. The arguments without a name here are
// ignored.
extern "C" LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM desired,
                                   LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenKey parent;
    Path sub, full;
    if (LONG rc = resolveBelow(key, subKey, parent, sub, full); rc != ERROR_SUCCESS)
        return rc;
    REGSAM sam = mapGeneric(desired);
    // Tested before the update, so a request refused for the final key creates nothing on the way
    // to it.
    if (!allowed(parent.hive, full, sam))
        return ERROR_ACCESS_DENIED;
    DWORD how = REG_OPENED_EXISTING_KEY;
    LONG rc = parent.hive->update([&](Key& root, bool& changed) -> LONG {
        // The handle's own key must still exist; it is not created again from the remembered path.
        Key* k = QvPlatform::RegistryTree::find(root, parent.path);
        if (!k)
            return ERROR_KEY_DELETED;
        Path at = parent.path;
        // Walks down one name at a time. For A\B\C with only A present, it steps into A, then adds
        // B and C, and the call reports REG_CREATED_NEW_KEY.
        for (const std::wstring& part : sub) {
            // `at` is the full path of the key in hand, needed for its access rule. The handle's
            // own KEY_CREATE_SUB_KEY is asked only for a key directly below it.
            at.push_back(part);
            if (Key* c = k->child(part)) {
                k = c;
                continue;
            }
            // A new key needs the right to create below its parent.
            if (accessOf(parent.hive, at) != Control::Access::Full ||
                (at.size() == parent.path.size() + 1 && !(parent.access & KEY_CREATE_SUB_KEY)))
                return ERROR_ACCESS_DENIED;
            k = &k->addChild(part);
            changed = true;
            how = REG_CREATED_NEW_KEY;
        }
        return ERROR_SUCCESS;
    });
    if (rc != ERROR_SUCCESS)
        return rc;
    *result = makeHandle(OpenKey{parent.hive, full, sam});
    if (disposition)
        *disposition = how;
    return ERROR_SUCCESS;
}

// Existence is tested before access, so a missing key gives ERROR_FILE_NOT_FOUND even where a rule
// would refuse it.
extern "C" LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM desired, PHKEY result) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenKey parent;
    Path sub, full;
    if (LONG rc = resolveBelow(key, subKey, parent, sub, full); rc != ERROR_SUCCESS)
        return rc;
    LONG rc = parent.hive->read([&](Key& root) -> LONG {
        // Looked up separately to tell a handle whose key was deleted from a sub-key that is not
        // there.
        if (!QvPlatform::RegistryTree::find(root, parent.path))
            return ERROR_KEY_DELETED;
        return QvPlatform::RegistryTree::find(root, full) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
    if (rc != ERROR_SUCCESS)
        return rc;
    REGSAM sam = mapGeneric(desired);
    if (!allowed(parent.hive, full, sam))
        return ERROR_ACCESS_DENIED;
    *result = makeHandle(OpenKey{parent.hive, full, sam});
    return ERROR_SUCCESS;
}

extern "C" LSTATUS RegCloseKey(HKEY key) {
    if (predefinedHive(key))
        return ERROR_SUCCESS;
    OpenKey* p = reinterpret_cast<OpenKey*>(key);
    {
        std::lock_guard<std::mutex> lock(registry().stateMutex);
        // Erasing is also the test of the handle: a second close, or the loser of two closes at
        // once, finds nothing and gets ERROR_INVALID_HANDLE.
        if (!registry().openKeys.erase(p))
            return ERROR_INVALID_HANDLE;
    }
    // No longer in the set, so no other call can reach it. resolve hands out copies, so none still
    // holds this pointer.
    delete p;
    return ERROR_SUCCESS;
}

// The rights of the handle are not asked for; the access rule over the key to be deleted decides.
extern "C" LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
    if (!subKey)
        return ERROR_INVALID_PARAMETER;
    OpenKey parent;
    Path sub, full;
    if (LONG rc = resolveBelow(key, subKey, parent, sub, full); rc != ERROR_SUCCESS)
        return rc;
    if (full.empty())
        return ERROR_ACCESS_DENIED; // a predefined root stays
    return parent.hive->update([&](Key& root, bool& changed) -> LONG {
        if (!QvPlatform::RegistryTree::find(root, parent.path))
            return ERROR_KEY_DELETED;
        Key* k = QvPlatform::RegistryTree::find(root, full);
        if (!k)
            return ERROR_FILE_NOT_FOUND;
        // Does not delete a whole branch: a key that still has sub-keys is refused, so callers
        // remove the lowest keys first.
        if (!allowed(parent.hive, full, DELETE) || !k->subKeys.empty())
            return ERROR_ACCESS_DENIED;
        // `full` is not empty and its key was just found, so the path without its last name is
        // valid and leads to the parent.
        Key* up = QvPlatform::RegistryTree::find(root, Path(full.begin(), full.end() - 1));
        up->subKeys.erase(fold(full.back()));
        changed = true;
        return ERROR_SUCCESS;
    });
}

// A caller usually asks twice, first for the size and then for the data. The vanishing fault
// removes the value between the two calls.
extern "C" LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                    LPDWORD dataSize) {
    OpenKey k;
    if (LONG rc = openFor(key, KEY_QUERY_VALUE, k, reserved); rc != ERROR_SUCCESS)
        return rc;
    std::wstring name = textOf(valueName);
    LONG rc = withKey(k, [&](Key& kk) -> LONG {
        Value* v = kk.value(name);
        return v ? copyData(*v, type, data, dataSize) : ERROR_FILE_NOT_FOUND;
    });
    // takeVanish stands last because it disarms the fault: a failed query or one with a buffer
    // must not use it up. The removal runs after the read has returned, and this call still
    // reports success with the size.
    if (rc == ERROR_SUCCESS && !data && takeVanish(name))
        changeKey(k, [&](Key& kk, bool& changed) -> LONG {
            changed = kk.removeValue(name);
            return ERROR_SUCCESS;
        });
    return rc;
}

extern "C" LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data,
                                  DWORD dataSize) {
    OpenKey k;
    if (LONG rc = openFor(key, KEY_SET_VALUE, k); rc != ERROR_SUCCESS)
        return rc;
    // A null pointer is accepted only for an empty value, which is then stored with no bytes.
    if (!data && dataSize)
        return ERROR_NOACCESS;
    // The caller's data is copied before the hive is touched, and the copy is moved into the
    // value.
    std::vector<uint8_t> bytes(data, data + (data ? dataSize : 0));
    std::wstring name = textOf(valueName);
    return changeKey(k, [&](Key& kk, bool& changed) -> LONG {
        kk.setValue(name, type, std::move(bytes));
        // Set even when the new data equals the old.
        changed = true;
        return ERROR_SUCCESS;
    });
}

extern "C" LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName) {
    OpenKey k;
    if (LONG rc = openFor(key, KEY_SET_VALUE, k); rc != ERROR_SUCCESS)
        return rc;
    std::wstring name = textOf(valueName);
    return changeKey(k, [&](Key& kk, bool& changed) -> LONG {
        // Whether a value was removed serves both as the change flag and as the answer to the
        // caller.
        changed = kk.removeValue(name);
        return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

// Positions are counted afresh on each call. After entry 0 is deleted, the former entry 1 answers
// to 0, so a caller that deletes as it goes must not raise the index.
extern "C" LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved,
                                 LPWSTR, LPDWORD classLength, PFILETIME lastWriteTime) {
    OpenKey k;
    if (LONG rc = openFor(key, KEY_ENUMERATE_SUB_KEYS, k, reserved); rc != ERROR_SUCCESS)
        return rc;
    return withKey(k, [&](Key& kk) -> LONG {
        if (index >= kk.subKeys.size())
            return ERROR_NO_MORE_ITEMS;
        auto it = kk.subKeys.begin();
        std::advance(it, index);
        if (classLength)
            *classLength = 0;
        if (lastWriteTime)
            *lastWriteTime = FILETIME{0, 0};
        // Gives the name stored in the key itself, not the folded one it is filed under.
        return copyName(it->second->name, name, nameLength);
    });
}

extern "C" LSTATUS RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, LPDWORD classLength, LPDWORD reserved,
                                    LPDWORD subKeys, LPDWORD maxSubKeyLength, LPDWORD maxClassLength,
                                    LPDWORD values, LPDWORD maxValueNameLength, LPDWORD maxValueLength,
                                    LPDWORD securityDescriptorSize, PFILETIME lastWriteTime) {
    OpenKey k;
    if (LONG rc = openFor(key, KEY_QUERY_VALUE, k, reserved); rc != ERROR_SUCCESS)
        return rc;
    return withKey(k, [&](Key& kk) -> LONG {
        // Keys carry no class here: an empty one, as the system gives for most keys.
        if (keyClass && classLength && *classLength)
            keyClass[0] = L'\0';
        // Name lengths are in units without the terminator, data lengths in bytes. Values named Id
        // and Path holding 4 and 20 bytes give 4 and 20, and a name buffer then needs 5 units. A
        // key with no entries gives 0.
        DWORD longestKey = 0, longestName = 0, longestValue = 0;
        for (const auto& [folded, child] : kk.subKeys)
            longestKey = std::max<DWORD>(longestKey, static_cast<DWORD>(child->name.size()));
        for (const Value& v : kk.values) {
            longestName = std::max<DWORD>(longestName, static_cast<DWORD>(v.name.size()));
            longestValue = std::max<DWORD>(longestValue, static_cast<DWORD>(v.data.size()));
        }
        // Each output is optional; a null pointer is passed over.
        const auto put = [](LPDWORD out, DWORD number) {
            if (out)
                *out = number;
        };
        put(classLength, 0);
        put(subKeys, static_cast<DWORD>(kk.subKeys.size()));
        put(maxSubKeyLength, longestKey);
        put(maxClassLength, 0);
        put(values, static_cast<DWORD>(kk.values.size()));
        put(maxValueNameLength, longestName);
        put(maxValueLength, longestValue);
        put(securityDescriptorSize, 0);
        if (lastWriteTime)
            *lastWriteTime = FILETIME{0, 0};
        return ERROR_SUCCESS;
    });
}

extern "C" LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD nameLength,
                                 LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
    OpenKey k;
    if (LONG rc = openFor(key, KEY_QUERY_VALUE, k, reserved); rc != ERROR_SUCCESS)
        return rc;
    return withKey(k, [&](Key& kk) -> LONG {
        if (index >= kk.values.size())
            return ERROR_NO_MORE_ITEMS;
        const Value& v = kk.values[index];
        // The name goes first: if its buffer is too short, the type and data outputs stay
        // untouched.
        LONG rc = copyName(v.name, valueName, nameLength);
        if (rc != ERROR_SUCCESS)
            return rc;
        // This may still fail with ERROR_MORE_DATA after the name has been written. *nameLength
        // then holds the name's length, so the caller has to set it back to the buffer's size
        // before trying again.
        return copyData(v, type, data, dataSize);
    });
}

