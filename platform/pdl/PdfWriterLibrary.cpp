// The PDF writer library: a PDF writer for the given stream, its PJL made from the template
// "Qd6updf.pjl.xml" beside the library.
#include "PdfWriterFilter.h"

#include "qvplatform/Paths.h"

#include <dlfcn.h>

#include <filesystem>

using namespace Qvist;

namespace {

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
