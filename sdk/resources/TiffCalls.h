// The libtiff calls the framework reads and writes TIFF pictures with, looked up in libtiff when
// the first picture needs them: a process that reads no TIFF does not load libtiff and the
// codec libraries it brings.
#pragma once
#include <tiffio.h>

namespace Qvist {

#define QV_TIFF_CALLS(X)                                                                                     \
    X(Cleanup)                                                                                               \
    X(ClientOpenExt)                                                                                         \
    X(Close)                                                                                                 \
    X(Flush)                                                                                                 \
    X(GetField)                                                                                              \
    X(GetFieldDefaulted)                                                                                     \
    X(GetVersion)                                                                                            \
    X(NumberOfStrips)                                                                                        \
    X(OpenOptionsAlloc)                                                                                      \
    X(OpenOptionsFree)                                                                                       \
    X(OpenOptionsSetErrorHandlerExtR)                                                                        \
    X(OpenOptionsSetMaxSingleMemAlloc)                                                                       \
    X(OpenOptionsSetWarningHandlerExtR)                                                                      \
    X(ReadEncodedStrip)                                                                                      \
    X(SetField)                                                                                              \
    X(StripSize64)                                                                                           \
    X(WriteEncodedStrip)

// Each call by its name without the "TIFF" prefix: tiffCalls().Close(file) is TIFFClose(file).
struct TiffCalls {
#define QV_TIFF_MEMBER(name) decltype(&::TIFF##name) name = nullptr;
    QV_TIFF_CALLS(QV_TIFF_MEMBER)
#undef QV_TIFF_MEMBER
};

// The calls, libtiff loaded at the first use and kept for the process's life (without it the
// process ends with a message naming it: QvPlatform::SystemLibrary).
const TiffCalls& tiffCalls();

} // namespace Qvist
