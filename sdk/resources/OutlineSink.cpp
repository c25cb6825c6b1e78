#include "resources/OutlineSink.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <exception>

namespace Qvist {

namespace {

// The sink and what one of its operations threw.
struct Decomposition {
    OutlineSink* sink;
    std::exception_ptr thrown;
};

// Any non-zero value ends the decomposition; this one is the library's "out of memory".
constexpr int kThrown = FT_Err_Out_Of_Memory;

template <class F> int guarded(void* user, F&& step) {
    auto* d = static_cast<Decomposition*>(user);
    try {
        return step(*d->sink);
    } catch (...) {
        d->thrown = std::current_exception();
        return kThrown;
    }
}

int moveTo(const FT_Vector* to, void* user) {
    return guarded(user, [&](OutlineSink& s) { return s.moveTo(to); });
}
int lineTo(const FT_Vector* to, void* user) {
    return guarded(user, [&](OutlineSink& s) { return s.lineTo(to); });
}
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    return guarded(user, [&](OutlineSink& s) { return s.conicTo(control, to); });
}
int cubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
    return guarded(user, [&](OutlineSink& s) { return s.cubicTo(control1, control2, to); });
}

constexpr FT_Outline_Funcs kFuncs = {moveTo, lineTo, conicTo, cubicTo, 0, 0};

} // namespace

int OutlineSink::decompose(const FT_Outline* outline) {
    Decomposition d{this, nullptr};
    const int error = FT_Outline_Decompose(const_cast<FT_Outline*>(outline), &kFuncs, &d);
    if (d.thrown)
        std::rethrow_exception(d.thrown);
    return error;
}

} // namespace Qvist
