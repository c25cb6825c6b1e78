/*
 * Holds registry keys as a tree and turns it into sealed text and back. serialise() walks the tree
 * without recursion and escapes names; parse() checks the seal and the first line, then rebuilds
 * the tree line by line, where each "k" line selects the key that the following "v" lines fill.
 * Lookups go through fold(), so names match without case while the stored spelling stays as first
 * given. The parser rejects a text at the first malformed line and never returns a partial tree.
 */
#include "RegistryTree.h"
#include "qvplatform/StateFile.h"
#include "qvplatform/Text.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

namespace QvPlatform::RegistryTree {

namespace {

// Space, control characters, '%' and units above 0x7E are escaped, so a name can't break the line
// or field it stands in: "a b" becomes "a%0020b". A backslash is written as it is, which is what
// lets key paths be split again.
void writeName(std::string& out, const std::wstring& name) {
    for (wchar_t u : name) {
        if (u > 0x20 && u < 0x7F && u != L'%') {
            out += static_cast<char>(u);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "%%%04X", static_cast<unsigned>(u) & 0xFFFF);
            out += buf;
        }
    }
}

// Reverses writeName: "a%0020b" gives "a b".
bool readName(const std::string& text, std::wstring& name) {
    name.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '%') {
            name += static_cast<wchar_t>(static_cast<unsigned char>(c));
            continue;
        }
        // All four digits must be present: in "%0041" the last one is at i + 4 = 4, below the size
        // of 5, while "%004" has size 4 and is refused.
        if (i + 4 >= text.size())
            return false;
        unsigned v = 0;
        for (size_t k = 1; k <= 4; ++k) {
            int d = hexDigit(text[i + k]);
            if (d < 0)
                return false;
            v = v * 16 + static_cast<unsigned>(d);
        }
        name += static_cast<wchar_t>(v);
        i += 4;
    }
    return true;
}

// Depth first, parents before children, with a stack of its own rather than one call per level.
void writeTree(std::string& out, const Key& root) {
    // The raw pointers stay valid because the tree is const and not changed during the walk.
    std::vector<std::pair<const Key*, std::string>> pending{{&root, ""}};
    while (!pending.empty()) {
        auto [key, path] = std::move(pending.back());
        pending.pop_back();
        out += "k ";
        out += path;
        out += '\n';
        for (const Value& v : key->values) {
            out += "v " + std::to_string(v.type) + " ";
            if (v.data.empty())
                out += '-';
            for (uint8_t b : v.data)
                appendHexByte(out, b, false);
            out += ' ';
            writeName(out, v.name);
            out += '\n';
        }
        // Pushed in reverse so the first sub-key is written next.
        for (auto it = key->subKeys.rbegin(); it != key->subKeys.rend(); ++it) {
            std::string childPath = path;
            if (!childPath.empty())
                childPath += '\\';
            writeName(childPath, it->second->name);
            pending.emplace_back(it->second.get(), std::move(childPath));
        }
    }
}

// "v 1 4100 Path" gives type 1, the bytes 41 00 and the name "Path". The default value's line ends
// in the space after its data, so the second space is still found and the name is empty.
bool parseValue(const std::string& line, Key& key, std::set<std::wstring>& seen) {
    // "v <type> <data> <name>"
    size_t a = line.find(' ', 2);
    if (a == std::string::npos)
        return false;
    size_t b = line.find(' ', a + 1);
    if (b == std::string::npos)
        return false;
    std::string typeText = line.substr(2, a - 2);
    std::string dataText = line.substr(a + 1, b - a - 1);
    // Checked before std::stoull, which throws on text without digits or on overflow. Ten digits
    // can't overflow 64 bits but can pass 32, hence the range test that follows.
    if (typeText.empty() || !std::all_of(typeText.begin(), typeText.end(), ::isdigit) || typeText.size() > 10)
        return false;
    unsigned long long type = std::stoull(typeText);
    if (type > 0xFFFFFFFFull)
        return false;
    std::vector<uint8_t> data;
    if (dataText != "-") {
        if (dataText.size() % 2)
            return false;
        for (size_t i = 0; i < dataText.size(); i += 2) {
            int hi = hexDigit(dataText[i]), lo = hexDigit(dataText[i + 1]);
            if (hi < 0 || lo < 0)
                return false;
            data.push_back(static_cast<uint8_t>(hi * 16 + lo));
        }
    }
    std::wstring name;
    // The folded name goes into `seen`, so "Path" and "PATH" under one key count as a duplicate
    // and fail the parse.
    if (!readName(line.substr(b + 1), name) || !seen.insert(fold(name)).second)
        return false;
    key.values.push_back(Value{name, static_cast<DWORD>(type), std::move(data)});
    return true;
}

} // namespace

std::wstring fold(const std::wstring& name) {
    std::wstring out(name);
    for (wchar_t& u : out)
        u = QvPlatform::foldCase(u);
    return out;
}

Key::~Key() {
    // Sub-keys move into this list, and each key taken from it hands over its own sub-keys before
    // it dies. Its destructor then finds an empty map, so stack use doesn't grow with the depth of
    // the tree.
    std::vector<std::unique_ptr<Key>> doomed;
    for (auto& [folded, child] : subKeys)
        doomed.push_back(std::move(child));
    subKeys.clear();
    while (!doomed.empty()) {
        std::unique_ptr<Key> key = std::move(doomed.back());
        doomed.pop_back();
        for (auto& [folded, child] : key->subKeys)
            doomed.push_back(std::move(child));
        key->subKeys.clear();
    } // each key dies here with no sub-keys left
}

