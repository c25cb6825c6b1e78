// Any bytes as the user's "InsertPaperString" of a 20-page duplex job with inserts, through the
// driver's subfilter library to the recording writer. Whatever the text, every page of the job
// reaches the writer once (its two text runs), the inserts adding only blank pages, and the job
// ends with one document end and one job end. (The writer writes a line per node: "  <Glyphs [..]"
// for a text run.)
#include "driversdk/drvservices/tests/support/RecordingStream.h"
#include "fuzz/support/FuzzSupport.h"
#include "testing/LayoutSample.h"

#include "dom/NodeFactory.h"
#include "pipeline/Controller.h"
#include "qvplatform/Paths.h"

#include <cstddef>
#include <dlfcn.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace Qvist;

constexpr int kPages = 20;

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QvFuzz::runRoot();
    // The libraries lie in the build's bin folder beside this program's.
    static const bool binSet = [] {
        const std::filesystem::path bin =
            std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
        return setenv("QV_BIN_DIR", bin.c_str(), 0) == 0;
    }();
    QvFuzz::check(binSet);
    // The libraries stay loaded for the whole run: each controller unloads those it loaded, and
    // the fuzzer keeps counting in the code it has seen.
    static const bool pinned = [] {
        const std::string library = std::string(QvTesting::kLayoutDriverPrefix) + "sf_stock.dll";
        return dlopen((QvTesting::layoutDriverFolder() + "/" + library).c_str(), RTLD_NOW) &&
               dlopen((QvTesting::binDir() + "/recwriter.dll").c_str(), RTLD_NOW);
    }();
    QvFuzz::check(pinned);

    SmartPtr<DrvTesting::RecordingStream> stream(new DrvTesting::RecordingStream);
    {
        SmartPtr<Controller> controller(new Controller(false));
        QvTesting::openLayoutJob(
            *controller, {{"_2SidePrinting", "LongEdge"},
                          {"Drawer2_PaperSize", "Letter"},
                          {"Drawer2_PaperType", "Colour"},
                          {"Drawer3_PaperSize", "Custom"},
                          {"Drawer3_PaperType", "Thick"},
                          {"Insert", "Insert"},
                          {"InsertPaperString", std::string(reinterpret_cast<const char*>(data), size)}});
        QvTesting::assembleLayoutStages(controller, QvTesting::layoutDriverFolder());
        controller->registerWriterFilter(QvPlatform::Paths::toWindows(QvTesting::binDir() + "/recwriter.dll"),
                                         SmartPtr<OutputStream>(stream.get()));
        QvFuzz::check(controller->getWriterFilters().size() == 1);
        controller->startNode(Dom::NodeFactory::getInstance()->createNodeInstance("Document"));
        for (int n = 1; n <= kPages; ++n)
            QvTesting::pushLayoutSamplePage(*controller, n);
        controller->endNode();
        controller->endNode();
        controller->clearPipeline();
    }
    const std::string& lines = stream->bytes;
    QvFuzz::check(count(lines, "  <Glyphs [") == 2 * kPages);
    QvFuzz::check(count(lines, "  <FixedPage [") >= size_t(kPages));
    QvFuzz::check(count(lines, "endDocument") == 1 && count(lines, "endJob") == 1);
    return 0;
}
