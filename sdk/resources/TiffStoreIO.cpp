#include "resources/TiffStoreIO.h"

#include "resources/StoreCursor.h"

#include "resources/TiffCalls.h"

#include <cstdint>
#include <limits>
#include <memory>

namespace Qvist::TiffStoreIO {

namespace {

// Stores are addressed below 2 GiB.
constexpr int64_t kLargestPosition = std::numeric_limits<int32_t>::max();
// One allocation of the library's own, for directories and compressed strips.
constexpr tmsize_t kLargestAllocation = tmsize_t{1} << 30;

BackingStore& storeOf(thandle_t handle) {
    return *static_cast<BackingStore*>(handle);
}

// No framework exception may cross the library's frames: a store that refuses answers as a
// short read or write.
tmsize_t readProc(thandle_t handle, void* data, tmsize_t size) {
    if (size <= 0)
        return 0;
    try {
        return static_cast<tmsize_t>(
            storeOf(handle).read(static_cast<char*>(data), static_cast<size_t>(size)));
    } catch (...) {
        return -1;
    }
}

tmsize_t writeProc(thandle_t handle, void* data, tmsize_t size) {
    return size <= 0
               ? 0
               : static_cast<tmsize_t>(writeForLibrary(storeOf(handle), data, static_cast<size_t>(size)));
}

// The library's SEEK_END counts from the end forwards, as lseek does.
toff_t seekProc(thandle_t handle, toff_t offset, int whence) {
    BackingStore& store = storeOf(handle);
    const int64_t delta = static_cast<int64_t>(offset);
    int64_t target = 0;
    switch (whence) {
    case SEEK_SET:
        target = offset > static_cast<toff_t>(kLargestPosition) ? -1 : delta;
        break;
    case SEEK_CUR:
        target = static_cast<int64_t>(store.tell()) + delta;
        break;
    case SEEK_END:
        target = static_cast<int64_t>(store.size()) + delta;
        break;
    default:
        return store.tell();
    }
    if (target < 0 || target > kLargestPosition)
        return static_cast<toff_t>(-1);
    store.seekStart(static_cast<size_t>(target));
    return store.tell();
}

int closeProc(thandle_t handle) {
    storeOf(handle).seekStart(0);
    return 0;
}

toff_t sizeProc(thandle_t handle) {
    return storeOf(handle).size();
}

int mapNothing(thandle_t, void**, toff_t*) {
    return 0;
}

void unmapNothing(thandle_t, void*, toff_t) {}

// Returning non-zero keeps the process-wide handlers out of it.
int quiet(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

struct OptionsDeleter {
    void operator()(TIFFOpenOptions* options) const { tiffCalls().OpenOptionsFree(options); }
};

} // namespace

tiff* open(BackingStore& store, const char* name, const char* mode) {
    std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(tiffCalls().OpenOptionsAlloc());
    if (!options)
        return nullptr;
    tiffCalls().OpenOptionsSetErrorHandlerExtR(options.get(), quiet, nullptr);
    tiffCalls().OpenOptionsSetWarningHandlerExtR(options.get(), quiet, nullptr);
    tiffCalls().OpenOptionsSetMaxSingleMemAlloc(options.get(), kLargestAllocation);
    store.seekStart(0);
    return tiffCalls().ClientOpenExt(name, mode, &store, readProc, writeProc, seekProc, closeProc, sizeProc,
                                     mapNothing, unmapNothing, options.get());
}

} // namespace Qvist::TiffStoreIO
