#include "core/SharedLibrary.h"

#include "core/Exceptions.h"
#include "core/PrivateFolder.h"
#include "core/TextConv.h"
#include "services/FileBackingStoreIO.h"

#include <new>

namespace Qvist::Util {
namespace {

// A library file name that stays inside its folder: no separators, no drive, no "..".
bool isPlainName(const std::wstring& name) {
    return !name.empty() && name.find_first_of(L"\\/:") == std::wstring::npos &&
           name.find(L"..") == std::wstring::npos;
}

} // namespace

SharedLibrary::SharedLibrary(const File& path) : path_(path), extracted_(false) {
    load();
}

SharedLibrary::SharedLibrary(const std::wstring& name, SmartPtr<BackingStore> data, const File& folder)
    : extracted_(false) {
    // The bytes come from plug-in packages: they may land only in a folder no one else can
    // write, under a name that cannot leave it.
    if (!isPlainName(name))
        throw SharedLibraryError("Invalid library name: \"" + narrow(name) + "\"");
    folder.mkdirs();
    if (!makeFolderPrivate(folder))
        throw SharedLibraryError("Can't make folder private: \"" + narrow(folder) + "\"");
    path_ = folder.join(name);
    SmartPtr<Services::FileBackingStoreIO> io(new Services::FileBackingStoreIO(path_, false));
    try {
        io->write(data);
    } catch (const IOException& e) {
        throw SharedLibraryError(e.msg());
    }
    extracted_ = true;
    load();
}

SharedLibrary::~SharedLibrary() {
    if (handle_)
        FreeLibrary(handle_);
    if (extracted_) {
        path_.remove();
        path_.path().rmdir(false);
    }
}

void SharedLibrary::load() {
    if (!path_.exists())
        throw SharedLibraryError("File \"" + narrow(path_) + "\" doesn't exist");
    std::wstring path = path_;
    handle_ = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (handle_)
        return;
    DWORD error = GetLastError();
    if (error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY)
        throw std::bad_alloc();
    throw SharedLibraryError("Failed to load: \"" + narrow(path_) + "\"");
}

void* SharedLibrary::lookupSymbol(const std::string& name) {
    FARPROC symbol = GetProcAddress(handle_, name.c_str());
    if (!symbol)
        throw SharedLibraryError("Symbol Not Found: " + name);
    return reinterpret_cast<void*>(symbol);
}

void* SharedLibrary::lookupSymbol(const std::wstring& name) {
    return lookupSymbol(narrow(name));
}

} // namespace Qvist::Util
