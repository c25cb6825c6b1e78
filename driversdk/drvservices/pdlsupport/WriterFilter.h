// The base of the PDL writer filters: the filter at the end of the page pipeline that turns
// each finished page into printer data on the job's output stream. It holds the stream, writes
// to it, and takes and gives back the stream's lock for the controller's lockWriters and
// unlockWriters; the page hooks are each writer's own.
//
// A filter gives back only a stream lock its own `lock` got: the stream's wait may run out,
// and then the filter holds nothing. Writes take no lock; a stream that hands bytes on takes
// its own lock there, so a flush waits while the writers are locked.
#pragma once
#include "core/OutputStream.h"
#include "core/SmartPtr.h"
#include "pipeline/SubfilterCore.h"

#include <atomic>
#include <cstddef>
#include <string>

namespace Qvist {

class WriterFilter : public SubfilterCore {
public:
    WriterFilter(std::string name, SubfilterValidNodeType type, SmartPtr<Controller> controller,
                 SmartPtr<OutputStream> stream);
    // A new filter without controller, job scope or stream: nothing of the source is taken.
    WriterFilter(const WriterFilter& other);
    WriterFilter& operator=(const WriterFilter&) { return *this; }
    // Gives back a lock the filter holds, then lets the stream go.
    ~WriterFilter() override;

    SmartPtr<OutputStream> getOutputStream() const { return stream_; }
    // A lock held on the old stream is given back first; the new one starts unlocked by this
    // filter. The stream already held changes nothing.
    void setOutputStream(SmartPtr<OutputStream> newStream);

    // The stream's byte count: 0 without a stream.
    size_t write(const char* data, size_t length);
    size_t write(char byte);
    size_t write(const std::string& text);

    // Waits for the stream's lock, which the filter holds at most once; nothing without a
    // stream or when the wait runs out.
    void lock() override;
    // Gives the lock back when this filter holds it.
    void unlock() override;

private:
    void releaseLock();

    SmartPtr<OutputStream> stream_;
    std::atomic<bool> holdsLock_{false};
};

} // namespace Qvist
