// The TIFF library's client I/O over a BackingStore: reads, writes and seeks go to the store,
// closing rewinds it and leaves it open, and the library's warnings and errors go nowhere.
#pragma once
#include "core/BackingStore.h"

struct tiff;

namespace Qvist::TiffStoreIO {

// A reader ("rm") or writer ("wm") on the store, which must live as long as the handle; null
// when the library does not open it.
tiff* open(BackingStore& store, const char* name, const char* mode);

} // namespace Qvist::TiffStoreIO
