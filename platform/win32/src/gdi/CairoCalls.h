// The cairo calls the GDI draws with, looked up in libcairo when the first drawing needs them: a
// process that draws nothing does not load libcairo and the dozen libraries it brings.
#pragma once
#include <cairo.h>

namespace QvWin32::Gdi {

#define QV_CAIRO_CALLS(X)                                                                                    \
    X(clip)                                                                                                  \
    X(close_path)                                                                                            \
    X(create)                                                                                                \
    X(destroy)                                                                                               \
    X(fill)                                                                                                  \
    X(image_surface_create)                                                                                  \
    X(image_surface_get_data)                                                                                \
    X(image_surface_get_stride)                                                                              \
    X(line_to)                                                                                               \
    X(matrix_init)                                                                                           \
    X(move_to)                                                                                               \
    X(rectangle)                                                                                             \
    X(select_font_face)                                                                                      \
    X(set_antialias)                                                                                         \
    X(set_fill_rule)                                                                                         \
    X(set_font_size)                                                                                         \
    X(set_line_width)                                                                                        \
    X(show_text)                                                                                             \
    X(stroke)                                                                                                \
    X(surface_destroy)                                                                                       \
    X(surface_flush)                                                                                         \
    X(transform)                                                                                             \
    X(translate)

// Each call by its name without the "cairo_" prefix: cairoCalls().fill(cr) is cairo_fill(cr).
struct CairoCalls {
#define QV_CAIRO_MEMBER(name) decltype(&::cairo_##name) name = nullptr;
    QV_CAIRO_CALLS(QV_CAIRO_MEMBER)
#undef QV_CAIRO_MEMBER
};

// The calls, libcairo loaded at the first use and kept for the process's life (without it the
// process ends with a message naming it: QvPlatform::SystemLibrary).
const CairoCalls& cairoCalls();

} // namespace QvWin32::Gdi
