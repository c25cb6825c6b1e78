// Shell links and shell folders. A link is saved as a small text file of the stand-in's own
// (nothing of the package reads links back; tests do, through QvPlatform::Shell::readLink): a
// first line naming the format, then one "key=value" line per field, with "\" and line feeds
// escaped.
#include "FolderPrivacy.h"
#include "Utf.h"

#include "objbase.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Shell.h"
#include "shlobj.h"
#include "shobjidl.h"
#include "windows.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

extern "C" const CLSID CLSID_ShellLink = {
    0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
extern "C" const IID IID_IShellLinkW = {
    0x000214F9, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
extern "C" const IID IID_IPersistFile = {
    0x0000010B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

namespace {

const char* const kFormat = "QvShellLink 1";

// Works on UTF-8 bytes, which is sound because the bytes of a multi-byte character are all 0x80 or
// above and cannot be taken for a backslash or line feed. The folder C:\new is written as C:\\new,
// so its "\n" is not read back as a line feed.
std::string escaped(const std::wstring& text) {
    std::string out;
    for (char c : QvWin32::toUtf8(text)) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::wstring unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            // The index moves on before either branch is evaluated, so text[i] is the character
            // after the backslash. In C:\\new the pair yields one backslash and the n that follows
            // is plain text. A backslash at the very end has no partner and is kept by the other
            // branch.
            out += text[++i] == 'n' ? '\n' : text[i];
        } else {
            out += text[i];
        }
    }
    return QvWin32::fromUtf8(out);
}

std::wstring textOf(LPCWSTR text) {
    return text ? std::wstring(text) : std::wstring();
}

// Both interfaces share one reference count, which starts at 1 for the creator. The destructor is
// private, so the object must live on the heap and end through Release.
class ShellLink final : public IShellLinkW, public IPersistFile {
public:
    // IUnknown, reached through either interface.
    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (!object)
            return E_POINTER;
        // The class inherits IUnknown twice, once through each interface. Answering IID_IUnknown
        // through IShellLinkW every time gives callers one stable pointer by which to compare
        // identity.
        if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IShellLinkW))
            *object = static_cast<IShellLinkW*>(this);
        else if (IsEqualGUID(iid, IID_IPersistFile))
            *object = static_cast<IPersistFile*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        // The count is kept in a local because the members are gone once the object deletes
        // itself.
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT SetPath(LPCWSTR file) override { return set(link_.target, file); }
    HRESULT SetDescription(LPCWSTR name) override { return set(link_.description, name); }
    HRESULT SetArguments(LPCWSTR arguments) override { return set(link_.arguments, arguments); }
    HRESULT SetWorkingDirectory(LPCWSTR folder) override { return set(link_.workingFolder, folder); }
    HRESULT SetIconLocation(LPCWSTR iconPath, int index) override {
        link_.iconIndex = index;
        return set(link_.icon, iconPath);
    }

    HRESULT Save(LPCOLESTR fileName, BOOL remember) override {
        const std::wstring path = textOf(fileName);
        // A null name arrives here as an empty string and is refused too. The length limit leaves
        // room for the terminator within MAX_PATH.
        if (path.empty() || path.size() >= MAX_PATH)
            return E_INVALIDARG;
        // The keys must stay the same as those readLink looks up, and the text fields go through
        // escaped so that a line feed inside one cannot start a new line. The icon index is a
        // number and needs no escaping.
        const std::string text =
            std::string(kFormat) + "\nTarget=" + escaped(link_.target) +
            "\nArguments=" + escaped(link_.arguments) + "\nWorkingDirectory=" + escaped(link_.workingFolder) +
            "\nDescription=" + escaped(link_.description) + "\nIcon=" + escaped(link_.icon) +
            "\nIconIndex=" + std::to_string(link_.iconIndex) + "\n";
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return HRESULT_FROM_WIN32(GetLastError());
        DWORD written = 0;
        // A write that succeeds but stores fewer bytes than asked counts as a failure. The handle
        // is closed before the outcome is examined, so both results release it.
        const bool whole = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                           written == text.size();
        CloseHandle(file);
        if (!whole)
            return E_FAIL;
        // Reached only after the whole text was written, so a failed save leaves the remembered
        // name as it was.
        if (remember)
            current_ = path;
        return S_OK;
    }
    HRESULT GetCurFile(LPOLESTR* fileName) override {
        if (!fileName)
            return E_POINTER;
        *fileName = nullptr;
        // S_FALSE is a success code, so a caller testing only for failure must still expect the
        // null name set above.
        if (current_.empty())
            return S_FALSE;
        // The caller owns this copy and frees it with CoTaskMemFree. The extra element holds the
        // terminator.
        auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((current_.size() + 1) * sizeof(OLECHAR)));
        if (!copy)
            return E_OUTOFMEMORY;
        std::memcpy(copy, current_.c_str(), (current_.size() + 1) * sizeof(OLECHAR));
        *fileName = copy;
        return S_OK;
    }

