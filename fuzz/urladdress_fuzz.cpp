// places:// and chrome:// addresses of any text: each is resolved or refused with a
// URLException, and no address reads a file outside its place or a library's entries.
#include "fuzz/support/FuzzSupport.h"

#include "core/BackingStore.h"
#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "services/Archive.h"
#include "services/URLResolver.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Qvist;
using namespace Qvist::Services;

namespace {

using QvFuzz::check;

const char kSecret[] = "outside the place";

// A place "ui" over C:\place\ with one file, a file beside the place that no address may read,
// and a chrome library "base" with a content and a locale entry.
struct World {
    URLResolver resolver;
    World() {
        QvFuzz::writeFile(QvFuzz::runRoot().path() + "/drive_c/place/inside.xul", "inside");
        QvFuzz::writeFile(QvFuzz::runRoot().path() + "/drive_c/secret.txt", kSecret);
        QvFuzz::writeFile(QvFuzz::runRoot().path() + "/drive_c/place.txt", kSecret);
        SmartPtr<Archive> base(new Archive(File(std::wstring(L"C:\\base.zip"))));
        base->write("skin/a.css", storeOf("css"));
        base->write("en-us/a.dtd", storeOf("dtd"));
        base->save();
        base->load();
        resolver.registerPlace(L"ui", L"C:\\place\\");
        resolver.registerChromeLibrary(L"base", base);
    }
    static SmartPtr<BackingStore> storeOf(const std::string& text) {
        SmartPtr<BackingStore> s(new BackingStore(0, nullptr));
        s->write(text.data(), text.size());
        return s;
    }
};

World& world() {
    static World w;
    return w;
}

std::string textOf(SmartPtr<BackingStore> store) {
    std::string out(store ? store->size() : 0, '\0');
    if (store) {
        store->seekStart(0);
        out.resize(store->read(out.data(), out.size()));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = world();
    const std::string rest(reinterpret_cast<const char*>(data), size);
    for (const char* scheme : {"places://", "chrome://"}) {
        try {
            check(textOf(w.resolver.resolve(widen(std::string(scheme) + rest))) != kSecret);
        } catch (const URLException&) {
        } catch (const ArchiveError&) {
        }
    }
    return 0;
}
