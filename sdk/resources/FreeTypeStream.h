// A font-library stream over a backing store, so that faces open on fonts held in memory or
// in a window on a job archive without a copy.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"
#include "resources/FreeTypeTypes.h"

namespace Qvist {

// A new stream record reading the store from its size and position now, named
// "Qv_BackingStore"; it holds one reference to the store. Pass it to FT_Open_Face with the
// stream flag: the library closes it when the face goes or when the open fails, and its close
// callback releases the store and frees the record. A record never handed to the library is
// given back with destroyFTStream.
FT_StreamRec* createFTStream(SmartPtr<BackingStore> store);
void destroyFTStream(FT_StreamRec* stream);

} // namespace Qvist
