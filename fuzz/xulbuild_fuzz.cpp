// Builds arbitrary bytes as a user-interface document with every built-in element builder, then
// realises the tree headless, lays it out and destroys it. Only the build's own errors may come
// out: the loader's, an unknown element, a required attribute missing, an address that cannot
// be opened. References may name the documents of the chrome package "fuzz"
// (fuzz/support/FuzzChrome.h).
#include "core/BackingStore.h"
#include "core/Exceptions.h"
#include "fuzz/support/FuzzChrome.h"
#include "fuzz/support/FuzzSupport.h"
#include "ui/components/Toolkit.h"
#include "ui/components/base/Visible.h"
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
    Qvist::SmartPtr<Qvist::BackingStore> part(new Qvist::BackingStore(0, nullptr));
    if (size > 0)
        part->write(reinterpret_cast<const char*>(data), size);
    part->seekStart(0);
    try {
        gui->addDocumentPart(part);
        gui->build();
        if (Qvist::SmartPtr<Qvist::XUL::Visible> root = gui->getRoot()) {
            root->realise();
            root->invalidateTree();
            root->setActualSize(root->getPreferredSize());
            root->validate();
        }
    } catch (const Qvist::Services::XULDocLoaderError&) {
    } catch (const Qvist::Services::ElementTypeNotFoundException&) {
    } catch (const Qvist::Dom::AttributeException&) { // a list header without its label
    } catch (const Qvist::Exception& e) {
        // A "documentref" or "xul-localise" address the resolver cannot open.
        QvFuzz::check(e.name() == "URLException" || e.name() == "ArchiveError");
    }
    return 0;
}
