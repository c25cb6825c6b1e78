// The bytes of a few PJL lines gathered on the stack and handed to a stream in one write: a line
// is a handful of short pieces, and one write each would cost a virtual call per piece. Pieces
// that do not fit go on to the stream in further writes, in order, so nothing is ever cut.
#pragma once
#include "core/OutputStream.h"

#include <cstring>
#include <string_view>

namespace Qvist {

class PJLLineBuffer {
public:
    explicit PJLLineBuffer(OutputStream& stream) : stream_(stream) {}
    PJLLineBuffer(const PJLLineBuffer&) = delete;
    PJLLineBuffer& operator=(const PJLLineBuffer&) = delete;

    PJLLineBuffer& operator<<(std::string_view text) {
        if (text.size() > sizeof bytes_ - used_)
            appendLong(text);
        else if (!text.empty()) {
            std::memcpy(bytes_ + used_, text.data(), text.size());
            used_ += text.size();
        }
        return *this;
    }
    // Hands what is gathered to the stream.
    void writeOut();

private:
    [[gnu::noinline]] void appendLong(std::string_view text);

    OutputStream& stream_;
    size_t used_ = 0;
    char bytes_[480];
};

} // namespace Qvist