Key* Key::child(const std::wstring& name) const {
    auto it = subKeys.find(fold(name));
    return it == subKeys.end() ? nullptr : it->second.get();
}

// Returns the existing key if the name matches without case: after "Software", adding "SOFTWARE"
// gives the same key, still named "Software". operator[] makes a null slot for a new name, which
// is filled at once.
Key& Key::addChild(const std::wstring& name) {
    auto& slot = subKeys[fold(name)];
    if (!slot) {
        slot = std::make_unique<Key>();
        slot->name = name;
    }
    return *slot;
}

// The pointer leads into the `values` vector, so adding or removing a value can invalidate it.
Value* Key::value(const std::wstring& name) {
    std::wstring folded = fold(name);
    for (Value& v : values)
        if (fold(v.name) == folded)
            return &v;
    return nullptr;
}

// An existing value keeps its place and its first spelling; only type and data change. A new one
// goes to the end.
void Key::setValue(const std::wstring& name, DWORD type, std::vector<uint8_t> data) {
    if (Value* v = value(name)) {
        v->type = type;
        v->data = std::move(data);
        return;
    }
    values.push_back(Value{name, type, std::move(data)});
}

bool Key::removeValue(const std::wstring& name) {
    std::wstring folded = fold(name);
    auto it =
        std::find_if(values.begin(), values.end(), [&](const Value& v) { return fold(v.name) == folded; });
    if (it == values.end())
        return false;
    values.erase(it);
    return true;
}

// "a\b\" gives a and b, because the empty rest after the last separator is dropped. A lone "\" is
// invalid, since its empty part stands before a separator.
std::optional<std::vector<std::wstring>> splitPath(const std::wstring& path) {
    std::vector<std::wstring> parts;
    if (path.empty())
        return parts;
    parts.reserve(static_cast<size_t>(std::count(path.begin(), path.end(), L'\\')) + 1);
    size_t start = 0;
    while (true) {
        size_t sep = path.find(L'\\', start);
        std::wstring part = path.substr(start, sep == std::wstring::npos ? std::wstring::npos : sep - start);
        if (sep == std::wstring::npos) {
            if (!part.empty())
                parts.push_back(std::move(part));
            break;
        }
        if (part.empty())
            return std::nullopt;
        parts.push_back(std::move(part));
        start = sep + 1;
    }
    return parts;
}

bool withinLimits(const std::vector<std::wstring>& path) {
    return path.size() <= kMaxKeyDepth && std::all_of(path.begin(), path.end(), [](const std::wstring& name) {
               return name.size() <= kMaxKeyNameLength;
           });
}

// An empty path gives the root itself. Missing keys are not created, so null means that some part
// of the path doesn't exist.
Key* find(Key& root, const std::vector<std::wstring>& path) {
    Key* k = &root;
    for (const std::wstring& part : path) {
        k = k->child(part);
        if (!k)
            return nullptr;
    }
    return k;
}

std::string serialise(const Key& root) {
    std::string out = "qvreg 2\n";
    writeTree(out, root);
    return StateFile::seal(std::move(out));
}

std::unique_ptr<Key> parse(const std::string& text) {
    auto root = std::make_unique<Key>();
    std::string body;
    // Files written before the end line was added ("qvreg 1") are read as they are.
    if (text.rfind("qvreg 1\n", 0) == 0)
        body = text;
    else if (!StateFile::unseal(text, body) || body.rfind("qvreg 2\n", 0) != 0)
        return nullptr;
    std::istringstream in(body);
    std::string line;
    // Skips the format line, which was already checked above.
    std::getline(in, line);
    Key* current = nullptr;
    std::set<std::wstring> seen;   // folded value names of the current key
    std::set<std::wstring> listed; // key lines so far: a key listed twice is damage, never merged
    while (std::getline(in, line)) {
        if (line.rfind("k ", 0) == 0) {
            current = root.get();
            seen.clear();
            std::string rest = line.substr(2);
            std::wstring keyPath;
            // The whole path is decoded first just to spot a repeated key without regard to case;
            // the loop below decodes it again one component at a time. The root's line has an
            // empty path and is registered too.
            if (!readName(rest, keyPath) || !listed.insert(fold(keyPath)).second)
                return nullptr;
            size_t start = 0;
            size_t depth = 0;
            // `start <= rest.size()` lets a trailing "\" reach the check with an empty name, which
            // refuses the line. An empty `rest` skips the loop and leaves the root as the current
            // key.
            while (!rest.empty() && start <= rest.size()) {
                size_t sep = rest.find('\\', start);
                std::wstring name;
                if (!readName(rest.substr(start, sep == std::string::npos ? std::string::npos : sep - start),
                              name) ||
                    name.empty() || name.size() > kMaxKeyNameLength || ++depth > kMaxKeyDepth)
                    return nullptr;
                // Walks down from the root and creates what is missing, so a key line also works
                // when its parent had no line of its own.
                current = &current->addChild(name);
                if (sep == std::string::npos)
                    break;
                start = sep + 1;
            }
        } else if (line.rfind("v ", 0) == 0) {
            // A value line before the first key line has no key to belong to and counts as damage.
            if (!current || !parseValue(line, *current, seen))
                return nullptr;
        } else if (!line.empty()) {
            // Blank lines are passed over; other unknown lines fail the parse.
            return nullptr;
        }
    }
    return root;
}

} // namespace QvPlatform::RegistryTree
