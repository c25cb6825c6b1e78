// Byte streams made from texts and read back as texts, for tests.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"

#include <string>

namespace QvTesting {

inline Qvist::SmartPtr<Qvist::BackingStore> storeWithText(const std::string& text) {
    Qvist::SmartPtr<Qvist::BackingStore> s(new Qvist::BackingStore(0, nullptr));
    s->write(text.data(), text.size());
    s->seekStart(0);
    return s;
}

// The whole content, whatever the position.
inline std::string textOfStore(Qvist::BackingStore& s) {
    std::string out(s.size(), '\0');
    s.seekStart(0);
    out.resize(s.read(out.data(), out.size()));
    return out;
}

} // namespace QvTesting
