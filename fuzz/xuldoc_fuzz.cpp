// Reads arbitrary bytes as the parts of one user-interface document: the bytes up to the first
// form feed are the main part, each later stretch an overlay. Only the loader's own errors may
// come out. Instructions may name the DTD of the chrome package "fuzz" (fuzz/support/FuzzChrome.h).
#include "core/BackingStore.h"
#include "core/Exceptions.h"
#include "fuzz/support/FuzzChrome.h"
#include "fuzz/support/FuzzSupport.h"
#include "ui/components/Toolkit.h"
#include "ui/xul/GUI.h"
#include "ui/xul/XULDocLoader.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QvFuzz::runRoot();
    static Qvist::SmartPtr<Qvist::XUL::Toolkit> toolkit = [] {
        Qvist::SmartPtr<Qvist::XUL::Toolkit> made(new Qvist::XUL::Toolkit(nullptr, true));
        QvFuzz::serveFuzzChrome(*made);
        return made;
    }();
    Qvist::SmartPtr<Qvist::XUL::GUI> gui(new Qvist::XUL::GUI(toolkit, L"fuzz", nullptr));
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= bytes.size()) {
        size_t end = bytes.find('\f', start);
        if (end == std::string::npos)
            end = bytes.size();
        Qvist::SmartPtr<Qvist::BackingStore> part(new Qvist::BackingStore(0, nullptr));
        if (end > start)
            part->write(bytes.data() + start, end - start);
        part->seekStart(0);
        try {
            gui->addDocumentPart(part);
        } catch (const Qvist::Services::XULDocLoaderError&) {
        } catch (const Qvist::Dom::AttributeException&) { // an overlay without id
        } catch (const Qvist::Exception& e) {
            // A "xul-localise" address the resolver cannot open.
            QvFuzz::check(e.name() == "URLException" || e.name() == "ArchiveError");
        }
        start = end + 1;
    }
    return 0;
}
