// Configuration XML from outside (driver configuration files, job archive property parts)
// read by both readers. What the context store read is written again and read back into a
// fresh store, which must walk to the same text.
#include "core/BackingStore.h"
#include "properties/OldPropertyManager.h"
#include "properties/Property.h"
#include "properties/OPAPropertyWriter.h"
#include "properties/OldPropertyParser.h"
#include "properties/PropertyParser.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace Qvist;

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

SmartPtr<BackingStore> storeOf(const char* data, size_t size) {
    SmartPtr<BackingStore> s(new BackingStore(0, nullptr));
    s->write(data, size);
    s->seekStart(0);
    return s;
}

std::string walked(OldPropertyManager& m) {
    Services::OPAPropertyWriter w;
    m.processModifiedProperties(w);
    SmartPtr<BackingStore> out = w.finish();
    std::string text(out->size(), '\0');
    out->seekStart(0);
    text.resize(out->read(text.data(), text.size()));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    Property tree;
    Services::PropertyParser(tree).parse(storeOf(bytes, size), -1);

    SmartPtr<OldPropertyManager> first(new OldPropertyManager());
    Services::OldPropertyParser(*first).parse(storeOf(bytes, size), -1);
    const std::string text = walked(*first);

    SmartPtr<OldPropertyManager> second(new OldPropertyManager());
    check(Services::OldPropertyParser(*second).parse(storeOf(text.data(), text.size()), -1));
    check(walked(*second) == text);
    return 0;
}
