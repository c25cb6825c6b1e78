// The PDF writer library: a PDF writer for the given stream, its PJL made from the template
// "Qd6updf.pjl.xml" beside the library.
#include "PdfWriterFilter.h"

#include "qvplatform/SystemLibraryNames.h"
#include "qvplatform/Paths.h"
#include "qvplatform/SystemLibrary.h"

#include <dlfcn.h>

#include <filesystem>

using namespace Qvist;

namespace {

// cairo keeps process-wide caches (faces, patterns, its pixel library's) that nothing gives back
// when it is unloaded: once this writer has brought it in, it stays for the process's life, as
// it does when the drawing stand-in loads it first.
[[maybe_unused]] const void* const keptCairo = QvPlatform::SystemLibrary::load(QvPlatform::kCairoLibrary);

std::filesystem::path libraryFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&libraryFolder), &info) == 0 || !info.dli_fname)
        return {};
    return std::filesystem::path(info.dli_fname).parent_path();
}

} // namespace

extern "C" void RegisterWriterFilter(SmartPtr<Controller> controller, SmartPtr<OutputStream> out,
                                     SmartPtr<SubfilterCore>& writer) {
    if (!out)
        return;
    const File pjlTemplate(QvPlatform::Paths::toWindows((libraryFolder() / "Qd6updf.pjl.xml").string()));
    writer = SmartPtr<SubfilterCore>(
        SmartPtr<WriterFilter>(new QvPdl::PdfWriterFilter(controller, out, pjlTemplate)));
}
