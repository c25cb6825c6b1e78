#include "pdlsupport/MulticastSpoolerOStream.h"

namespace Qvist {

MulticastSpoolerOStream::MulticastSpoolerOStream(bool cancelled, int cacheSize)
    : SpoolerOStream(kMulticastSpoolerStream, cancelled, cacheSize) {}

MulticastSpoolerOStream::~MulticastSpoolerOStream() = default;

void MulticastSpoolerOStream::addStream(SmartPtr<OutputStream> stream) {
    streams.push_back(std::move(stream));
}

size_t MulticastSpoolerOStream::write(const char* data, size_t length) {
    if (cancelled)
        return 0;
    for (const SmartPtr<OutputStream>& stream : streams)
        stream->write(data, length);
    return length;
}

} // namespace Qvist
