// LoadLibrary and friends over dlopen. The system's own library names resolve to this stand-in
// library, so GetProcAddress finds the Windows functions it implements.
#include "qvplatform/Immortal.h"
#include "Utf.h"

#include "libloaderapi.h"
#include "qvplatform/Libraries.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Text.h"
#include "winbase.h"

#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <map>
#include <mutex>
#include <string>
#include <set>
#include <sys/stat.h>

namespace {

// What LoadLibrary and GetModuleHandleEx hold of a module: the references they took and
// whether its entry point saw the attach.
struct LoadedModule {
    unsigned references = 0;
    bool attached = false;
};

struct LibraryState {
    // Held through every load, free and entry-point call, as the platform's loader lock is: an
    // entry point may load or look up modules itself.
    std::recursive_mutex loader;
    std::map<HMODULE, LoadedModule> loaded;
    std::mutex lock;
    std::set<std::wstring> missing; // folded base names
    std::set<std::pair<std::wstring, std::string>> missingProcs;
    std::map<std::wstring, std::string> mapped; // folded base name -> host path
    std::map<HMODULE, std::wstring> names;      // loaded module -> folded base name
};
LibraryState& state() {
    static QvPlatform::Immortal<LibraryState> s;
    return s.get();
}

// The system libraries whose functions this stand-in provides ("ws2_32.dll" is a module of its
// own, whose resolver entry points must not be the host's).
bool isSystemLibrary(const std::wstring& folded) {
    static const std::set<std::wstring> names = {
        L"KERNEL32.DLL", L"KERNELBASE.DLL", L"ADVAPI32.DLL", L"OLE32.DLL",   L"OLEAUT32.DLL", L"USER32.DLL",
        L"GDI32.DLL",    L"MPR.DLL",        L"SHELL32.DLL",  L"SHLWAPI.DLL", L"VERSION.DLL",  L"NTDLL.DLL",
        L"SECUR32.DLL",  L"RPCRT4.DLL",     L"COMCTL32.DLL"};
    return names.count(folded) > 0;
}

std::string selfPath() {
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&LoadLibraryW), &info);
    return info.dli_fname ? info.dli_fname : std::string();
}

std::string folderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

// "name" gets ".dll" when it has no extension (a trailing "." means none is wanted).
std::wstring withExtension(const std::wstring& name) {
    size_t slash = name.find_last_of(L"\\/");
    std::wstring base = name.substr(slash == std::wstring::npos ? 0 : slash + 1);
    if (!base.empty() && base.back() == L'.')
        return name.substr(0, name.size() - 1);
    return base.find(L'.') == std::wstring::npos ? name + L".dll" : name;
}

std::wstring baseName(const std::wstring& name) {
    size_t slash = name.find_last_of(L"\\/");
    return QvPlatform::foldCase(name.substr(slash == std::wstring::npos ? 0 : slash + 1));
}

bool isFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The host file for a library name, or "" when there is none.
std::string locate(const std::wstring& name, const std::wstring& base) {
    {
        LibraryState& s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        auto it = s.mapped.find(base);
        if (it != s.mapped.end())
            return it->second;
    }
    bool hasFolder = name.find_first_of(L"\\/:") != std::wstring::npos;
    if (!hasFolder && isSystemLibrary(base))
        return selfPath();
    if (hasFolder) {
        std::string host = QvPlatform::Paths::toHost(name);
        return isFile(host) ? host : std::string();
    }
    std::string program = folderOf(std::filesystem::read_symlink("/proc/self/exe").string());
    for (const std::wstring& folder :
         {QvPlatform::Paths::toWindows(program), QvPlatform::Paths::toWindows(folderOf(selfPath())),
          QvPlatform::Paths::full(L".")}) {
        std::string host = QvPlatform::Paths::toHost(folder + L"\\" + name);
        if (isFile(host))
            return host;
    }
    return std::string();
}

bool isMissing(const std::wstring& base) {
    LibraryState& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.missing.count(base) > 0;
}

typedef BOOL(WINAPI* EntryPoint)(HINSTANCE, DWORD, LPVOID);

// The module's own exported "DllMain", never one of the libraries it depends on.
EntryPoint entryPointOf(HMODULE module) {
    void* symbol = dlsym(module, "DllMain");
    link_map* map = nullptr;
    Dl_info info{};
    if (!symbol || dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !dladdr(symbol, &info) ||
        reinterpret_cast<uintptr_t>(info.dli_fbase) != map->l_addr)
        return nullptr;
    return reinterpret_cast<EntryPoint>(symbol);
}

// One more reference of LoadLibrary's on a module dlopen gave; the first one calls its entry
// point with the attach. False when the entry point refused the attach (the reference is given
// back then).
bool addReference(HMODULE module) {
    LibraryState& s = state();
    LoadedModule& loaded = s.loaded[module];
    if (++loaded.references > 1 || loaded.attached)
        return true;
    EntryPoint entry = entryPointOf(module);
    loaded.attached = true;
    if (!entry || entry(module, DLL_PROCESS_ATTACH, nullptr))
        return true;
    s.loaded.erase(module);
    dlclose(module);
    return false;
}

} // namespace

