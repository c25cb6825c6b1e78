/*
 * Moves gathered bytes to the stream and takes in pieces too long for the space left.
 */
#include "pdlsupport/PJLLineBuffer.h"

namespace Qvist {

void PJLLineBuffer::writeOut() {
    if (used_ > 0)
        stream_.write(bytes_, used_);
    used_ = 0;
}

void PJLLineBuffer::appendLong(std::string_view text) {
    writeOut();
    // The buffer is empty here, so a piece of exactly 480 bytes still fits.
    if (text.size() <= sizeof bytes_) {
        std::memcpy(bytes_, text.data(), text.size());
        used_ = text.size();
    } else {
        stream_.write(text.data(), text.size());
    }
}

} // namespace Qvist
