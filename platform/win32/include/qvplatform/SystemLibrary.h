// A system library that only some roads call (drawing, image files), loaded at its first use
// instead of at the process's start: a process that never takes those roads does without it and
// the libraries it brings.
#pragma once
#include <string>

namespace QvPlatform::SystemLibrary {

// The library of this file name (dlopen with local symbols), kept for the process's life; null
// when it cannot be loaded, the loader's reason then in `why`.
void* tryLoad(const char* fileName, std::string& why);
// The function `symbol` of `library`; null when the library has none, the loader's reason then in
// `why`.
void* tryFunction(void* library, const char* symbol, std::string& why);

// The same for a library the process cannot go on without: either missing ends the process
// with a message naming it, as it would have ended at its start had it been linked.
void* load(const char* fileName);
// The function `symbol` of `library`, loaded from `fileName`.
void* function(void* library, const char* fileName, const std::string& symbol);

} // namespace QvPlatform::SystemLibrary

// A member of a struct of calls (below): the pointer to the function `name` of a library without
// a common prefix, by its own declaration's type.
#define QV_SYSTEM_LIBRARY_MEMBER(name) decltype(&::name) name = nullptr;

// Defines `const Calls& accessor()`: the struct `Calls` of function pointers named by the X-list
// `LIST`, each member `name` the function `prefix` + "name" of the library `fileName`, all looked
// up at the first call and kept.
#define QV_SYSTEM_LIBRARY_FIND(name)                                                                         \
    found.name = reinterpret_cast<decltype(found.name)>(                                                     \
        QvPlatform::SystemLibrary::function(library, file, std::string(prefix) + #name));
#define QV_SYSTEM_LIBRARY_CALLS(Calls, accessor, LIST, fileName, symbolPrefix)                               \
    const Calls& accessor() {                                                                                \
        static const Calls calls = [] {                                                                      \
            const char* const file = fileName;                                                               \
            const char* const prefix = symbolPrefix;                                                         \
            void* library = QvPlatform::SystemLibrary::load(file);                                           \
            Calls found;                                                                                     \
            LIST(QV_SYSTEM_LIBRARY_FIND)                                                                     \
            return found;                                                                                    \
        }();                                                                                                 \
        return calls;                                                                                        \
    }