namespace QvPlatform::Libraries {

void setMissing(const std::wstring& libraryName) {
    std::lock_guard<std::mutex> guard(state().lock);
    state().missing.insert(baseName(withExtension(libraryName)));
}

void setMissingProc(const std::wstring& libraryName, const std::string& procName) {
    std::lock_guard<std::mutex> guard(state().lock);
    state().missingProcs.insert({baseName(withExtension(libraryName)), procName});
}

void mapName(const std::wstring& libraryName, const std::string& hostPath) {
    std::lock_guard<std::mutex> guard(state().lock);
    state().mapped[baseName(withExtension(libraryName))] = hostPath;
}

void reset() {
    std::lock_guard<std::mutex> guard(state().lock);
    state().missing.clear();
    state().missingProcs.clear();
    state().mapped.clear();
}

} // namespace QvPlatform::Libraries

extern "C" HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE, DWORD flags) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::wstring name = withExtension(fileName);
    std::wstring base = baseName(name);
    std::string host = isMissing(base) ? std::string() : locate(name, base);
    if (host.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    int mode = (flags & DONT_RESOLVE_DLL_REFERENCES) ? RTLD_LAZY : RTLD_NOW;
    std::lock_guard<std::recursive_mutex> loader(state().loader);
    void* handle = dlopen(host.c_str(), mode | RTLD_LOCAL);
    if (!handle) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> guard(state().lock);
        state().names[handle] = base;
    }
    if (!addReference(handle)) {
        SetLastError(ERROR_DLL_INIT_FAILED);
        return nullptr;
    }
    return handle;
}

extern "C" HMODULE LoadLibraryW(LPCWSTR fileName) {
    return LoadLibraryExW(fileName, nullptr, 0);
}

extern "C" FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
    if (!module) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Entry points by ordinal (a number below 0x10000 in place of the name) do not exist here.
    if (reinterpret_cast<uintptr_t>(procName) < 0x10000) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    {
        LibraryState& s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        auto it = s.names.find(module);
        if (it != s.names.end() && s.missingProcs.count({it->second, procName})) {
            SetLastError(ERROR_PROC_NOT_FOUND);
            return nullptr;
        }
    }
    dlerror();
    void* symbol = dlsym(module, procName);
    if (!symbol) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

extern "C" BOOL FreeLibrary(HMODULE module) {
    if (!module) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    LibraryState& s = state();
    std::lock_guard<std::recursive_mutex> loader(s.loader);
    auto it = s.loaded.find(module);
    if (it != s.loaded.end() && --it->second.references == 0) {
        const bool attached = it->second.attached;
        s.loaded.erase(it);
        if (attached)
            if (EntryPoint entry = entryPointOf(module))
                entry(module, DLL_PROCESS_DETACH, nullptr);
    }
    if (dlclose(module) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

extern "C" BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module) {
    if (!module || (flags & ~7u) ||
        (flags & GET_MODULE_HANDLE_EX_FLAG_PIN && flags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *module = nullptr;
    std::string host;
    if (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) {
        Dl_info info{};
        if (!moduleName || !dladdr(reinterpret_cast<const void*>(moduleName), &info) || !info.dli_fname) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return FALSE;
        }
        host = info.dli_fname;
    } else {
        HMODULE found = GetModuleHandleW(moduleName);
        if (!found)
            return FALSE;
        if (!moduleName) {
            *module = found;
            return TRUE;
        }
        link_map* map = nullptr;
        if (dlinfo(found, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return FALSE;
        }
        host = map->l_name;
    }
    LibraryState& s = state();
    std::lock_guard<std::recursive_mutex> loader(s.loader);
    const int pin = flags & GET_MODULE_HANDLE_EX_FLAG_PIN ? RTLD_NODELETE : 0;
    void* handle = dlopen(host.empty() ? nullptr : host.c_str(), RTLD_NOW | RTLD_NOLOAD | pin);
    if (!handle) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    if (flags & (GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT | GET_MODULE_HANDLE_EX_FLAG_PIN))
        dlclose(handle); // no reference kept: pinned, or not asked for
    else
        ++s.loaded[handle].references;
    *module = handle;
    return TRUE;
}

extern "C" HMODULE GetModuleHandleW(LPCWSTR moduleName) {
    if (!moduleName) {
        void* self = dlopen(nullptr, RTLD_NOW);
        dlclose(self);
        return self;
    }
    std::wstring name = withExtension(moduleName);
    std::wstring base = baseName(name);
    std::string host = isMissing(base) ? std::string() : locate(name, base);
    void* handle = host.empty() ? nullptr : dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!handle) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    dlclose(handle); // a module handle takes no reference
    {
        std::lock_guard<std::mutex> guard(state().lock);
        state().names[handle] = base;
    }
    return handle;
}

extern "C" DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string host = program;
    if (module) {
        link_map* map = nullptr;
        if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        if (map->l_name && *map->l_name) // the program itself has no name here
            host = map->l_name;
    }
    std::wstring name = QvPlatform::Paths::toWindows(host);
    if (size == 0)
        return 0;
    if (name.size() + 1 > size) {
        // Cut to fit, as Windows does.
        name.resize(size - 1);
        QvWin32::copyOut(name, fileName, size);
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    return QvWin32::copyOut(name, fileName, size);
}
