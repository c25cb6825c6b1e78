// The same bytes to several output streams, in the order they were added; the stream's own
// buffer is never used.
#pragma once
#include "core/SmartPtr.h"
#include "pdlsupport/SpoolerOStream.h"

#include <vector>

namespace Qvist {

class MulticastSpoolerOStream : public SpoolerOStream {
public:
    MulticastSpoolerOStream(bool cancelled, int cacheSize);
    ~MulticastSpoolerOStream() override;

    void addStream(SmartPtr<OutputStream> stream);

    using SpoolerOStream::write;
    // The length, whatever the streams did with it; 0 once cancelled.
    size_t write(const char* data, size_t length) override;

private:
    std::vector<SmartPtr<OutputStream>> streams;
};

} // namespace Qvist
