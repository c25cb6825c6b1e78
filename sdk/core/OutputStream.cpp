#include "core/OutputStream.h"

#include "core/BackingStore.h"

#include "qvplatform/Threads.h"

#include <algorithm>

namespace Qvist {

namespace {
constexpr size_t chunkSize = 4096;
constexpr uint32_t lockWaitMs = 30000;
} // namespace

OutputStream::OutputStream() : lock_(1, 1, L"") {}

OutputStream::~OutputStream() {
    lock_.signal();
}

size_t OutputStream::write(const std::string& text) {
    return write(text.data(), text.size());
}

void OutputStream::flush() {}

size_t OutputStream::write(const SmartPtr<BackingStore>& source, size_t size, size_t offset) {
    if (offset != std::string::npos)
        source->seekStart(offset);
    if (size == std::string::npos) {
        size_t from = source->tell();
        size_t end = source->size();
        size = from < end ? end - from : 0;
    }
    char buffer[chunkSize];
    size_t total = 0;
    while (size > 0) {
        size_t got = source->read(buffer, std::min(size, chunkSize));
        if (got == 0)
            break;
        size_t put = write(buffer, got);
        total += put;
        if (put != got)
            break;
        size -= got;
    }
    return total;
}

bool OutputStream::lock() {
    return lock_.wait(QvPlatform::scaledTimeout(lockWaitMs));
}

void OutputStream::unlock() {
    lock_.signal();
}

} // namespace Qvist
