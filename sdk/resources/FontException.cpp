// The font exception's messages for the font library's error codes. The texts come from the
// library's own error list, so they do not depend on whether the library was built with its
// error strings.
#include "core/Exceptions.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace Qvist {

namespace {

struct ErrorText {
    int code;
    const char* text;
};

#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST constexpr ErrorText kErrorTexts[] = {
#define FT_ERROR_END_LIST                                                                                    \
    }                                                                                                        \
    ;
#include FT_ERRORS_H

std::string errorText(int error) {
    for (const ErrorText& e : kErrorTexts)
        if (e.code == error)
            return e.text;
    return "unknown error " + std::to_string(error);
}

} // namespace

FontException::FontException(int error) : Exception("FontException", "FreeType Error: " + errorText(error)) {}

} // namespace Qvist
