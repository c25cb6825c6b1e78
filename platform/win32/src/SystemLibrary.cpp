#include "qvplatform/SystemLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace QvPlatform::SystemLibrary {

namespace {

[[noreturn]] void missing(const char* fileName, const char* symbol) {
    std::fprintf(stderr, "cannot go on without %s%s%s: %s\n", symbol ? symbol : "", symbol ? " of " : "",
                 fileName, dlerror());
    std::abort();
}

} // namespace

void* load(const char* fileName) {
    void* library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        missing(fileName, nullptr);
    return library;
}

void* function(void* library, const char* fileName, const std::string& symbol) {
    void* found = dlsym(library, symbol.c_str());
    if (!found)
        missing(fileName, symbol.c_str());
    return found;
}

} // namespace QvPlatform::SystemLibrary
