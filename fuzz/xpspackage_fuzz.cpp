// Any bytes as a package for the rendering stand-in: its structure read, then every page it
// lists read through the page reader into a controller, as a job is. A package it cannot read
// is an error, never a crash or a hang; one it reads never takes more than the page budget to
// read its pages, however often its documents name one page.
#include "FixedPageReader.h"
#include "XpsPackage.h"

#include "core/Exception.h"
#include "pipeline/Controller.h"
#include "qvplatform/Paths.h"

#include "fuzz/support/FuzzNodes.h"
#include "fuzz/support/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using namespace Qvist;

using QvFuzz::makeNode;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = QvFuzz::runRoot().path() + "/package.xps";
    QvFuzz::writeFile(path, std::string(reinterpret_cast<const char*>(data), size));
    std::optional<QvRender::XpsPackage> package;
    try {
        package.emplace(path);
    } catch (const Exception&) {
        return 0;
    }
    QvFuzz::check(package->pageBytes() <= QvRender::XpsPackage::kMaxPageBytes);
    SmartPtr<Controller> controller(new Controller(false));
    uint64_t read = 0;
    try {
        controller->startNode(makeNode("Job"));
        for (const std::vector<std::string>& pages : package->documents()) {
            controller->startNode(makeNode("Document"));
            for (const std::string& page : pages) {
                const std::string markup = package->part(page);
                read += markup.size();
                QvRender::FixedPageReader reader(
                    [&](SmartPtr<Dom::INode> node) { controller->startNode(node); },
                    [&] { controller->endNode(); }, page, 600, 20000);
                reader.read(markup);
            }
            controller->endNode();
        }
        controller->endNode();
    } catch (const Exception&) {
    }
    controller->clearPipeline();
    QvFuzz::check(read <= package->pageBytes());
    return 0;
}
