// Reads one fixed page of an XPS-like package into the node intake as it is parsed: the page's
// width and height in device pixels, its content under a canvas that scales the markup's
// 1/96-inch units by resolution / 96, attributes typed where the page model's getters read
// them (numbers, points, rectangles, matrices, colours, path data), the rest as text. Markup
// the reader does not take in (resource dictionaries and references to them, scRGB colours,
// markup of other vocabularies) is listed, so a page that uses it is reported.
#pragma once
#include "core/SmartPtr.h"
#include "dom/Attribute.h"
#include "dom/INode.h"
#include "resources/Resource.h"
#include "services/XmlEventGuard.h"
#include "services/XmlParser.h"

#include <cstddef>
#include <functional>
#include <set>
#include <string>

namespace QvRender {

class FixedPageReader : private Qvist::Services::XmlParser {
public:
    using StartNode = std::function<void(Qvist::SmartPtr<Qvist::Dom::INode>)>;
    using EndNode = std::function<void()>;
    // The resource of a part an attribute ("ImageSource", "FontUri") names; null, with the
    // reason, when the part is not read (no reason: a part the package lacks, not listed).
    using PartResolver = std::function<Qvist::SmartPtr<Qvist::Resource>(
        const std::string& attribute, const std::string& part, std::string& why)>;

    // `partName` is the page's part (references to fonts and images resolve against it);
    // `resolution` is the job's, in dots per inch. Without a resolver, parts stay their names.
    FixedPageReader(StartNode start, EndNode end, std::string partName, double resolution,
                    size_t maxNodes = 1000000, PartResolver parts = nullptr);

    // Throws Qvist::Exception("FixedPageReader", ...) for a page that is not one well-formed
    // "FixedPage" within the bounds, and passes on what the receiver of the nodes throws.
    void read(const std::string& markup);
    // What the page holds that was not read, by element or attribute name.
    const std::set<std::string>& unread() const { return unread_; }

    // The typed form of a markup attribute of an element, as read (no unit conversion); text
    // when the name is not a typed one or its value cannot be read.
    Qvist::Dom::Attribute typed(const std::string& element, const std::string& name,
                                const std::string& value);

private:
    void startElementRaw(const char* name, const char** attributes) override;
    void endElement(const std::string& name) override;
    void charDataRaw(const char* text, size_t length) override;

    StartNode start_;
    EndNode end_;
    PartResolver parts_;
    std::string partName_;
    double scale_;
    size_t maxNodes_;
    size_t nodes_ = 0;
    int depth_ = 0;
    std::set<std::string> unread_;
    Qvist::Services::XmlEventGuard guard_;
};

} // namespace QvRender
