/*
 * Wraps dlopen and dlsym in two layers: the try functions return null and pass the loader's reason
 * back as text, while load and function call them and abort the process with that reason on
 * stderr. A caller of the second pair therefore never has to test for null.
 */
#include "qvplatform/SystemLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace QvPlatform::SystemLibrary {

namespace {

// `found`; when it is null, the loader's reason in `why`.
void* checked(void* found, std::string& why) {
    if (!found) {
        // dlerror forgets its message once it is read, so it is called once, right after the
        // failed lookup. A symbol whose address really is null leaves no message, and `why`
        // becomes empty.
        const char* error = dlerror();
        why = error ? error : "";
    }
    return found;
}

[[noreturn]] void missing(const char* fileName, const char* symbol, const std::string& why) {
    std::fprintf(stderr, "cannot go on without %s%s%s: %s\n", symbol ? symbol : "", symbol ? " of " : "",
                 fileName, why.c_str());
    std::abort();
}

} // namespace

void* tryLoad(const char* fileName, std::string& why) {
    // RTLD_NOW makes an unresolved function fail here, with a reason, and not at its first call.
    return checked(dlopen(fileName, RTLD_NOW | RTLD_LOCAL), why);
}

void* tryFunction(void* library, const char* symbol, std::string& why) {
    return checked(dlsym(library, symbol), why);
}

void* load(const char* fileName) {
    std::string why;
    void* library = tryLoad(fileName, why);
    if (!library)
        missing(fileName, nullptr, why);
    return library;
}

void* function(void* library, const char* fileName, const std::string& symbol) {
    std::string why;
    void* found = tryFunction(library, symbol.c_str(), why);
    if (!found)
        missing(fileName, symbol.c_str(), why);
    return found;
}

} // namespace QvPlatform::SystemLibrary
