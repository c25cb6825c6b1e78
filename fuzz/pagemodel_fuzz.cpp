// Page-model XML of any bytes through the rendering stand-in's reader into a controller with
// its page-model writer: nothing crashes or leaks, and what the writer wrote reads back.
#include "PageModelWriter.h"
#include "PageModelXml.h"

#include "core/BackingStore.h"
#include "core/BackingStoreOStream.h"
#include "core/Exception.h"
#include "pipeline/Controller.h"

#include "fuzz/support/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>

namespace {

using namespace Qvist;

// The job read from `xml` as the writer writes it; false when reading or writing failed.
bool rewrite(const std::string& xml, std::string& written) {
    SmartPtr<Controller> controller(new Controller(false));
    SmartPtr<BackingStore> out(new BackingStore(0));
    bool first = true;
    QvRender::PageModelReader reader(
        [&](SmartPtr<Dom::INode> node) {
            controller->startNode(node);
            if (std::exchange(first, false))
                controller->appendFilter(
                    new QvRender::PageModelWriter(controller, new BackingStoreOStream(out)));
        },
        [&] { controller->endNode(); }, 20000);
    bool ok = true;
    try {
        std::istringstream in(xml);
        reader.read(in);
    } catch (const Exception&) {
        ok = false;
    }
    controller->clearPipeline();
    written.assign(out->size(), '\0');
    out->seekStart(0);
    out->read(written.data(), written.size());
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QvFuzz::runRoot();
    std::string written;
    if (!rewrite(std::string(reinterpret_cast<const char*>(data), size), written) || written.empty())
        return 0;
    std::string again;
    QvFuzz::check(rewrite(written, again));
    return 0;
}
