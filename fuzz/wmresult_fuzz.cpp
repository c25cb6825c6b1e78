// The watermark assistant's result file from arbitrary bytes: a length word and the outline it
// claims. The reader takes an outline only when the length fits the file and the limit, and
// the page model then parses the outline as path data or refuses it with its exception.
#include "watermark/SubfilterWatermark.h"

#include "core/Exception.h"
#include "dom/NodeFactory.h"
#include "dom/PathElement.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    std::string outline = "stale";
    const bool ok = SubfilterWatermark::readOutlineResult(file, outline);
    if (!ok && !outline.empty())
        std::abort();
    if (ok && (outline.empty() || outline.size() + 4 > size))
        std::abort();
    if (!ok)
        return 0;
    Qvist::SmartPtr<Qvist::Dom::INode> node =
        Qvist::Dom::NodeFactory::getInstance()->createNodeInstance(Qvist::Dom::PathElement::cTypeName);
    auto* path = dynamic_cast<Qvist::Dom::PathElement*>(node.get());
    try {
        path->setData(outline);
        (void)path->getData();
    } catch (const Qvist::Exception&) {
    }
    return 0;
}
