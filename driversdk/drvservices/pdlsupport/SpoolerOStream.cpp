#include "pdlsupport/SpoolerOStream.h"

#include <cstring>

namespace Qvist {
namespace {

constexpr int32_t kSmallestCapacity = 1024;
constexpr int32_t kDefaultCapacity = 4096;

} // namespace

SpoolerOStream::SpoolerOStream(SpoolerStreamType type, bool cancelled, int cacheSize)
    : capacity(cacheSize >= kSmallestCapacity ? cacheSize : kDefaultCapacity), flushThreshold(cacheSize / 2),
      type(type), cancelled(cancelled) {
    buffer.assign(static_cast<size_t>(capacity), 0);
}

SpoolerOStream::~SpoolerOStream() = default;

void SpoolerOStream::append(const char* data, size_t length) {
    if (fill + length > buffer.size())
        buffer.resize(fill + length);
    if (length)
        std::memcpy(buffer.data() + fill, data, length);
    fill += length;
}

void SpoolerOStream::clearBuffer() {
    fill = 0;
    if (buffer.size() > static_cast<size_t>(capacity)) {
        buffer.resize(static_cast<size_t>(capacity));
        buffer.shrink_to_fit();
    }
}

} // namespace Qvist
