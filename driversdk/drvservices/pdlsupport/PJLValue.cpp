/*
 * One loop, filterInto, decides which bytes stay; the functions around it differ in where the
 * result goes and whether a double quote is replaced.
 */
#include "pdlsupport/PJLValue.h"

namespace Qvist {

PJLValue PJLValue::quoted(std::string_view text) {
    PJLValue value;
    // The cleaning comes before the outer quotes go on; the other way round they would become
    // apostrophes too.
    value.text_ = '"' + clean(text) + '"';
    return value;
}

namespace {

// The text without its bytes 0x00 to 0x1F, each other byte as `keep` gives it, into `out`.
template <class Keep> size_t filterInto(std::string_view text, char* out, Keep keep) {
    size_t n = 0;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20)
            out[n++] = keep(c);
    return n;
}
template <class Keep> std::string filtered(std::string_view text, Keep keep) {
    // A byte in gives at most one byte out, so the input's size is room enough and the resize cuts
    // the rest.
    std::string out(text.size(), '\0');
    out.resize(filterInto(text, out.data(), keep));
    return out;
}
char apostropheForQuote(char c) {
    return c == '"' ? '\'' : c;
}

} // namespace

std::string PJLValue::withoutControlCodes(std::string_view text) {
    return filtered(text, [](char c) { return c; });
}

std::string PJLValue::clean(std::string_view text) {
    return filtered(text, apostropheForQuote);
}

size_t PJLValue::cleanInto(std::string_view text, char* out) {
    return filterInto(text, out, apostropheForQuote);
}

} // namespace Qvist
