// A dynamic library loaded from a path, or from bytes that are first written to a file of its
// own, and the symbols it exports.
#pragma once
#include "core/BackingStore.h"
#include "core/Base.h"
#include "core/File.h"
#include "core/NonCopyable.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"

#include <windows.h>

#include <string>

namespace Qvist::Util {

class SharedLibrary : public RefCount, public NonCopyable, public virtual Base {
public:
    // Loads the library at `path`. Throws SharedLibraryError, or std::bad_alloc when the system
    // is out of memory.
    explicit SharedLibrary(const File& path);
    // Writes `data` to `folder`\`name` and loads it; the file goes again with the object. The
    // folder is made private to the current user; `name` must be a plain file name.
    SharedLibrary(const std::wstring& name, SmartPtr<BackingStore> data, const File& folder);
    ~SharedLibrary() override;

    // The address of an exported symbol; throws SharedLibraryError "Symbol Not Found: <name>".
    void* lookupSymbol(const std::string& name);
    void* lookupSymbol(const std::wstring& name);
    HMODULE getHandle() const { return handle_; }

private:
    void load();

    File path_;
    HMODULE handle_ = nullptr;
    bool extracted_;
};

} // namespace Qvist::Util
