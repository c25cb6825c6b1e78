// Any bytes as a fixed page of a package, through the rendering stand-in's page reader into a
// controller with its page-model writer: a page it cannot read is an error, never a crash, a
// hang or a leak, and what the writer wrote of a page it read is page-model XML that reads back.
// The input is split at its first NUL: the page, then the bytes every image and font part the
// page names holds, made into the resource of the part's kind as a job's parts are.
#include "FixedPageReader.h"
#include "PageModelWriter.h"
#include "PageModelXml.h"
#include "PartResources.h"

#include "core/BackingStore.h"
#include "core/BackingStoreOStream.h"
#include "core/Exception.h"
#include "pipeline/Controller.h"

#include "fuzz/support/FuzzNodes.h"
#include "fuzz/support/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

using namespace Qvist;

using QvFuzz::makeNode;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QvFuzz::runRoot();
    SmartPtr<Controller> controller(new Controller(false));
    SmartPtr<BackingStore> out(new BackingStore(0));
    controller->startNode(makeNode("Job"));
    controller->appendFilter(new QvRender::PageModelWriter(controller, new BackingStoreOStream(out)));
    controller->startNode(makeNode("Document"));
    bool read = true;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string page = input.substr(0, split);
    const std::string part = split == std::string::npos ? std::string() : input.substr(split + 1);
    QvRender::PartResources resources([&](const std::string&) -> std::optional<std::string> { return part; });
    try {
        QvRender::FixedPageReader reader(
            [&](SmartPtr<Dom::INode> node) { controller->startNode(node); }, [&] { controller->endNode(); },
            "/Documents/1/Pages/1.fpage", 600, 20000,
            [&](const std::string& attribute, const std::string& name, std::string& why) {
                return resources.resourceFor(attribute, name, why);
            });
        reader.read(page);
        controller->endNode(); // the document
        controller->endNode(); // the job
    } catch (const Exception&) {
        read = false;
    }
    controller->clearPipeline();
    if (!read)
        return 0;
    std::string written(out->size(), '\0');
    out->seekStart(0);
    out->read(written.data(), written.size());
    size_t nodes = 0;
    QvRender::PageModelReader again([&](SmartPtr<Dom::INode>) { ++nodes; }, [] {});
    std::istringstream in(written);
    try {
        again.read(in);
    } catch (const Exception&) {
        QvFuzz::check(false);
    }
    QvFuzz::check(nodes >= 2);
    return 0;
}
