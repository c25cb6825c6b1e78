// A stream over another that holds back the flushes asked of it: a writer of a block of lines
// that each ask for a flush writes them through this and then releases it, so the block reaches
// its target in one flush, and in none when no line asked for one. One of these serves block
// after block (making a stream costs more than a header's lines).
#pragma once
#include "core/OutputStream.h"
#include "core/SmartPtr.h"

namespace Qvist {

class HeldFlushStream : public OutputStream {
public:
    void holdFor(SmartPtr<OutputStream> target) {
        target_ = std::move(target);
        flushAsked_ = false;
    }
    // Flushes the target once when any flush was asked for, and lets it go.
    void release() {
        SmartPtr<OutputStream> target = std::move(target_);
        target_ = nullptr;
        if (flushAsked_ && target)
            target->flush();
        flushAsked_ = false;
    }

    using OutputStream::write;
    size_t write(const std::string& text) override { return target_->write(text); }
    size_t write(const char* data, size_t len) override { return target_->write(data, len); }
    void flush() override { flushAsked_ = true; }

private:
    SmartPtr<OutputStream> target_;
    bool flushAsked_ = false;
};

} // namespace Qvist
