// qvrender: prints a job through the page pipeline of a printer of the spooler stand-in, as the
// print system's rendering component does.
//   qvrender [--unthreaded] PRINTER FILE [Name=Value...]
#include "Renderer.h"
#include "WriterChoice.h"

#include "core/Exception.h"
#include "core/Printer.h"
#include "core/TextConv.h"

#include <qvplatform/Paths.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

// The spooler stand-in keeps its call record for the life of the process by design, and is
// unloaded at exit, so the leak checker of the sanitizer build no longer sees it held. Its
// allocations are known by the wrapper's frames, which the full unwinder always finds. The font
// configuration, cairo's caches and the font library, which the PDF writer loads, are likewise kept
// until exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:Qvist::SpoolSSWrapper::\nleak:libfontconfig.so\nleak:libcairo.so\nleak:libfreetype.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

int main(int argc, char** argv) {
    QvRender::RenderOptions options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--unthreaded")
            options.threaded = false;
        else if (positional.size() < 2)
            positional.push_back(arg);
        else if (size_t eq = arg.find('='); eq != std::string::npos && eq > 0)
            options.properties.emplace_back(arg.substr(0, eq), arg.substr(eq + 1));
        else
            positional.push_back(arg);
    }
    if (positional.size() != 2) {
        std::fprintf(stderr, "usage: qvrender [--unthreaded] PRINTER FILE [Name=Value...]\n");
        return 2;
    }
    options.printer = Qvist::widen(positional[0]);
    options.input = positional[1];
    const auto self = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    try {
        const Qvist::Printer printer(options.printer);
        if (printer.getDriverName().empty())
            throw Qvist::Exception("qvrender", "no printer \"" + positional[0] + "\"");
        options.writerLibrary =
            QvPlatform::Paths::toWindows(QvRender::chooseWriterLibrary(printer, self).string());
        const QvRender::RenderResult result = QvRender::renderJob(options);
        for (const std::string& markup : result.unread)
            std::fprintf(stderr, "qvrender: not read: %s\n", markup.c_str());
        std::printf("job %u\n", result.job);
        if (result.writerThreadStopped)
            std::printf(
                "writer thread: stopped when a filter gave several pages at once; the rest was written "
                "on the pipeline thread\n");
        return 0;
    } catch (const Qvist::Exception& e) {
        std::fprintf(stderr, "qvrender: %s\n", e.repr().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qvrender: %s\n", e.what());
    }
    return 1;
}
