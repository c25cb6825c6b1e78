// Byte patterns and whole-content reads for tests of byte streams.
#pragma once
#include "core/BackingStore.h"

#include <random>
#include <string>

namespace QvTestStreams {

// n reproducible random bytes.
inline std::string pattern(size_t n, unsigned seed = 1) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(gen());
    return s;
}

// The whole content, read from the start; the position is put back.
inline std::string contents(Qvist::BackingStore& bs) {
    size_t at = bs.tell();
    bs.seekStart(0);
    std::string out(bs.size() + 16, '\0');
    size_t got = 0;
    while (size_t n = bs.read(out.data() + got, out.size() - got))
        got += n;
    out.resize(got);
    bs.seekStart(at);
    return out;
}

} // namespace QvTestStreams
