// An output stream that gathers bytes and, when its last reference goes, writes them to its
// target as one byte block of a Type 1 font program: the count, " RD ", the bytes, " ND\n".
#pragma once
#include "core/OutputStream.h"
#include "core/SmartPtr.h"

#include <string>

namespace Qvist::ConvertFont {

class RawBinaryOStream : public OutputStream {
public:
    explicit RawBinaryOStream(SmartPtr<OutputStream> target);
    // Writes the block: the count and " RD " in one text write, each byte in a write of its
    // own, then " ND\n".
    ~RawBinaryOStream() override;

    using OutputStream::write;
    // Appends the bytes; returns count.
    size_t write(const char* data, size_t count) override;

private:
    SmartPtr<OutputStream> target_;
    std::string pending_;
};

} // namespace Qvist::ConvertFont
