#include "gdi/CairoCalls.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace QvWin32::Gdi {

namespace {

constexpr const char* kCairoLibrary = "libcairo.so.2";

[[noreturn]] void missing(const char* what) {
    std::fprintf(stderr, "qvwin32: the GDI cannot draw without %s: %s\n", what, dlerror());
    std::abort();
}

CairoCalls loadCalls() {
    void* library = dlopen(kCairoLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        missing(kCairoLibrary);
    CairoCalls calls;
#define QV_CAIRO_FIND(name)                                                                                  \
    if (!(calls.name = reinterpret_cast<decltype(calls.name)>(dlsym(library, "cairo_" #name))))              \
        missing("cairo_" #name);
    QV_CAIRO_CALLS(QV_CAIRO_FIND)
#undef QV_CAIRO_FIND
    return calls;
}

} // namespace

const CairoCalls& cairoCalls() {
    static const CairoCalls calls = loadCalls();
    return calls;
}

} // namespace QvWin32::Gdi
