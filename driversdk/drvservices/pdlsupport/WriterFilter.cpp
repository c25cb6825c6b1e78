/*
 * Passes bytes to the output stream and keeps track of whether this filter holds the stream's
 * lock, so that it is given back once at most.
 */
#include "pdlsupport/WriterFilter.h"

#include "pipeline/Controller.h"

#include <utility>

namespace Qvist {

WriterFilter::WriterFilter(std::string name, SubfilterValidNodeType type, SmartPtr<Controller> controller,
                           SmartPtr<OutputStream> stream)
    : SubfilterCore(std::move(name), type, std::move(controller)), stream_(std::move(stream)) {}

// The copy starts with its own reference count and a clear `holdsLock_`, so it cannot unlock what
// the source locked.
WriterFilter::WriterFilter(const WriterFilter& other) : RefCount(), SubfilterCore(other) {}

WriterFilter::~WriterFilter() {
    releaseLock();
}

void WriterFilter::setOutputStream(SmartPtr<OutputStream> newStream) {
    if (newStream.get() == stream_.get())
        return;
    // Must come before the assignment, since `releaseLock` unlocks whichever stream is in
    // `stream_`.
    releaseLock();
    stream_ = std::move(newStream);
}

size_t WriterFilter::write(const char* data, size_t length) {
    return stream_ ? stream_->write(data, length) : 0;
}

size_t WriterFilter::write(char byte) {
    return write(&byte, 1);
}

size_t WriterFilter::write(const std::string& text) {
    return stream_ ? stream_->write(text) : 0;
}

void WriterFilter::lock() {
    if (stream_ && !holdsLock_.load() && stream_->lock())
        holdsLock_.store(true);
}

void WriterFilter::unlock() {
    releaseLock();
}

void WriterFilter::releaseLock() {
    // The exchange lets one of several simultaneous callers through to the unlock.
    if (holdsLock_.exchange(false) && stream_)
        stream_->unlock();
}

} // namespace Qvist