private:
    ~ShellLink() = default;
    // A null value is refused and leaves the field unchanged, while an empty string is accepted
    // and clears it.
    static HRESULT set(std::wstring& field, LPCWSTR value) {
        if (!value)
            return E_INVALIDARG;
        field = value;
        return S_OK;
    }

    std::atomic<ULONG> references_{1};
    QvPlatform::Shell::Link link_;
    std::wstring current_;
};

} // namespace

namespace QvPlatform::Shell {

std::optional<Link> readLink(const std::wstring& path) {
    std::ifstream in(QvPlatform::Paths::toHost(path), std::ios::binary);
    std::string line;
    // A file that cannot be opened fails in getline, so it gives the same empty result as one
    // whose first line differs.
    if (!std::getline(in, line) || line != kFormat)
        return std::nullopt;
    std::map<std::string, std::string> fields;
    while (std::getline(in, line)) {
        // Splitting at the first equals sign lets a value contain more of them:
        // "Arguments=/mode=2" gives the key Arguments and the value /mode=2. Lines without one are
        // skipped, and a repeated key keeps its last value.
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            fields[line.substr(0, equals)] = line.substr(equals + 1);
    }
    Link link;
    // Indexing the map creates an empty string for an absent key, so a missing line reads as an
    // empty field and a missing IconIndex as 0.
    link.target = unescaped(fields["Target"]);
    link.arguments = unescaped(fields["Arguments"]);
    link.workingFolder = unescaped(fields["WorkingDirectory"]);
    link.description = unescaped(fields["Description"]);
    link.icon = unescaped(fields["Icon"]);
    link.iconIndex = std::atoi(fields["IconIndex"].c_str());
    return link;
}

} // namespace QvPlatform::Shell

extern "C" HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context, REFIID iid,
                                    LPVOID* object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!IsEqualGUID(classId, CLSID_ShellLink) || !(context & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    auto* link = new ShellLink;
    // The new object already holds one reference. On success QueryInterface raises the count to 2
    // and Release brings it back to 1, owned by the caller. For an unsupported interface the count
    // goes from 1 to 0, which deletes the object, and *object stays null.
    const HRESULT result = static_cast<IShellLinkW*>(link)->QueryInterface(iid, object);
    static_cast<IShellLinkW*>(link)->Release();
    return result;
}

extern "C" HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path) {
    if (!path)
        return E_INVALIDARG;
    std::wstring found;
    if (folder == CSIDL_DESKTOPDIRECTORY)
        found = QvWin32::defaultProfileFolder() + L"\\Desktop";
    else if (folder == CSIDL_COMMON_PROGRAMS)
        found = L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs";
    else
        return E_INVALIDARG;
    std::memcpy(path, found.c_str(), (found.size() + 1) * sizeof(wchar_t));
    return S_OK;
}
