// The encrypting output stream of Type 1 font programs: the charstring encryption of one glyph
// (passed on as bytes) and the eexec encryption of a private part (passed on as hexadecimal
// text). The key runs on from write to write within one stream.
#pragma once
#include "core/OutputStream.h"
#include "core/SmartPtr.h"

#include <cstdint>

namespace Qvist::ConvertFont {

class CharStringOstream : public OutputStream {
public:
    static constexpr uint16_t kCharStringKey = 4330;
    static constexpr uint16_t kEexecKey = 55665;

    // raw: each encrypted byte goes on as a byte write of its own; otherwise the bytes of one
    // write go on as one text of two uppercase hexadecimal digits each.
    CharStringOstream(SmartPtr<OutputStream> target, uint16_t key, bool raw);
    ~CharStringOstream() override;

    using OutputStream::write;
    size_t write(const char* data, size_t count) override;
    void flush() override;

private:
    SmartPtr<OutputStream> target_;
    uint16_t key_;
    static constexpr uint16_t c1_ = 52845;
    static constexpr uint16_t c2_ = 22719;
    bool raw_;
};

} // namespace Qvist::ConvertFont
