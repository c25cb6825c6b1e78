/*
 * Holds back the bytes written to it until destruction, because the block starts with its length,
 * which is known only then.
 */
#include "resources/RawBinaryOStream.h"

#include "services/logger/Trace.h"

namespace Qvist::ConvertFont {

RawBinaryOStream::RawBinaryOStream(SmartPtr<OutputStream> target) : target_(target) {}

RawBinaryOStream::~RawBinaryOStream() {
    // An exception leaving a destructor would end the program, so the target's errors stop here.
    try {
        target_->write(std::to_string(pending_.size()) + " RD ");
        for (const char& byte : pending_)
            target_->write(&byte, 1);
        target_->write(std::string(" ND\n"));
    }
    QV_CATCH_AND_LOG()
}

size_t RawBinaryOStream::write(const char* data, size_t count) {
    pending_.append(data, count);
    return count;
}

} // namespace Qvist::ConvertFont
