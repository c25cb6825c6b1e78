// A stream over another that holds back the bytes and the flushes asked of it: a writer of a
// block of lines that each ask for a flush writes them through this and then releases it, so the
// block reaches its target in one write and one flush, and in no flush when no line asked for
// one. One of these serves block after block (making a stream costs more than a header's lines),
// keeping its buffer.
#pragma once
#include "core/OutputStream.h"
#include "core/SmartPtr.h"

#include <string>

namespace Qvist {

class HeldFlushStream : public OutputStream {
public:
    void holdFor(SmartPtr<OutputStream> target) {
        target_ = std::move(target);
        flushAsked_ = false;
        held_.clear();
    }
    // Writes the held bytes to the target in one write, flushes it once when any flush was
    // asked for, and lets it go.
    void release() {
        SmartPtr<OutputStream> target = std::move(target_);
        target_ = nullptr;
        const bool flush = flushAsked_;
        flushAsked_ = false;
        if (target && !held_.empty())
            target->write(held_.data(), held_.size());
        held_.clear();
        if (flush && target)
            target->flush();
    }

    using OutputStream::write;
    size_t write(const std::string& text) override {
        held_ += text;
        return text.size();
    }
    size_t write(const char* data, size_t len) override {
        held_.append(data, len);
        return len;
    }
    void flush() override { flushAsked_ = true; }

private:
    SmartPtr<OutputStream> target_;
    bool flushAsked_ = false;
    std::string held_;
};

} // namespace Qvist
